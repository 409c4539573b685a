/*
 * Tests the Chief and Princess queries on small boards where one detail decides the answer.
 * BoardBuilder places the pieces and yields a Position; a test may then overwrite piece-list slots
 * or squares by hand, or play a capture, to set up a misleading state. listOf supplies the
 * opponent's moves directly, so they need not be legal or complete. The two queries that take a
 * list may write to its slot 0, which lies outside the counted moves, and some tests check what is
 * left there.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/position.h"
#include "positions.h"
#include "rules/make_move.h"
#include "rules/threats.h"

namespace orvak {
namespace {

using testing::BoardBuilder;

MoveList listOf(std::initializer_list<std::pair<Square, Square>> moves) {
    MoveList list;
    // Clears the whole list, slot 0 included, so that a later check of slot 0 sees what the query
    // wrote and not leftover memory. The appended moves start at slot 1.
    std::memset(&list, 0, sizeof list);
    for (const auto& [from, to] : moves) {
        list.append(from, to);
    }
    return list;
}

TEST(FindChief, OpeningChiefsAreEntryFive) {
    Position position;
    setUpPosition(position);
    const ChiefLocation orange = findChief(Orange, position);
    const ChiefLocation black = findChief(Black, position);
    EXPECT_TRUE(orange.found);
    // The two Chiefs face each other through the centre of the board: 15 - 3 = 12 and 15 - 8 = 7.
    EXPECT_EQ(orange.square, makeSquare(3, 8));
    EXPECT_TRUE(black.found);
    EXPECT_EQ(black.square, makeSquare(12, 7));
}

TEST(FindChief, AMissingChiefGivesTheSentinel) {
    BoardBuilder board;
    for (int column = 3; column <= 8; ++column) {
        board.put(5, column, Orange, Panthan);
    }
    Position position = board.position();
    // Slot 0 lies before the real entries. Giving it a recognisable empty square shows that a
    // failed search hands back this slot's square, so callers must test `found` before using it.
    position.pieces[0][0] = makeSquare(9, 9);
    const ChiefLocation chief = findChief(Orange, position);
    EXPECT_FALSE(chief.found);
    EXPECT_EQ(chief.square, makeSquare(9, 9));
}

// With fewer than five pieces the stale tail of the list is not searched, even when a stale
// entry names the square where the other Chief now stands.
TEST(FindChief, IgnoresTheStaleTailOfAShortList) {
    BoardBuilder board;
    board.put(5, 5, Orange, Panthan).put(5, 6, Orange, Panthan).put(5, 7, Orange, Princess);
    board.put(9, 9, Black, Chief).put(12, 12, Black, Princess);
    Position position = board.position();
    // Orange has three pieces, so entries 4 and 5 lie past its count. Both now name the Black
    // Chief's square.
    position.pieces[0][4] = makeSquare(9, 9);
    position.pieces[0][5] = makeSquare(9, 9);
    EXPECT_FALSE(findChief(Orange, position).found);
    EXPECT_TRUE(findChief(Black, position).found);

    // Only the board changes here, not the list. The Chief is still found, so the search takes the
    // kind from the square that an entry names, and the Chief may stand at another entry than the
    // fifth.
    position.squares[index(makeSquare(5, 6))] = pieceOf(Orange, Chief);
    const ChiefLocation chief = findChief(Orange, position);
    EXPECT_TRUE(chief.found);
    EXPECT_EQ(chief.square, makeSquare(5, 6));
}

// The Chiefs stand two diagonal steps apart with (7, 7) empty between them. The framework builds a
// new fixture for each test, so a capture played in one does not reach the others.
class ChiefsMeeting : public ::testing::Test {
  protected:
    ChiefsMeeting() {
        BoardBuilder board;
        board.put(6, 6, Orange, Chief).put(3, 3, Orange, Princess);
        board.put(8, 8, Black, Chief).put(8, 7, Black, Thoat).put(12, 12, Black, Princess);
        position = board.position();
    }
    Position position;
    const Square orangeChief = makeSquare(6, 6);
    const Square blackChief = makeSquare(8, 8);
};

TEST_F(ChiefsMeeting, AMoveBetweenTheChiefsInEitherDirection) {
    for (Side side : {Orange, Black}) {
        // The deciding move sits between two others that must not match, so the whole list has to
        // be searched. Both directions count for either value of `side`.
        MoveList towards = listOf({{makeSquare(8, 7), orangeChief},
                                   {blackChief, orangeChief},
                                   {makeSquare(8, 7), makeSquare(7, 7)}});
        EXPECT_TRUE(chiefMeetsChief(towards, side, position));
        MoveList away = listOf({{orangeChief, blackChief}});
        EXPECT_TRUE(chiefMeetsChief(away, side, position));
    }
}

TEST_F(ChiefsMeeting, AnotherPieceOntoTheChiefDoesNotCount) {
    // Each move is half right: the first has the right target but the wrong start, the second the
    // right start but the wrong target. Both halves must match within one move.
    MoveList moves = listOf({{makeSquare(8, 7), orangeChief}, {blackChief, makeSquare(7, 7)}});
    EXPECT_FALSE(chiefMeetsChief(moves, Orange, position));
    // The query leaves the wanted pair, enemy Chief to own Chief, in slot 0 as a sentinel. The
    // count and the first real move must stay as they were.
    EXPECT_EQ(moves.to[0], orangeChief);
    EXPECT_EQ(moves.from[0], blackChief);
    EXPECT_EQ(moves.count, 2);
    EXPECT_EQ(moves.from[1], makeSquare(8, 7));
    // With no moves the sentinel is the only match, and it must not be taken for a hit.
    MoveList empty = listOf({});
    EXPECT_FALSE(chiefMeetsChief(empty, Orange, position));
}

TEST_F(ChiefsMeeting, TheOtherChiefGoneIsAlwaysTrue) {
    // The Thoat captures the Orange Chief, so no move between Chiefs is possible any more and the
    // answer no longer depends on the list.
    makeMove(makeSquare(8, 7), orangeChief, Black, position);
    MoveList empty = listOf({});
    EXPECT_FALSE(findChief(Orange, position).found);
    EXPECT_TRUE(chiefMeetsChief(empty, Black, position));
    MoveList some = listOf({{makeSquare(6, 6), makeSquare(9, 9)}});
    EXPECT_TRUE(chiefMeetsChief(some, Black, position));
}

TEST(PrincessInDanger, OnlyToSquaresCount) {
    BoardBuilder board;
    board.put(6, 6, Orange, Chief).put(5, 5, Orange, Princess);
    board.put(7, 7, Black, Panthan).put(12, 12, Black, Princess);
    const Position position = board.position();
    const Square princess = makeSquare(5, 5);
    // The Princess's square appears only as a start, which is no threat to her.
    MoveList from = listOf({{princess, makeSquare(6, 5)}, {makeSquare(7, 7), makeSquare(6, 7)}});
    EXPECT_FALSE(princessInDanger(from, Orange, position));
    // Slot 0 holds the searched square as a sentinel, yet the result above is still false.
    EXPECT_EQ(from.to[0], princess);
    // The hit is in the middle of the list and starts from Orange's own Chief: only the target is
    // compared, not who moves.
    MoveList onto = listOf({{makeSquare(7, 7), makeSquare(6, 7)},
                            {makeSquare(6, 6), princess},
                            {makeSquare(7, 7), makeSquare(6, 8)}});
    EXPECT_TRUE(princessInDanger(onto, Orange, position));
    MoveList empty = listOf({});
    EXPECT_FALSE(princessInDanger(empty, Orange, position));
    EXPECT_FALSE(princessInDanger(empty, Black, position));
}

TEST(PrincessInDanger, ACapturedPrincessIsAlwaysInDanger) {
    BoardBuilder board;
    board.put(6, 6, Orange, Chief).put(5, 5, Orange, Princess);
    board.put(6, 5, Black, Panthan).put(12, 12, Black, Princess);
    Position position = board.position();
    // Black's Panthan takes the Princess, so even an empty list has to report danger.
    makeMove(makeSquare(6, 5), makeSquare(5, 5), Black, position);
    MoveList empty = listOf({});
    EXPECT_TRUE(princessInDanger(empty, Orange, position));
}

// With no piece left the list's last entry is its sentinel; a Princess of the other side
// standing on that square is not this side's Princess.
TEST(PrincessInDanger, ASideWithNoPiecesHasNoPrincess) {
    BoardBuilder board;
    board.put(9, 9, Black, Princess);
    Position position = board.position();
    // Points slot 0 at the Black Princess, so a test that looked at the kind alone and not the
    // side would wrongly find one for Orange.
    position.pieces[0][0] = makeSquare(9, 9);
    MoveList empty = listOf({});
    EXPECT_TRUE(princessInDanger(empty, Orange, position));
}

}  // namespace
}  // namespace orvak
