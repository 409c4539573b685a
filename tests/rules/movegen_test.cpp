/*
 * Checks move generation against results reached by other means: opening moves written out by
 * hand, counts on an empty board, single targets with their paths open or shut, and the path
 * tables as listed pairs. Squares are numbered 16 to a row, so a move is an offset, such as 17 for
 * one row and one column further, and the playable rows and columns run from 3 to 12 inside a ring
 * of Border. Tests of single pieces go through pieceMoves; those on whole lists also fix the order
 * of the moves and the cut at 180.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "model/position.h"
#include "positions.h"
#include "rules/movegen.h"
#include "rules/paths.h"

namespace orvak {
namespace {

using testing::BoardBuilder;

using Moves = std::vector<std::pair<Square, Square>>;

// Entries count from 1; entry 0 is left out because generation does not write it.
Moves listed(const MoveList& moves) {
    Moves result;
    for (int i = 1; i <= moves.count; ++i) {
        result.emplace_back(moves.from[i], moves.to[i]);
    }
    return result;
}

Moves pieceMoves(const Position& position, int row, int column, Side side, bool full = true) {
    MoveList moves;
    // Zeroed by hand before a single piece is generated. generateMoves resets the count itself,
    // which a later test checks with a leftover 7.
    moves.count = 0;
    generatePieceMoves(makeSquare(row, column), position, side, moves, full);
    return listed(moves);
}

bool hasMove(const Moves& moves, Square from, Square to) {
    for (const auto& move : moves) {
        if (move.first == from && move.second == to) {
            return true;
        }
    }
    return false;
}

// The opening moves of each list entry as offsets from the piece, in generation order.
struct OpeningEntry {
    std::vector<int> offsets;
    // Offsets that follow the others when generation runs with `full` set.
    std::vector<int> fullThoatExtra;
};

// Gives twenty entries in list order, index 0 standing for list entry 1. Empty braces are pieces
// that cannot move at the start. Without the extras the moves add up to 50: 8 for two Fliers, 4
// for two Thoats, 24 for eight Panthans and 14 for the Princess.
std::vector<OpeningEntry> openingEntries(Side side) {
    const int f = side == Orange ? 1 : -1;  // forward
    std::vector<int> princess;
    // The row directly ahead of her is filled with her own side's pieces, so her moves start two
    // rows out: 29 to 35 and 45 to 51 for Orange.
    for (int row = 2; row <= 3; ++row) {
        for (int column = -3; column <= 3; ++column) {
            princess.push_back(f * offsetOf(row, column));
        }
    }
    // The negated offsets come out descending, from -29 to -51, while her moves are generated in
    // ascending order for either side, so the list is turned round.
    if (side == Black) {
        std::vector<int> ascending(princess.rbegin(), princess.rend());
        princess = ascending;
    }
    const std::vector<int> flier =
        side == Orange ? std::vector<int>{45, 47, 49, 51} : std::vector<int>{-51, -49, -47, -45};
    // The step straight ahead comes first and the two diagonals follow in ascending order, unlike
    // the Princess's moves, which simply ascend.
    const std::vector<int> panthan =
        side == Orange ? std::vector<int>{16, 15, 17} : std::vector<int>{-16, -17, -15};
    const std::vector<int> thoat6 =
        side == Orange ? std::vector<int>{14, 31} : std::vector<int>{-31, -14};
    const std::vector<int> thoat7 =
        side == Orange ? std::vector<int>{18, 33} : std::vector<int>{-33, -18};
    std::vector<OpeningEntry> entries = {
        {{}, {}}, {{}, {}},           {flier, {}},        {flier, {}},
        {{}, {}}, {thoat6, {16 * f}}, {thoat7, {16 * f}},
    };
    for (int i = 0; i < 8; ++i) {
        entries.push_back({panthan, {}});
    }
    for (int i = 0; i < 4; ++i) {
        entries.push_back({{}, {}});
    }
    entries.push_back({princess, {}});
    return entries;
}

TEST(OpeningMoves, CountAndOrderPerListEntry) {
    Position position;
    setUpPosition(position);
    for (Side side : {Orange, Black}) {
        for (const bool full : {false, true}) {
            Moves expected;
            const std::vector<OpeningEntry> entries = openingEntries(side);
            ASSERT_EQ(entries.size(), 20u);
            for (int i = 1; i <= 20; ++i) {
                const Square from = position.pieces[index(side)][i];
                std::vector<int> offsets = entries[i - 1].offsets;
                if (full) {
                    offsets.insert(offsets.end(), entries[i - 1].fullThoatExtra.begin(),
                                   entries[i - 1].fullThoatExtra.end());
                }
                for (const int offset : offsets) {
                    expected.emplace_back(from, static_cast<Square>(from + offset));
                }
            }
            MoveList moves;
            const int count = generateMoves(position, side, moves, full);
            // The two extra moves are one step straight ahead for each Thoat.
            EXPECT_EQ(count, full ? 52 : 50);
            EXPECT_EQ(listed(moves), expected) << "side " << index(side) << " full " << full;
        }
    }
}

TEST(OpeningMoves, EntryZeroAndScoresAreNotTouched) {
    Position position;
    setUpPosition(position);
    MoveList moves;
    // The pattern goes in before generation, so that a write to entry 0 or to the score bytes
    // shows up as a changed byte.
    std::memset(&moves, 0x5A, sizeof moves);
    generateMoves(position, Orange, moves, true);
    EXPECT_EQ(moves.from[0], squareOf(0x5A));
    EXPECT_EQ(moves.to[0], squareOf(0x5A));
    for (const std::uint8_t byte : moves.scoreBytes) {
        ASSERT_EQ(byte, 0x5A);
    }
}

// The number of moves of a lone piece on an empty board, by kind.
struct LoneCase {
    PieceCode kind;
    int row;
    int column;
    Side side;
    bool full;
    int count;
};

class LonePiece : public ::testing::TestWithParam<LoneCase> {};

TEST_P(LonePiece, ReachesOnlyTheBoard) {
    const LoneCase c = GetParam();
    BoardBuilder board;
    board.put(c.row, c.column, c.side, c.kind);
    const Moves moves = pieceMoves(board.position(), c.row, c.column, c.side, c.full);
    EXPECT_EQ(static_cast<int>(moves.size()), c.count);
    // A target with two open paths, such as a Warrior's -17 by way of -16 or of -1, must still be
    // listed once. A repeated move would make the set smaller than the list.
    const std::set<std::pair<Square, Square>> distinct(moves.begin(), moves.end());
    EXPECT_EQ(distinct.size(), moves.size());
    for (const auto& move : moves) {
        // The board holds this one piece, so a target that is not Empty would be Border or the
        // piece's own square.
        EXPECT_EQ(board.position().squares[index(move.second)], Empty);
    }
}

// The counts follow from the squares within reach. A Princess on (7,7) has 7 by 7 squares less her
// own, 48. A Chief on (3,7) keeps rows 3 to 6 and columns 4 to 10, which is 28 less 1, 27. A
// Panthan on (3,3) has three moves for Orange but two for Black, for whom (4,3) lies straight
// back.
INSTANTIATE_TEST_SUITE_P(
    MoveGeneration, LonePiece,
    ::testing::Values(
        LoneCase{Thoat, 7, 7, Orange, false, 8}, LoneCase{Thoat, 7, 7, Orange, true, 12},
        LoneCase{Thoat, 3, 3, Orange, false, 2}, LoneCase{Thoat, 3, 3, Black, true, 4},
        LoneCase{Panthan, 7, 7, Orange, true, 7}, LoneCase{Panthan, 3, 3, Orange, true, 3},
        LoneCase{Panthan, 3, 3, Black, true, 2}, LoneCase{Warrior, 7, 7, Orange, true, 8},
        LoneCase{Warrior, 3, 3, Orange, true, 3}, LoneCase{Padwar, 7, 7, Orange, true, 8},
        LoneCase{Padwar, 12, 12, Black, true, 3}, LoneCase{Dwar, 7, 7, Orange, true, 16},
        LoneCase{Dwar, 3, 3, Orange, true, 6}, LoneCase{Dwar, 12, 3, Black, true, 6},
        LoneCase{Flier, 7, 7, Orange, true, 16}, LoneCase{Flier, 3, 3, Orange, true, 3},
        LoneCase{Princess, 7, 7, Orange, true, 48}, LoneCase{Princess, 3, 12, Black, true, 15},
        LoneCase{Chief, 7, 7, Orange, true, 48}, LoneCase{Chief, 12, 12, Black, true, 15},
        LoneCase{Chief, 3, 7, Orange, true, 27}));

TEST(Flier, WalkRuleRemovesExactlyTheEightCornerMoves) {
    // Four pairs of squares, each in both directions: a corner and its diagonal neighbour. Square
    // 51 is (3,3), from which 17 leads to (4,4); square 68 is (4,4), from which -17 leads back.
    const std::set<std::pair<Square, int>> removed = {
        {squareOf(68), -17}, {squareOf(204), -17}, {squareOf(75), -15}, {squareOf(195), -15},
        {squareOf(60), 15},  {squareOf(180), 15},  {squareOf(51), 17},  {squareOf(187), 17}};
    // One or three rows combined with one or three columns, either way: 16 offsets.
    static constexpr int Targets[] = {-51, -49, -47, -45, -19, -17, -15, -13,
                                      13,  15,  17,  19,  45,  47,  49,  51};
    int missing = 0;
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            BoardBuilder board;
            board.put(row, column, Orange, Flier);
            const Square from = makeSquare(row, column);
            const Moves moves = pieceMoves(board.position(), row, column, Orange);
            for (const int offset : Targets) {
                // Adding 51, the longest step back, keeps the dividend from going negative, where
                // division would round towards zero. For offset -13, 38 / 16 is 2, less 3 gives
                // one row back, and the column change is -13 + 16 = 3.
                const int toRow = row + (offset + 51) / 16 - 3;
                const int toColumn = column + offset - 16 * ((offset + 51) / 16 - 3);
                const bool onBoard = toRow >= 3 && toRow <= 12 && toColumn >= 3 && toColumn <= 12;
                const bool expected = onBoard && removed.count({from, offset}) == 0;
                // The cast cannot wrap: the lowest start, 51, less 51 is 0, and the highest, 204,
                // plus 51 is 255.
                EXPECT_EQ(hasMove(moves, from, static_cast<Square>(from + offset)), expected)
                    << "from " << row << "," << column << " offset " << offset;
                // Targets off the board are not counted, so the total is that of the exceptions
                // alone.
                missing += onBoard && !expected;
            }
        }
    }
    EXPECT_EQ(missing, 8);
}

// One column beside the corner, offsets 15 and 17 are not among the removed ones. (4,3) holds an
// enemy and (4,5) is empty, so a capture and a plain move are both covered.
TEST(Flier, NextToTheCornerReachesBothDiagonalNeighbours) {
    BoardBuilder board;
    board.put(3, 4, Orange, Flier).put(4, 3, Black, Panthan);
    const Moves moves = pieceMoves(board.position(), 3, 4, Orange);
    EXPECT_TRUE(hasMove(moves, makeSquare(3, 4), makeSquare(4, 3)));
    EXPECT_TRUE(hasMove(moves, makeSquare(3, 4), makeSquare(4, 5)));
}

// A piece, the squares filled around it and one target that is or is not reached.
struct BlockCase {
    const char* name;
    PieceCode kind;
    Side side;
    std::vector<int> filled;   // offsets holding the mover's own Panthans
    std::vector<int> enemies;  // offsets holding enemy Panthans
    // An offset from the piece, which always stands on (7,7).
    int target;
    bool reached;
};

class Blocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocking, PathsDecideTheTarget) {
    const BlockCase& c = GetParam();
    BoardBuilder board;
    const int row = 7;
    const int column = 7;
    board.put(row, column, c.side, c.kind);
    const Square from = makeSquare(row, column);
    // Blockers are Panthans in all cases, since a path asks only whether a square is empty; whose
    // piece it is matters at the target.
    const auto place = [&](int offset, Side side) {
        const Square square = static_cast<Square>(from + offset);
        board.put(rowOf(square), columnOf(square), side, Panthan);
    };
    for (const int offset : c.filled) {
        place(offset, c.side);
    }
    for (const int offset : c.enemies) {
        place(offset, other(c.side));
    }
    const Moves moves = pieceMoves(board.position(), row, column, c.side);
    EXPECT_EQ(hasMove(moves, from, static_cast<Square>(from + c.target)), c.reached) << c.name;
}

// Every square next to the piece but the ones given.
std::vector<int> neighboursBut(std::vector<int> open) {
    std::vector<int> result;
    for (const int offset : {-17, -16, -15, -1, 1, 15, 16, 17}) {
        bool keep = true;
        for (const int o : open) {
            keep = keep && o != offset;
        }
        if (keep) {
            result.push_back(offset);
        }
    }
    return result;
}

std::vector<int> plus(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The squares passed over must all be empty. A Warrior reaches -17 through -16 or -1, so one
// filled square leaves the other way open and two shut it. The Dwar's +1 is a detour of three
// steps: with -16 filled, the route over 16 and 17 still serves, until 17 is filled too. The Chief
// also needs its three steps, so an enemy right beside it on -1 cannot be taken while the other
// seven neighbours are filled. Princess and Thoat jump, so a full ring of neighbours does not stop
// them.
INSTANTIATE_TEST_SUITE_P(
    MoveGeneration, Blocking,
    ::testing::Values(
        BlockCase{"warrior blocked both ways", Warrior, Orange, {-16, -1}, {}, -17, false},
        BlockCase{"warrior through -16", Warrior, Orange, {-1}, {-17}, -17, true},
        BlockCase{"warrior through -1", Warrior, Orange, {-16}, {}, -17, true},
        BlockCase{"warrior jumps no piece", Warrior, Orange, {-16}, {}, -32, false},
        BlockCase{"padwar through -15", Padwar, Black, {-17}, {-32}, -32, true},
        BlockCase{"padwar blocked", Padwar, Black, {-17, -15}, {}, -32, false},
        BlockCase{"padwar no own capture", Padwar, Black, {-34}, {}, -34, false},
        BlockCase{"dwar +3 open", Dwar, Orange, {}, {3}, 3, true},
        BlockCase{"dwar +3 over +1", Dwar, Orange, {1}, {3}, 3, false},
        BlockCase{"dwar +3 over +2", Dwar, Orange, {2}, {3}, 3, false},
        BlockCase{"dwar -3 capture", Dwar, Orange, {}, {-3}, -3, true},
        BlockCase{"dwar +1 detour", Dwar, Orange, {-16}, {}, 1, true},
        BlockCase{"dwar +1 both detours shut", Dwar, Orange, {-16, 17}, {}, 1, false},
        BlockCase{"panthan never backwards", Panthan, Orange, {}, {-16}, -16, false},
        BlockCase{"panthan back diagonal", Panthan, Orange, {}, {-17, -16}, -17, true},
        BlockCase{"panthan back diagonal other", Panthan, Orange, {}, {-15, -16}, -15, true},
        BlockCase{"black panthan never backwards", Panthan, Black, {}, {16}, 16, false},
        BlockCase{"black panthan forward", Panthan, Black, {}, {-16}, -16, true},
        BlockCase{"princess never captures", Princess, Orange, {}, {1}, 1, false},
        BlockCase{"princess jumps", Princess, Orange, neighboursBut({}), {}, 48, true},
        BlockCase{"chief shut in", Chief, Orange, neighboursBut({-1}), {-1}, -1, false},
        BlockCase{"chief (-3,0) via -15 and -31",
                  Chief,
                  Orange,
                  plus(neighboursBut({-15}), {-32}),
                  {},
                  -48,
                  true},
        BlockCase{"chief (-3,0) via -15 and -32",
                  Chief,
                  Orange,
                  plus(neighboursBut({-15}), {-31}),
                  {},
                  -48,
                  true},
        BlockCase{"chief (-3,0) via -15 shut",
                  Chief,
                  Orange,
                  plus(neighboursBut({-15}), {-31, -32}),
                  {},
                  -48,
                  false},
        BlockCase{"chief (+1,0) via +17 and +1",
                  Chief,
                  Orange,
                  plus(neighboursBut({17, 16, 1}), {32, 33}),
                  {},
                  16,
                  true},
        BlockCase{"chief (+1,0) via +17 and +32",
                  Chief,
                  Orange,
                  plus(neighboursBut({17, 16}), {33}),
                  {},
                  16,
                  true},
        BlockCase{"chief (+1,0) via +17 and +33",
                  Chief,
                  Orange,
                  plus(neighboursBut({17, 16}), {32}),
                  {},
                  16,
                  true},
        BlockCase{"chief (+1,0) via +17 shut",
                  Chief,
                  Orange,
                  plus(neighboursBut({17, 16}), {32, 33}),
                  {},
                  16,
                  false},
        BlockCase{"thoat jumps", Thoat, Orange, neighboursBut({}), {-33}, -33, true},
        BlockCase{"thoat no own capture", Thoat, Orange, {}, {}, 0, false}),
    [](const ::testing::TestParamInfo<BlockCase>& info) {
        // The names hold spaces and signs that googletest does not accept in a test name; the
        // failure message prints them instead.
        return "case" + std::to_string(info.index);
    });

// Paths that would run over the Border ring are shut: with the on-board path blocked the target
// is not reached.
TEST(MoveGeneration, NoPathRunsBeyondTheEdge) {
    // The Dwar gets from (3,7) to (3,8) by a detour through row 4 or row 2. The first begins on
    // the filled (4,7), the second runs over Border.
    BoardBuilder dwar;
    dwar.put(3, 7, Orange, Dwar).put(4, 7, Orange, Panthan);
    EXPECT_FALSE(
        hasMove(pieceMoves(dwar.position(), 3, 7, Orange), makeSquare(3, 7), makeSquare(3, 8)));

    // Two diagonal steps to (3,9) lead over (4,8), which is filled, or over (2,8), which is
    // Border.
    BoardBuilder padwar;
    padwar.put(3, 7, Orange, Padwar).put(4, 8, Orange, Panthan);
    EXPECT_FALSE(
        hasMove(pieceMoves(padwar.position(), 3, 7, Orange), makeSquare(3, 7), makeSquare(3, 9)));

    // All five neighbours on the board are filled, so a first step could only go onto row 2.
    BoardBuilder chief;
    chief.put(3, 7, Orange, Chief)
        .put(3, 6, Orange, Panthan)
        .put(4, 6, Orange, Panthan)
        .put(4, 7, Orange, Panthan);
    chief.put(4, 8, Orange, Panthan).put(3, 8, Orange, Panthan);
    EXPECT_TRUE(pieceMoves(chief.position(), 3, 7, Orange).empty());

    // In this corner a Warrior has two neighbours on the board to step through, and both are
    // filled.
    BoardBuilder warrior;
    warrior.put(12, 3, Black, Warrior).put(12, 4, Black, Panthan).put(11, 3, Black, Panthan);
    EXPECT_TRUE(pieceMoves(warrior.position(), 12, 3, Black).empty());
}

TEST(MoveGeneration, ThePrincessMovesAlikeForBothSides) {
    BoardBuilder board;
    board.put(7, 7, Orange, Princess)
        .put(8, 8, Black, Panthan)
        .put(5, 6, Orange, Panthan)
        .put(9, 9, Black, Chief);
    // The code on (7,7) is Orange in both calls; only the side asked for changes.
    EXPECT_EQ(pieceMoves(board.position(), 7, 7, Orange),
              pieceMoves(board.position(), 7, 7, Black));
    // Three of her 48 squares are occupied, by one Orange piece and two Black ones, and none of
    // them can be entered, which leaves 45.
    EXPECT_EQ(pieceMoves(board.position(), 7, 7, Orange).size(), 45u);
}

TEST(MoveGeneration, TheCallersSideDecidesNotTheCode) {
    BoardBuilder board;
    board.put(7, 7, Black, Panthan).put(8, 8, Black, Panthan).put(8, 6, Orange, Panthan);
    // Asked for Orange, the Black code on (7,7) moves Orange's way: +16 is forward, the Black
    // piece on (8,8) can be taken and the Orange one on (8,6) cannot. For Black, +16 would be the
    // step straight back, which a Panthan does not have.
    const Moves moves = pieceMoves(board.position(), 7, 7, Orange);
    EXPECT_TRUE(hasMove(moves, makeSquare(7, 7), makeSquare(8, 7)));
    EXPECT_TRUE(hasMove(moves, makeSquare(7, 7), makeSquare(8, 8)));
    EXPECT_FALSE(hasMove(moves, makeSquare(7, 7), makeSquare(8, 6)));
}

TEST(MoveGeneration, EmptyListAndNonPiecesGiveNoMoves) {
    BoardBuilder board;
    MoveList moves;
    // A leftover count must be reset even when the side has no piece to generate for.
    moves.count = 7;
    EXPECT_EQ(generateMoves(board.position(), Orange, moves, true), 0);
    EXPECT_EQ(moves.count, 0);
    EXPECT_TRUE(pieceMoves(board.position(), 7, 7, Orange).empty());
    // (1,1) is a Border square and (7,7) above an empty one; both must be accepted as a start and
    // give nothing.
    EXPECT_TRUE(pieceMoves(board.position(), 1, 1, Orange).empty());
}

TEST(MoveGeneration, CanLandOnEmptyAndEnemyOnly) {
    BoardBuilder board;
    board.put(7, 7, Orange, Chief).put(8, 8, Black, Chief);
    const Position& position = board.position();
    EXPECT_TRUE(canLand(makeSquare(6, 6), position, Orange));
    EXPECT_TRUE(canLand(makeSquare(8, 8), position, Orange));
    EXPECT_FALSE(canLand(makeSquare(7, 7), position, Orange));
    EXPECT_TRUE(canLand(makeSquare(7, 7), position, Black));
    EXPECT_FALSE(canLand(makeSquare(8, 8), position, Black));
    // Border refuses both sides, so asking merely whether a square is free of own pieces would not
    // be enough.
    EXPECT_FALSE(canLand(makeSquare(2, 7), position, Orange));
    EXPECT_FALSE(canLand(makeSquare(2, 7), position, Black));
}

// Twenty free pieces with 191 moves between them: the list keeps the first 180 in order and
// writes nothing past entry 180.
TEST(MoveGeneration, A181stMoveIsDropped) {
    BoardBuilder board;
    for (const testing::Placed& piece : testing::TwentyFreeOrangePieces) {
        board.put(piece.row, piece.column, Orange, kindOf(piece.code));
    }
    const Position& position = board.position();
    Moves all;
    // Puts the uncut list together piece by piece. The builder listed the pieces in this same
    // order, so it is also the order generateMoves has to keep.
    for (const testing::Placed& piece : testing::TwentyFreeOrangePieces) {
        const Moves one = pieceMoves(position, piece.row, piece.column, Orange);
        all.insert(all.end(), one.begin(), one.end());
    }
    // Eleven moves above the limit, so the cut is sure to come into play.
    ASSERT_EQ(all.size(), 191u);
    MoveList moves;
    std::memset(&moves, 0x5A, sizeof moves);
    EXPECT_EQ(generateMoves(position, Orange, moves, true), 180);
    EXPECT_EQ(listed(moves), Moves(all.begin(), all.begin() + 180));
    EXPECT_EQ(moves.to[0], squareOf(0x5A));
    for (const std::uint8_t byte : moves.scoreBytes) {
        ASSERT_EQ(byte, 0x5A);
    }
}

// The paths as listed for the Dwar: (target, pairs of passed-over squares).
TEST(WalkTables, DwarPathsAreTheListedPairs) {
    using Pairs = std::set<std::pair<int, int>>;
    // Each pair names the lower offset first, whichever square is walked first: on the way to -48
    // the Dwar passes -16 before -32. The paths are compared as sets, so their order is open, but
    // the targets are compared by index and must ascend.
    const std::vector<std::pair<int, Pairs>> expected = {
        {-48, {{-32, -16}}},
        {-33, {{-32, -16}, {-17, -16}, {-17, -1}}},
        {-31, {{-32, -16}, {-16, -15}, {-15, 1}}},
        {-18, {{-17, -16}, {-17, -1}, {-2, -1}}},
        {-16, {{-17, -1}, {-15, 1}}},
        {-14, {{-16, -15}, {-15, 1}, {1, 2}}},
        {-3, {{-2, -1}}},
        {-1, {{-17, -16}, {15, 16}}},
        {1, {{-16, -15}, {16, 17}}},
        {3, {{1, 2}}},
        {14, {{15, 16}, {-1, 15}, {-2, -1}}},
        {16, {{-1, 15}, {1, 17}}},
        {18, {{16, 17}, {1, 17}, {1, 2}}},
        {31, {{16, 32}, {15, 16}, {-1, 15}}},
        {33, {{16, 32}, {16, 17}, {1, 17}}},
        {48, {{16, 32}}},
    };
    ASSERT_EQ(DwarPaths.targetCount, 16);
    for (int t = 0; t < 16; ++t) {
        const auto& target = DwarPaths.targets[t];
        EXPECT_EQ(target.offset, expected[t].first);
        Pairs pairs;
        for (int p = 0; p < target.pathCount; ++p) {
            pairs.insert({target.via[p][0], target.via[p][1]});
        }
        EXPECT_EQ(pairs, expected[t].second) << "target " << target.offset;
    }
}

TEST(WalkTables, ChiefPairCountsPerTarget) {
    // Indexed by the row and column offset plus 3; the 0 in the middle is the Chief's own square.
    // The cells add up to the 340 below: the outer rows give 27, 50 and 66, each twice, and the
    // middle row 54.
    static constexpr int Counts[7][7] = {
        {1, 3, 6, 7, 6, 3, 1},     {3, 6, 11, 10, 11, 6, 3},   {6, 11, 11, 10, 11, 11, 6},
        {7, 10, 10, 0, 10, 10, 7}, {6, 11, 11, 10, 11, 11, 6}, {3, 6, 11, 10, 11, 6, 3},
        {1, 3, 6, 7, 6, 3, 1},
    };
    ASSERT_EQ(ChiefPaths.targetCount, 48);
    EXPECT_EQ(ChiefPaths.pathTotal(), 340);
    int t = 0;
    for (int row = -3; row <= 3; ++row) {
        for (int column = -3; column <= 3; ++column) {
            if (row == 0 && column == 0) {
                // `t` is not advanced here, because the table has no target for offset 0 and goes
                // from -1 straight to 1.
                continue;
            }
            EXPECT_EQ(ChiefPaths.targets[t].offset, offsetOf(row, column));
            EXPECT_EQ(ChiefPaths.targets[t].pathCount, Counts[row + 3][column + 3])
                << row << "," << column;
            ++t;
        }
    }
}

TEST(WalkTables, ChiefPathExamples) {
    using Pairs = std::set<std::pair<int, int>>;
    // Finds a target by its offset, not by its index. An offset missing from the table gives an
    // empty set, which matches none of the sets expected below.
    const auto pairsOf = [](int offset) {
        Pairs pairs;
        for (int t = 0; t < ChiefPaths.targetCount; ++t) {
            const auto& target = ChiefPaths.targets[t];
            if (target.offset == offset) {
                for (int p = 0; p < target.pathCount; ++p) {
                    pairs.insert({target.via[p][0], target.via[p][1]});
                }
            }
        }
        return pairs;
    };
    // Three diagonal steps are the one way to a far corner: over -17, then -34.
    EXPECT_EQ(pairsOf(-51), (Pairs{{-34, -17}}));
    EXPECT_EQ(
        pairsOf(-48),
        (Pairs{
            {-31, -15}, {-32, -15}, {-31, -16}, {-32, -16}, {-33, -16}, {-32, -17}, {-33, -17}}));
    // Ten pairs, as in the count table for one row back in the same column. Some can be walked in
    // either order, such as -17 and -1, and still appear once, since a path depends only on both
    // squares being empty.
    EXPECT_EQ(pairsOf(-16), (Pairs{{-17, -1},
                                   {-1, 15},
                                   {-1, 16},
                                   {-31, -15},
                                   {-32, -15},
                                   {-15, 1},
                                   {-32, -17},
                                   {-33, -17},
                                   {1, 16},
                                   {1, 17}}));
}

TEST(WalkTables, WarriorAndPadwarPaths) {
    static constexpr int WarriorTargets[] = {-32, -17, -15, -2, 2, 15, 17, 32};
    static constexpr int PadwarTargets[] = {-34, -32, -30, -2, 2, 30, 32, 34};
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(WarriorPaths.targets[t].offset, WarriorTargets[t]);
        EXPECT_EQ(PadwarPaths.targets[t].offset, PadwarTargets[t]);
    }
    // Four targets lie two equal steps away and have one path, the other four have two: 4 + 8 =
    // 12. The Warrior steps along rows and columns, so its single paths lead to 2 and 32 either
    // way; the Padwar steps diagonally, and its single paths lead to 30 and 34 either way.
    EXPECT_EQ(WarriorPaths.pathTotal(), 12);
    EXPECT_EQ(PadwarPaths.pathTotal(), 12);
}

}  // namespace
}  // namespace orvak
