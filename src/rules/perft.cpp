#include "rules/perft.h"

#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {

std::uint64_t perft(const Position& position, Side side, int depth, bool fullThoatMove) {
    if (depth <= 0) {
        return 1;
    }
    MoveList moves;
    const int count = generateMoves(position, side, moves, fullThoatMove);
    if (depth == 1) {
        return static_cast<std::uint64_t>(count);
    }
    std::uint64_t total = 0;
    for (int i = 1; i <= count; ++i) {
        Position next = position;
        makeMove(moves.from[i], moves.to[i], side, next);
        total += perft(next, other(side), depth - 1, fullThoatMove);
    }
    return total;
}

}  // namespace orvak
