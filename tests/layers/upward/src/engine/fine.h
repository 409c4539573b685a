#pragma once

#include <vector>

#include "rules/movegen.h"
#include "model/types.h"
