#include "platform/sdl/sharp_scale.h"

#include <algorithm>

#include "platform/screen_layout.h"

namespace orvak {
namespace {

constexpr int One = 1 << 16;
constexpr int WeightBits = 7;
constexpr int WeightOne = 1 << WeightBits;

// The source index and weight of a 16.16 position.
int indexOf(long long position) {
    return static_cast<int>(position >> 16);
}
int weightOf(long long position) {
    return static_cast<int>(position >> (16 - WeightBits)) & (WeightOne - 1);
}

// The four bytes of a and b weighed wa : wb (summing to 128), each kept 128 times its size in a
// 16-bit lane, as the second blend takes them.
std::uint64_t blendBytes(std::uint32_t a, std::uint32_t b, int wa, int wb) {
    std::uint64_t lanes = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t byte = ((a >> (8 * i)) & 0xFF) * wa + ((b >> (8 * i)) & 0xFF) * wb;
        lanes |= byte << (16 * i);
    }
    return lanes;
}

// Two blended pixels weighed wa : wb again, back to four bytes.
std::uint32_t blendLanes(std::uint64_t a, std::uint64_t b, int wa, int wb) {
    std::uint32_t pixel = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t sum = static_cast<std::uint32_t>((a >> (16 * i)) & 0xFFFF) * wa +
                                  static_cast<std::uint32_t>((b >> (16 * i)) & 0xFFFF) * wb;
        pixel |= (sum >> (2 * WeightBits)) << (8 * i);
    }
    return pixel;
}

}  // namespace

SharpScale::Axis::Axis(int sourceCount, int targetCount)
    : source(sourceCount), target(targetCount) {
    step = static_cast<int>((static_cast<long long>(source) << 16) / target);
    // The first target pixel's centre in source pixels, less half a pixel, rounded.
    start = static_cast<int>((static_cast<long long>(step) * (One / 2) + One / 2) >> 16) - One / 2;
    long long position = start;
    for (int i = 0; i < target; ++i, position += step) {
        if (position < 0) {
            ++padBefore;
        } else if (indexOf(position) > source - 2) {
            ++padAfter;
        }
    }
}

void SharpScale::Axis::sample(int i, int& index, int& weight) const {
    if (i < padBefore) {
        index = 0;
        weight = 0;
    } else if (i >= target - padAfter) {
        index = source - 1;
        weight = 0;
    } else {
        const long long position = start + static_cast<long long>(i) * step;
        index = indexOf(position);
        weight = weightOf(position);
    }
}

SharpScale::SharpScale(int factor, int width, int height)
    : factor_(factor), across_(ScreenWidth * factor, width), down_(ScreenHeight * factor, height) {
    for (int x = 0; x < across_.target; ++x) {
        int column = 0;
        int weight = 0;
        across_.sample(x, column, weight);
        // Within one picture pixel's block both neighbours are the same pixel.
        const bool sameBlock =
            std::min(column + 1, across_.source - 1) / factor_ == column / factor_;
        columns_[x] = static_cast<std::uint32_t>(column / factor_) << 8 |
                      static_cast<std::uint32_t>(sameBlock ? 0 : weight);
    }
}

RowSpan SharpScale::outputRows(RowSpan pictureRows) const {
    RowSpan rows;
    if (pictureRows.empty()) {
        return rows;
    }
    // Blown-up rows first to last lie in picture rows first / factor to last / factor.
    const int first = pictureRows.first * factor_;
    const int last = pictureRows.end * factor_ - 1;
    for (int y = 0; y < down_.target; ++y) {
        int index = 0;
        int weight = 0;
        down_.sample(y, index, weight);
        const int next = std::min(index + 1, down_.source - 1);
        if (next >= first && index <= last) {
            rows = rows.joined({y, y + 1});
        }
    }
    return rows;
}

void SharpScale::render(const std::uint32_t* picture, RowSpan rows, std::uint32_t* out,
                        int pitch) const {
    for (int y = rows.first; y < rows.end; ++y) {
        int index = 0;
        int below = 0;
        down_.sample(y, index, below);
        const std::uint32_t* upper = picture + (index / factor_) * ScreenWidth;
        const std::uint32_t* lower =
            picture + (std::min(index + 1, down_.source - 1) / factor_) * ScreenWidth;
        // The row blended down once per picture column, and as a pixel where no column blends.
        std::array<std::uint64_t, ScreenWidth + 1> blended;
        std::array<std::uint32_t, ScreenWidth> plain;
        for (int x = 0; x < ScreenWidth; ++x) {
            blended[x] = blendBytes(upper[x], lower[x], WeightOne - below, below);
            plain[x] = blendLanes(blended[x], 0, WeightOne, 0);
        }
        blended[ScreenWidth] = blended[ScreenWidth - 1];
        std::uint32_t* target = out + static_cast<long long>(y - rows.first) * pitch;
        for (int x = 0; x < across_.target; ++x) {
            const std::uint32_t column = columns_[x] >> 8;
            const int right = static_cast<int>(columns_[x] & 0xFF);
            target[x] = right == 0 ? plain[column]
                                   : blendLanes(blended[column], blended[column + 1],
                                                WeightOne - right, right);
        }
    }
}

}  // namespace orvak
