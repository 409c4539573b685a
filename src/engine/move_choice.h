#pragma once

#include "game/context.h"
#include "game/position.h"
#include "game/types.h"

namespace orvak {

// The computer's whole turn on `list` (at the top level the record's moves): writes the chosen
// move, or sets leaveGame when there is none; charges the computer's clock and sounds 220 Hz.
void computerTurn(GameContext& game, MoveList& list, Square& from, Square& to);

// The choice while the opening lasts: a randomly thinned list, searched.
void chooseOpeningMove(GameContext& game, MoveList& list, Square& from, Square& to);

// Random order within runs of moves whose from-squares hold the same code.
void shuffleRuns(GameContext& game, MoveList& list);

}  // namespace orvak
