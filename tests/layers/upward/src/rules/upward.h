#pragma once

#include "display/board.h"
