#pragma once

#include "model/texts.h"
