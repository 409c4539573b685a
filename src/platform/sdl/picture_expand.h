#pragma once

#include <array>
#include <cstdint>

#include "display/backend.h"

namespace orvak {

inline constexpr int PictureWidth = 320;
inline constexpr int PictureHeight = 200;

// The four colours as 0xAARRGGBB: black, light green, light red, yellow.
inline constexpr std::array<std::uint32_t, 4> PictureColours = {0xFF000000, 0xFF55FF55, 0xFFFF5555,
                                                                0xFFFFFF55};

// The video memory as 320 x 200 pixels, row by row, top line first. The memory keeps even
// lines in its first bank and odd lines in the second, four pixels a byte, the leftmost in the
// top two bits.
void expandPicture(const VideoMemory& video, std::uint32_t* pixels);

}  // namespace orvak
