/*
 * Compares the move generator, perft and the threat tests with slow counterparts that look only at
 * the board. Random games supply most of the positions: at each ply the move list is checked as a
 * set against referenceMoves, then for its order, and is then used for the threat tests before a
 * move is played. Set comparison sees neither order nor repeats, so separate checks cover those.
 * Fixed seeds make the random engine give the same sequence on each run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/position.h"
#include "positions.h"
#include "rules/invariants.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/perft.h"
#include "rules/reference_rules.h"
#include "rules/threats.h"

namespace orvak {
namespace {

// Move lists run from index 1 to count, so slot 0 is skipped. Repeated moves collapse in the set,
// which is why the caller also compares its size with the count.
MoveSet asSet(const MoveList& moves) {
    MoveSet set;
    for (int i = 1; i <= moves.count; ++i) {
        set.insert({moves.from[i], moves.to[i]});
    }
    return set;
}

// The order of the Thoat's and the Panthan's targets, as offsets; every other kind goes by
// ascending offset.
int fixedRank(PieceCode kind, Side side, int offset) {
    static constexpr int ThoatOrder[] = {-33, -31, -18, -14, 14, 18, 31, 33, -16, -1, 1, 16};
    static constexpr int PanthanOrder[] = {-17, -15, -1, 1, 15, 17};
    if (kind == Thoat) {
        for (int i = 0; i < 12; ++i) {
            if (ThoatOrder[i] == offset) {
                return i;
            }
        }
    } else if (kind == Panthan) {
        // The straight step forward ranks ahead of the table: for Orange, +16 gives -1 while -17
        // gives 0. The step straight back is not in the table either, so it ends in the failure
        // below.
        if (offset == (side == Orange ? 16 : -16)) {
            return -1;
        }
        for (int i = 0; i < 6; ++i) {
            if (PanthanOrder[i] == offset) {
                return i;
            }
        }
    } else {
        // An offset is 16 times the row change plus the column change, so ascending order goes by
        // row first and then by column.
        return offset;
    }
    ADD_FAILURE() << "offset " << offset << " is no target of kind " << index(kind);
    return 0;
}

// Checks that the list runs piece-list entry by entry, each piece's targets in its kind's order.
void expectListOrder(const Position& position, Side side, const MoveList& moves) {
    // `entry` only moves forward, so a piece's moves must stand together and the pieces must
    // follow list order. A start square that returns after a later piece's moves drives `entry`
    // past pieceCount, and the assertion fails.
    int entry = 1;
    for (int i = 1; i <= moves.count; ++i) {
        while (entry <= position.pieceCount[index(side)] &&
               position.pieces[index(side)][entry] != moves.from[i]) {
            ++entry;
        }
        ASSERT_LE(entry, position.pieceCount[index(side)]) << "move " << i << " out of list order";
        if (i > 1 && moves.from[i - 1] == moves.from[i]) {
            const PieceCode kind = kindOf(position.squares[index(moves.from[i])]);
            // Strictly less, so the same target twice in a row fails too.
            EXPECT_LT(fixedRank(kind, side, moves.to[i - 1] - moves.from[i - 1]),
                      fixedRank(kind, side, moves.to[i] - moves.from[i]))
                << "move " << i;
        }
    }
}

// Reads the squares and not the piece list, so the answer does not depend on the list that is
// being tested.
bool boardHasPiece(const Position& position, PieceCode code) {
    for (const PieceCode square : position.squares) {
        if (square == code) {
            return true;
        }
    }
    return false;
}

// The threat tests against their meaning on the board.
void expectThreatsAgreeWithBoard(const Position& position, Side side, MoveList& moves) {
    // `side` is the threatened side and `moves` belongs to its opponent. The list can't be const
    // because princessInDanger writes to slot 0.
    const PieceCode ownPrincess = pieceOf(side, Princess);
    bool reached = false;
    for (int i = 1; i <= moves.count; ++i) {
        reached = reached || position.squares[index(moves.to[i])] == ownPrincess;
    }
    // A Princess that is gone counts as in danger whatever the moves are.
    EXPECT_EQ(princessInDanger(moves, side, position),
              !boardHasPiece(position, ownPrincess) || reached);

    const ChiefLocation chief = findChief(side, position);
    EXPECT_EQ(chief.found, boardHasPiece(position, pieceOf(side, Chief)));
    if (chief.found) {
        EXPECT_EQ(position.squares[index(chief.square)], pieceOf(side, Chief));
    }
}

// Plays random games from the opening and compares every position's move lists, for both
// sides and both Thoat settings, with the slow generator.
TEST(ReferenceGenerator, AgreesOnPositionsReachedByRandomPlay) {
    std::mt19937 random(20261222);
    int positions = 0;
    for (int game = 0; game < 60; ++game) {
        Position position;
        setUpPosition(position);
        // Four games in a row cover each pairing of Thoat setting and first side: game 0 is full
        // with Black, game 1 jumps only with Black, game 2 full with Orange, game 3 jumps only
        // with Orange.
        const bool thoatInPlay = game % 2 == 0;
        Side side = static_cast<Side>(game % 4 < 2 ? 1 : 0);
        for (int ply = 0; ply < 200; ++ply) {
            // Stops at the first inconsistent position, since a mismatch found after it would not
            // point to the generator.
            ASSERT_EQ(checkPosition(position), "") << "game " << game << " ply " << ply;
            for (Side mover : {Orange, Black}) {
                for (const bool full : {false, true}) {
                    MoveList moves;
                    const int count = generateMoves(position, mover, moves, full);
                    ASSERT_EQ(count, moves.count);
                    const MoveSet expected = referenceMoves(position.squares, mover, full);
                    const MoveSet produced = asSet(moves);
                    EXPECT_EQ(produced.size(), static_cast<std::size_t>(count))
                        << "a repeated move";
                    ASSERT_EQ(produced, expected) << "game " << game << " ply " << ply << " side "
                                                  << index(mover) << " full " << full;
                    expectListOrder(position, mover, moves);
                    expectThreatsAgreeWithBoard(position, other(mover), moves);
                    // Counts comparisons, four per ply, so 60 games of 200 plies would give 48000.
                    // The bound at the end fails when games stop so early that little was
                    // compared.
                    ++positions;
                }
            }
            MoveList moves;
            const int count = generateMoves(position, side, moves, thoatInPlay);
            // A random choice needs at least one move.
            if (count == 0) {
                break;
            }
            testing::playRandomMove(position, side, moves, random);
        }
    }
    EXPECT_GT(positions, 20000);
}

// Compares perft counts with the board-only count of the slow generator, from the opening
// and from positions reached by random play.
TEST(ReferenceGenerator, PerftAgreesWithTheBoardOnlyCount) {
    Position opening;
    setUpPosition(opening);
    for (Side side : {Orange, Black}) {
        for (const bool full : {false, true}) {
            // Depth 0 covers the base case, where referencePerft returns 1 without looking at the
            // board.
            for (int depth = 0; depth <= 3; ++depth) {
                EXPECT_EQ(perft(opening, side, depth, full),
                          referencePerft(opening.squares, side, depth, full))
                    << "side " << index(side) << " full " << full << " depth " << depth;
            }
        }
    }
    std::mt19937 random(7);
    for (int game = 0; game < 6; ++game) {
        Position position;
        setUpPosition(position);
        Side side = Orange;
        // The games last up to 30, 40 and so on to 80 plies, so the counts start from different
        // stages of play.
        for (int ply = 0; ply < 30 + 10 * game; ++ply) {
            MoveList moves;
            const int count = generateMoves(position, side, moves, true);
            if (count == 0) {
                break;
            }
            testing::playRandomMove(position, side, moves, random);
        }
        // Play used the full Thoat move, but either setting can be counted from the board it left.
        for (const bool full : {false, true}) {
            EXPECT_EQ(perft(position, side, 3, full),
                      referencePerft(position.squares, side, 3, full))
                << "game " << game << " full " << full;
        }
    }
}

}  // namespace
}  // namespace orvak
