/*
 * Counts move sequences depth first, with the last move counted and not made. Each call plays its
 * moves on one scratch position, taking each back before the next. At depth 2 the replies come
 * from a single count of the replier's pieces, adjusted for each move.
 */
#include "rules/perft.h"

#include "rules/make_move.h"
#include "rules/move_count.h"
#include "rules/movegen.h"

namespace orvak {

std::uint64_t perft(const Position& position, Side side, int depth, bool fullThoatMove) {
    if (depth <= 0) {
        return 1;
    }
    if (depth == 1) {
        return static_cast<std::uint64_t>(countMoves(position, side, fullThoatMove));
    }
    MoveList moves;
    const int count = generateMoves(position, side, moves, fullThoatMove);
    std::uint64_t total = 0;
    Position next = position;
    if (depth == 2) {
        // The replies of every move are counted from the replier's moves before it.
        PieceMoveCounts replies;
        countEachPiece(position, other(side), fullThoatMove, replies);
        for (int i = 1; i <= count; ++i) {
            makeMove(moves.from[i], moves.to[i], side, next);
            // `replies` still describes `position`, so the move's two squares are passed to tell
            // which entries need a recount.
            total += static_cast<std::uint64_t>(countMovesAfter(
                next, other(side), fullThoatMove, replies, moves.from[i], moves.to[i]));
            takeBackTrial(position, next, moves.from[i], moves.to[i]);
        }
        return total;
    }
    for (int i = 1; i <= count; ++i) {
        makeMove(moves.from[i], moves.to[i], side, next);
        total += perft(next, other(side), depth - 1, fullThoatMove);
        takeBackTrial(position, next, moves.from[i], moves.to[i]);
    }
    return total;
}

}  // namespace orvak
