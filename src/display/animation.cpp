/*
 * Moves a piece on screen by redrawing single squares through showSquare, so each change is
 * committed before its 200 ms wait begins.
 */
#include "display/animation.h"

#include "display/board.h"

namespace orvak {

void flashSquare(Platform& platform, bool upright, Square square, PieceCode code) {
    showSquare(platform, upright, square, code);
    platform.delayMs(200);
}

void animateMove(Platform& platform, bool upright, Square from, Square to,
                 const Position& position) {
    const PieceCode mover = position.squares[index(from)];
    flashSquare(platform, upright, from, Empty);
    flashSquare(platform, upright, from, mover);
    flashSquare(platform, upright, from, Empty);
    flashSquare(platform, upright, to, mover);
    flashSquare(platform, upright, to, Empty);
    // No pause follows, so control returns with the piece standing on its target.
    showSquare(platform, upright, to, mover);
}

}  // namespace orvak
