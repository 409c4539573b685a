#pragma once

#include "game/game.h"
#include "model/types.h"
#include "rules/judge.h"

namespace orvak {

// Plays the turn's move in the game: counts it, animates it, writes it into the move record and
// makes it on the record's position. Then judges it and tells the person: the capture's five
// tones and message, the draws, or the Princess warning (which ends the opening). The observers
// are told the committed turn, then, for a move that ends the game (and sets gameEnded), the
// result.
Verdict commitMove(Game& game, Move move, Side side);

}  // namespace orvak
