#pragma once

#include <array>

#include "platform/headless/indexed_image.h"

namespace orvak::docs {

// The sizes a desktop's icon theme looks for, in pixels a side.
inline constexpr std::array<int, 8> ThemeIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's figure at a theme size: the Orange Chief cut out of the icon's square at one
// screen pixel to one icon pixel (the monitor's tall pixels cannot be kept below the window
// icon's own 120 pixels), each pixel drawn as a block of the largest whole size that fits, so
// no colour is ever blended. Where the size is not a whole multiple of the figure the figure
// sits in the middle (an odd pixel of room goes right and below) and the square's own colour
// fills the rest. Throws std::invalid_argument for a size smaller than the figure.
IndexedImage themeIcon(int size);

}  // namespace orvak::docs
