#pragma once

#include <cstdint>
#include <vector>

namespace orvak {

// A picture of any size in the screen's four colours (0 black, 1 light green, 2 light red,
// 3 yellow) or in the numbered colours of a palette of its own, one byte a pixel, rows top to
// bottom.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    IndexedImage() = default;
    IndexedImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void set(int x, int y, std::uint8_t colour) {
        pixels[static_cast<std::size_t>(y) * width + x] = colour;
    }
};

}  // namespace orvak
