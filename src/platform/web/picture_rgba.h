#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/screen_layout.h"

namespace orvak {

// Bytes of one picture as a canvas takes it: 320 x 200 pixels of red, green, blue, alpha.
inline constexpr int RgbaPictureSize = ScreenWidth * ScreenHeight * 4;

// The video memory as canvas pixels, row by row, top line first, every pixel opaque.
void expandPictureRgba(const VideoMemory& video, std::uint8_t* rgba);

}  // namespace orvak
