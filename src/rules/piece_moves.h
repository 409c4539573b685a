#pragma once

// The moves of one piece on the mailbox, written inline so that move generation, which lists
// them, and the counting passes, which only count or collect them as bit sets, unroll the same
// code for every kind.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "model/position.h"
#include "model/types.h"
#include "rules/paths.h"

namespace orvak::piece_moves {

// Each file that includes this has its own copy, as if the code were its own: the compiler then
// weighs inlining for that file alone.
namespace {

// Whether a piece of side s may land on a square holding a code: indexed [s][code], so that any
// byte is a valid index.
constexpr std::array<std::array<bool, 256>, 2> buildLandTable() {
    std::array<std::array<bool, 256>, 2> table{};
    for (int code = 0; code < 256; ++code) {
        table[0][code] = (code >= 8 && code <= 15) || code == index(Empty);
        table[1][code] = code <= 7 || code == index(Empty);
    }
    return table;
}

inline constexpr auto LandTable = buildLandTable();

// The Thoat's jumps, then the four steps of its full move.
inline constexpr std::array<std::int8_t, 8> ThoatJumps = {-33, -31, -18, -14, 14, 18, 31, 33};
inline constexpr std::array<std::int8_t, 4> ThoatSteps = {-16, -1, 1, 16};

// The Panthan's targets after its forward step, the same for both sides.
inline constexpr std::array<std::int8_t, 6> PanthanSideTargets = {-17, -15, -1, 1, 15, 17};
inline constexpr std::array<std::int8_t, 2> PanthanForward = {16, -16};

// Every (row, column) difference with both odd and at most 3 in size, ascending.
inline constexpr std::array<std::int8_t, 16> FlierTargets = {-51, -49, -47, -45, -19, -17, -15, -13,
                                                             13,  15,  17,  19,  45,  47,  49,  51};

// For every square, bit k is set when some walk of three diagonal single steps from it to
// Flier target k stays on the playing area and never visits a square twice.
constexpr std::array<std::uint16_t, 256> buildFlierWalks() {
    std::array<std::uint16_t, 256> table{};
    for (int square = 0; square < 256; ++square) {
        const int row = square >> 4;
        const int column = square & 15;
        if (!isPlayingArea(row, column)) {
            continue;
        }
        for (int walk = 0; walk < 64; ++walk) {
            int rows[4] = {row, 0, 0, 0};
            int columns[4] = {column, 0, 0, 0};
            bool valid = true;
            for (int i = 1; i <= 3; ++i) {
                const Step step = DiagonalSteps[(walk >> (2 * (i - 1))) & 3];
                rows[i] = rows[i - 1] + step.row;
                columns[i] = columns[i - 1] + step.column;
                valid = valid && isPlayingArea(rows[i], columns[i]);
                for (int j = 0; j < i; ++j) {
                    valid = valid && (rows[j] != rows[i] || columns[j] != columns[i]);
                }
            }
            if (!valid) {
                continue;
            }
            const int offset = offsetOf(rows[3] - row, columns[3] - column);
            for (int k = 0; k < 16; ++k) {
                if (FlierTargets[k] == offset) {
                    table[square] = static_cast<std::uint16_t>(table[square] | (1u << k));
                }
            }
        }
    }
    return table;
}

inline constexpr auto FlierWalks = buildFlierWalks();

// The square at an offset; the Border ring keeps every offset used here inside the mailbox.
inline Square offsetSquare(Square from, int offset) {
    return static_cast<Square>(from + offset);
}

// Moves are written to local arrays first: the compiler then knows that no write changes a
// square, and every candidate is stored and counted only when it holds, without a branch. The
// list takes at most 180 of them, and one piece adds at most 48 past that, with up to 7 more
// bytes written beyond the last move.
inline constexpr int PieceMovesMax = 48;

template <int Size>
struct Buffer {
    Square from[Size];
    Square to[Size];
};

using MoveBuffer = Buffer<MaxMoves + PieceMovesMax + 8>;
// The moves of one piece.
using PieceBuffer = Buffer<PieceMovesMax + 16>;

// A count of moves in the buffer, of the width of an address.
using Count = std::ptrdiff_t;

// Targets that test nothing but the target square; `from` is already written for them. With
// List false the moves are only counted, and `out` is never written.
template <bool List, std::size_t N, class Out>
inline Count jumpMoves(Square from, const PieceCode* squares, const bool* land,
                       const std::array<std::int8_t, N>& targets, Out& out, Count n) {
    for (const std::int8_t offset : targets) {
        if constexpr (List) {
            out.to[n] = offsetSquare(from, offset);
        }
        n += land[index(squares[index(from) + offset])] ? 1 : 0;
    }
    return n;
}

inline constexpr std::uint64_t Bytes = 0x0101010101010101ULL;
inline constexpr std::uint64_t LowBits = 0x7F7F7F7F7F7F7F7FULL;

// Eight one-byte values (squares, or the bands of the counting), the first in the lowest byte.
template <typename Byte>
inline std::uint64_t loadEight(const Byte* p) {
    static_assert(sizeof(Byte) == 1);
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i) {
            reversed |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
        }
        word = reversed;
    }
    return word;
}

inline constexpr std::uint64_t HighBits = 0x8080808080808080ULL;

// The window around `from` column by column: bit 8 * (column + 3) + row + 3. Walks over it go
// by the same shifts as over rows, since every step set holds each step with row and column
// exchanged.
struct Window {
    std::uint64_t empty;
    std::uint64_t land;
};

// One row of the window, `Row` being 0 to 6 for the differences -3 to 3. For a byte below 128,
// adding 128 - k to it sets its high bit exactly when it is at least k, with no carry out of
// the byte; bytes of 128 and more are neither Empty nor landable.
template <int S, int Row>
inline void addWindowRow(Square from, const PieceCode* squares, Window& window) {
    // The last row is read one square to the left, so that no read passes square 255.
    const std::uint64_t word = Row < 6 ? loadEight(squares + index(from) + offsetOf(Row - 3, -3))
                                       : loadEight(squares + index(from) + offsetOf(3, -4)) >> 8;
    const std::uint64_t low = word & LowBits;
    const std::uint64_t small = ~word & HighBits;
    const std::uint64_t atLeast8 = low + Bytes * (128 - 8);
    const std::uint64_t atLeast16 = low + Bytes * (128 - 16);
    const std::uint64_t atLeast17 = low + Bytes * (128 - 17);
    const std::uint64_t empty = atLeast16 & ~atLeast17 & small;
    // Codes 8-15 and Empty for Orange to land on, 0-7 and Empty for Black.
    const std::uint64_t land = S == 0 ? atLeast8 & ~atLeast17 & small : (~atLeast8 & small) | empty;
    // The high bit of column c goes to bit 8 * c + Row.
    window.empty |= empty >> (7 - Row);
    window.land |= land >> (7 - Row);
}

template <int S, int... Rows>
inline Window windowRows(Square from, const PieceCode* squares,
                         std::integer_sequence<int, Rows...>) {
    Window window{0, 0};
    (addWindowRow<S, Rows>(from, squares, window), ...);
    // The eighth byte read, column 4, lies outside the window.
    window.empty &= WindowArea;
    window.land &= WindowArea;
    return window;
}

template <int S>
inline Window windowOf(Square from, const PieceCode* squares) {
    return windowRows<S>(from, squares, std::make_integer_sequence<int, 7>{});
}

// Rows and columns exchanged: bit 8 * i + j goes to bit 8 * j + i.
inline constexpr std::uint64_t transposed(std::uint64_t x) {
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}

constexpr bool transposesEveryBit() {
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (transposed(std::uint64_t{1} << (8 * i + j)) != std::uint64_t{1} << (8 * j + i)) {
                return false;
            }
        }
    }
    return true;
}

static_assert(transposesEveryBit());

// The columns of the set bits of a 7-bit row, ascending, one a byte; and how many there are.
constexpr std::array<std::uint64_t, 128> buildRowColumns() {
    std::array<std::uint64_t, 128> table{};
    for (int bits = 0; bits < 128; ++bits) {
        int n = 0;
        for (int column = 0; column < 7; ++column) {
            if (((bits >> column) & 1) != 0) {
                table[bits] |= std::uint64_t(column) << (8 * n++);
            }
        }
    }
    return table;
}

constexpr std::array<std::uint8_t, 128> buildRowCounts() {
    std::array<std::uint8_t, 128> table{};
    for (int bits = 0; bits < 128; ++bits) {
        table[bits] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(bits)));
    }
    return table;
}

inline constexpr auto RowColumns = buildRowColumns();
inline constexpr auto RowCounts = buildRowCounts();

// Eight squares, the first in the lowest byte of the word.
inline void storeEight(Square* p, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i) {
            reversed |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
        }
        word = reversed;
    }
    std::memcpy(p, &word, sizeof word);
}

// The moves to the squares of one window row, written eight at a time: the bytes past the
// row's count are overwritten by the next row or lie past the list's end. A row's squares lie
// in one mailbox row, so adding a column to its first square never carries into the next byte.
template <int Row, class Out>
inline Count addRowMoves(Square from, std::uint64_t targets, Out& out, Count n) {
    const unsigned bits = static_cast<unsigned>(targets >> (8 * Row)) & 0x7F;
    const auto first = static_cast<std::uint8_t>(from + offsetOf(Row - 3, -3));
    storeEight(out.to + n, Bytes * first + RowColumns[bits]);
    storeEight(out.from + n, Bytes * index(from));
    return n + RowCounts[bits];
}

template <class Out, int... Rows>
inline Count rowMoves(Square from, std::uint64_t targets, Out& out, Count n,
                      std::integer_sequence<int, Rows...>) {
    ((n = addRowMoves<Rows>(from, targets, out, n)), ...);
    return n;
}

// The set bits of a word, by adding neighbouring counts: no processor instruction is assumed.
constexpr int bitCount(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * Bytes) >> 56);
}

static_assert(bitCount(0) == 0 && bitCount(~std::uint64_t{0}) == 64 && bitCount(WindowArea) == 49);

// The moves to the squares of a window bit set, in ascending bit and so ascending offset order;
// with List false only their number. The set is in column order: listing transposes it first.
template <bool List, class Out>
inline Count windowMoves(Square from, std::uint64_t columnTargets, Out& out, Count n) {
    if constexpr (List) {
        return rowMoves(from, transposed(columnTargets), out, n,
                        std::make_integer_sequence<int, 7>{});
    } else {
        return n + bitCount(columnTargets);
    }
}

// A walk table with every target given the same number of paths, the first path repeated, so
// that the tests unroll into straight code.
template <int Targets, int Paths, int Via>
struct FixedWalks {
    std::array<std::int8_t, Targets> offset{};
    std::array<std::array<std::array<std::int8_t, Via>, Paths>, Targets> via{};
};

template <int Targets, int Paths, int Via, class Table>
constexpr FixedWalks<Targets, Paths, Via> fixedWalks(const Table& table) {
    FixedWalks<Targets, Paths, Via> result{};
    for (int t = 0; t < Targets; ++t) {
        result.offset[t] = static_cast<std::int8_t>(table.targets[t].offset);
        for (int p = 0; p < Paths; ++p) {
            const int source = p < table.targets[t].pathCount ? p : 0;
            result.via[t][p] = table.targets[t].via[source];
        }
    }
    return result;
}

inline constexpr auto WarriorWalks = fixedWalks<8, 2, 1>(WarriorPaths);
inline constexpr auto PadwarWalks = fixedWalks<8, 2, 1>(PadwarPaths);

template <bool List, int Targets, int Paths, int Via, class Out>
inline Count walkMoves(Square from, const PieceCode* squares, const bool* land,
                       const FixedWalks<Targets, Paths, Via>& walks, Out& out, Count n) {
    for (int t = 0; t < Targets; ++t) {
        unsigned open = 0;
        for (int p = 0; p < Paths; ++p) {
            unsigned empty = 1;
            for (int v = 0; v < Via; ++v) {
                empty &= squares[index(from) + walks.via[t][p][v]] == Empty ? 1u : 0u;
            }
            open |= empty;
        }
        if constexpr (List) {
            out.to[n] = offsetSquare(from, walks.offset[t]);
        }
        n += static_cast<Count>(open &
                                (land[index(squares[index(from) + walks.offset[t]])] ? 1u : 0u));
    }
    return n;
}

// The moves of the piece on `from` appended at n, or with List false only counted.
template <int S, bool FullThoatMove, bool List, class Out>
inline Count pieceMoves(Square from, const PieceCode* squares, Out& out, Count n) {
    const PieceCode code = squares[index(from)];
    if (!isPiece(code)) {
        return n;
    }
    const bool* land = LandTable[S].data();
    const PieceCode kind = kindOf(code);
    if constexpr (List) {
        // The from-square of every target of the kinds tested one target at a time: at most 16.
        storeEight(out.from + n, Bytes * index(from));
        storeEight(out.from + n + 8, Bytes * index(from));
    }
    if (kind == Thoat) {
        n = jumpMoves<List>(from, squares, land, ThoatJumps, out, n);
        return FullThoatMove ? jumpMoves<List>(from, squares, land, ThoatSteps, out, n) : n;
    }
    if (kind == Panthan) {
        if constexpr (List) {
            out.to[n] = offsetSquare(from, PanthanForward[S]);
        }
        n += land[index(squares[index(from) + PanthanForward[S]])] ? 1 : 0;
        return jumpMoves<List>(from, squares, land, PanthanSideTargets, out, n);
    }
    switch (kind) {
        case Warrior:
            return walkMoves<List>(from, squares, land, WarriorWalks, out, n);
        case Padwar:
            return walkMoves<List>(from, squares, land, PadwarWalks, out, n);
        case Flier: {
            const unsigned walks = FlierWalks[index(from)];
            for (int k = 0; k < 16; ++k) {
                if constexpr (List) {
                    out.to[n] = offsetSquare(from, FlierTargets[k]);
                }
                n += static_cast<Count>(
                    (walks >> k) & (land[index(squares[index(from) + FlierTargets[k]])] ? 1u : 0u));
            }
            return n;
        }
        case Princess:
            return windowMoves<List>(from, windowOf<S>(from, squares).empty & ~WindowCentre, out,
                                     n);
        case Dwar: {
            const Window window = windowOf<S>(from, squares);
            return windowMoves<List>(
                from, threeStepTargets(window.empty, OrthogonalShifts) & window.land, out, n);
        }
        default: {
            const Window window = windowOf<S>(from, squares);
            return windowMoves<List>(from, threeStepTargets(window.empty, KingShifts) & window.land,
                                     out, n);
        }
    }
}

// The pieces of a side's list (by its index): never more than 20, so a damaged count stays
// inside the list.
inline int listedPieces(const Position& position, int side) {
    return position.pieceCount[side] < PieceListSize ? position.pieceCount[side]
                                                     : PieceListSize - 1;
}

}  // namespace

}  // namespace orvak::piece_moves
