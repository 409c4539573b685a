#include "platform/assist_overlay.h"

#include <algorithm>
#include <cmath>

#include "model/board_layout.h"
#include "model/square_name.h"
#include "platform/font.h"
#include "platform/screen_layout.h"

namespace orvak {
namespace {

// Frames: how far inside the square's edge, and how thick, in picture pixels.
constexpr double LastMoveInset = 0.5;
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

// A picture line's kept centre: its output pixels within a sixth of the line's size (at least
// the one pixel under its middle) of the middle.
bool keeps(int start, int size, int pictureSize, int pixel) {
    if (size <= 0) {
        return true;
    }
    const double perLine = static_cast<double>(size) / pictureSize;
    const int line = static_cast<int>(std::floor((pixel + 0.5 - start) / perLine));
    const double middle = start + (line + 0.5) * perLine;
    const double offset = pixel + 0.5 - middle;
    const double reach = std::max(0.5, perLine / 6);
    return offset > -reach && offset <= reach;
}

// Paints rectangles given in picture coordinates as the output pixels whose centres lie inside,
// except the kept centres.
class Painter {
  public:
    Painter(OverlayArea area, AssistSpanSink& sink)
        : area_(area),
          sink_(sink),
          perX_(static_cast<double>(area.width) / ScreenWidth),
          perY_(static_cast<double>(area.height) / ScreenHeight) {}

    // The first output column (row) whose centre lies at or right of (below) picture
    // coordinate p.
    int firstColumn(double p) const {
        return static_cast<int>(std::ceil(area_.x + p * perX_ - 0.5));
    }
    int firstRow(double p) const { return static_cast<int>(std::ceil(area_.y + p * perY_ - 0.5)); }
    double pictureY(int row) const { return (row + 0.5 - area_.y) / perY_; }

    // Output pixels of row `row` whose centres lie in [left, right) of the picture.
    void row(AssistColour colour, int row, double left, double right) {
        int x = std::max(firstColumn(left), area_.x);
        const int end = std::min(firstColumn(right), area_.x + area_.width);
        if (row < area_.y || row >= area_.y + area_.height || x >= end) {
            return;
        }
        if (!overlayKeepsRow(area_, row)) {
            sink_.span({colour, x, row, end - x});
            return;
        }
        while (x < end) {
            while (x < end && overlayKeepsColumn(area_, x)) {
                ++x;
            }
            int stop = x;
            while (stop < end && !overlayKeepsColumn(area_, stop)) {
                ++stop;
            }
            if (stop > x) {
                sink_.span({colour, x, row, stop - x});
            }
            x = stop;
        }
    }

    void rectangle(AssistColour colour, double left, double top, double right, double bottom) {
        for (int y = firstRow(top); y < firstRow(bottom); ++y) {
            row(colour, y, left, right);
        }
    }

    void frame(AssistColour colour, double left, double top, double right, double bottom,
               double thickness) {
        rectangle(colour, left, top, right, top + thickness);
        rectangle(colour, left, top + thickness, left + thickness, bottom - thickness);
        rectangle(colour, right - thickness, top + thickness, right, bottom - thickness);
        rectangle(colour, left, bottom - thickness, right, bottom);
    }

    void ellipse(AssistColour colour, double centreX, double centreY, double halfWidth,
                 double halfHeight) {
        for (int y = firstRow(centreY - halfHeight); y < firstRow(centreY + halfHeight); ++y) {
            const double dy = (pictureY(y) - centreY) / halfHeight;
            if (dy * dy >= 1) {
                continue;
            }
            const double reach = halfWidth * std::sqrt(1 - dy * dy);
            row(colour, y, centreX - reach, centreX + reach);
        }
    }

  private:
    OverlayArea area_;
    AssistSpanSink& sink_;
    double perX_;
    double perY_;
};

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

void squareFrame(Painter& painter, AssistColour colour, Square square, bool upright, double inset) {
    if (!isPlayingSquare(square)) {
        return;
    }
    const CellBox box = cellBox(square, upright);
    painter.frame(colour, box.left + inset, box.top + inset, box.left + SquareWidth - inset,
                  box.top + SquareHeight - inset, FrameThickness);
}

void name(Painter& painter, char character, double left, double top) {
    const double size = 8 * NamePixel;
    painter.rectangle(AssistColour::NameBacking, left - NameMargin, top - NameMargin,
                      left + size + NameMargin, top + size + NameMargin);
    const Glyph& glyph = glyphFor(character);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if ((glyph[y] >> (7 - x) & 1) != 0) {
                painter.rectangle(AssistColour::Name, left + x * NamePixel, top + y * NamePixel,
                                  left + (x + 1) * NamePixel, top + (y + 1) * NamePixel);
            }
        }
    }
}

// Letters in the bottom-right corners of the bottom row, digits in the top-left corners of the
// left column, as the board is shown.
void squareNames(Painter& painter, bool upright) {
    const double size = 8 * NamePixel + 2 * NameMargin;
    for (int i = 0; i < BoardSquares; ++i) {
        const Square bottom = squareAtScreenCell(i, BoardSquares - 1, upright);
        const CellBox letterBox = cellBox(bottom, upright);
        name(painter, squareName(bottom)[0], letterBox.left + SquareWidth - size + NameMargin,
             letterBox.top + SquareHeight - size + NameMargin);
        const Square left = squareAtScreenCell(0, i, upright);
        const CellBox digitBox = cellBox(left, upright);
        name(painter, squareName(left)[1], digitBox.left + NameMargin, digitBox.top + NameMargin);
    }
}

}  // namespace

bool overlayKeepsColumn(OverlayArea area, int x) {
    return keeps(area.x, area.width, ScreenWidth, x);
}

bool overlayKeepsRow(OverlayArea area, int y) {
    return keeps(area.y, area.height, ScreenHeight, y);
}

void assistSpans(const AssistMarks& marks, OverlayArea area, AssistSpanSink& sink) {
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    Painter painter(area, sink);
    const bool upright = marks.boardUpright;
    if (marks.lastMove.from != Square{}) {
        squareFrame(painter, AssistColour::LastMove, marks.lastMove.from, upright, LastMoveInset);
        squareFrame(painter, AssistColour::LastMove, marks.lastMove.to, upright, LastMoveInset);
    }
    if (marks.hint.from != Square{}) {
        squareFrame(painter, AssistColour::Hint, marks.hint.from, upright, HintInset);
        squareFrame(painter, AssistColour::Hint, marks.hint.to, upright, HintInset);
    }
    for (int i = 0; i < marks.targetCount; ++i) {
        const Square square = marks.targets[i];
        if (!isPlayingSquare(square)) {
            continue;
        }
        const CellBox box = cellBox(square, upright);
        const double x = box.left + SquareWidth / 2.0;
        const double y = box.top + SquareHeight / 2.0;
        painter.ellipse(AssistColour::Edge, x, y, DiscHalfWidth, DiscHalfHeight);
        painter.ellipse(AssistColour::Target, x, y, DiscHalfWidth - DiscEdge,
                        DiscHalfHeight - DiscEdge);
    }
    if (marks.squareNames) {
        squareNames(painter, upright);
    }
}

}  // namespace orvak
