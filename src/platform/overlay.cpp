/*
 * Turns an overlay's shapes into horizontal runs of output pixels and hands them to a sink in list
 * order, so later shapes cover earlier ones. Each shape is broken down into rectangles or single
 * rows, and all of them end in one row routine that clips to the area and cuts out the kept
 * centres. A pixel inside a shape is spared only where a kept row crosses a kept column. Nothing
 * is stored between calls.
 */
#include "platform/overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/font.h"
#include "platform/screen_layout.h"

namespace orvak {
namespace {

// A picture line's kept centre: its output pixels within a sixth of the line's size (at least
// the one pixel under its middle) of the middle.
bool keeps(int start, int size, int pictureSize, int pixel) {
    // Without a size there is no scale to divide by, so every pixel counts as kept.
    if (size <= 0) {
        return true;
    }
    const double perLine = static_cast<double>(size) / pictureSize;
    const int line = static_cast<int>(std::floor((pixel + 0.5 - start) / perLine));
    const double middle = start + (line + 0.5) * perLine;
    const double offset = pixel + 0.5 - middle;
    const double reach = std::max(0.5, perLine / 6);
    // At two output pixels a line the offsets are -0.5 and 0.5, and the half-open test keeps just
    // the second. At 12 a line the reach is 2, which keeps the middle four. At one a line every
    // pixel is kept.
    return offset > -reach && offset <= reach;
}

// Paints rectangles given in picture coordinates as the output pixels whose centres lie inside,
// except the kept centres.
class Painter {
  public:
    Painter(OverlayArea area, OverlaySpanSink& sink)
        : area_(area),
          sink_(sink),
          perX_(static_cast<double>(area.width) / ScreenWidth),
          perY_(static_cast<double>(area.height) / ScreenHeight) {}

    // The first output column (row) whose centre lies at or right of (below) picture
    // coordinate p.
    int firstColumn(double p) const {
        // The smallest whole x with x + 0.5 at or beyond the scaled edge. It also gives a shape's
        // exclusive end, so shapes sharing an edge neither overlap nor leave a gap.
        return static_cast<int>(std::ceil(area_.x + p * perX_ - 0.5));
    }
    int firstRow(double p) const { return static_cast<int>(std::ceil(area_.y + p * perY_ - 0.5)); }
    double pictureY(int row) const { return (row + 0.5 - area_.y) / perY_; }

    // Output pixels of row `row` whose centres lie in [left, right) of the picture.
    void row(std::uint8_t colour, int row, double left, double right) {
        int x = std::max(firstColumn(left), area_.x);
        const int end = std::min(firstColumn(right), area_.x + area_.width);
        // The callers do not clip their rows, so rows outside the area are dropped here.
        if (row < area_.y || row >= area_.y + area_.height || x >= end) {
            return;
        }
        if (!overlayKeepsRow(area_, row)) {
            sink_.span({colour, x, row, end - x});
            return;
        }
        // With the area at 0 and three output pixels a column, columns 1, 4 and 7 are kept, so a
        // run from 0 up to 9 goes out as 0, 2-3, 5-6 and 8.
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

    void rectangle(std::uint8_t colour, double left, double top, double right, double bottom) {
        for (int y = firstRow(top); y < firstRow(bottom); ++y) {
            row(colour, y, left, right);
        }
    }

    void frame(std::uint8_t colour, double left, double top, double right, double bottom,
               double thickness) {
        rectangle(colour, left, top, right, top + thickness);
        // The sides run only between the top and bottom bars, so the corners are not painted
        // twice.
        rectangle(colour, left, top + thickness, left + thickness, bottom - thickness);
        rectangle(colour, right - thickness, top + thickness, right, bottom - thickness);
        rectangle(colour, left, bottom - thickness, right, bottom);
    }

    void ellipse(std::uint8_t colour, double centreX, double centreY, double halfWidth,
                 double halfHeight) {
        for (int y = firstRow(centreY - halfHeight); y < firstRow(centreY + halfHeight); ++y) {
            const double dy = (pictureY(y) - centreY) / halfHeight;
            // A row's centre may lie exactly on the top edge, where the width is zero. With no
            // half height the loop has no rows, so the division above is never by zero.
            if (dy * dy >= 1) {
                continue;
            }
            const double reach = halfWidth * std::sqrt(1 - dy * dy);
            row(colour, y, centreX - reach, centreX + reach);
        }
    }

  private:
    OverlayArea area_;
    OverlaySpanSink& sink_;
    double perX_;
    double perY_;
};

// The glyph's pixels, each `size` a side, from (left, top).
void glyph(Painter& painter, std::uint8_t colour, char character, double left, double top,
           double size) {
    const Glyph& bits = glyphFor(character);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The top bit is the leftmost pixel: a row of 0x80 paints only x = 0.
            if ((bits[y] >> (7 - x) & 1) != 0) {
                painter.rectangle(colour, left + x * size, top + y * size, left + (x + 1) * size,
                                  top + (y + 1) * size);
            }
        }
    }
}

}  // namespace

bool overlayKeepsColumn(OverlayArea area, int x) {
    return keeps(area.x, area.width, ScreenWidth, x);
}

bool overlayKeepsRow(OverlayArea area, int y) {
    return keeps(area.y, area.height, ScreenHeight, y);
}

void overlaySpans(const Overlay& overlay, OverlayArea area, OverlaySpanSink& sink) {
    // An empty area would give a scale of zero, which the conversion from rows back to picture
    // coordinates divides by.
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    Painter painter(area, sink);
    for (int i = 0; i < overlay.count; ++i) {
        const OverlayShape& shape = overlay.shapes[static_cast<std::size_t>(i)];
        switch (shape.kind) {
            case OverlayShape::Kind::Rectangle:
                painter.rectangle(shape.colour, shape.left, shape.top, shape.right, shape.bottom);
                break;
            case OverlayShape::Kind::Frame:
                painter.frame(shape.colour, shape.left, shape.top, shape.right, shape.bottom,
                              shape.size);
                break;
            case OverlayShape::Kind::Ellipse:
                painter.ellipse(shape.colour, (shape.left + shape.right) / 2,
                                (shape.top + shape.bottom) / 2, (shape.right - shape.left) / 2,
                                (shape.bottom - shape.top) / 2);
                break;
            case OverlayShape::Kind::Glyph:
                glyph(painter, shape.colour, shape.character, shape.left, shape.top, shape.size);
                break;
        }
    }
}

}  // namespace orvak
