/*
 * Lists the moves of one piece or of a whole side by running pieceMoves over the mailbox into a
 * local buffer, then copying the result to the caller's MoveList. The side and the Thoat setting
 * become template arguments at the entry points, so the loop over a side's pieces tests neither.
 * Listing a whole side replaces what the MoveList held, while one piece's moves are added to it.
 */
#include "rules/movegen.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rules/piece_moves.h"

namespace orvak {

namespace {

using namespace piece_moves;

template <int S, bool FullThoatMove>
int allMoves(const Position& position, MoveList& moves) {
    MoveBuffer out;
    Count n = 0;
    const Square* list = position.pieces[S];
    const int count = listedPieces(position, S);
    for (int i = 1; i <= count && n < MaxMoves; ++i) {
        n = pieceMoves<S, FullThoatMove, true>(list[i], position.squares, out, n);
        // A piece that starts at 179 moves can run to 227, which the buffer's spare room holds;
        // the cut to 180 then drops its last moves and ends the loop.
        n = n < MaxMoves ? n : MaxMoves;
    }
    moves.count = static_cast<std::uint8_t>(n);
    std::memcpy(moves.from + 1, out.from, static_cast<std::size_t>(n));
    std::memcpy(moves.to + 1, out.to, static_cast<std::size_t>(n));
    return static_cast<int>(n);
}

template <int S>
Count onePieceMoves(Square from, const PieceCode* squares, bool fullThoatMove, PieceBuffer& out) {
    return fullThoatMove ? pieceMoves<S, true, true>(from, squares, out, 0)
                         : pieceMoves<S, false, true>(from, squares, out, 0);
}

}  // namespace

bool canLand(Square square, const Position& position, Side side) {
    return LandTable[side == Orange ? 0 : 1][index(position.squares[index(square)])];
}

void generatePieceMoves(Square from, const Position& position, Side side, MoveList& moves,
                        bool fullThoatMove) {
    PieceBuffer out;
    const Count n = side == Orange ? onePieceMoves<0>(from, position.squares, fullThoatMove, out)
                                   : onePieceMoves<1>(from, position.squares, fullThoatMove, out);
    for (Count i = 0; i < n; ++i) {
        moves.append(out.from[i], out.to[i]);
    }
}

int generateMoves(const Position& position, Side side, MoveList& moves, bool fullThoatMove) {
    if (side == Orange) {
        return fullThoatMove ? allMoves<0, true>(position, moves)
                             : allMoves<0, false>(position, moves);
    }
    return fullThoatMove ? allMoves<1, true>(position, moves) : allMoves<1, false>(position, moves);
}

}  // namespace orvak
