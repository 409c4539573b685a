#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "platform/backend.h"
#include "platform/screen_layout.h"

namespace orvak {

// The screen's four colours as 32-bit pixels, in the byte order a back end's picture wants.
using PixelColours = std::array<std::uint32_t, 4>;

// Opaque 0xAARRGGBB words, as the desktop's texture takes them.
inline constexpr PixelColours ArgbColours = {0xFF000000 | PaletteRgb[0], 0xFF000000 | PaletteRgb[1],
                                             0xFF000000 | PaletteRgb[2],
                                             0xFF000000 | PaletteRgb[3]};

// Opaque words whose bytes lie red, green, blue, alpha in memory, as a canvas's image data
// takes them, on either byte order (the browser's memory is little-endian).
constexpr std::uint32_t canvasColour(std::uint32_t rgb) {
    if constexpr (std::endian::native == std::endian::big) {
        return rgb << 8 | 0xFF;
    }
    return 0xFF000000 | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}
inline constexpr PixelColours CanvasColours = {
    canvasColour(PaletteRgb[0]), canvasColour(PaletteRgb[1]), canvasColour(PaletteRgb[2]),
    canvasColour(PaletteRgb[3])};

// The video memory as 320 x 200 pixels in the given colours, row by row, top line first. The
// memory keeps even lines in its first bank and odd lines in the second, four pixels a byte, the
// leftmost in the top two bits.
void expandPicture(const VideoMemory& video, const PixelColours& colours, std::uint32_t* pixels);

}  // namespace orvak
