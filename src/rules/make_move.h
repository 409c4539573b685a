#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

namespace list_search {

inline constexpr std::uint64_t Bytes = 0x0101010101010101ULL;
inline constexpr std::uint64_t LowBits = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of every byte of `word` that equals `byte`, and nothing else.
constexpr std::uint64_t bytesEqual(std::uint64_t word, std::uint8_t byte) {
    const std::uint64_t x = word ^ (Bytes * byte);
    return ~(((x & LowBits) + LowBits) | x | LowBits);
}

// The byte of the highest set high bit, or -1 when none is set.
constexpr int lastByte(std::uint64_t highBits) {
    return (63 - std::countl_zero(highBits)) >> 3;
}

}  // namespace list_search

// The entry of a piece list that a search from entry `last` down to entry 0 stops at first when
// it looks for `square`; entry 0 must hold `square` as the sentinel. A list of up to 24 entries
// is compared eight entries a word, without a loop; a longer count (a damaged record) and a
// machine of another byte order take the plain walk down.
inline int findEntry(const Square* list, int last, Square square) {
    using namespace list_search;
    if (std::endian::native != std::endian::little || last >= 24) {
        int i = last;
        while (list[i] != square) {
            --i;
        }
        return i;
    }
    std::uint64_t words[3];
    std::memcpy(words, list, sizeof words);
    const auto byte = static_cast<std::uint8_t>(index(square));
    // Bytes above `last` do not take part: the top word keeps bytes 0..last mod 8.
    const int top = last >> 3;
    const std::uint64_t kept = ~std::uint64_t{0} >> (8 * (7 - (last & 7)));
    const std::uint64_t match0 = bytesEqual(words[0], byte) & (top == 0 ? kept : ~std::uint64_t{0});
    const std::uint64_t match1 =
        top < 1 ? 0 : bytesEqual(words[1], byte) & (top == 1 ? kept : ~std::uint64_t{0});
    const std::uint64_t match2 = top < 2 ? 0 : bytesEqual(words[2], byte) & kept;
    return match2 != 0   ? 16 + lastByte(match2)
           : match1 != 0 ? 8 + lastByte(match1)
                         : lastByte(match0);
}

// The bookkeeping of a move: piece lists, counts, capture slots and the Escape flag.
// The squares are read but not written. Inline: the search and perft make a move at every node.
inline void applyMoveToLists(Square from, Square to, Side side, Position& position) {
    const Side moverSide = side == Orange ? Orange : Black;
    const Side opp = other(side);
    const PieceCode mover = position.squares[index(from)];
    const PieceCode target = position.squares[index(to)];
    // Decided on the two codes alone; the side only chooses the lists.
    const bool capture = (isOrangePiece(mover) && isBlackPiece(target)) ||
                         (isBlackPiece(mover) && isOrangePiece(target));
    if (capture) {
        if (isChief(target)) {
            position.chiefTakenBy = mover;
        } else if (isPrincess(target)) {
            position.princessTakenBy = mover;
        }
        Square* list = position.pieces[index(opp)];
        const int count = position.pieceCount[index(opp)];
        list[0] = to;
        const int i = findEntry(list, count, to);
        for (int k = i; k < count; ++k) {
            list[k] = list[k + 1];
        }
        --position.pieceCount[index(opp)];
    } else if (isPrincess(mover) && position.escapeUsed[index(moverSide)] == 0) {
        const int rows = rowOf(to) - rowOf(from);
        const int columns = columnOf(to) - columnOf(from);
        if (rows > 3 || rows < -3 || columns > 3 || columns < -3) {
            position.escapeUsed[index(moverSide)] = 1;
        }
    }
    Square* list = position.pieces[index(moverSide)];
    list[0] = from;
    list[findEntry(list, position.pieceCount[index(moverSide)], from)] = to;
}

// The bookkeeping, then the piece moves on the squares.
inline void makeMove(Square from, Square to, Side side, Position& position) {
    applyMoveToLists(from, to, side, position);
    position.squares[index(to)] = position.squares[index(from)];
    position.squares[index(from)] = Empty;
}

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
