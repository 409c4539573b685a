/*
 * Picks a whole factor from 1 to 3 for a 320 x 240 window.
 */
#include "platform/sdl/window_size.h"

#include <algorithm>

namespace orvak {

WindowSize defaultWindowSize(int usableWidth, int usableHeight) {
    constexpr int MaxFactor = 3;
    int factor = MaxFactor;
    if (usableWidth > 0 && usableHeight > 0) {
        // A usable 1366 x 700 gives min(4, 2), so 640 x 480.
        factor = std::clamp(std::min(usableWidth / 320, usableHeight / 240), 1, MaxFactor);
    }
    return {320 * factor, 240 * factor};
}

}  // namespace orvak
