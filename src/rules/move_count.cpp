#include "rules/move_count.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rules/paths.h"
#include "rules/piece_moves.h"

namespace orvak {

namespace {

using namespace piece_moves;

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

// A square's row and column as one number, row * 32 + column, so that the difference of two
// of them names the row and the column difference apart: 495 is a difference of none.
constexpr int spread(Square square) {
    return index(square) + (index(square) & 0xF0);
}

inline constexpr int NoDifference = 15 * 32 + 15;

// By the difference of two spread squares (plus NoDifference), the window bit of the second
// in the column order of a piece on the first, or 0 when it lies out of reach.
constexpr std::array<std::uint64_t, 2 * NoDifference + 1> buildStepBits() {
    std::array<std::uint64_t, 2 * NoDifference + 1> table{};
    for (int row = -3; row <= 3; ++row) {
        for (int column = -3; column <= 3; ++column) {
            table[NoDifference + 32 * row + column] = std::uint64_t{1} << columnBit(row, column);
        }
    }
    return table;
}

inline constexpr auto StepBits = buildStepBits();

// The window bit of `square` in the column order of the target sets of a piece on `from`, or 0
// when it lies out of reach: looked up, since every changed entry of a count asks for two.
inline std::uint64_t squareBit(Square from, Square square) {
    return StepBits[static_cast<std::size_t>(spread(square) - spread(from) + NoDifference)];
}

// For every square, the Flier's targets from it (in column order) were every square landable.
constexpr std::array<std::uint64_t, 256> buildFlierReach() {
    std::array<std::uint64_t, 256> table{};
    for (int square = 0; square < 256; ++square) {
        for (int k = 0; k < 16; ++k) {
            table[square] |= std::uint64_t{(FlierWalks[square] >> k) & 1u}
                             << columnBitOfOffset(FlierTargets[k]);
        }
    }
    return table;
}

constexpr auto FlierReach = buildFlierReach();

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
        case Flier:
            return FlierReach[index(from)];
        case Princess:
            return WindowArea & ~WindowCentre;
        default:
            return 0;
    }
}

// Where the walks of a Dwar or a Chief over the empty squares of its window end, landable or
// not; with the landable squares, its targets as pieceTargets finds them on the squares.
inline std::uint64_t threeStepWalks(PieceCode kind, std::uint64_t empty) {
    return kind == Dwar ? threeStepTargets(empty, OrthogonalShifts)
                        : threeStepTargets(empty, KingShifts);
}

// The targets of a piece of `kind` (NoKind for none) on `from` from its window, as pieceTargets
// finds them on the squares: the squares it jumps to where it may land, and where its walks over
// the window's empty squares end where it may land.
template <int S, bool FullThoatMove>
inline std::uint64_t windowTargets(PieceCode kind, Square from, const Window& window) {
    switch (kind) {
        case Thoat:
        case Panthan:
        case Flier:
            return jumpReach<S, FullThoatMove>(from, kind) & window.land;
        case Princess:
            return window.empty & ~WindowCentre;
        case Warrior:
            return twoStepTargets(window.empty, OrthogonalShifts) & window.land;
        case Padwar:
            return twoStepTargets(window.empty, DiagonalShifts) & window.land;
        case Dwar:
        case Chief:
            return threeStepWalks(kind, window.empty) & window.land;
        default:
            return 0;
    }
}

// The playing area's first and last row, and column.
inline constexpr int FirstPlayingLine = 3;
inline constexpr int LastPlayingLine = 12;

// The bands of side S for `squares`.
template <int S>
void buildBands(const PieceCode* squares, WindowBands& bands) {
    std::memset(&bands, 0, sizeof bands);
    const bool* land = LandTable[S].data();
    for (int column = FirstPlayingLine; column <= LastPlayingLine; ++column) {
        // Bit r: the square on row r of the column.
        unsigned empty = 0;
        unsigned landable = 0;
        for (int row = FirstPlayingLine; row <= LastPlayingLine; ++row) {
            const PieceCode code = squares[index(makeSquare(row, column))];
            empty |= unsigned{code == Empty} << row;
            landable |= unsigned{land[index(code)]} << row;
        }
        for (int row = FirstPlayingLine; row <= LastPlayingLine; ++row) {
            bands.empty[row][column] = static_cast<std::uint8_t>((empty >> (row - 3)) & 0x7F);
            bands.land[row][column] = static_cast<std::uint8_t>((landable >> (row - 3)) & 0x7F);
        }
    }
}

// The bands of side S after the square `changed` (on the playing area) came to hold `code`.
template <int S>
void patchBands(WindowBands& bands, Square changed, PieceCode code) {
    const int row = rowOf(changed);
    const int column = columnOf(changed);
    const unsigned empty = code == Empty ? 1u : 0u;
    const unsigned landable = LandTable[S][index(code)] ? 1u : 0u;
    const int first = row - 3 > FirstPlayingLine ? row - 3 : FirstPlayingLine;
    const int last = row + 3 < LastPlayingLine ? row + 3 : LastPlayingLine;
    for (int band = first; band <= last; ++band) {
        const int bit = row - band + 3;
        std::uint8_t& e = bands.empty[band][column];
        std::uint8_t& l = bands.land[band][column];
        e = static_cast<std::uint8_t>((e & ~(1u << bit)) | (empty << bit));
        l = static_cast<std::uint8_t>((l & ~(1u << bit)) | (landable << bit));
    }
}

// The window of a piece on `from`, a playing square, cut from the bands: one word a band.
inline Window bandWindow(const WindowBands& bands, Square from) {
    const int row = rowOf(from);
    const int column = columnOf(from);
    return {loadEight(&bands.empty[row][column - 3]) & WindowArea,
            loadEight(&bands.land[row][column - 3]) & WindowArea};
}

// Whether a target set of the piece on `from` holds `square`.
inline bool holds(std::uint64_t targets, Square from, Square square) {
    return (targets & squareBit(from, square)) != 0;
}

// What a count looks at besides the number of moves, and what it may take from an earlier count.
struct CountRequest {
    Square watched = squareOf(0);
    Square second = squareOf(0);
};

// The moves of side S counted in list order exactly as allMoves cuts them at 180. With Watch,
// a piece within reach of a watched square is listed on its own and its moves that the list
// would still take are looked at.
template <int S, bool FullThoatMove, bool Watch>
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
        n = pieceMoves<S, FullThoatMove, false>(from, position.squares, unused, n);
    }
    result.count = static_cast<int>(n < MaxMoves ? n : MaxMoves);
    return result;
}

template <bool Watch>
MoveCount countFor(const Position& position, Side side, bool fullThoatMove,
                   const CountRequest& request) {
    if (side == Orange) {
        return fullThoatMove ? countAll<0, true, Watch>(position, request)
                             : countAll<0, false, Watch>(position, request);
    }
    return fullThoatMove ? countAll<1, true, Watch>(position, request)
                         : countAll<1, false, Watch>(position, request);
}

// Sets the bit of entry i in the dependents of every square the moves of a piece of `kind` on
// `from` depend on.
inline void addDependents(std::uint32_t* dependents, PieceCode kind, Square from, int i) {
    for (std::uint64_t bits = DependsOn[index(kind)]; bits != 0; bits &= bits - 1) {
        dependents[index(from + windowOffset(std::countr_zero(bits)))] |= 1u << i;
    }
}

template <int S, bool FullThoatMove>
void countEach(const Position& position, PieceMoveCounts& counts) {
    std::memset(counts.dependents, 0, sizeof counts.dependents);
    PieceBuffer unused;
    const Square* list = position.pieces[S];
    const int entries = listedPieces(position, S);
    std::uint64_t seen[4] = {0, 0, 0, 0};
    counts.clean = position.pieceCount[S] < PieceListSize;
    counts.total = 0;
    for (int i = 1; i <= entries; ++i) {
        const Square from = list[i];
        const PieceCode code = position.squares[index(from)];
        std::uint64_t& word = seen[index(from) >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (index(from) & 63);
        counts.clean = counts.clean && isPieceOf(code, static_cast<Side>(S)) && (word & bit) == 0;
        word |= bit;
        counts.square[i] = from;
        counts.moves[i] = static_cast<std::uint8_t>(
            pieceMoves<S, FullThoatMove, false>(from, position.squares, unused, 0));
        counts.total += counts.moves[i];
        if (isPiece(code)) {
            addDependents(counts.dependents, kindOf(code), from, i);
        }
    }
}

template <int S, bool FullThoatMove>
int countAfter(const Position& after, const PieceMoveCounts& earlier, Square from, Square to) {
    // With every listed square holding a piece of the side, once, a move of the other side's
    // piece leaves the side's pieces where they stood but for one taken on `to`, and changes
    // the squares on `from` and `to` alone.
    if (!earlier.clean || !isPieceOf(after.squares[index(to)], other(static_cast<Side>(S)))) {
        return countFor<false>(after, static_cast<Side>(S), FullThoatMove, CountRequest{}).count;
    }
    PieceBuffer unused;
    int total = earlier.total;
    for (std::uint32_t bits = earlier.dependents[index(from)] | earlier.dependents[index(to)];
         bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        total -= earlier.moves[i];
        if (earlier.square[i] != to) {
            total += static_cast<int>(
                pieceMoves<S, FullThoatMove, false>(earlier.square[i], after.squares, unused, 0));
        }
    }
    return total < MaxMoves ? total : MaxMoves;
}

// No piece stands on the entry's square: it has no moves.
inline constexpr PieceCode NoKind = pieceCodeOf(8);

// The squares a walk of a Dwar or a Chief may pass over: those one or two steps away. A change
// further out changes where the piece may land, not where its walks end.
template <std::size_t N>
constexpr std::uint64_t passedOver(const std::array<int, N>& shifts) {
    return (neighbours(WindowCentre, shifts) |
            neighbours(neighbours(WindowCentre, shifts), shifts)) &
           ~WindowCentre;
}

inline constexpr std::uint64_t DwarPassesOver = passedOver(OrthogonalShifts);
inline constexpr std::uint64_t ChiefPassesOver = passedOver(KingShifts);

static_assert(bitCount(DwarPassesOver) == 12 && bitCount(ChiefPassesOver) == 24);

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
        counts.walks[i] = threeStepWalks(kind, window.empty);
        targets = counts.walks[i] & window.land;
    } else {
        counts.empty[i] = 0;
        counts.land[i] = 0;
        counts.walks[i] = 0;
        targets = pieceTargets<S, FullThoatMove>(from, position.squares);
    }
    counts.targets[i] = targets;
    counts.moves[i] = static_cast<std::uint8_t>(bitCount(targets));
    const bool followed = counts.reach[i] != 0 || kind == Dwar || kind == Chief;
    counts.followed = (counts.followed & ~(1u << i)) | (followed ? 1u << i : 0u);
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
    counts.followed = 0;
    for (int i = 1; i <= entries; ++i) {
        countEntry<S, FullThoatMove>(position, i, counts);
        counts.total += counts.moves[i];
        watchEntry(i, counts);
        const Square from = counts.square[i];
        addDependents(dependents.entries, kindOf(position.squares[index(from)]), from, i);
    }
    buildBands<S>(position.squares, counts.bands);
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
    for (const Square changedSquare : {from, to}) {
        if (isPlayingSquare(changedSquare)) {
            patchBands<S>(counts.bands, changedSquare, after.squares[index(changedSquare)]);
        }
    }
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
        if (ownPieceMoved && ((earlier.followed >> i) & 1) != 0 && square != from && square != to) {
            const std::uint64_t freed = squareBit(square, from);
            const std::uint64_t taken = squareBit(square, to);
            std::uint64_t targets;
            const bool walksThree = kind == Dwar || kind == Chief;
            const std::uint64_t passesOver = kind == Dwar ? DwarPassesOver : ChiefPassesOver;
            if (walksThree && ((freed | taken) & passesOver) != 0) {
                targets = threeStepWalks(kind, (earlier.empty[i] | freed) & ~taken) &
                          (earlier.land[i] | freed) & ~taken;
                total += bitCount(targets) - earlier.moves[i];
            } else {
                // A jump, or walks over squares that stayed as they were, gains `from` where it
                // reaches it and loses `to`: two different squares.
                const std::uint64_t reach = walksThree ? earlier.walks[i] : earlier.reach[i];
                const std::uint64_t gained = reach & freed & ~earlier.targets[i];
                const std::uint64_t lost = earlier.targets[i] & taken;
                targets = (earlier.targets[i] | gained) & ~lost;
                total += (gained != 0 ? 1 : 0) - (lost != 0 ? 1 : 0);
            }
            // The piece stands where it stood, so its watched squares' bits are the earlier ones.
            ontoWatched |= std::uint32_t{(targets & earlier.watchedBit[i]) != 0} << i;
            ontoSecond |= std::uint32_t{(targets & earlier.secondBit[i]) != 0} << i;
        } else {
            // The moved piece, and a Warrior or a Padwar that stayed: their window is cut from
            // the bands of the position before the move, changed on the move's two squares.
            std::uint64_t targets;
            if (ownPieceMoved && square != from && isPlayingSquare(square)) {
                const std::uint64_t freed = squareBit(square, from);
                const std::uint64_t taken = square == to ? 0 : squareBit(square, to);
                const Window window = bandWindow(earlier.bands, square);
                targets = windowTargets<S, FullThoatMove>(
                    kind, square,
                    {(window.empty | freed) & ~taken, (window.land | freed) & ~taken});
            } else {
                targets = pieceTargets<S, FullThoatMove>(square, after.squares);
            }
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

template <std::size_t N>
inline void listJumps(Square from, std::uint64_t targets, const std::array<std::int8_t, N>& offsets,
                      MoveList& moves, int& n) {
    for (const std::int8_t offset : offsets) {
        if (((targets >> columnBitOfOffset(offset)) & 1) != 0) {
            ++n;
            moves.from[n] = from;
            moves.to[n] = from + offset;
        }
    }
}

template <int S, bool FullThoatMove>
bool listCounted(const OwnMoveCounts& counts, MoveList& moves) {
    if (counts.total > MaxMoves) {
        return false;
    }
    int n = 0;
    for (int i = 1; i <= counts.entries; ++i) {
        const Square from = counts.square[i];
        const std::uint64_t targets = counts.targets[i];
        // Each kind's own order: the Thoat's and the Panthan's fixed lists, else ascending
        // offset, which is the order of the bits of the targets taken row by row.
        if (counts.kind[i] == Thoat) {
            listJumps(from, targets, ThoatJumps, moves, n);
            if (FullThoatMove) {
                listJumps(from, targets, ThoatSteps, moves, n);
            }
        } else if (counts.kind[i] == Panthan) {
            listJumps(from, targets, std::array<std::int8_t, 1>{PanthanForward[S]}, moves, n);
            listJumps(from, targets, PanthanSideTargets, moves, n);
        } else {
            for (std::uint64_t bits = transposed(targets); bits != 0; bits &= bits - 1) {
                ++n;
                moves.from[n] = from;
                moves.to[n] = from + windowOffset(std::countr_zero(bits));
            }
        }
    }
    moves.count = static_cast<std::uint8_t>(n);
    return true;
}

}  // namespace

int countMoves(const Position& position, Side side, bool fullThoatMove) {
    return countFor<false>(position, side, fullThoatMove, CountRequest{}).count;
}

MoveCount watchMoves(const Position& position, Side side, bool fullThoatMove, Square watched,
                     Square second) {
    CountRequest request;
    request.watched = watched;
    request.second = second;
    return countFor<true>(position, side, fullThoatMove, request);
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
    if (side == Orange) {
        return fullThoatMove ? countAfter<0, true>(position, earlier, from, to)
                             : countAfter<0, false>(position, earlier, from, to);
    }
    return fullThoatMove ? countAfter<1, true>(position, earlier, from, to)
                         : countAfter<1, false>(position, earlier, from, to);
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

bool listCountedMoves(const OwnMoveCounts& counts, MoveList& moves) {
    if (counts.side == Orange) {
        return counts.fullThoatMove ? listCounted<0, true>(counts, moves)
                                    : listCounted<0, false>(counts, moves);
    }
    return counts.fullThoatMove ? listCounted<1, true>(counts, moves)
                                : listCounted<1, false>(counts, moves);
}

}  // namespace orvak
