#pragma once

#include <cstddef>
#include <cstring>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// The bookkeeping of a move: piece lists, counts, capture slots and the Escape flag.
// The squares are read but not written.
void applyMoveToLists(Square from, Square to, Side side, Position& position);

// The bookkeeping, then the piece moves on the squares.
void makeMove(Square from, Square to, Side side, Position& position);

// Makes `target` a whole copy of `source` again after makeMove (from, to, ...) was played on a
// whole copy: puts back the two squares, the piece lists and counts (bytes 256-299) and the
// Escape flags and capture slots (bytes 1025-1028), all that a move writes; a trial skips the
// other 254 squares and the 725 bytes of spareMoves.
inline void takeBackTrial(const Position& source, Position& target, Square from, Square to) {
    constexpr std::size_t Lists = offsetof(Position, pieces);
    constexpr std::size_t Spare = offsetof(Position, spareMoves);
    constexpr std::size_t Flags = offsetof(Position, escapeUsed);
    static_assert(Lists == 256 && Spare == 300 && Flags == 1025);
    target.squares[index(from)] = source.squares[index(from)];
    target.squares[index(to)] = source.squares[index(to)];
    std::memcpy(&target.pieces, &source.pieces, Spare - Lists);
    std::memcpy(&target.escapeUsed, &source.escapeUsed, sizeof(Position) - Flags);
}

}  // namespace orvak
