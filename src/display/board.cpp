/*
 * Draws the board's squares and the cursor mark by placing ready-made pictures, centred on a
 * square, into the platform's screen copy. The draw functions and drawCursorMark change only that
 * copy, so their caller must fetch the screen before and commit it after. The show functions and
 * drawBoard do both themselves. Squares are turned into screen positions by screenCellOf, and
 * cursorStep goes the other way, from a direction on the screen to a neighbouring square.
 */
#include "display/board.h"

#include "model/board_layout.h"
#include "platform/screen_layout.h"

namespace orvak {
namespace {

// Places each picture byte with `combine`; lines and bytes that fall outside the screen are
// skipped, so nothing outside the screen copy is ever written.
template <typename Combine>
void placePicture(VideoMemory& screen, const PiecePicture& picture, int x, int y, Combine combine) {
    // The picture's height and width are one less than its count of line pairs and of bytes, hence
    // the inclusive loops. A 24 x 20 picture has 9 and 5, so it starts 3 bytes left of x / 4 and
    // 10 lines above y, which centres it. A byte holds four pixels, so x is effectively rounded
    // down to a multiple of four: 93 places like 92.
    const int height = picture.height();
    const int width = picture.width();
    const int firstByte = x / 4 - (width + 1) / 2;
    const int topLine = y - 2 * ((height + 1) / 2);
    for (int k = 0; k <= height; ++k) {
        for (int half = 0; half < 2; ++half) {
            const int line = topLine + 2 * k + half;
            if (line < 0 || line >= ScreenHeight) {
                continue;
            }
            const std::uint8_t* row = half == 0 ? picture.firstHalf[k] : picture.secondHalf[k];
            const int lineStart = screenLineOffset(line);
            for (int b = 0; b <= width; ++b) {
                const int column = firstByte + b;
                if (column < 0 || column >= BytesPerLine) {
                    continue;
                }
                std::uint8_t& target = screen[lineStart + column];
                target = combine(target, row[b]);
            }
        }
    }
}

}  // namespace

int squareScreenX(Square square, bool upright) {
    int column = 0;
    int row = 0;
    screenCellOf(square, upright, column, row);
    return cellLeft(column) + SquareWidth / 2;
}

int squareScreenY(Square square, bool upright) {
    int column = 0;
    int row = 0;
    screenCellOf(square, upright, column, row);
    return cellTop(row) + SquareHeight / 2;
}

void putPicture(VideoMemory& screen, const PiecePicture& picture, int x, int y) {
    placePicture(screen, picture, x, y, [](std::uint8_t, std::uint8_t p) { return p; });
}

// Placing the same picture twice at the same position restores the bytes that were there.
void xorPicture(VideoMemory& screen, const PiecePicture& picture, int x, int y) {
    placePicture(screen, picture, x, y, [](std::uint8_t s, std::uint8_t p) {
        return p == 0 ? s : static_cast<std::uint8_t>(s ^ p);
    });
}

void drawSquare(Platform& platform, bool upright, Square square, PieceCode code) {
    const PiecePicture& picture = pictureTable[pictureIndex(code, isHatchedSquare(square))];
    putPicture(platform.screenCopy, picture, squareScreenX(square, upright),
               squareScreenY(square, upright));
}

// The fetch must come first: the commit writes back the copy, and a stale one would undo what has
// since changed on the screen.
void showSquare(Platform& platform, bool upright, Square square, PieceCode code) {
    platform.fetchScreen();
    drawSquare(platform, upright, square, code);
    platform.commitScreen();
}

void drawCursorMark(Platform& platform, bool upright, Square square) {
    // The hatched mask also carries the hatch colour on the outer ring, where 2 ^ 2 = 0 turns the
    // dots black. A bracket pixel (3) stays 3 over black but becomes 1 over a hatch dot (2).
    const PiecePicture& mask =
        pictureTable[isHatchedSquare(square) ? HatchedCursorMask : PlainCursorMask];
    xorPicture(platform.screenCopy, mask, squareScreenX(square, upright),
               squareScreenY(square, upright));
}

// A second call on an unchanged square takes the mark off again.
void showCursorMark(Platform& platform, bool upright, Square square) {
    platform.fetchScreen();
    drawCursorMark(platform, upright, square);
    platform.commitScreen();
}

// Any other scan code leaves the square where it is.
Square cursorStep(Square square, std::uint8_t scanCode, bool upright) {
    // Square numbers rise by 1 to the right and by 16 downwards on the upright board, so scan code
    // 71, up and left, is -16 - 1 = -17.
    int step = 0;
    switch (scanCode) {
        case 71:
            step = -17;
            break;
        case 72:
            step = -16;
            break;
        case 73:
            step = -15;
            break;
        case 75:
            step = -1;
            break;
        case 77:
            step = 1;
            break;
        case 79:
            step = 15;
            break;
        case 80:
            step = 16;
            break;
        case 81:
            step = 17;
            break;
        default:
            break;
    }
    // With the board turned round, the same key moves the opposite way in square numbers: code 72
    // gives +16 instead of -16. The result is not checked here.
    return static_cast<Square>(square + (upright ? step : -step));
}

void drawBoard(Platform& platform, bool upright, const Position& position) {
    platform.fetchScreen();
    // Rows and columns 3-12 are the 10 x 10 playing squares; the rest of the position's array is
    // border and has no place on the screen.
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            const Square square = makeSquare(row, column);
            drawSquare(platform, upright, square, position.squares[index(square)]);
        }
    }
    platform.commitScreen();
}

}  // namespace orvak
