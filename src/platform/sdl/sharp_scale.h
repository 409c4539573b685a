#pragma once

#include <array>
#include <cstdint>

#include "platform/sdl/picture_rows.h"

namespace orvak {

// The sharp scale worked out on the processor: the 320 x 200 picture blown up by a whole
// factor (each pixel a factor x factor block), then scaled to the output area with bilinear
// weights in 128ths, as SDL's software renderer weighs them on this processor (it samples
// pixel centres; output pixels past the outermost centres repeat the edge). Each output row
// depends on two rows of the blown-up picture only, so a band of output rows can be made again
// alone, and looks exactly as in a picture made whole.
class SharpScale {
  public:
    // The widest output it makes.
    static constexpr int MaxWidth = 16384;

    SharpScale() = default;
    // An output of width x height pixels (each at least one; the width at most MaxWidth) from
    // the picture blown up by factor.
    SharpScale(int factor, int width, int height);

    int width() const { return across_.target; }
    int height() const { return down_.target; }
    int factor() const { return factor_; }

    // The output rows that show any of the picture's rows in pictureRows.
    RowSpan outputRows(RowSpan pictureRows) const;
    // Output rows rows.first to rows.end - 1 from the picture's 320 x 200 pixels (0xAARRGGBB or
    // any other four bytes), into out, whose first row is rows.first and whose rows are pitch
    // pixels apart.
    void render(const std::uint32_t* picture, RowSpan rows, std::uint32_t* out, int pitch) const;

  private:
    // One direction of the scale, from source pixels (of the blown-up picture) to target
    // pixels, in 16.16 fixed point.
    struct Axis {
        int source = 1;
        int target = 1;
        int start = 0;
        int step = 0;
        int padBefore = 0;
        int padAfter = 0;

        Axis() = default;
        Axis(int source, int target);
        // For target pixel i: the source pixel to its left (above), and the weight in 128ths of
        // the one after it.
        void sample(int i, int& index, int& weight) const;
    };

    int factor_ = 1;
    Axis across_;
    Axis down_;
    // Each output column as the picture column to its left (bits 8 and up) and the weight of
    // the picture column after it (the low 8 bits).
    std::array<std::uint32_t, MaxWidth> columns_{};
};

}  // namespace orvak
