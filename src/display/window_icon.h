#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace orvak {

// The program's icon, for the window and the desktop entry alike: the Orange Chief's figure on
// a plain square, each of the square's 24 x 20 pixels drawn 5 wide and 6 tall (the monitor's
// shape), 120 x 120 in all.
struct IconArea {
    int left;
    int top;
    int width;
    int height;
    int scaleX;
    int scaleY;
};
inline constexpr int IconSize = 120;

// Draws the icon's square into a screen image and tells where it is.
IconArea drawIconSquare(VideoMemory& screen);

// The icon as IconSize x IconSize opaque 0xAARRGGBB pixels, row by row.
void drawIcon(std::uint32_t* pixels);

}  // namespace orvak
