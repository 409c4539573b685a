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

// Makes `target` a copy of `source` for a trial move by copying only what moves change: the
// squares, piece lists and counts (bytes 0-299) and the Escape flags and capture slots (bytes
// 1025-1028). spareMoves is never written after the set-up, so a target that was once a whole
// copy of a position of the same game stays a whole copy; a trial skips its 725 bytes.
inline void copyForTrial(const Position& source, Position& target) {
    constexpr std::size_t Lists = offsetof(Position, spareMoves);
    constexpr std::size_t Flags = offsetof(Position, escapeUsed);
    static_assert(Lists == 300 && Flags == 1025);
    std::memcpy(&target, &source, Lists);
    std::memcpy(&target.escapeUsed, &source.escapeUsed, sizeof(Position) - Flags);
}

}  // namespace orvak
