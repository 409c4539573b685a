/*
 * Declares a depth query that takes the program state read-only.
 */
#pragma once

#include "model/state.h"

int depthOf(const orvak::ProgramState& state);
