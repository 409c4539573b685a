/*
 * Tests the stronger search and its transposition table. The table is tried alone on small arrays,
 * where two keys can be made to share a slot. The search runs through the one object that
 * sharedStrongSearch hands out, so results of earlier searches could leak into later ones, and one
 * test looks for just that. Positions come from seeded random play or are set by hand, and the
 * helpers judge the chosen moves by the move generator and makeMove, independently of the search's
 * own scores.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "engine/strong_search.h"
#include "engine/transposition_table.h"
#include "positions.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

using testing::Placed;

TEST(TranspositionTable, KeepsWhatIsStoredAndTellsKeysApart) {
    // The table works on storage handed to it, so the array is declared first and outlives it.
    // With eight entries the keys 0x1234 and 0x1234 + 8 both leave the remainder 4, which makes
    // them rivals for one slot.
    std::array<TableEntry, 8> storage{};
    TranspositionTable table(storage.data(), storage.size());
    const Move move{makeSquare(4, 4), makeSquare(6, 5)};
    EXPECT_EQ(table.probe(0x1234), nullptr);
    table.store(0x1234, 3, -250, Bound::Lower, move);
    const TableEntry* entry = table.probe(0x1234);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, -250);
    EXPECT_EQ(entry->depth, 3);
    EXPECT_EQ(entry->bound, Bound::Lower);
    // The entry keeps its squares in a form of its own; squareOf turns them back for the
    // comparison.
    EXPECT_EQ(squareOf(entry->from), move.from);
    EXPECT_EQ(squareOf(entry->to), move.to);
    // The same slot, another position.
    EXPECT_EQ(table.probe(0x1234 + 8), nullptr);
    table.clear();
    EXPECT_EQ(table.probe(0x1234), nullptr);
}

TEST(TranspositionTable, ADeeperResultStaysAndAMovelessOneKeepsTheMove) {
    std::array<TableEntry, 4> storage{};
    TranspositionTable table(storage.data(), storage.size());
    const Move move{makeSquare(5, 5), makeSquare(8, 5)};
    table.store(7, 6, 100, Bound::Exact, move);
    // Depth 2 is shallower than the stored depth 6 for the same key, so the score stays 100 and
    // the 300 is dropped.
    table.store(7, 2, 300, Bound::Upper, Move{});
    EXPECT_EQ(table.probe(7)->score, 100);
    // Depth 8 beats depth 6, so the score becomes 50, but the empty move must not wipe out the
    // move from (5,5): it is still worth trying first.
    table.store(7, 8, 50, Bound::Upper, Move{});
    EXPECT_EQ(table.probe(7)->score, 50);
    EXPECT_EQ(squareOf(table.probe(7)->from), move.from);
    // Another position in the slot replaces it whatever its depth.
    table.store(7 + 4, 1, 10, Bound::Exact, Move{});
    // Keys 7 and 11 both leave 3 when divided by the four entries. The newcomer has depth 1
    // against 8 and still wins the slot, so the older key is no longer found.
    EXPECT_EQ(table.probe(7), nullptr);
    EXPECT_EQ(table.probe(7 + 4)->score, 10);
}

// Positions of random play from the opening, both Escapes unused.
Position randomPosition(std::uint32_t seed, int plies, Side& toMove) {
    // Black moves first, and toMove ends as the side to move in the returned position. Play may
    // stop before `plies` moves, when a side has no move or the next one would end the game.
    Position position = testing::openingPosition();
    toMove = Black;
    for (int ply = 0; ply < plies; ++ply) {
        MoveList moves{};
        const int count = generateMoves(position, toMove, moves, true);
        if (count == 0) {
            break;
        }
        // A linear congruential step in unsigned arithmetic, which wraps at 32 bits by definition,
        // so a seed gives the same game on any machine. The move is picked from the upper half
        // because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        // Move lists count from 1: with 40 moves and a shifted value of 85, 85 % 40 is 5 and entry
        // 6 is played.
        const int i = 1 + static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(count));
        // The move is tried on a copy. If it takes a Chief or Princess the copy is dropped, so the
        // caller gets a position in which both sides still have both pieces.
        Position next = position;
        makeMove(moves.from[i], moves.to[i], toMove, next);
        if (next.chiefTakenBy != Empty || next.princessTakenBy != Empty) {
            break;
        }
        position = next;
        toMove = other(toMove);
    }
    return position;
}

// The generated list does not cover the Escape, so a move missing from it gets a second check
// below. That check relies on the Princess being the last entry of her side's piece list, at index
// pieceCount.
bool isLegal(const Position& position, Side side, Move move) {
    MoveList moves{};
    generateMoves(position, side, moves, true);
    for (int i = 1; i <= moves.count; ++i) {
        if (moves.from[i] == move.from && moves.to[i] == move.to) {
            return true;
        }
    }
    // The Escape: the Princess, once, onto an empty square more than three rows and columns on.
    const Square princess = position.pieces[index(side)][position.pieceCount[index(side)]];
    // Both distances must exceed 3: from (7,7) the square (3,11) passes with 4 and 4, while (4,11)
    // fails because its row is only 3 away.
    return position.escapeUsed[index(side)] == 0 && move.from == princess &&
           position.squares[index(move.to)] == Empty &&
           std::abs(rowOf(move.to) - rowOf(move.from)) > 3 &&
           std::abs(columnOf(move.to) - columnOf(move.from)) > 3;
}

TEST(StrongSearch, EveryLevelPlaysALegalMoveFromPositionsOfRandomPlay) {
    std::uint8_t blink = 1;
    for (const std::uint32_t seed : {3u, 17u, 29u, 101u}) {
        // With 0 plies the seed plays no part, and the opening with Black to move is searched.
        for (const int plies : {0, 9, 30, 60}) {
            Side side{};
            const Position position = randomPosition(seed, plies, side);
            for (int level = 1; level <= 8; ++level) {
                StrongQuestion question;
                question.side = side;
                const StrongAnswer answer = sharedStrongSearch().search(
                    position, question, strongLimits(level), nullptr, blink);
                EXPECT_TRUE(isLegal(position, side, answer.move))
                    << "seed " << seed << " plies " << plies << " level " << level;
            }
        }
    }
}

TEST(StrongSearch, TheSameQuestionGetsTheSameAnswerWhateverWasAskedBefore) {
    std::uint8_t blink = 1;
    Side side{};
    const Position position = randomPosition(7, 24, side);
    Side otherSide{};
    const Position another = randomPosition(8, 31, otherSide);
    StrongQuestion question;
    question.side = side;
    StrongQuestion anotherQuestion;
    anotherQuestion.side = otherSide;
    for (const int level : {3, 6}) {
        const StrongAnswer first =
            sharedStrongSearch().search(position, question, strongLimits(level), nullptr, blink);
        // A different position is searched in between to fill the shared object with foreign
        // results. If any survived, the third search could cut off elsewhere, which would show in
        // the node count even where move and score agree.
        sharedStrongSearch().search(another, anotherQuestion, strongLimits(level), nullptr, blink);
        const StrongAnswer again =
            sharedStrongSearch().search(position, question, strongLimits(level), nullptr, blink);
        EXPECT_EQ(first.move, again.move);
        EXPECT_EQ(first.score, again.score);
        EXPECT_EQ(first.nodes, again.nodes);
        EXPECT_EQ(first.depth, again.depth);
    }
}

TEST(StrongSearch, ALevelStopsAtItsNodeBudgetExactlyOnceItsWholeIterationsAreDone) {
    std::uint8_t blink = 1;
    StrongQuestion question;
    question.side = Black;
    // Levels 2-4 stop their second iteration after a few hundred positions, the first one whole;
    // level 9 stops deep in its search.
    for (const int level : {2, 3, 4, 9}) {
        const StrongLimits limits = strongLimits(level);
        const StrongAnswer answer = sharedStrongSearch().search(testing::openingPosition(),
                                                                question, limits, nullptr, blink);
        // The leaves of a search without the capture search are counted as their position's
        // moves are tried, after the last look at the budget.
        EXPECT_GE(answer.nodes, limits.nodes) << "level " << level;
        // The overshoot comes from the leaves under a single position, so it has to stay below
        // MaxEntries.
        EXPECT_LT(answer.nodes, limits.nodes + StrongSearch::MaxEntries) << "level " << level;
        EXPECT_GE(answer.depth, level == 9 ? 5 : 1) << "level " << level;
        // A depth below the limit shows that the node budget ended the search, not the depth.
        EXPECT_LT(answer.depth, limits.depth) << "level " << level;
    }
}

// Orange's Chief to (8,5) leaves Black's Princess on (9,4) nowhere to go: whatever Black
// answers, she is taken on the move after, past the horizon of a two-move search.
const Position TrappedPrincess = [] {
    // A lambda run on the spot lets the Escape flags be set before the position becomes const.
    // Each side has 20 pieces with its Princess named last, where the helpers look for her.
    Position position = testing::positionWith({
        {pieceOf(Orange, Dwar), 3, 10},    {pieceOf(Orange, Dwar), 3, 5},
        {pieceOf(Orange, Flier), 4, 6},    {pieceOf(Orange, Flier), 7, 10},
        {pieceOf(Orange, Chief), 5, 5},    {pieceOf(Orange, Thoat), 4, 12},
        {pieceOf(Orange, Thoat), 4, 3},    {pieceOf(Orange, Panthan), 4, 10},
        {pieceOf(Orange, Panthan), 4, 5},  {pieceOf(Orange, Panthan), 4, 9},
        {pieceOf(Orange, Panthan), 5, 8},  {pieceOf(Orange, Panthan), 6, 6},
        {pieceOf(Orange, Panthan), 3, 6},  {pieceOf(Orange, Panthan), 4, 11},
        {pieceOf(Orange, Panthan), 5, 4},  {pieceOf(Orange, Padwar), 3, 11},
        {pieceOf(Orange, Padwar), 3, 4},   {pieceOf(Orange, Warrior), 3, 12},
        {pieceOf(Orange, Warrior), 3, 3},  {pieceOf(Orange, Princess), 7, 7},
        {pieceOf(Black, Dwar), 12, 5},     {pieceOf(Black, Dwar), 12, 10},
        {pieceOf(Black, Flier), 11, 3},    {pieceOf(Black, Flier), 12, 9},
        {pieceOf(Black, Chief), 12, 7},    {pieceOf(Black, Thoat), 10, 5},
        {pieceOf(Black, Thoat), 11, 12},   {pieceOf(Black, Panthan), 12, 6},
        {pieceOf(Black, Panthan), 10, 11}, {pieceOf(Black, Panthan), 11, 6},
        {pieceOf(Black, Panthan), 11, 7},  {pieceOf(Black, Panthan), 11, 9},
        {pieceOf(Black, Panthan), 11, 8},  {pieceOf(Black, Panthan), 11, 4},
        {pieceOf(Black, Panthan), 11, 11}, {pieceOf(Black, Padwar), 12, 4},
        {pieceOf(Black, Padwar), 12, 11},  {pieceOf(Black, Warrior), 12, 3},
        {pieceOf(Black, Warrior), 12, 12}, {pieceOf(Black, Princess), 9, 4},
    });
    // Both Escapes are spent, so that she cannot jump out of reach.
    position.escapeUsed[0] = position.escapeUsed[1] = 1;
    return position;
}();

// Whether every answer of `side` to nothing in particular leaves the other side a capture of
// its Princess (and no answer ends the game).
bool princessFallsWhateverTheAnswer(const Position& position, Side side) {
    MoveList replies{};
    generateMoves(position, side, replies, true);
    // Only generated moves are tried, not the Escape, so the result holds for a position where
    // `side` has already used it. With no replies at all the loop is skipped and the result is
    // true.
    for (int i = 1; i <= replies.count; ++i) {
        Position after = position;
        makeMove(replies.from[i], replies.to[i], side, after);
        if (after.chiefTakenBy != Empty || after.princessTakenBy != Empty) {
            return false;
        }
        MoveList captures{};
        generateMoves(after, other(side), captures, true);
        // Her square is read after the reply, so that if she was the piece that moved, the
        // captures are compared with her new square.
        const Square princess = after.pieces[index(side)][after.pieceCount[index(side)]];
        bool taken = false;
        for (int k = 1; k <= captures.count; ++k) {
            taken = taken || captures.to[k] == princess;
        }
        if (!taken) {
            return false;
        }
    }
    return true;
}

TEST(StrongSearch, TheCaptureSearchSeesAPrincessTakenPastTheHorizon) {
    std::uint8_t blink = 1;
    StrongQuestion question;
    question.side = Orange;
    const StrongAnswer seen = sharedStrongSearch().search(TrappedPrincess, question,
                                                          {2, 1'000'000, true}, nullptr, blink);
    // A win scores less the later it comes: Orange's move, Black's answer and the capture make
    // three plies, hence the 3. Depth 2 covers the first two, and the capture search finds the
    // third.
    EXPECT_EQ(seen.score, StrongWinScore - 3);
    Position after = TrappedPrincess;
    // The move is judged by the rules and not compared with the Chief's move to (8,5), so another
    // move that traps her as surely would pass too.
    makeMove(seen.move.from, seen.move.to, Orange, after);
    EXPECT_TRUE(princessFallsWhateverTheAnswer(after, Black));
    // Without it the same depth does not see the won game.
    const StrongAnswer blind = sharedStrongSearch().search(TrappedPrincess, question,
                                                           {2, 1'000'000, false}, nullptr, blink);
    // A win found n plies deep scores StrongWinScore - n, so a score below this bound is no win
    // within MaxPly plies. Depth and budget are the same as above; only the last setting differs.
    EXPECT_LT(blind.score, StrongWinScore - StrongSearch::MaxPly);
}

TEST(StrongSearch, APrincessLeftToBeTakenAtTheLeafIsSeen) {
    // Orange's Thoat on (4,5) stands between Black's Warrior and Orange's Princess; taking the
    // Black Dwar with it would give her away, which only the capture search sees at depth 1.
    Position position = testing::positionWith({
        {pieceOf(Orange, Chief), 3, 10},
        {pieceOf(Orange, Thoat), 4, 5},
        {pieceOf(Orange, Princess), 3, 5},
        {pieceOf(Black, Chief), 12, 10},
        {pieceOf(Black, Dwar), 6, 4},
        {pieceOf(Black, Warrior), 5, 5},
        {pieceOf(Black, Princess), 12, 3},
    });
    position.escapeUsed[0] = position.escapeUsed[1] = 1;
    const Move bait{makeSquare(4, 5), makeSquare(6, 4)};
    // Were the bait not a legal move, the later check that level 6 avoids it would prove nothing.
    ASSERT_TRUE(isLegal(position, Orange, bait));
    std::uint8_t blink = 1;
    StrongQuestion question;
    question.side = Orange;
    // Level 1 has to fall for the bait; this shows that the Dwar really tempts a search that looks
    // no further.
    EXPECT_EQ(sharedStrongSearch().search(position, question, strongLimits(1), nullptr, blink).move,
              bait);
    const Move careful =
        sharedStrongSearch().search(position, question, strongLimits(6), nullptr, blink).move;
    EXPECT_NE(careful, bait);
    Position after = position;
    makeMove(careful.from, careful.to, Orange, after);
    MoveList replies{};
    generateMoves(after, Black, replies, true);
    for (int i = 1; i <= replies.count; ++i) {
        // Avoiding the bait is not enough: no reply of Black's may land on the last entry of
        // Orange's list, her Princess, wherever the chosen move has left her.
        EXPECT_NE(replies.to[i], after.pieces[0][after.pieceCount[0]]);
    }
}

}  // namespace
}  // namespace orvak
