// The counted passes of move generation against the list: the same count, the same moves onto a
// watched square in list order, the same answer for a second square, also where the list is cut
// at 180 moves and where the counts of an earlier position are reused after a move of either
// side, or entry by entry after a move of the side counted, also when those counts were
// themselves counted again after a move of the other side.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "model/position.h"
#include "positions.h"
#include "rules/make_move.h"
#include "rules/move_count.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

// What the counted passes must report, read off the list.
MoveCount fromList(const MoveList& moves, Square watched, Square second) {
    MoveCount expected{};
    expected.count = moves.count;
    for (int i = 1; i <= moves.count; ++i) {
        if (moves.to[i] == watched) {
            expected.watchedFrom[expected.ontoWatched++] = moves.from[i];
        }
        expected.reachesSecond = expected.reachesSecond || moves.to[i] == second;
    }
    return expected;
}

void expectSame(const MoveCount& actual, const MoveCount& expected, const char* what) {
    ASSERT_EQ(actual.count, expected.count) << what;
    ASSERT_EQ(actual.ontoWatched, expected.ontoWatched) << what;
    for (int k = 0; k < expected.ontoWatched; ++k) {
        ASSERT_EQ(actual.watchedFrom[k], expected.watchedFrom[k]) << what << ", move " << k;
    }
    ASSERT_EQ(actual.reachesSecond, expected.reachesSecond) << what;
}

// The squares worth watching: every piece of `side`'s opponent, its Chief and Princess among
// them, and a few empty squares.
std::vector<Square> watchedSquares(const Position& position, Side side) {
    std::vector<Square> squares;
    const Side opponent = other(side);
    for (int i = 0; i <= position.pieceCount[index(opponent)]; ++i) {
        squares.push_back(position.pieces[index(opponent)][i]);
    }
    squares.push_back(makeSquare(7, 7));
    squares.push_back(makeSquare(3, 3));
    squares.push_back(makeSquare(12, 12));
    return squares;
}

// The list made from the counts against the list generated, move by move.
void expectListedAsGenerated(const Position& position, const OwnMoveCounts& counts) {
    MoveList generated;
    generateMoves(position, counts.side, generated, counts.fullThoatMove);
    MoveList listed;
    if (!listCountedMoves(counts, listed)) {
        // Only past 180 moves is the list left to generation.
        ASSERT_GT(counts.total, MaxMoves);
        return;
    }
    ASSERT_EQ(listed.count, generated.count);
    for (int i = 1; i <= generated.count; ++i) {
        ASSERT_EQ(listed.from[i], generated.from[i]) << "move " << i;
        ASSERT_EQ(listed.to[i], generated.to[i]) << "move " << i;
    }
}

// After every `step`th of the side's own moves, the pass from the counts of `position` against
// the list.
void expectOwnMovesAgree(const Position& position, const OwnMoveCounts& earlier, int step) {
    MoveList own;
    generateMoves(position, earlier.side, own, earlier.fullThoatMove);
    for (int i = 1; i <= own.count; i += step) {
        Position next = position;
        makeMove(own.from[i], own.to[i], earlier.side, next);
        MoveList after;
        generateMoves(next, earlier.side, after, earlier.fullThoatMove);
        MoveCount counted;
        const bool fits = watchMovesAfterOwn(next, earlier, own.from[i], own.to[i], counted);
        // Only past 180 moves may the pass leave the list's cut to watchMoves.
        if (after.count < MaxMoves) {
            ASSERT_TRUE(fits) << "after move " << i;
        }
        if (fits) {
            expectSame(counted, fromList(after, earlier.watched, earlier.second),
                       "watchMovesAfterOwn");
        }
    }
}

// Every counted pass on one position for one side and Thoat setting, and after every move of
// either side the passes that reuse this position's counts.
void expectCountsAgree(const Position& position, Side side, bool full) {
    MoveList moves;
    generateMoves(position, side, moves, full);
    ASSERT_EQ(countMoves(position, side, full), moves.count);
    const std::vector<Square> watched = watchedSquares(position, side);
    for (std::size_t k = 0; k < watched.size(); ++k) {
        const Square second = watched[(k + 1) % watched.size()];
        expectSame(watchMoves(position, side, full, watched[k], second),
                   fromList(moves, watched[k], second), "watchMoves");
    }

    PieceMoveCounts counts;
    countEachPiece(position, side, full, counts);
    for (const Side mover : {side, other(side)}) {
        MoveList made;
        generateMoves(position, mover, made, full);
        for (int i = 1; i <= made.count; ++i) {
            Position next = position;
            makeMove(made.from[i], made.to[i], mover, next);
            MoveList after;
            generateMoves(next, side, after, full);
            ASSERT_EQ(countMovesAfter(next, side, full, counts, made.from[i], made.to[i]),
                      after.count)
                << "after move " << i << " of side " << index(mover);
        }
    }

    // After each of the side's own moves, on a few of the watched squares.
    MoveList own;
    generateMoves(position, side, own, full);
    for (std::size_t k = 0; k < watched.size(); k += 3) {
        const Square second = watched[(k + 1) % watched.size()];
        SquareDependents dependents;
        OwnMoveCounts earlier;
        countOwnMoves(position, side, full, watched[k], second, dependents, earlier);
        expectListedAsGenerated(position, earlier);
        expectOwnMovesAgree(position, earlier, 1);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        if (k % 2 != 0) {
            continue;
        }

        // Counted again after a move of the other side, on squares watched afresh.
        MoveList replies;
        generateMoves(position, other(side), replies, full);
        for (int i = k % 5 + 1; i <= replies.count; i += 5) {
            Position next = position;
            makeMove(replies.from[i], replies.to[i], other(side), next);
            const Square watchedNext = watched[(k + i) % watched.size()];
            OwnMoveCounts recounted;
            if (!recountAfterReply(next, earlier, replies.from[i], replies.to[i], watchedNext,
                                   second, recounted)) {
                // Only a move that takes one of the side's pieces calls for a count afresh.
                ASSERT_LT(next.pieceCount[index(side)], position.pieceCount[index(side)])
                    << "reply " << i;
                continue;
            }
            SquareDependents freshDependents;
            OwnMoveCounts fresh;
            countOwnMoves(next, side, full, watchedNext, second, freshDependents, fresh);
            ASSERT_EQ(recounted.total, fresh.total) << "reply " << i;
            ASSERT_EQ(recounted.ontoWatched, fresh.ontoWatched) << "reply " << i;
            ASSERT_EQ(recounted.ontoSecond, fresh.ontoSecond) << "reply " << i;
            ASSERT_EQ(std::memcmp(&recounted.bands, &fresh.bands, sizeof fresh.bands), 0)
                << "reply " << i << ": the squares' rows as bits";
            // What each entry keeps for the next pass, as a fresh count finds it (of a window
            // only the squares its moves depend on are kept up to date).
            for (int e = 1; e <= fresh.entries; ++e) {
                ASSERT_EQ(recounted.moves[e], fresh.moves[e]) << "reply " << i << " entry " << e;
                ASSERT_EQ(recounted.targets[e], fresh.targets[e])
                    << "reply " << i << " entry " << e;
                ASSERT_EQ(recounted.walks[e], fresh.walks[e]) << "reply " << i << " entry " << e;
            }
            expectListedAsGenerated(next, recounted);
            expectOwnMovesAgree(next, recounted, 4);
            if (::testing::Test::HasFatalFailure()) {
                FAIL() << "after reply " << i;
            }
        }
    }
}

TEST(CountedMoves, AgreeWithTheListOnPositionsReachedByRandomPlay) {
    std::mt19937 random(515);
    int positions = 0;
    for (int game = 0; game < 12; ++game) {
        Position position;
        setUpPosition(position);
        Side side = static_cast<Side>(game % 2);
        for (int ply = 0; ply < 120; ++ply) {
            if (ply % 3 == 0) {
                for (Side counted : {Orange, Black}) {
                    for (const bool full : {true, false}) {
                        expectCountsAgree(position, counted, full);
                        if (::testing::Test::HasFatalFailure()) {
                            FAIL() << "game " << game << " ply " << ply << " side "
                                   << index(counted) << " full " << full;
                        }
                        ++positions;
                    }
                }
            }
            MoveList moves;
            const int count = generateMoves(position, side, moves, true);
            if (count == 0) {
                break;
            }
            testing::playRandomMove(position, side, moves, random);
        }
    }
    EXPECT_GT(positions, 500);
}

// Twenty free Orange pieces with 191 moves: the list keeps the first 180, so of the last
// piece listed, the Princess on (7,7), only some moves count.
TEST(CountedMoves, AFullListCountsOnlyTheMovesItKeeps) {
    testing::BoardBuilder board;
    for (const testing::Placed& piece : testing::TwentyFreeOrangePieces) {
        board.put(piece.row, piece.column, Orange, kindOf(piece.code));
    }
    board.put(12, 12, Black, Chief);
    const Position& position = board.position();
    MoveList moves;
    ASSERT_EQ(generateMoves(position, Orange, moves, true), MaxMoves);
    EXPECT_EQ(countMoves(position, Orange, true), MaxMoves);
    // Of the Princess's moves, her first is kept and her last is cut.
    MoveList hers{};
    generatePieceMoves(makeSquare(7, 7), position, Orange, hers, true);
    const Square kept = hers.to[1];
    const Square cut = hers.to[hers.count];
    bool keptListed = false;
    bool cutListed = false;
    for (int i = 1; i <= moves.count; ++i) {
        keptListed = keptListed || (moves.from[i] == makeSquare(7, 7) && moves.to[i] == kept);
        cutListed = cutListed || (moves.from[i] == makeSquare(7, 7) && moves.to[i] == cut);
    }
    ASSERT_TRUE(keptListed);
    ASSERT_FALSE(cutListed);
    for (const auto& [watched, second] : {std::pair{kept, cut}, std::pair{cut, kept}}) {
        expectSame(watchMoves(position, Orange, true, watched, second),
                   fromList(moves, watched, second), "watchMoves on the full list");
    }
    expectCountsAgree(position, Orange, true);
}

}  // namespace
}  // namespace orvak
