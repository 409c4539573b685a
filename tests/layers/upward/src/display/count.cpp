/*
 * Sets the record row to 9 and the move count to zero.
 */
#include "model/state.h"

void count(orvak::ProgramState& state) {
    state.recordRow = 9;
    state.movesPlayed = 0;
}
