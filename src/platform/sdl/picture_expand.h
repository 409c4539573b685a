#pragma once

#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/screen_layout.h"

namespace orvak {

// The screen's four colours as opaque 0xAARRGGBB pixels.
inline constexpr std::array<std::uint32_t, 4> PictureColours = {
    0xFF000000 | PaletteRgb[0], 0xFF000000 | PaletteRgb[1], 0xFF000000 | PaletteRgb[2],
    0xFF000000 | PaletteRgb[3]};

// The video memory as 320 x 200 pixels, row by row, top line first. The memory keeps even
// lines in its first bank and odd lines in the second, four pixels a byte, the leftmost in the
// top two bits.
void expandPicture(const VideoMemory& video, std::uint32_t* pixels);

}  // namespace orvak
