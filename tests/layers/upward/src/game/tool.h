#pragma once

#include "lab/notation.h"
