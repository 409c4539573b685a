#pragma once

#include <array>
#include <cstdint>

#include "model/types.h"

namespace orvak {

// What the assist layer shows over the board: the squares the piece in hand can move to, the
// two squares of the last move, the hint's two squares, the square names along the board's
// edges and which way up the board is shown. Nothing of it is part of the 320 x 200 picture:
// display/assist_overlay.h turns it into the shapes a back end paints over its scaled picture
// at its own resolution, or not at all. A fixed-size record, copied whole, so that handing it
// over allocates nothing.
struct AssistMarks {
    // Every playing square at most once.
    static constexpr int MaxTargets = 100;

    std::array<Square, MaxTargets> targets{};
    std::uint8_t targetCount = 0;
    // Square 0 where there is none.
    Move lastMove{};
    Move hint{};
    bool squareNames = false;
    bool boardUpright = true;

    // Whether anything at all is to be drawn.
    bool empty() const {
        return targetCount == 0 && lastMove.from == Square{} && hint.from == Square{} &&
               !squareNames;
    }
    void addTarget(Square square) {
        for (int i = 0; i < targetCount; ++i) {
            if (targets[i] == square) {
                return;
            }
        }
        if (targetCount < MaxTargets) {
            targets[targetCount++] = square;
        }
    }
    friend bool operator==(const AssistMarks&, const AssistMarks&) = default;
};

}  // namespace orvak
