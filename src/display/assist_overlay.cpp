/*
 * Turns an AssistMarks record into a list of shapes in picture pixels. assistOverlay empties the
 * list and loads the layer's palette, then adds frames, target discs and square names in that
 * order. Each shape is placed from cellBox, which settles which way up the board is shown, so the
 * helpers after it work in screen positions only. Shapes carry the plain AssistColour number, 0 to
 * 5, as an index into the overlay's own palette; AssistPicturePalette is a separate table in which
 * the same colours start at 4.
 */
#include "display/assist_overlay.h"

#include "model/board_layout.h"
#include "model/square_name.h"
#include "platform/screen_layout.h"

namespace orvak {

// Entries 0-3 are the screen's colours and 4-9 the layer's, the same offset assistPictureColour
// adds: Hint is 3, so entry 7 holds 0xFF55FF.
const std::array<std::uint32_t, AssistPictureColourCount> AssistPicturePalette = [] {
    std::array<std::uint32_t, AssistPictureColourCount> palette{};
    for (int i = 0; i < 4; ++i) {
        palette[static_cast<std::size_t>(i)] = PaletteRgb[i];
    }
    for (int i = 0; i < AssistColourCount; ++i) {
        palette[static_cast<std::size_t>(4 + i)] = AssistRgb[i];
    }
    return palette;
}();

namespace {

// Frames: how far inside the square's edge, and how thick, in picture pixels.
constexpr double LastMoveInset = 0.5;
// The hint's frame lies 3 pixels further in than the last move's, more than FrameThickness, so
// both stay visible on a square that has both.
constexpr double HintInset = 3.5;
constexpr double FrameThickness = 2;
// The disc's half-width and half-height, edge included, and the width of its edge, as the
// move diagrams draw it.
constexpr double DiscHalfWidth = 7;
constexpr double DiscHalfHeight = 6;
constexpr double DiscEdge = 1;
// A name's glyph pixel in picture pixels, and the backing's margin round the glyph.
constexpr double NamePixel = 0.75;
constexpr double NameMargin = 0.75;

std::uint8_t colourOf(AssistColour colour) {
    return static_cast<std::uint8_t>(colour);
}

struct CellBox {
    double left;
    double top;
};

CellBox cellBox(Square square, bool upright) {
    int column = 0;
    int row = 0;
    screenCellOf(square, upright, column, row);
    return {static_cast<double>(cellLeft(column)), static_cast<double>(cellTop(row))};
}

void squareFrame(Overlay& out, AssistColour colour, Square square, bool upright, double inset) {
    if (!isPlayingSquare(square)) {
        return;
    }
    const CellBox box = cellBox(square, upright);
    out.add({OverlayShape::Kind::Frame, colourOf(colour), ' ', box.left + inset, box.top + inset,
             box.left + SquareWidth - inset, box.top + SquareHeight - inset, FrameThickness});
}

void disc(Overlay& out, AssistColour colour, double x, double y, double halfWidth,
          double halfHeight) {
    out.add({OverlayShape::Kind::Ellipse, colourOf(colour), ' ', x - halfWidth, y - halfHeight,
             x + halfWidth, y + halfHeight, 0});
}

// `left` and `top` are the glyph's corner; the backing reaches NameMargin beyond it on each side.
// The backing is added first so that the glyph comes after it and is not covered.
void name(Overlay& out, char character, double left, double top) {
    const double size = 8 * NamePixel;
    out.add({OverlayShape::Kind::Rectangle, colourOf(AssistColour::NameBacking), ' ',
             left - NameMargin, top - NameMargin, left + size + NameMargin, top + size + NameMargin,
             0});
    out.add({OverlayShape::Kind::Glyph, colourOf(AssistColour::Name), character, left, top,
             left + size, top + size, NamePixel});
}

// Letters in the bottom-right corners of the bottom row, digits in the top-left corners of the
// left column, as the board is shown.
void squareNames(Overlay& out, bool upright) {
    // The side of the backing: 8 * 0.75 + 2 * 0.75 = 7.5 pixels.
    const double size = 8 * NamePixel + 2 * NameMargin;
    for (int i = 0; i < BoardSquares; ++i) {
        const Square bottom = squareAtScreenCell(i, BoardSquares - 1, upright);
        const CellBox letterBox = cellBox(bottom, upright);
        // Puts the backing flush with the square's corner: 24 - 7.5 + 0.75 starts the glyph at
        // 17.25, it ends at 23.25, and the margin takes the backing to 24.
        name(out, squareName(bottom)[0], letterBox.left + SquareWidth - size + NameMargin,
             letterBox.top + SquareHeight - size + NameMargin);
        const Square left = squareAtScreenCell(0, i, upright);
        const CellBox digitBox = cellBox(left, upright);
        name(out, squareName(left)[1], digitBox.left + NameMargin, digitBox.top + NameMargin);
    }
}

}  // namespace

void assistOverlay(const AssistMarks& marks, Overlay& out) {
    out.clear();
    for (int i = 0; i < AssistColourCount; ++i) {
        out.palette[static_cast<std::size_t>(i)] = AssistRgb[i];
    }
    const bool upright = marks.boardUpright;
    // Only `from` tells whether there is a move; `to` is left to the check in squareFrame.
    if (marks.lastMove.from != Square{}) {
        squareFrame(out, AssistColour::LastMove, marks.lastMove.from, upright, LastMoveInset);
        squareFrame(out, AssistColour::LastMove, marks.lastMove.to, upright, LastMoveInset);
    }
    if (marks.hint.from != Square{}) {
        squareFrame(out, AssistColour::Hint, marks.hint.from, upright, HintInset);
        squareFrame(out, AssistColour::Hint, marks.hint.to, upright, HintInset);
    }
    for (int i = 0; i < marks.targetCount; ++i) {
        const Square square = marks.targets[i];
        if (!isPlayingSquare(square)) {
            continue;
        }
        const CellBox box = cellBox(square, upright);
        const double x = box.left + SquareWidth / 2.0;
        const double y = box.top + SquareHeight / 2.0;
        // The full 14 x 12 disc in the edge colour goes first and the 12 x 10 target disc second,
        // which leaves a rim one pixel wide.
        disc(out, AssistColour::Edge, x, y, DiscHalfWidth, DiscHalfHeight);
        disc(out, AssistColour::Target, x, y, DiscHalfWidth - DiscEdge, DiscHalfHeight - DiscEdge);
    }
    if (marks.squareNames) {
        squareNames(out, upright);
    }
}

}  // namespace orvak
