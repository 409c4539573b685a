/*
 * Flags the game as left and turns the sound flag off.
 */
#include "model/state.h"

void leave(orvak::GameRecord& record, orvak::ProgramState& state) {
    record.leaveGame = 1;
    state.soundOn = 0;
}
