/*
 * Finds the band of picture lines that differ between two frames, and merges such bands.
 */
#include "platform/sdl/picture_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/screen_layout.h"

namespace orvak {

RowSpan RowSpan::joined(RowSpan other) const {
    // An empty span's bounds must stay out of the min and max: {0, 0} with {50, 60} would give {0,
    // 60}.
    if (empty()) {
        return other;
    }
    if (other.empty()) {
        return *this;
    }
    return {std::min(first, other.first), std::max(end, other.end)};
}

RowSpan changedRows(const VideoMemory& before, const VideoMemory& after) {
    const auto differs = [&](int line) {
        const int offset = screenLineOffset(line);
        return std::memcmp(before.data() + offset, after.data() + offset, BytesPerLine) != 0;
    };
    int first = 0;
    while (first < ScreenHeight && !differs(first)) {
        ++first;
    }
    if (first == ScreenHeight) {
        return {};
    }
    int end = ScreenHeight;
    // Needs no lower bound, since the line at first differs and stops it.
    while (!differs(end - 1)) {
        --end;
    }
    return {first, end};
}

}  // namespace orvak
