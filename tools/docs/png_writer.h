#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docs/indexed_image.h"

namespace orvak::docs {

// How wide and how tall one screen pixel is drawn: the monitor showed the 320 x 200 picture
// on a 4:3 tube, so its pixels were a fifth taller than wide.
struct PixelShape {
    int width = 5;
    int height = 6;
};

// The image as a compressed PNG file image with the screen's palette, every pixel a block of
// the given shape. The same image always gives the same bytes: no time stamp or other
// varying chunk, a fixed compression level and no filters. Empty on a libpng failure, with
// the reason in `error`.
std::vector<std::uint8_t> encodeIndexedPng(const IndexedImage& image, PixelShape shape,
                                           std::string& error);

}  // namespace orvak::docs
