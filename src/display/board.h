#pragma once

#include <cstdint>

#include "display/pictures.h"
#include "model/position.h"
#include "model/types.h"
#include "platform/platform.h"

namespace orvak {

// Pixel column and screen line of a playing square's centre, in either orientation.
int squareScreenX(Square square, bool upright);
int squareScreenY(Square square, bool upright);

// True for the squares drawn hatched: row + column even.
constexpr bool isHatchedSquare(Square square) {
    return (rowOf(square) + columnOf(square)) % 2 == 0;
}

// Place a picture centred at pixel column x, screen line y into a screen copy: put stores every
// byte, xor combines the non-zero bytes.
void putPicture(VideoMemory& screen, const PiecePicture& picture, int x, int y);
void xorPicture(VideoMemory& screen, const PiecePicture& picture, int x, int y);

// Draws a playing square with code 0-16 into the platform's screenCopy.
void drawSquare(Platform& platform, bool upright, Square square, PieceCode code);
// fetchScreen, drawSquare, commitScreen: redraws one square and wipes any mark on it.
void showSquare(Platform& platform, bool upright, Square square, PieceCode code);
// The cursor's corner brackets, by exclusive-or into screenCopy.
void drawCursorMark(Platform& platform, bool upright, Square square);
void showCursorMark(Platform& platform, bool upright, Square square);

// The square one step away in the direction of a cursor key (scan code 71-81) as seen on
// screen; may be a Border square.
Square cursorStep(Square square, std::uint8_t scanCode, bool upright);

// The whole board in one commit.
void drawBoard(Platform& platform, bool upright, const Position& position);

}  // namespace orvak
