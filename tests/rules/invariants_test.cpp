/*
 * Tests the position check from both ends: sound positions must give an empty message, and a
 * position with a single thing broken must give some message. The broken ones all start from the
 * opening, which the first test shows to pass, so the message can only come from the damage. What
 * a message says is not compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "model/position.h"
#include "positions.h"
#include "rules/invariants.h"
#include "rules/make_move.h"

namespace orvak {
namespace {

using testing::BoardBuilder;

TEST(PositionCheck, SoundPositionsPass) {
    Position position;
    setUpPosition(position);
    EXPECT_EQ(checkPosition(position), "");
    BoardBuilder board;
    board.put(7, 7, Orange, Warrior).put(3, 3, Orange, Princess);
    board.put(5, 5, Black, Chief).put(7, 9, Black, Dwar).put(12, 12, Black, Princess);
    position = board.position();
    EXPECT_EQ(checkPosition(position), "");
    // Black's count drops from 3 to 2 and (12,12) moves down to entry 2, while entry 3 now lies
    // beyond the count.
    makeMove(makeSquare(7, 7), makeSquare(7, 9), Orange, position);
    EXPECT_EQ(checkPosition(position), "") << "a stale tail entry is no fault";
    // Far out of a Warrior's reach: makeMove carries out the pair it is given, so the setup needs
    // no legal route.
    makeMove(makeSquare(7, 9), makeSquare(12, 12), Orange, position);
    EXPECT_EQ(checkPosition(position), "") << "a side without its Princess";
}

struct Corruption {
    const char* name;
    std::function<void(Position&)> apply;
};

class PositionCheckFinds : public ::testing::TestWithParam<Corruption> {};

TEST_P(PositionCheckFinds, TheDamage) {
    Position position;
    setUpPosition(position);
    GetParam().apply(position);
    EXPECT_NE(checkPosition(position), "") << GetParam().name;
}

// The two swaps leave each listed square occupied, so only the rules of order can catch them: the
// Chief within the first five entries, the Princess last. A count of 19 instead leaves Black's
// entry 20 standing on the board unlisted.
INSTANTIATE_TEST_SUITE_P(
    PositionCheck, PositionCheckFinds,
    ::testing::Values(
        Corruption{"hole in the ring",
                   [](Position& p) { p.squares[index(makeSquare(2, 7))] = Empty; }},
        Corruption{"border on the board",
                   [](Position& p) { p.squares[index(makeSquare(7, 7))] = Border; }},
        Corruption{"unknown code",
                   [](Position& p) { p.squares[index(makeSquare(7, 7))] = pieceCodeOf(40); }},
        Corruption{"listed square empty",
                   [](Position& p) { p.squares[index(p.pieces[0][9])] = Empty; }},
        Corruption{
            "listed square of the other side",
            [](Position& p) { p.squares[index(p.pieces[1][9])] = pieceOf(Orange, Panthan); }},
        Corruption{
            "unlisted piece",
            [](Position& p) { p.squares[index(makeSquare(7, 7))] = pieceOf(Black, Panthan); }},
        Corruption{"listed twice", [](Position& p) { p.pieces[0][9] = p.pieces[0][8]; }},
        Corruption{"count too low", [](Position& p) { p.pieceCount[1] = 19; }},
        Corruption{"count above 20", [](Position& p) { p.pieceCount[0] = 21; }},
        Corruption{"chief beyond entry 5",
                   [](Position& p) { std::swap(p.pieces[0][5], p.pieces[0][6]); }},
        Corruption{"princess not last",
                   [](Position& p) { std::swap(p.pieces[1][19], p.pieces[1][20]); }},
        Corruption{"chief slot", [](Position& p) { p.chiefTakenBy = Border; }},
        Corruption{"princess slot", [](Position& p) { p.princessTakenBy = pieceCodeOf(99); }},
        Corruption{"escape flag", [](Position& p) { p.escapeUsed[1] = 2; }}),
    [](const ::testing::TestParamInfo<Corruption>& info) {
        // The names above hold spaces, which googletest does not accept in a test name, so the
        // index is used.
        return "case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace orvak
