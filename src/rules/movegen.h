#pragma once

#include <cstdint>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// True when a piece of `side` may end its move on `square`: Empty or a piece of the other side.
bool canLand(Square square, const Position& position, Side side);

// Appends the moves of the piece on `from`, moving for `side`, in its kind's target order.
void generatePieceMoves(Square from, const Position& position, Side side, MoveList& moves,
                        bool fullThoatMove);

// Fills `moves` with every move of `side`, piece-list entry by entry; returns the count.
int generateMoves(const Position& position, Side side, MoveList& moves, bool fullThoatMove);

}  // namespace orvak
