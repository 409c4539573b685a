#pragma once

#include "model/position.h"
