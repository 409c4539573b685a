#include "rules/movegen.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "rules/paths.h"

namespace orvak {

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

constexpr auto LandTable = buildLandTable();

// The Thoat's jumps, then the four steps of its full move.
constexpr std::array<std::int8_t, 8> ThoatJumps = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr std::array<std::int8_t, 4> ThoatSteps = {-16, -1, 1, 16};

// The Panthan's targets after its forward step, the same for both sides.
constexpr std::array<std::int8_t, 6> PanthanSideTargets = {-17, -15, -1, 1, 15, 17};
constexpr std::array<std::int8_t, 2> PanthanForward = {16, -16};

// Every (row, column) difference with both odd and at most 3 in size, ascending.
constexpr std::array<std::int8_t, 16> FlierTargets = {-51, -49, -47, -45, -19, -17, -15, -13,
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

constexpr auto FlierWalks = buildFlierWalks();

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

constexpr std::uint64_t Bytes = 0x0101010101010101ULL;
constexpr std::uint64_t LowBits = 0x7F7F7F7F7F7F7F7FULL;

// Eight squares, the first in the lowest byte.
inline std::uint64_t loadEight(const PieceCode* p) {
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

constexpr std::uint64_t HighBits = 0x8080808080808080ULL;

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
constexpr std::uint64_t transposed(std::uint64_t x) {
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

constexpr auto RowColumns = buildRowColumns();
constexpr auto RowCounts = buildRowCounts();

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

constexpr auto WarriorWalks = fixedWalks<8, 2, 1>(WarriorPaths);
constexpr auto PadwarWalks = fixedWalks<8, 2, 1>(PadwarPaths);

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

template <int S, bool FullThoatMove>
int allMoves(const Position& position, MoveList& moves) {
    MoveBuffer out;
    Count n = 0;
    const Square* list = position.pieces[S];
    const int count = listedPieces(position, S);
    for (int i = 1; i <= count && n < MaxMoves; ++i) {
        n = pieceMoves<S, FullThoatMove, true>(list[i], position.squares, out, n);
        n = n < MaxMoves ? n : MaxMoves;
    }
    moves.count = static_cast<std::uint8_t>(n);
    std::memcpy(moves.from + 1, out.from, static_cast<std::size_t>(n));
    std::memcpy(moves.to + 1, out.to, static_cast<std::size_t>(n));
    return static_cast<int>(n);
}

// Whether a piece on `from` can reach `target` at all, or be blocked or freed by a change on
// it: no kind's targets and paths go further than three rows and three columns.
inline bool withinReach(Square from, Square target) {
    return static_cast<unsigned>(rowOf(target) - rowOf(from) + 3) <= 6u &&
           static_cast<unsigned>(columnOf(target) - columnOf(from) + 3) <= 6u;
}

// For each kind, the window bits (row layout, as windowBit gives them) of the squares that its
// moves depend on: the targets and every square a path passes over, and its own square.
constexpr int bitOfOffset(int offset) {
    const int row = (offset + 51) / 16 - 3;
    return windowBit(row, offset - offsetOf(row, 0));
}

template <class Table>
constexpr std::uint64_t walkSquares(const Table& table) {
    std::uint64_t mask = WindowCentre;
    for (int t = 0; t < table.targetCount; ++t) {
        mask |= std::uint64_t{1} << bitOfOffset(table.targets[t].offset);
        for (int p = 0; p < table.targets[t].pathCount; ++p) {
            for (const std::int8_t via : table.targets[t].via[p]) {
                mask |= std::uint64_t{1} << bitOfOffset(via);
            }
        }
    }
    return mask;
}

template <std::size_t N>
constexpr std::uint64_t jumpSquares(const std::array<std::int8_t, N>& targets) {
    std::uint64_t mask = WindowCentre;
    for (const std::int8_t offset : targets) {
        mask |= std::uint64_t{1} << bitOfOffset(offset);
    }
    return mask;
}

constexpr std::array<std::uint64_t, 8> DependsOn = {
    jumpSquares(ThoatJumps) | jumpSquares(ThoatSteps),
    jumpSquares(PanthanSideTargets) | jumpSquares(PanthanForward),
    walkSquares(WarriorPaths),
    walkSquares(PadwarPaths),
    walkSquares(DwarPaths),
    jumpSquares(FlierTargets),
    WindowArea,
    WindowArea,
};

static_assert(bitCount(DependsOn[index(Thoat)]) == 13 && bitCount(DependsOn[index(Panthan)]) == 9);
static_assert(bitCount(DependsOn[index(Warrior)]) == 13 && bitCount(DependsOn[index(Dwar)]) == 25);

// The window bit of a row and column difference in the column order of the window masks.
constexpr int columnBit(int row, int column) {
    return 8 * (column + 3) + row + 3;
}

constexpr int columnBitOfOffset(int offset) {
    const int row = (offset + 51) / 16 - 3;
    return columnBit(row, offset - offsetOf(row, 0));
}

template <std::size_t N>
constexpr std::uint64_t jumpPattern(const std::array<std::int8_t, N>& targets) {
    std::uint64_t mask = 0;
    for (const std::int8_t offset : targets) {
        mask |= std::uint64_t{1} << columnBitOfOffset(offset);
    }
    return mask;
}

template <std::size_t N>
inline std::uint64_t jumpTargets(Square from, const PieceCode* squares, const bool* land,
                                 const std::array<std::int8_t, N>& targets) {
    std::uint64_t mask = 0;
    for (const std::int8_t offset : targets) {
        mask |= std::uint64_t{land[index(squares[index(from) + offset])]}
                << columnBitOfOffset(offset);
    }
    return mask;
}

template <int Targets, int Paths, int Via>
inline std::uint64_t walkTargets(Square from, const PieceCode* squares, const bool* land,
                                 const FixedWalks<Targets, Paths, Via>& walks) {
    static_assert(Via == 1, "paths of one square each");
    std::uint64_t mask = 0;
    for (int t = 0; t < Targets; ++t) {
        unsigned open = 0;
        for (int p = 0; p < Paths; ++p) {
            open |= squares[index(from) + walks.via[t][p][0]] == Empty ? 1u : 0u;
        }
        open &= land[index(squares[index(from) + walks.offset[t]])] ? 1u : 0u;
        mask |= std::uint64_t{open} << columnBitOfOffset(walks.offset[t]);
    }
    return mask;
}

// The targets of the piece on `from` as a window set in column order: the moves pieceMoves
// lists, as a set.
template <int S, bool FullThoatMove>
inline std::uint64_t pieceTargets(Square from, const PieceCode* squares) {
    const PieceCode code = squares[index(from)];
    if (!isPiece(code)) {
        return 0;
    }
    const bool* land = LandTable[S].data();
    switch (kindOf(code)) {
        case Thoat:
            return jumpTargets(from, squares, land, ThoatJumps) |
                   (FullThoatMove ? jumpTargets(from, squares, land, ThoatSteps) : 0);
        case Panthan:
            return jumpTargets(from, squares, land, PanthanSideTargets) |
                   (std::uint64_t{land[index(squares[index(from) + PanthanForward[S]])]}
                    << columnBitOfOffset(PanthanForward[S]));
        case Warrior:
            return walkTargets(from, squares, land, WarriorWalks);
        case Padwar:
            return walkTargets(from, squares, land, PadwarWalks);
        case Flier: {
            const unsigned walks = FlierWalks[index(from)];
            std::uint64_t mask = 0;
            for (int k = 0; k < 16; ++k) {
                const unsigned lands =
                    (walks >> k) & (land[index(squares[index(from) + FlierTargets[k]])] ? 1u : 0u);
                mask |= std::uint64_t{lands} << columnBitOfOffset(FlierTargets[k]);
            }
            return mask;
        }
        case Princess:
            return windowOf<S>(from, squares).empty & ~WindowCentre;
        case Dwar: {
            const Window window = windowOf<S>(from, squares);
            return threeStepTargets(window.empty, OrthogonalShifts) & window.land;
        }
        default: {
            const Window window = windowOf<S>(from, squares);
            return threeStepTargets(window.empty, KingShifts) & window.land;
        }
    }
}

// The window bit of `square` in the column order of the target sets of a piece on `from`, or 0
// when it lies out of reach.
inline std::uint64_t squareBit(Square from, Square square) {
    return withinReach(from, square)
               ? std::uint64_t{1} << columnBit(rowOf(square) - rowOf(from),
                                               columnOf(square) - columnOf(from))
               : 0;
}

// The targets of a piece of `code` that jumps, standing on `from`, were every square landable
// (and empty, for the Princess); 0 for the kinds that walk, whose paths can be blocked.
template <int S, bool FullThoatMove>
inline std::uint64_t jumpReach(Square from, PieceCode code) {
    if (!isPiece(code)) {
        return 0;
    }
    switch (kindOf(code)) {
        case Thoat:
            return jumpPattern(ThoatJumps) | (FullThoatMove ? jumpPattern(ThoatSteps) : 0);
        case Panthan:
            return jumpPattern(PanthanSideTargets) |
                   (std::uint64_t{1} << columnBitOfOffset(PanthanForward[S]));
        case Flier: {
            std::uint64_t mask = 0;
            for (int k = 0; k < 16; ++k) {
                mask |= std::uint64_t{(FlierWalks[index(from)] >> k) & 1u}
                        << columnBitOfOffset(FlierTargets[k]);
            }
            return mask;
        }
        case Princess:
            return WindowArea & ~WindowCentre;
        default:
            return 0;
    }
}

// Whether a target set of the piece on `from` holds `square`.
inline bool holds(std::uint64_t targets, Square from, Square square) {
    return withinReach(from, square) &&
           ((targets >> columnBit(rowOf(square) - rowOf(from), columnOf(square) - columnOf(from))) &
            1) != 0;
}

// Whether a change on square `changed` can change the moves of the piece of `kind` on `from`.
inline bool dependsOn(PieceCode kind, Square from, Square changed) {
    if (!withinReach(from, changed)) {
        return false;
    }
    const int bit = windowBit(rowOf(changed) - rowOf(from), columnOf(changed) - columnOf(from));
    return ((DependsOn[index(kind)] >> bit) & 1) != 0;
}

// What a count looks at besides the number of moves, and what it may take from an earlier count.
struct CountRequest {
    Square watched = squareOf(0);
    Square second = squareOf(0);
    // Per square, 1 + the moves its piece had in the earlier position; 0 where unknown.
    const std::uint8_t* earlier = nullptr;
    Square changedA = squareOf(0);
    Square changedB = squareOf(0);
};

// The moves of side S counted in list order exactly as allMoves cuts them at 180. With Watch,
// a piece within reach of a watched square is listed on its own and its moves that the list
// would still take are looked at. With Reuse, a piece within reach of neither changed square
// has the moves it had in the earlier position unless a changed square is one its moves depend
// on (its own among them).
template <int S, bool FullThoatMove, bool Watch, bool Reuse>
MoveCount countAll(const Position& position, const CountRequest& request) {
    MoveCount result{};
    PieceBuffer unused;
    Count n = 0;
    const Square* list = position.pieces[S];
    const int count = listedPieces(position, S);
    for (int i = 1; i <= count && n < MaxMoves; ++i) {
        const Square from = list[i];
        if (Watch && (withinReach(from, request.watched) || withinReach(from, request.second))) {
            const std::uint64_t targets = pieceTargets<S, FullThoatMove>(from, position.squares);
            const Count all = bitCount(targets);
            if (n + all <= MaxMoves) {
                // A piece has each target once, so it adds at most one move onto `watched`.
                if (holds(targets, from, request.watched)) {
                    result.watchedFrom[result.ontoWatched++] = from;
                }
                result.reachesSecond = result.reachesSecond || holds(targets, from, request.second);
                n += all;
                continue;
            }
            // The piece whose moves the list cuts: only those it keeps count, in list order.
            PieceBuffer out;
            const Count listed = pieceMoves<S, FullThoatMove, true>(from, position.squares, out, 0);
            const Count kept = listed < MaxMoves - n ? listed : MaxMoves - n;
            for (Count k = 0; k < kept; ++k) {
                if (out.to[k] == request.watched) {
                    result.watchedFrom[result.ontoWatched++] = from;
                }
                result.reachesSecond = result.reachesSecond || out.to[k] == request.second;
            }
            n += kept;
            continue;
        }
        if (Reuse && request.earlier[index(from)] != 0 &&
            !dependsOn(kindOf(position.squares[index(from)]), from, request.changedA) &&
            !dependsOn(kindOf(position.squares[index(from)]), from, request.changedB)) {
            n += request.earlier[index(from)] - 1;
            continue;
        }
        n = pieceMoves<S, FullThoatMove, false>(from, position.squares, unused, n);
    }
    result.count = static_cast<int>(n < MaxMoves ? n : MaxMoves);
    return result;
}

template <bool Watch, bool Reuse>
MoveCount countFor(const Position& position, Side side, bool fullThoatMove,
                   const CountRequest& request) {
    if (side == Orange) {
        return fullThoatMove ? countAll<0, true, Watch, Reuse>(position, request)
                             : countAll<0, false, Watch, Reuse>(position, request);
    }
    return fullThoatMove ? countAll<1, true, Watch, Reuse>(position, request)
                         : countAll<1, false, Watch, Reuse>(position, request);
}

template <int S, bool FullThoatMove>
void countEach(const Position& position, PieceMoveCounts& counts) {
    std::memset(counts.plusOne, 0, sizeof counts.plusOne);
    PieceBuffer unused;
    const Square* list = position.pieces[S];
    const int count = listedPieces(position, S);
    for (int i = 1; i <= count; ++i) {
        counts.plusOne[index(list[i])] = static_cast<std::uint8_t>(
            1 + pieceMoves<S, FullThoatMove, false>(list[i], position.squares, unused, 0));
    }
}

// No piece stands on the entry's square: it has no moves.
inline constexpr PieceCode NoKind = pieceCodeOf(8);

// The targets of a Dwar or a Chief from its window, as pieceTargets finds them on the squares.
inline std::uint64_t threeStepWindowTargets(PieceCode kind, const Window& window) {
    return (kind == Dwar ? threeStepTargets(window.empty, OrthogonalShifts)
                         : threeStepTargets(window.empty, KingShifts)) &
           window.land;
}

// Entry i of the counts from the squares of `position`.
template <int S, bool FullThoatMove>
void countEntry(const Position& position, int i, OwnMoveCounts& counts) {
    const Square from = position.pieces[S][i];
    const PieceCode code = position.squares[index(from)];
    const PieceCode kind = isPiece(code) ? kindOf(code) : NoKind;
    counts.square[i] = from;
    counts.kind[i] = kind;
    counts.reach[i] = jumpReach<S, FullThoatMove>(from, code);
    std::uint64_t targets;
    if (kind == Dwar || kind == Chief) {
        const Window window = windowOf<S>(from, position.squares);
        counts.empty[i] = window.empty;
        counts.land[i] = window.land;
        targets = threeStepWindowTargets(kind, window);
    } else {
        counts.empty[i] = 0;
        counts.land[i] = 0;
        targets = pieceTargets<S, FullThoatMove>(from, position.squares);
    }
    counts.targets[i] = targets;
    counts.moves[i] = static_cast<std::uint8_t>(bitCount(targets));
}

// Sets the bits of entry i in the entries onto the watched squares.
inline void watchEntry(int i, OwnMoveCounts& counts) {
    const std::uint32_t bit = 1u << i;
    counts.watchedBit[i] = squareBit(counts.square[i], counts.watched);
    counts.secondBit[i] = squareBit(counts.square[i], counts.second);
    counts.ontoWatched =
        (counts.ontoWatched & ~bit) | ((counts.targets[i] & counts.watchedBit[i]) != 0 ? bit : 0);
    counts.ontoSecond =
        (counts.ontoSecond & ~bit) | ((counts.targets[i] & counts.secondBit[i]) != 0 ? bit : 0);
}

template <int S, bool FullThoatMove>
void countOwn(const Position& position, SquareDependents& dependents, OwnMoveCounts& counts) {
    std::memset(dependents.entries, 0, sizeof dependents.entries);
    counts.dependents = &dependents;
    const int entries = listedPieces(position, S);
    counts.entries = entries;
    counts.total = 0;
    counts.ontoWatched = 0;
    counts.ontoSecond = 0;
    for (int i = 1; i <= entries; ++i) {
        countEntry<S, FullThoatMove>(position, i, counts);
        counts.total += counts.moves[i];
        watchEntry(i, counts);
        const Square from = counts.square[i];
        for (std::uint64_t bits = DependsOn[index(kindOf(position.squares[index(from)]))];
             bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            dependents.entries[index(from + windowOffset(bit))] |= 1u << i;
        }
    }
}

template <int S, bool FullThoatMove>
bool recountOwn(const Position& after, const OwnMoveCounts& earlier, Square from, Square to,
                OwnMoveCounts& counts) {
    const int entries = earlier.entries;
    if (listedPieces(after, S) != entries || std::memcmp(after.pieces[S] + 1, earlier.square + 1,
                                                         static_cast<std::size_t>(entries)) != 0) {
        return false;
    }
    const std::uint32_t changed =
        earlier.dependents->entries[index(from)] | earlier.dependents->entries[index(to)];
    for (std::uint32_t bits = changed; bits != 0; bits &= bits - 1) {
        const Square square = earlier.square[std::countr_zero(bits)];
        // A piece that was taken or replaced has other dependents.
        if (square == from || square == to) {
            return false;
        }
    }
    const Square watched = counts.watched;
    const Square second = counts.second;
    counts = earlier;
    counts.watched = watched;
    counts.second = second;
    for (std::uint32_t bits = changed; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        countEntry<S, FullThoatMove>(after, i, counts);
        counts.total += counts.moves[i] - earlier.moves[i];
    }
    if (watched == earlier.watched && second == earlier.second) {
        for (std::uint32_t bits = changed; bits != 0; bits &= bits - 1) {
            watchEntry(std::countr_zero(bits), counts);
        }
    } else {
        for (int i = 1; i <= entries; ++i) {
            watchEntry(i, counts);
        }
    }
    return true;
}

template <int S, bool FullThoatMove>
bool ownAfter(const Position& after, const OwnMoveCounts& earlier, Square from, Square to,
              MoveCount& result) {
    if (listedPieces(after, S) != earlier.entries) {
        return false;
    }
    const std::uint32_t changed =
        earlier.dependents->entries[index(from)] | earlier.dependents->entries[index(to)];
    // When a piece of the side went from `from` to `to`, the window of a piece on neither
    // square changes on those two alone: `from` is empty and landable, `to` neither.
    const bool ownPieceMoved =
        isPieceOf(after.squares[index(to)], static_cast<Side>(S)) && from != to;
    int total = earlier.total;
    std::uint32_t ontoWatched = earlier.ontoWatched & ~changed;
    std::uint32_t ontoSecond = earlier.ontoSecond & ~changed;
    const Square* list = after.pieces[S];
    for (std::uint32_t bits = changed; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        const Square square = list[i];
        const PieceCode kind = earlier.kind[i];
        if (ownPieceMoved && square != from && square != to &&
            (earlier.reach[i] != 0 || kind == Dwar || kind == Chief)) {
            const std::uint64_t freed = squareBit(square, from);
            const std::uint64_t taken = squareBit(square, to);
            std::uint64_t targets;
            if (kind == Dwar || kind == Chief) {
                targets = threeStepWindowTargets(kind, {(earlier.empty[i] | freed) & ~taken,
                                                        (earlier.land[i] | freed) & ~taken});
                total += bitCount(targets) - earlier.moves[i];
            } else {
                // A jump gains `from` and loses `to`, two different squares.
                const std::uint64_t gained = earlier.reach[i] & freed & ~earlier.targets[i];
                const std::uint64_t lost = earlier.targets[i] & taken;
                targets = (earlier.targets[i] | gained) & ~lost;
                total += (gained != 0 ? 1 : 0) - (lost != 0 ? 1 : 0);
            }
            // The piece stands where it stood, so its watched squares' bits are the earlier ones.
            ontoWatched |= std::uint32_t{(targets & earlier.watchedBit[i]) != 0} << i;
            ontoSecond |= std::uint32_t{(targets & earlier.secondBit[i]) != 0} << i;
        } else {
            const std::uint64_t targets = pieceTargets<S, FullThoatMove>(square, after.squares);
            total += bitCount(targets) - earlier.moves[i];
            ontoWatched |= std::uint32_t{holds(targets, square, earlier.watched)} << i;
            ontoSecond |= std::uint32_t{holds(targets, square, earlier.second)} << i;
        }
    }
    if (total > MaxMoves) {
        return false;
    }
    result.count = total;
    result.reachesSecond = ontoSecond != 0;
    result.ontoWatched = 0;
    for (std::uint32_t bits = ontoWatched; bits != 0; bits &= bits - 1) {
        result.watchedFrom[result.ontoWatched++] = list[std::countr_zero(bits)];
    }
    return true;
}

template <int S>
Count onePieceMoves(Square from, const PieceCode* squares, bool fullThoatMove, PieceBuffer& out) {
    return fullThoatMove ? pieceMoves<S, true, true>(from, squares, out, 0)
                         : pieceMoves<S, false, true>(from, squares, out, 0);
}

}  // namespace

bool canLand(Square square, const Position& position, Side side) {
    return LandTable[side == Orange ? 0 : 1][index(position.squares[index(square)])];
}

void generatePieceMoves(Square from, const Position& position, Side side, MoveList& moves,
                        bool fullThoatMove) {
    PieceBuffer out;
    const Count n = side == Orange ? onePieceMoves<0>(from, position.squares, fullThoatMove, out)
                                   : onePieceMoves<1>(from, position.squares, fullThoatMove, out);
    for (Count i = 0; i < n; ++i) {
        moves.append(out.from[i], out.to[i]);
    }
}

int generateMoves(const Position& position, Side side, MoveList& moves, bool fullThoatMove) {
    if (side == Orange) {
        return fullThoatMove ? allMoves<0, true>(position, moves)
                             : allMoves<0, false>(position, moves);
    }
    return fullThoatMove ? allMoves<1, true>(position, moves) : allMoves<1, false>(position, moves);
}

int countMoves(const Position& position, Side side, bool fullThoatMove) {
    return countFor<false, false>(position, side, fullThoatMove, CountRequest{}).count;
}

MoveCount watchMoves(const Position& position, Side side, bool fullThoatMove, Square watched,
                     Square second) {
    CountRequest request;
    request.watched = watched;
    request.second = second;
    return countFor<true, false>(position, side, fullThoatMove, request);
}

void countEachPiece(const Position& position, Side side, bool fullThoatMove,
                    PieceMoveCounts& counts) {
    if (side == Orange) {
        return fullThoatMove ? countEach<0, true>(position, counts)
                             : countEach<0, false>(position, counts);
    }
    return fullThoatMove ? countEach<1, true>(position, counts)
                         : countEach<1, false>(position, counts);
}

int countMovesAfter(const Position& position, Side side, bool fullThoatMove,
                    const PieceMoveCounts& earlier, Square from, Square to) {
    CountRequest request;
    request.earlier = earlier.plusOne;
    request.changedA = from;
    request.changedB = to;
    return countFor<false, true>(position, side, fullThoatMove, request).count;
}

void countOwnMoves(const Position& position, Side side, bool fullThoatMove, Square watched,
                   Square second, SquareDependents& dependents, OwnMoveCounts& counts) {
    counts.side = side == Orange ? Orange : Black;
    counts.fullThoatMove = fullThoatMove;
    counts.watched = watched;
    counts.second = second;
    if (side == Orange) {
        return fullThoatMove ? countOwn<0, true>(position, dependents, counts)
                             : countOwn<0, false>(position, dependents, counts);
    }
    return fullThoatMove ? countOwn<1, true>(position, dependents, counts)
                         : countOwn<1, false>(position, dependents, counts);
}

bool recountAfterReply(const Position& after, const OwnMoveCounts& earlier, Square from, Square to,
                       Square watched, Square second, OwnMoveCounts& counts) {
    counts.watched = watched;
    counts.second = second;
    if (earlier.side == Orange) {
        return earlier.fullThoatMove ? recountOwn<0, true>(after, earlier, from, to, counts)
                                     : recountOwn<0, false>(after, earlier, from, to, counts);
    }
    return earlier.fullThoatMove ? recountOwn<1, true>(after, earlier, from, to, counts)
                                 : recountOwn<1, false>(after, earlier, from, to, counts);
}

bool watchMovesAfterOwn(const Position& after, const OwnMoveCounts& earlier, Square from, Square to,
                        MoveCount& result) {
    if (earlier.side == Orange) {
        return earlier.fullThoatMove ? ownAfter<0, true>(after, earlier, from, to, result)
                                     : ownAfter<0, false>(after, earlier, from, to, result);
    }
    return earlier.fullThoatMove ? ownAfter<1, true>(after, earlier, from, to, result)
                                 : ownAfter<1, false>(after, earlier, from, to, result);
}

}  // namespace orvak
