#pragma once

#include "game/game.h"
#include "game/saved_game.h"

namespace orvak {

// The set-up of a game that goes on from a saved one (checked, not ended): its position, flags,
// settings and clocks, the random generator where it stood, and the board, the labels, the
// clocks, the move record and the message drawn as they were. The clocks run on from now, so
// nothing is charged for the time the game was put down.
void continueGame(Game& game, const SavedGame& saved);

}  // namespace orvak
