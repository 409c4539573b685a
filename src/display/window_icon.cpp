/*
 * Renders one board square into a screen image through the ordinary board drawing, then enlarges
 * it into the icon's pixels by repeating each screen pixel.
 */
#include "display/window_icon.h"

#include "display/board.h"
#include "display/pictures.h"
#include "model/board_layout.h"
#include "model/types.h"
#include "platform/screen_layout.h"

namespace orvak {

IconArea drawIconSquare(VideoMemory& screen) {
    // A plain (not hatched) square in the upright board's top row.
    const Square square = makeSquare(3, 4);
    putPicture(screen, pictureTable[pictureIndex(pieceOf(Orange, Chief), isHatchedSquare(square))],
               squareScreenX(square, true), squareScreenY(square, true));
    // Uses the same square and orientation as the drawing above, or the returned area would miss
    // the picture.
    int column = 0;
    int row = 0;
    screenCellOf(square, true, column, row);
    return {cellLeft(column), cellTop(row), SquareWidth, SquareHeight, 5, 6};
}

void drawIcon(std::uint32_t* pixels) {
    VideoMemory screen{};
    const IconArea area = drawIconSquare(screen);
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            // Integer division repeats pixels: x 0-4 read the first column, and x = 119 gives 23,
            // the last of 24.
            const int colour =
                pixelAt(screen, area.left + x / area.scaleX, area.top + y / area.scaleY);
            pixels[y * IconSize + x] = 0xFF000000 | PaletteRgb[colour];
        }
    }
}

}  // namespace orvak
