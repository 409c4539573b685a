#pragma once

#include <array>
#include <cstdint>

namespace orvak {

// A shape laid over the picture, in its 320 x 200 pixels (fractions allowed), in a colour of its
// overlay's palette.
struct OverlayShape {
    enum class Kind : std::uint8_t {
        // The box from (left, top) to (right, bottom).
        Rectangle,
        // The box's edge, `size` thick inside it.
        Frame,
        // The ellipse the box holds.
        Ellipse,
        // The font's glyph of `character` from (left, top), each of its pixels `size` a side.
        Glyph,
    };
    Kind kind = Kind::Rectangle;
    std::uint8_t colour = 0;
    char character = ' ';
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double size = 0;

    friend bool operator==(const OverlayShape&, const OverlayShape&) = default;
};

// Shapes over the picture, outside the video memory, in drawing order (a later one covers an
// earlier one): what a back end paints over its scaled picture at its own resolution, knowing
// nothing of what they mean. A fixed-size record, copied whole, so that handing it over
// allocates nothing.
struct Overlay {
    static constexpr int MaxColours = 8;
    static constexpr int MaxShapes = 256;

    // As 0xRRGGBB.
    std::array<std::uint32_t, MaxColours> palette{};
    std::array<OverlayShape, MaxShapes> shapes{};
    int count = 0;

    bool empty() const { return count == 0; }
    void clear() { *this = Overlay{}; }
    // A shape beyond MaxShapes is left out.
    void add(const OverlayShape& shape) {
        if (count < MaxShapes) {
            shapes[static_cast<std::size_t>(count++)] = shape;
        }
    }
    friend bool operator==(const Overlay&, const Overlay&) = default;
};

// Where the 320 x 200 picture is shown, in output pixels.
struct OverlayArea {
    int x;
    int y;
    int width;
    int height;
};

// One row of output pixels to paint: width pixels from (x, y) in a colour of the overlay.
struct OverlaySpan {
    std::uint8_t colour;
    int x;
    int y;
    int width;
};

// Receives the spans of an overlay in drawing order.
class OverlaySpanSink {
  public:
    virtual void span(const OverlaySpan& span) = 0;

  protected:
    ~OverlaySpanSink() = default;
};

// The overlay over a picture shown in `area`, as spans of output pixels: each output pixel whose
// centre lies inside a shape, except the pixel at the centre of every picture pixel (at larger
// scales a few), so the game's own picture shows through everywhere and can be read back from
// the output exactly as without the overlay. Allocates nothing.
void overlaySpans(const Overlay& overlay, OverlayArea area, OverlaySpanSink& sink);

// Whether output pixel column x (row y) is one the overlay leaves alone: the centre of its
// picture column (row) in `area`.
bool overlayKeepsColumn(OverlayArea area, int x);
bool overlayKeepsRow(OverlayArea area, int y);

}  // namespace orvak
