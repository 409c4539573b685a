#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// For tests and fuzzers: a second, deliberately slow statement of the piece rules, written from the kinds'
// definitions: it walks the board square by square with row and column numbers, keeps the
// squares a walk has visited, and finds the pieces by scanning the board, not the lists.

using MoveSet = std::set<std::pair<Square, Square>>;

// Every move of the piece on (row, column), moving for `side`.
MoveSet referencePieceMoves(const PieceCode (&squares)[256], int row, int column, Side side,
                            bool fullThoatMove);

// Every move of every piece of `side` on the board.
MoveSet referenceMoves(const PieceCode (&squares)[256], Side side, bool fullThoatMove);

// The perft count on the board alone: a move is the piece leaving its square for the target.
std::uint64_t referencePerft(const PieceCode (&squares)[256], Side side, int depth,
                             bool fullThoatMove);

}  // namespace orvak
