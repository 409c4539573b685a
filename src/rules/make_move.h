#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/position.h"
#include "model/types.h"

namespace orvak {

namespace list_search {

inline constexpr std::uint64_t Bytes = 0x0101010101010101ULL;
inline constexpr std::uint64_t LowBits = 0x7F7F7F7F7F7F7F7FULL;

// Bit i set for every byte i of `word` that equals `byte`.
constexpr unsigned bytesEqual(std::uint64_t word, std::uint8_t byte) {
    const std::uint64_t x = word ^ (Bytes * byte);
    const std::uint64_t high = ~(((x & LowBits) + LowBits) | x | LowBits);
    // Gathers the eight high bits into the top byte, byte i's into bit 56 + i.
    return static_cast<unsigned>(((high >> 7) * 0x0102040810204080ULL) >> 56);
}

}  // namespace list_search

// Bit i set for every entry i of a list of 21 that holds `square`, compared as three words of
// eight entries, at entries 0, 8 and 13 (on a machine of this byte order).
inline std::uint32_t entriesHoldingInWords(const Square* list, Square square) {
    using namespace list_search;
    static_assert(PieceListSize == 21);
    std::uint64_t low = 0;
    std::uint64_t middle = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, list, sizeof low);
    std::memcpy(&middle, list + 8, sizeof middle);
    std::memcpy(&high, list + 13, sizeof high);
    const auto byte = static_cast<std::uint8_t>(index(square));
    return bytesEqual(low, byte) | (bytesEqual(middle, byte) << 8) | (bytesEqual(high, byte) << 13);
}

// The same as two vectors of sixteen entries, at entries 0 and 5, where the processor has them.
inline std::uint32_t entriesHolding(const Square* list, Square square) {
#if defined(__SSE2__)
    const __m128i sought = _mm_set1_epi8(static_cast<char>(index(square)));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list + 5));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, sought))) |
           (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, sought))) << 5);
#else
    return entriesHoldingInWords(list, square);
#endif
}

// The entry of a piece list that a search from entry `last` down to entry 0 stops at first when
// it looks for `square`, entry 0 counting as the sentinel that holds it (the caller writes it
// there afterwards): `holding` gives the entries that hold it, found without a loop or a branch.
// A longer count (a damaged record) and a machine of another byte order take the plain walk.
template <std::uint32_t (*Holding)(const Square*, Square) = entriesHolding>
inline int findEntry(const Square* list, int last, Square square) {
    if (std::endian::native != std::endian::little || last >= PieceListSize) {
        int i = last;
        while (i > 0 && list[i] != square) {
            --i;
        }
        return i;
    }
    // Entries up to `last`, and the sentinel.
    const std::uint32_t matches = (Holding(list, square) & ((2u << last) - 1)) | 1u;
    return 31 - std::countl_zero(matches);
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
    Square* moverList = position.pieces[index(moverSide)];
    Square* oppList = position.pieces[index(opp)];
    const int oppCount = position.pieceCount[index(opp)];
    // Both lists are read before either is written.
    const int moverEntry = findEntry(moverList, position.pieceCount[index(moverSide)], from);
    const int takenEntry = capture ? findEntry(oppList, oppCount, to) : 0;
    if (capture) {
        if (isChief(target)) {
            position.chiefTakenBy = mover;
        } else if (isPrincess(target)) {
            position.princessTakenBy = mover;
        }
        oppList[0] = to;
        for (int k = takenEntry; k < oppCount; ++k) {
            oppList[k] = oppList[k + 1];
        }
        --position.pieceCount[index(opp)];
    } else if (isPrincess(mover) && position.escapeUsed[index(moverSide)] == 0) {
        const int rows = rowOf(to) - rowOf(from);
        const int columns = columnOf(to) - columnOf(from);
        if (rows > 3 || rows < -3 || columns > 3 || columns < -3) {
            position.escapeUsed[index(moverSide)] = 1;
        }
    }
    moverList[0] = from;
    moverList[moverEntry] = to;
}

// The bookkeeping, then the piece moves on the squares.
inline void makeMove(Square from, Square to, Side side, Position& position) {
    applyMoveToLists(from, to, side, position);
    position.squares[index(to)] = position.squares[index(from)];
    position.squares[index(from)] = Empty;
}

// Makes `target` a copy of `source` for trial moves: everything but spareMoves, which no move
// reads or writes (725 of the 1029 bytes). takeBackTrial then keeps it that copy.
inline void copyForTrials(const Position& source, Position& target) {
    constexpr std::size_t Spare = offsetof(Position, spareMoves);
    constexpr std::size_t Flags = offsetof(Position, escapeUsed);
    std::memcpy(&target, &source, Spare);
    std::memcpy(&target.escapeUsed, &source.escapeUsed, sizeof(Position) - Flags);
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
