#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/indexed_image.h"
#include "platform/safe_file.h"

namespace orvak {

// How wide and how tall one screen pixel is drawn. The monitor showed the 320 x 200 picture on
// a 4:3 tube, so 5 x 6 gives its shape.
struct PixelShape {
    int width = 1;
    int height = 1;
};
inline constexpr PixelShape MonitorPixel{5, 6};

// The image as a compressed PNG file image (libpng) with the screen's palette, two bits a pixel,
// every pixel a block of the given shape. The same image always gives the same bytes: no time
// stamp or other varying chunk, a fixed compression level and no filters. Empty on failure,
// with the reason in `error`.
std::vector<std::uint8_t> encodeIndexedPng(const IndexedImage& image, PixelShape shape,
                                           std::string& error);

// An image in colours of its own (0xRRGGBB each, at most 256), as a PNG file image like
// encodeIndexedPng's, one pixel each: eight bits a pixel for more than four colours.
std::vector<std::uint8_t> encodePalettePng(const IndexedImage& image,
                                           std::span<const std::uint32_t> palette,
                                           std::string& error);

// A rectangle of the screen (width x height pixels from left, top) in its four colours.
IndexedImage screenArea(const VideoMemory& video, int left, int top, int width, int height);

// The whole 320 x 200 screen, every pixel drawn as a scale x scale block (scale 1 to 8); empty,
// with the reason in `error`, on failure.
std::vector<std::uint8_t> encodePng(const VideoMemory& video, int scale, std::string& error);

// Writes encodePng's image to a file through writeFileSafely: on failure the file is left as it
// was, and the result says why.
FileWriteResult writePng(const VideoMemory& video, const std::string& path, int scale = 1);

}  // namespace orvak
