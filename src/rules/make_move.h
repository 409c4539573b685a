#pragma once

#include "game/position.h"
#include "game/types.h"

namespace orvak {

// The bookkeeping of a move: piece lists, counts, capture slots and the Escape flag.
// The squares are read but not written.
void applyMoveToLists(Square from, Square to, Side side, Position& position);

// The bookkeeping, then the piece moves on the squares.
void makeMove(Square from, Square to, Side side, Position& position);

}  // namespace orvak
