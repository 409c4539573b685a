#pragma once

#include "model/position.h"
#include "model/types.h"
#include "platform/platform.h"

namespace orvak {

// showSquare, then a 200 ms pause.
void flashSquare(Platform& platform, bool upright, Square square, PieceCode code);

// The moving piece blinks off and on at its square, then on and off at its target, and
// settles there; `position` is the position before the move. Five pauses, one second.
void animateMove(Platform& platform, bool upright, Square from, Square to,
                 const Position& position);

}  // namespace orvak
