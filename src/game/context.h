#pragma once

#include "input/game_context.h"
