#pragma once

#include <array>
#include <cstdint>

#include "display/assist_marks.h"
#include "platform/overlay.h"

namespace orvak {

// The colours of the assist layer, as its overlay's palette numbers them. Only the edges and the
// names' backing are one of the screen's four colours; the marks themselves never are, so they
// cannot be taken for the game's own picture.
enum class AssistColour : std::uint8_t { Edge, Target, LastMove, Hint, NameBacking, Name };
inline constexpr int AssistColourCount = 6;
// As 0xRRGGBB, in the order of AssistColour.
inline constexpr std::uint32_t AssistRgb[AssistColourCount] = {0x000000, 0x22BB22, 0x3399FF,
                                                               0xFF55FF, 0x000000, 0xFFFFFF};

// The colours of a picture with the assist layer over it (platform/headless/overlay_picture.h):
// the screen's four, then the layer's in the order of AssistColour.
inline constexpr int AssistPictureColourCount = 4 + AssistColourCount;
extern const std::array<std::uint32_t, AssistPictureColourCount> AssistPicturePalette;
constexpr std::uint8_t assistPictureColour(AssistColour colour) {
    return static_cast<std::uint8_t>(4 + static_cast<int>(colour));
}

// What the marks look like over the board, as shapes in the picture's pixels: a frame round the
// two squares of the last move, a smaller one round the hint's squares, a disc edged in black on
// every target and the square names in the corners of the edge squares, on the board shown the
// marks' way up. `out` is cleared first.
void assistOverlay(const AssistMarks& marks, Overlay& out);

}  // namespace orvak
