#include "platform/sdl/picture_scale.h"

#include <algorithm>

#include "platform/screen_layout.h"

namespace orvak {

PictureScale pictureScale(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return {{0, 0, 0, 0}, 1};
    }
    // Full width when the output is as tall as 4:3 or taller, else full height; in 64 bits, since
    // a width times four need not fit an int.
    const long long w = outputWidth;
    const long long h = outputHeight;
    const bool fullWidth = w * 3 <= h * 4;
    const int width = fullWidth ? outputWidth : static_cast<int>(h * 4 / 3);
    const int height = fullWidth ? static_cast<int>(w * 3 / 4) : outputHeight;
    const int factor = std::max(1, std::min(width / ScreenWidth, height / ScreenHeight));
    return {{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height}, factor};
}

}  // namespace orvak
