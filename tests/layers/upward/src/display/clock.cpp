/*
 * Adds the given time to the first clock total alone.
 */
#include "model/state.h"

void charge(orvak::ProgramState& state, double now) {
    state.clockTotal[0] += now;
}
