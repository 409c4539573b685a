#pragma once

#include <cstdint>

#include "platform/assist_marks.h"

namespace orvak {

// The colours of the assist layer. Only the edges and the names' backing are one of the
// screen's four colours; the marks themselves never are, so they cannot be taken for the game's
// own picture.
enum class AssistColour : std::uint8_t { Edge, Target, LastMove, Hint, NameBacking, Name };
inline constexpr int AssistColourCount = 6;
// As 0xRRGGBB, in the order of AssistColour.
inline constexpr std::uint32_t AssistRgb[AssistColourCount] = {0x000000, 0x22BB22, 0x3399FF,
                                                               0xFF55FF, 0x000000, 0xFFFFFF};

// Where the 320 x 200 picture is shown, in output pixels.
struct OverlayArea {
    int x;
    int y;
    int width;
    int height;
};

// One row of output pixels to paint: width pixels from (x, y).
struct AssistSpan {
    AssistColour colour;
    int x;
    int y;
    int width;
};

// Receives the spans of the assist layer in drawing order (a later span covers an earlier one).
class AssistSpanSink {
  public:
    virtual void span(const AssistSpan& span) = 0;

  protected:
    ~AssistSpanSink() = default;
};

// The assist layer over a picture shown in `area`, as spans of output pixels: a frame round
// the two squares of the last move, a smaller one round the hint's squares, a disc edged in
// black on every target and the square names in the corners of the edge squares. The marks
// leave the pixel at the centre of every picture pixel alone (at larger scales a few), so the
// game's own picture shows through them everywhere and can be read back from the output
// exactly as without them. Allocates nothing.
void assistSpans(const AssistMarks& marks, OverlayArea area, AssistSpanSink& sink);

// Whether output pixel column x (row y) is one the marks leave alone: the centre of its
// picture column (row) in `area`.
bool overlayKeepsColumn(OverlayArea area, int x);
bool overlayKeepsRow(OverlayArea area, int y);

}  // namespace orvak
