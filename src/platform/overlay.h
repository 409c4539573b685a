#pragma once

#include <array>
#include <cstdint>

namespace orvak {

// What a mark over the picture stands for; the back end chooses how each kind looks.
enum class OverlayKind : std::uint8_t {
    Selected,  // the piece picked up
    Target,    // a square the picked-up piece may move to
    LastMove,  // a square of the move just played
    Hint,      // a suggested square
};

// One rectangle of the 320 x 200 picture, in its own pixels; the back end scales it as it
// scales the picture.
struct OverlayMark {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    OverlayKind kind = OverlayKind::Target;
};

// Marks shown over the picture, outside the video memory; fixed in size, so that building one
// while a game runs allocates nothing. Enough for every square of the board and a few more.
struct Overlay {
    static constexpr int Capacity = 128;
    std::array<OverlayMark, Capacity> marks{};
    int count = 0;

    // False, and nothing added, when the overlay is full.
    bool add(const OverlayMark& mark) {
        if (count == Capacity) {
            return false;
        }
        marks[static_cast<std::size_t>(count++)] = mark;
        return true;
    }
};

}  // namespace orvak
