/*
 * Checks the move sort and the search that orders its list with it. The sort tests build lists
 * whose entries name their own starting index, so the result shows where an entry came from. The
 * search tests hand a list to searchComputer or searchHuman with a fresh SearchContext, then
 * compare the returned score and move, the list as reordered in place, the start index as moved
 * on, and the counts of evaluations and clock readings. Searches within one test share the
 * fixture's state, record and clock.
 */
#include "engine/search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/evaluate.h"
#include "engine_fixture.h"
#include "positions.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

using testing::listOf;
using testing::openingPosition;
using testing::positionWith;

constexpr PieceCode OrangeChief = pieceOf(Orange, Chief);
constexpr PieceCode BlackChief = pieceOf(Black, Chief);
constexpr PieceCode BlackPrincess = pieceOf(Black, Princess);

// A list whose entry i is the move (i, i) with the given key.
MoveList keyedList(std::initializer_list<std::int16_t> keys) {
    // Entries count from 1: both squares are worked out from count before append raises it, and
    // setScore then addresses the entry just added.
    MoveList list{};
    for (const std::int16_t key : keys) {
        list.append(static_cast<Square>(list.count + 1), static_cast<Square>(list.count + 1));
        list.setScore(list.count, key);
    }
    return list;
}

// The first entry of a range is the pivot, and both scans stop at keys equal to it, so ties move
// in a fixed way. For 5, 9, 5 the pivot changes places with entry 3, giving entries 3, 2, 1;
// sorting the first two then gives 2, 3, 1. A stable sort would give 2, 1, 3 and change which of
// two equal moves the search meets first.
TEST(SortMoves, EqualKeysChangeTheirOrder) {
    struct Case {
        std::initializer_list<std::int16_t> keys;
        std::initializer_list<std::int16_t> sortedKeys;
        std::initializer_list<int> entries;
    };
    const Case cases[] = {
        {{3, 7, 7, 1}, {7, 7, 3, 1}, {2, 3, 1, 4}},
        {{5, 9, 5}, {9, 5, 5}, {2, 3, 1}},
        {{4}, {4}, {1}},
    };
    for (const Case& c : cases) {
        MoveList list = keyedList(c.keys);
        sortMoves(list, 1, list.count);
        int i = 1;
        auto key = c.sortedKeys.begin();
        for (const int entry : c.entries) {
            EXPECT_EQ(list.score(i), *key++) << "position " << i;
            EXPECT_EQ(index(list.from[i]), entry) << "position " << i;
            EXPECT_EQ(index(list.to[i]), entry) << "position " << i;
            ++i;
        }
    }
}

// The from square holds the entry's starting index and the to square 255 minus it, so the loop can
// look up the original key and notice a pair torn apart. With count entries read and none seen
// twice, nothing was lost.
TEST(SortMoves, SortsAnyFullListLargestFirstKeepingEveryEntry) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        MoveList list{};
        const int count = 1 + static_cast<int>(random() % MaxMoves);
        for (int i = 1; i <= count; ++i) {
            list.append(static_cast<Square>(i), static_cast<Square>(255 - i));
            list.setScore(i, static_cast<std::int16_t>(static_cast<int>(random() % 2000) - 1000));
        }
        MoveList sorted = list;
        sortMoves(sorted, 1, count);
        bool seen[MaxMoves + 1] = {};
        for (int i = 1; i <= count; ++i) {
            if (i > 1) {
                ASSERT_GE(sorted.score(i - 1), sorted.score(i));
            }
            const int entry = index(sorted.from[i]);
            ASSERT_EQ(sorted.to[i], squareOf(255 - entry));
            ASSERT_EQ(sorted.score(i), list.score(entry));
            ASSERT_FALSE(seen[entry]);
            seen[entry] = true;
        }
    }
}

TEST(SortMoves, SortsOnlyTheGivenRange) {
    MoveList list = keyedList({1, 2, 3, 4, 5});
    // Both ends belong to the range: 2, 3, 4 become 4, 3, 2, while 1 and 5 stay outside, unsorted.
    sortMoves(list, 2, 4);
    const int expected[] = {1, 4, 3, 2, 5};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(list.from[i], squareOf(expected[i - 1]));
    }
}

// An Orange Warrior in the middle, the Chiefs and Princesses in far corners.
Position loneWarrior() {
    // positionWith numbers each side's pieces in the order listed, so the Chief must stay first
    // and the Princess last.
    return positionWith({{OrangeChief, 3, 12},
                         {Warrior, 7, 7},
                         {Princess, 3, 11},
                         {BlackChief, 12, 12},
                         {BlackPrincess, 12, 10}});
}

class Search : public EngineFixture {
  protected:
    Search() { setSides(Orange); }

    MoveList movesOf(const Position& position, Side side) {
        MoveList moves{};
        generateMoves(position, side, moves, state.fullThoatMove != 0);
        return moves;
    }

    // The keys of the whole list are the target squares' bonus, largest first.
    void expectKeyedAndSorted(const MoveList& list, const Position& position) {
        for (int i = 1; i <= list.count; ++i) {
            EXPECT_EQ(list.score(i), pieceSquareValue(position, list.to[i])) << "entry " << i;
            if (i > 1) {
                EXPECT_GE(list.score(i - 1), list.score(i)) << "entry " << i;
            }
        }
    }
};

// Even with no time left the list is keyed and sorted, so the move returned is entry 3 of the
// sorted list. Start stays 3 because no move was begun.
TEST_F(Search, NoTimeAtTheRootExaminesNothing) {
    const Position position = openingPosition();
    MoveList moves = movesOf(position, Orange);
    record.timeLeft = 0;
    SearchContext search = context();
    std::int16_t start = 3;
    const SearchResult result = searchComputer(search, 2, moves, position, WonScore, start, Move{});
    EXPECT_EQ(result.score, LostScore);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(result.move.from, moves.from[3]);
    EXPECT_EQ(result.move.to, moves.to[3]);
    EXPECT_EQ(search.evaluations, 0u);
    EXPECT_EQ(clock.markCount, 1u);
    EXPECT_EQ(clock.readings, 1u);
    expectKeyedAndSorted(moves, position);
    // The end of the call looks at the clock again.
    EXPECT_EQ(record.timeLeft, 1);
}

// With no moves the position itself is valued, once per call, and the move passed in comes back as
// it was. The computer's level evaluates with humanSide and the person's level with computerSide.
TEST_F(Search, AnEmptyListReturnsTheEvaluation) {
    const Position position = loneWarrior();
    const std::int16_t forComputerLevel = evaluate(state, position, state.humanSide);
    const std::int16_t forPersonLevel = evaluate(state, position, state.computerSide);
    // The two values must differ, or a search that gave evaluate the wrong side would still
    // succeed.
    ASSERT_NE(forComputerLevel, forPersonLevel);

    MoveList empty{};
    SearchContext search = context();
    std::int16_t start = 7;
    const SearchResult computerLevel = searchComputer(search, 2, empty, position, WonScore, start,
                                                      Move{squareOf(0x55), squareOf(0x66)});
    EXPECT_EQ(computerLevel.score, forComputerLevel);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(computerLevel.move.from, squareOf(0x55));
    EXPECT_EQ(computerLevel.move.to, squareOf(0x66));
    const SearchResult personLevel =
        searchHuman(search, 1, empty, position, LostScore, Move{squareOf(0x55), squareOf(0x66)});
    EXPECT_EQ(personLevel.score, forPersonLevel);
    EXPECT_EQ(personLevel.move.from, squareOf(0x55));
    EXPECT_EQ(personLevel.move.to, squareOf(0x66));
    EXPECT_EQ(search.evaluations, 2u);
}

TEST_F(Search, EqualScoresKeepTheFirstMoveAfterTheSort) {
    // A Warrior going to two squares of the same ring, far from everything else.
    const Position position = loneWarrior();
    // Both targets carry the same bonus, so the scans stop at entry 2 and the sort's last step
    // exchanges the pivot with it.
    MoveList moves =
        listOf({{makeSquare(7, 7), makeSquare(5, 7)}, {makeSquare(7, 7), makeSquare(7, 5)}});
    SearchContext search = context();
    std::int16_t start = 1;
    const SearchResult result = searchComputer(search, 0, moves, position, WonScore, start, Move{});
    // The sort exchanged the two equal keys; the earlier entry after it wins the tie.
    EXPECT_EQ(moves.to[1], makeSquare(7, 5));
    EXPECT_EQ(result.move.from, makeSquare(7, 7));
    EXPECT_EQ(result.move.to, makeSquare(7, 5));
    // One past the last of two entries: both were examined, and the second equal score did not
    // replace the first.
    EXPECT_EQ(start, 3);
    EXPECT_EQ(search.evaluations, 2u);
}

// No move scores above LostScore, so nothing replaces the initial choice. That choice must come
// from entry start, not from the empty Move passed in, and the loop still runs on to 4, one past
// the list.
TEST_F(Search, WhenEveryMoveIsLostTheChoiceIsEntryStart) {
    // A Black Panthan takes Orange's Princess whatever the Warrior does.
    const Position position = positionWith({{OrangeChief, 3, 12},
                                            {Warrior, 5, 5},
                                            {Princess, 7, 7},
                                            {BlackChief, 12, 3},
                                            {pieceOf(Black, Panthan), 8, 7},
                                            {BlackPrincess, 12, 5}});
    const Square warrior = makeSquare(5, 5);
    for (std::int16_t first = 1; first <= 3; ++first) {
        // Built afresh in each round because the search reorders it; the from squares are equal,
        // so the to square tells the entries apart.
        MoveList moves = listOf({{warrior, makeSquare(5, 3)},
                                 {warrior, makeSquare(3, 5)},
                                 {warrior, makeSquare(7, 5)}});
        SearchContext search = context();
        std::int16_t start = first;
        const SearchResult result =
            searchComputer(search, 1, moves, position, WonScore, start, Move{});
        EXPECT_EQ(result.score, LostScore);
        EXPECT_EQ(result.move.from, moves.from[first]);
        EXPECT_EQ(result.move.to, moves.to[first]);
        EXPECT_EQ(start, 4);
    }
}

// The start index applies to the sorted list. At depth 0 a move costs one evaluation, so with
// start 3 a list of 40 moves would give 38.
TEST_F(Search, StartAboveOneSkipsTheEarlierEntriesButSortsThemAll) {
    const Position position = openingPosition();
    MoveList moves = movesOf(position, Orange);
    const int count = moves.count;
    SearchContext search = context();
    std::int16_t start = 3;
    const SearchResult result = searchComputer(search, 0, moves, position, WonScore, start, Move{});
    EXPECT_EQ(search.evaluations, static_cast<std::uint64_t>(count - 2));
    EXPECT_EQ(start, count + 1);
    expectKeyedAndSorted(moves, position);
    bool chosenAtOrAfterStart = false;
    for (int i = 3; i <= count; ++i) {
        chosenAtOrAfterStart = chosenAtOrAfterStart ||
                               (moves.from[i] == result.move.from && moves.to[i] == result.move.to);
    }
    EXPECT_TRUE(chosenAtOrAfterStart);
}

TEST_F(Search, EveryCallBlinksAndLooksAtTheClockOnce) {
    const Position position = loneWarrior();
    MoveList moves = movesOf(position, Orange);
    // Makes the first mark a star. Each call flips the flag: three calls draw star, blank, star
    // and leave 0, four leave 1.
    work.thinkBlink = 1;
    SearchContext search = context();
    std::int16_t start = 1;
    searchComputer(search, 1, moves, position, WonScore, start, Move{});
    ASSERT_GT(clock.markCount, 2u);
    EXPECT_EQ(clock.markCount, clock.readings);
    for (unsigned long i = 0; i < clock.markCount && i < sizeof clock.marks; ++i) {
        EXPECT_EQ(clock.marks[i], i % 2 == 0 ? '*' : ' ') << "call " << i;
    }
    EXPECT_EQ(work.thinkBlink, clock.markCount % 2 == 0 ? 1 : 0);
}

TEST_F(Search, AWonLineStopsTheRoot) {
    // Orange's Chief can take Black's Chief.
    const Position position = positionWith({{OrangeChief, 7, 5},
                                            {Warrior, 3, 3},
                                            {Princess, 3, 11},
                                            {BlackChief, 7, 7},
                                            {BlackPrincess, 12, 10}});
    MoveList moves = movesOf(position, Orange);
    SearchContext search = context();
    std::int16_t start = 1;
    // Taking the Chief scores WonScore, which meets the bound, so the root stops with start one
    // past the winning entry instead of running through the list.
    const SearchResult result = searchComputer(search, 2, moves, position, WonScore, start, Move{});
    EXPECT_EQ(result.score, WonScore);
    EXPECT_EQ(result.move.from, makeSquare(7, 5));
    EXPECT_EQ(result.move.to, makeSquare(7, 7));
    EXPECT_EQ(moves.from[start - 1], result.move.from);
    EXPECT_EQ(moves.to[start - 1], result.move.to);
    EXPECT_LE(start, moves.count);
}

TEST_F(Search, TimeRunningOutMidwayTakesTheNextRootMoveAsWon) {
    const Position position = openingPosition();
    state.thinkTime = LevelTimes[1];

    // How many clock readings the first root move takes: a bound at the lost score stops the
    // root after it.
    MoveList moves = movesOf(position, Orange);
    {
        SearchContext search = context();
        std::int16_t start = 1;
        searchComputer(search, 2, moves, position, LostScore, start, Move{});
        ASSERT_EQ(start, 2);
    }
    // The root's own look at the clock is taken off, which leaves the readings made below the
    // first move.
    const unsigned long firstMoveReadings = clock.readings - 1;

    std::uint64_t completeEvaluations = 0;
    {
        MoveList all = movesOf(position, Orange);
        SearchContext search = context();
        std::int16_t start = 1;
        searchComputer(search, 2, all, position, WonScore, start, Move{});
        completeEvaluations = search.evaluations;
    }

    clock.readings = 0;
    // If the first move took 10 readings, this is 13: one for the root, 10 for that move and two
    // more after it.
    clock.expireAfter = firstMoveReadings + 3;
    record.timeLeft = 1;
    // Generated again because the measuring search sorted the list. Sorting it once more could
    // exchange equal keys and put a different move first than the one measured.
    moves = movesOf(position, Orange);
    SearchContext search = context();
    std::int16_t start = 1;
    const SearchResult result = searchComputer(search, 2, moves, position, WonScore, start, Move{});
    EXPECT_EQ(result.score, WonScore);
    EXPECT_EQ(record.timeLeft, 0);
    // The move taken as won is entry 3 or later, and the upper limit keeps start - 1 inside the
    // list before it is used as an index.
    ASSERT_GE(start, 4);
    ASSERT_LE(start, moves.count + 1);
    EXPECT_EQ(result.move.from, moves.from[start - 1]);
    EXPECT_EQ(result.move.to, moves.to[start - 1]);
    EXPECT_LT(search.evaluations, completeEvaluations);
}

// Depth 0 makes each move a leaf. WonScore and LostScore are the far ends of the bound for the two
// levels, so no ordinary score cuts the list short.
TEST_F(Search, EvaluationsCountEveryLeaf) {
    const Position position = openingPosition();
    MoveList moves = movesOf(position, Orange);
    SearchContext search = context();
    std::int16_t start = 1;
    searchComputer(search, 0, moves, position, WonScore, start, Move{});
    EXPECT_EQ(search.evaluations, moves.count);

    MoveList replies = movesOf(position, Black);
    SearchContext human = context();
    searchHuman(human, 0, replies, position, LostScore, Move{});
    EXPECT_EQ(human.evaluations, replies.count);
}

}  // namespace
}  // namespace orvak
