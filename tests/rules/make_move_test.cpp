#include <gtest/gtest.h>

#include <cstring>

#include "positions.h"
#include "model/position.h"
#include "rules/make_move.h"

namespace orvak {
namespace {

using testing::BoardBuilder;

Position opening() {
    Position position;
    setUpPosition(position);
    return position;
}

TEST(MakeMove, CaptureInTheMiddleShiftsTheLaterEntriesDown) {
    Position position = opening();
    // Orange's Panthan of entry 8 (4,10) is taken by a Black Thoat dropped next to it.
    const Square victim = position.pieces[0][8];
    const Square thoat = position.pieces[1][6];
    position.squares[thoat] = Empty;
    const Square from = makeSquare(6, 9);
    position.squares[from] = pieceOf(1, Thoat);
    position.pieces[1][6] = from;
    const Position before = position;

    makeMove(from, victim, 1, position);

    EXPECT_EQ(position.pieceCount[0], 19);
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(position.pieces[0][i], before.pieces[0][i]) << "entry " << i;
    }
    for (int i = 8; i <= 19; ++i) {
        EXPECT_EQ(position.pieces[0][i], before.pieces[0][i + 1]) << "entry " << i;
    }
    EXPECT_EQ(position.squares[position.pieces[0][19]], pieceOf(0, Princess));
    EXPECT_EQ(position.pieces[1][6], victim);
    EXPECT_EQ(position.pieceCount[1], 20);
    EXPECT_EQ(position.pieces[0][0], victim) << "opponent's sentinel holds the to-square";
    EXPECT_EQ(position.pieces[1][0], from) << "mover's sentinel holds the from-square";
    EXPECT_EQ(position.chiefTakenBy, Empty);
    EXPECT_EQ(position.princessTakenBy, Empty);
}

TEST(MakeMove, TakingTheLastEntryOnlyLowersTheCount) {
    BoardBuilder board;
    board.put(7, 7, 0, Chief).put(5, 5, 0, Panthan).put(7, 8, 0, Princess);
    board.put(8, 8, 1, Panthan).put(12, 12, 1, Chief);
    Position position = board.position();
    makeMove(makeSquare(8, 8), makeSquare(7, 8), 1, position);
    EXPECT_EQ(position.pieceCount[0], 2);
    EXPECT_EQ(position.pieces[0][1], makeSquare(7, 7));
    EXPECT_EQ(position.pieces[0][2], makeSquare(5, 5));
    EXPECT_EQ(position.pieces[0][3], makeSquare(7, 8)) << "the tail is not cleared";
    EXPECT_EQ(position.princessTakenBy, pieceOf(1, Panthan));
    EXPECT_EQ(position.chiefTakenBy, Empty);
}

struct ChiefCapture {
    PieceCode capturer;
    Side side;
};

class ChiefTaken : public ::testing::TestWithParam<ChiefCapture> {};

TEST_P(ChiefTaken, RecordsTheCapturingCode) {
    const ChiefCapture c = GetParam();
    BoardBuilder board;
    board.put(7, 7, c.side, c.capturer).put(3, 3, c.side, Princess);
    board.put(8, 8, other(c.side), Chief).put(12, 12, other(c.side), Princess);
    Position position = board.position();
    makeMove(makeSquare(7, 7), makeSquare(8, 8), c.side, position);
    EXPECT_EQ(position.chiefTakenBy, pieceOf(c.side, c.capturer));
    EXPECT_EQ(position.princessTakenBy, Empty);
    EXPECT_EQ(position.pieceCount[other(c.side)], 1);
    EXPECT_EQ(position.pieces[other(c.side)][1], makeSquare(12, 12));
}

INSTANTIATE_TEST_SUITE_P(MakeMove, ChiefTaken,
                         ::testing::Values(ChiefCapture{Chief, 0}, ChiefCapture{Chief, 1},
                                           ChiefCapture{Thoat, 0}, ChiefCapture{Thoat, 1}));

struct EscapeCase {
    int toRow;
    int toColumn;
    bool escape;
};

class PrincessMove : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(PrincessMove, OnlyALongMoveUsesTheEscape) {
    const EscapeCase c = GetParam();
    for (Side side = 0; side < 2; ++side) {
        BoardBuilder board;
        board.put(7, 7, side, Chief).put(6, 6, side, Princess).put(12, 12, other(side), Princess);
        Position position = board.position();
        makeMove(makeSquare(6, 6), makeSquare(c.toRow, c.toColumn), side, position);
        EXPECT_EQ(position.escapeUsed[side], c.escape ? 1 : 0);
        EXPECT_EQ(position.escapeUsed[other(side)], 0);
        EXPECT_EQ(position.pieces[side][2], makeSquare(c.toRow, c.toColumn));
    }
}

INSTANTIATE_TEST_SUITE_P(MakeMove, PrincessMove,
                         ::testing::Values(EscapeCase{6, 10, true}, EscapeCase{6, 3, false},
                                           EscapeCase{9, 9, false}, EscapeCase{3, 3, false},
                                           EscapeCase{10, 6, true}, EscapeCase{10, 10, true},
                                           EscapeCase{12, 3, true}));

TEST(MakeMove, ASecondLongMoveKeepsTheFlag) {
    BoardBuilder board;
    board.put(6, 6, 0, Princess);
    Position position = board.position();
    makeMove(makeSquare(6, 6), makeSquare(11, 11), 0, position);
    ASSERT_EQ(position.escapeUsed[0], 1);
    makeMove(makeSquare(11, 11), makeSquare(4, 4), 0, position);
    EXPECT_EQ(position.escapeUsed[0], 1);
    EXPECT_EQ(position.pieces[0][1], makeSquare(4, 4));
}

TEST(MakeMove, ALongMoveOfAnotherKindIsNoEscape) {
    BoardBuilder board;
    board.put(6, 6, 0, Flier).put(3, 3, 0, Princess);
    Position position = board.position();
    makeMove(makeSquare(6, 6), makeSquare(11, 11), 0, position);
    EXPECT_EQ(position.escapeUsed[0], 0);
}

TEST(MakeMove, BookkeepingAloneLeavesTheSquares) {
    Position position = opening();
    position.squares[makeSquare(7, 8)] = pieceOf(1, Panthan);
    position.squares[makeSquare(11, 8)] = Empty;
    position.pieces[1][13] = makeSquare(7, 8);
    Position lists = position;
    applyMoveToLists(makeSquare(4, 8), makeSquare(5, 8), 0, lists);
    EXPECT_EQ(std::memcmp(lists.squares, position.squares, sizeof position.squares), 0);
    EXPECT_EQ(lists.pieces[0][11], makeSquare(5, 8));

    Position made = position;
    makeMove(makeSquare(4, 8), makeSquare(5, 8), 0, made);
    EXPECT_EQ(made.squares[makeSquare(4, 8)], Empty);
    EXPECT_EQ(made.squares[makeSquare(5, 8)], pieceOf(0, Panthan));
    EXPECT_EQ(std::memcmp(made.pieces, lists.pieces, sizeof made.pieces), 0);
}

TEST(MakeMove, BookkeepingOfACaptureLeavesTheCapturedPieceShown) {
    BoardBuilder board;
    board.put(7, 7, 0, Warrior).put(7, 9, 1, Dwar);
    Position position = board.position();
    applyMoveToLists(makeSquare(7, 7), makeSquare(7, 9), 0, position);
    EXPECT_EQ(position.squares[makeSquare(7, 9)], pieceOf(1, Dwar));
    EXPECT_EQ(position.squares[makeSquare(7, 7)], pieceOf(0, Warrior));
    EXPECT_EQ(position.pieceCount[1], 0);
    EXPECT_EQ(position.pieces[0][1], makeSquare(7, 9));
}

}  // namespace
}  // namespace orvak
