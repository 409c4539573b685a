#pragma once

#include "platform/backend.h"

namespace orvak {

// Picture rows first to end - 1; empty when end <= first.
struct RowSpan {
    int first = 0;
    int end = 0;

    bool empty() const { return end <= first; }
    // The smallest span holding both.
    RowSpan joined(RowSpan other) const;

    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The rows of the 320 x 200 picture from the first to the last that differ between two video
// memories; empty when none does.
RowSpan changedRows(const VideoMemory& before, const VideoMemory& after);

}  // namespace orvak
