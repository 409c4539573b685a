#pragma once

#include "game/context.h"
#include "game/types.h"

namespace orvak {

// Plays the turn's move in the game: counts it, animates it, writes it into the move record
// and makes it on the record's position. Then judges it: a captured Chief or Princess ends
// the game, so does the eleventh move made while both sides have five pieces or fewer, and a
// move that leaves the other side's Princess attacked is announced (and ends the opening).
void commitMove(GameContext& game, Square from, Square to, Side side);

}  // namespace orvak
