#pragma once

#include "input/keys.h"
