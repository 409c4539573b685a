/*
 * Cuts the figure out of the icon's square as the box around all pixels unlike the corner pixel,
 * then enlarges that box by a whole factor and centres it on the corner's colour.
 */
#include "docs/theme_icons.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "docs/doc_pictures.h"

namespace orvak::docs {

IndexedImage themeIcon(int size) {
    const IndexedImage square = iconPicture();
    const std::uint8_t ground = square.at(0, 0);
    // The bounds start inside out, so the first figure pixel sets all four.
    int left = square.width;
    int right = -1;
    int top = square.height;
    int bottom = -1;
    for (int y = 0; y < square.height; ++y) {
        for (int x = 0; x < square.width; ++x) {
            if (square.at(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // Division rounds down, so the longer side still fits: a 14 x 16 figure at size 24 gets factor
    // 1 and offsets 5 and 4.
    const int factor = size / std::max(width, height);
    if (factor < 1) {
        throw std::invalid_argument("an icon of " + std::to_string(size) +
                                    " pixels is smaller than the figure");
    }
    IndexedImage icon(size, size);
    std::fill(icon.pixels.begin(), icon.pixels.end(), ground);
    const int offsetX = (size - factor * width) / 2;
    const int offsetY = (size - factor * height) / 2;
    for (int y = 0; y < factor * height; ++y) {
        for (int x = 0; x < factor * width; ++x) {
            icon.set(offsetX + x, offsetY + y, square.at(left + x / factor, top + y / factor));
        }
    }
    return icon;
}

}  // namespace orvak::docs
