/*
 * Checks what a move does to a position: the squares, both piece lists and their counts, the slots
 * for a taken Chief or Princess, and the Escape flags. Small boards pin down single effects by
 * exact list entries, because a capture closes the gap in the victim's list and keeps the order of
 * the rest. The random games then make and take back one move after another on a single copy and
 * compare it byte for byte. The last test sets the list search against a plain walk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "model/position.h"
#include "positions.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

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
    // The Thoat is moved by hand in the squares and in its list entry alike, so that board and
    // list agree before the capture.
    position.squares[index(thoat)] = Empty;
    const Square from = makeSquare(6, 9);
    position.squares[index(from)] = pieceOf(Black, Thoat);
    position.pieces[1][6] = from;
    // Copied after the changes made by hand, so the comparisons below see only what makeMove did.
    const Position before = position;

    makeMove(from, victim, Black, position);

    EXPECT_EQ(position.pieceCount[0], 19);
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(position.pieces[0][i], before.pieces[0][i]) << "entry " << i;
    }
    // The old entries 9 to 20 now stand at 8 to 19. Their order is kept, which leaves the Princess
    // last at the new count.
    for (int i = 8; i <= 19; ++i) {
        EXPECT_EQ(position.pieces[0][i], before.pieces[0][i + 1]) << "entry " << i;
    }
    EXPECT_EQ(position.squares[index(position.pieces[0][19])], pieceOf(Orange, Princess));
    EXPECT_EQ(position.pieces[1][6], victim);
    EXPECT_EQ(position.pieceCount[1], 20);
    // Entry 0 is no piece: it holds the square searched for, so a walk down the list ends there at
    // the latest.
    EXPECT_EQ(position.pieces[0][0], victim) << "opponent's sentinel holds the to-square";
    EXPECT_EQ(position.pieces[1][0], from) << "mover's sentinel holds the from-square";
    EXPECT_EQ(position.chiefTakenBy, Empty);
    EXPECT_EQ(position.princessTakenBy, Empty);
}

// The Princess is entry 3 of 3, so nothing behind her has to shift: the count falls to 2 and her
// square stays in entry 3. Whoever reads a list must therefore stop at pieceCount.
TEST(MakeMove, TakingTheLastEntryOnlyLowersTheCount) {
    BoardBuilder board;
    board.put(7, 7, Orange, Chief).put(5, 5, Orange, Panthan).put(7, 8, Orange, Princess);
    board.put(8, 8, Black, Panthan).put(12, 12, Black, Chief);
    Position position = board.position();
    makeMove(makeSquare(8, 8), makeSquare(7, 8), Black, position);
    EXPECT_EQ(position.pieceCount[0], 2);
    EXPECT_EQ(position.pieces[0][1], makeSquare(7, 7));
    EXPECT_EQ(position.pieces[0][2], makeSquare(5, 5));
    EXPECT_EQ(position.pieces[0][3], makeSquare(7, 8)) << "the tail is not cleared";
    EXPECT_EQ(position.princessTakenBy, pieceOf(Black, Panthan));
    EXPECT_EQ(position.chiefTakenBy, Empty);
}

struct ChiefCapture {
    PieceCode capturer;
    Side side;
};

class ChiefTaken : public ::testing::TestWithParam<ChiefCapture> {};

// The slot takes the capturer's whole code, side included. The Chief was entry 1 of its list, so
// the Princess behind it moves down to entry 1.
TEST_P(ChiefTaken, RecordsTheCapturingCode) {
    const ChiefCapture c = GetParam();
    BoardBuilder board;
    board.put(7, 7, c.side, c.capturer).put(3, 3, c.side, Princess);
    board.put(8, 8, other(c.side), Chief).put(12, 12, other(c.side), Princess);
    Position position = board.position();
    makeMove(makeSquare(7, 7), makeSquare(8, 8), c.side, position);
    EXPECT_EQ(position.chiefTakenBy, pieceOf(c.side, c.capturer));
    EXPECT_EQ(position.princessTakenBy, Empty);
    EXPECT_EQ(position.pieceCount[index(other(c.side))], 1);
    EXPECT_EQ(position.pieces[index(other(c.side))][1], makeSquare(12, 12));
}

INSTANTIATE_TEST_SUITE_P(MakeMove, ChiefTaken,
                         ::testing::Values(ChiefCapture{Chief, Orange}, ChiefCapture{Chief, Black},
                                           ChiefCapture{Thoat, Orange},
                                           ChiefCapture{Thoat, Black}));

struct EscapeCase {
    int toRow;
    int toColumn;
    bool escape;
};

class PrincessMove : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(PrincessMove, OnlyALongMoveUsesTheEscape) {
    const EscapeCase c = GetParam();
    for (Side side : {Orange, Black}) {
        BoardBuilder board;
        board.put(7, 7, side, Chief).put(6, 6, side, Princess).put(12, 12, other(side), Princess);
        Position position = board.position();
        makeMove(makeSquare(6, 6), makeSquare(c.toRow, c.toColumn), side, position);
        EXPECT_EQ(position.escapeUsed[index(side)], c.escape ? 1 : 0);
        EXPECT_EQ(position.escapeUsed[index(other(side))], 0);
        EXPECT_EQ(position.pieces[index(side)][2], makeSquare(c.toRow, c.toColumn));
    }
}

// From (6,6) a move is long once it covers more than three rows or columns. (9,9) is three each
// way and leaves the flag alone, (6,10) is four columns and sets it, and (12,3) is six rows but
// three columns, so one direction is enough.
INSTANTIATE_TEST_SUITE_P(MakeMove, PrincessMove,
                         ::testing::Values(EscapeCase{6, 10, true}, EscapeCase{6, 3, false},
                                           EscapeCase{9, 9, false}, EscapeCase{3, 3, false},
                                           EscapeCase{10, 6, true}, EscapeCase{10, 10, true},
                                           EscapeCase{12, 3, true}));

// The flag is set, neither counted up nor toggled: a jump of five rows and then one of seven both
// leave it at 1.
TEST(MakeMove, ASecondLongMoveKeepsTheFlag) {
    BoardBuilder board;
    board.put(6, 6, Orange, Princess);
    Position position = board.position();
    makeMove(makeSquare(6, 6), makeSquare(11, 11), Orange, position);
    ASSERT_EQ(position.escapeUsed[0], 1);
    makeMove(makeSquare(11, 11), makeSquare(4, 4), Orange, position);
    EXPECT_EQ(position.escapeUsed[0], 1);
    EXPECT_EQ(position.pieces[0][1], makeSquare(4, 4));
}

TEST(MakeMove, ALongMoveOfAnotherKindIsNoEscape) {
    BoardBuilder board;
    board.put(6, 6, Orange, Flier).put(3, 3, Orange, Princess);
    Position position = board.position();
    makeMove(makeSquare(6, 6), makeSquare(11, 11), Orange, position);
    EXPECT_EQ(position.escapeUsed[0], 0);
}

TEST(MakeMove, BookkeepingAloneLeavesTheSquares) {
    Position position = opening();
    position.squares[index(makeSquare(7, 8))] = pieceOf(Black, Panthan);
    position.squares[index(makeSquare(11, 8))] = Empty;
    position.pieces[1][13] = makeSquare(7, 8);
    Position lists = position;
    applyMoveToLists(makeSquare(4, 8), makeSquare(5, 8), Orange, lists);
    EXPECT_EQ(std::memcmp(lists.squares, position.squares, sizeof position.squares), 0);
    EXPECT_EQ(lists.pieces[0][11], makeSquare(5, 8));

    // makeMove must do the same list work and write the squares besides. Comparing the whole
    // arrays takes in entry 0 and the tails too.
    Position made = position;
    makeMove(makeSquare(4, 8), makeSquare(5, 8), Orange, made);
    EXPECT_EQ(made.squares[index(makeSquare(4, 8))], Empty);
    EXPECT_EQ(made.squares[index(makeSquare(5, 8))], pieceOf(Orange, Panthan));
    EXPECT_EQ(std::memcmp(made.pieces, lists.pieces, sizeof made.pieces), 0);
}

// The lists are complete after this call, Black's count going from 1 to 0, but the squares still
// show both pieces in their old places. Code that reads the squares now sees the board before the
// move.
TEST(MakeMove, BookkeepingOfACaptureLeavesTheCapturedPieceShown) {
    BoardBuilder board;
    board.put(7, 7, Orange, Warrior).put(7, 9, Black, Dwar);
    Position position = board.position();
    applyMoveToLists(makeSquare(7, 7), makeSquare(7, 9), Orange, position);
    EXPECT_EQ(position.squares[index(makeSquare(7, 9))], pieceOf(Black, Dwar));
    EXPECT_EQ(position.squares[index(makeSquare(7, 7))], pieceOf(Orange, Warrior));
    EXPECT_EQ(position.pieceCount[1], 0);
    EXPECT_EQ(position.pieces[0][1], makeSquare(7, 9));
}

// Every move of both sides through random games, captures of Chiefs and Princesses and the
// Escape among them: taking a trial back leaves the whole copy as it was.
TEST(MakeMove, ATrialTakenBackLeavesTheWholeCopy) {
    std::mt19937 random(31);
    int captures = 0;
    int escapes = 0;
    for (int game = 0; game < 6; ++game) {
        Position position = opening();
        Side side = static_cast<Side>(game % 2);
        for (int ply = 0; ply < 120; ++ply) {
            MoveList moves;
            const int count = generateMoves(position, side, moves, true);
            if (count == 0) {
                break;
            }
            // A Princess's long jump, which the list never holds, onto an empty square.
            const Square princess = position.pieces[index(side)][position.pieceCount[index(side)]];
            // Once the Princess is taken, the last entry is another piece, hence the test of its
            // code.
            for (const Square far : {makeSquare(3, 3), makeSquare(12, 12), makeSquare(3, 12)}) {
                if (isPrincess(position.squares[index(princess)]) &&
                    position.squares[index(far)] == Empty) {
                    moves.append(princess, far);
                }
            }
            // One copy serves all moves of the position, so anything a take-back left behind would
            // carry over into the next trial.
            Position trial = position;
            for (int i = 1; i <= moves.count; ++i) {
                makeMove(moves.from[i], moves.to[i], side, trial);
                captures +=
                    trial.pieceCount[index(other(side))] < position.pieceCount[index(other(side))];
                // Counts changes of the flag, so a long move after the side's first adds nothing.
                escapes += trial.escapeUsed[index(side)] != position.escapeUsed[index(side)];
                // The old state is read from `position`, which must stay unchanged while the trial
                // is out.
                takeBackTrial(position, trial, moves.from[i], moves.to[i]);
                ASSERT_EQ(std::memcmp(&trial, &position, sizeof position), 0)
                    << "game " << game << " ply " << ply << " move " << i;
            }
            testing::playRandomMove(position, side, moves, random);
        }
    }
    // Guards against games that pass without having tried enough captures and Escapes.
    EXPECT_GT(captures, 100);
    EXPECT_GT(escapes, 10);
}

// The list search, both ways of comparing many entries at once, against the walk down from the last
// entry to the sentinel: every last entry of a whole list and a few of a damaged count beyond
// it, every sought square, lists that hold a square twice (the higher entry wins), and the
// sentinel as the only match.
TEST(MakeMove, TheListSearchStopsWhereTheWalkDownStops) {
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        Square list[PieceListSize + 3];
        for (Square& entry : list) {
            // Few distinct squares, so that most lists hold some of them twice.
            entry = squareOf(static_cast<int>(random() % 6));
        }
        for (int last = 0; last < PieceListSize + 3; ++last) {
            // Entries are drawn from 0 to 5, so 6 is never in the list and the search must end at
            // 0, the same answer as for a match on the sentinel alone.
            for (int sought = 0; sought < 7; ++sought) {
                list[0] = squareOf(static_cast<int>(random() % 6));
                // The reference answer: with the square in entries 2 and 4, a `last` of 4 gives 4,
                // a `last` of 3 gives 2 and a `last` of 1 gives 0.
                int walk = last;
                while (walk > 0 && list[walk] != squareOf(sought)) {
                    --walk;
                }
                ASSERT_EQ(findEntry(list, last, squareOf(sought)), walk)
                    << "round " << round << " last " << last << " square " << sought;
                ASSERT_EQ(findEntry<entriesHoldingInWords>(list, last, squareOf(sought)), walk)
                    << "in words: round " << round << " last " << last << " square " << sought;
            }
        }
    }
}

}  // namespace
}  // namespace orvak
