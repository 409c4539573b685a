#pragma once

namespace orvak {

// A window size in screen units.
struct WindowSize {
    int width;
    int height;
};

// The window's size at start: three times 320 x 240 (the picture's 4:3 shape), or the largest
// whole multiple of it that fits the usable screen area, at least one. An unknown screen
// (zero or negative sizes) gets the full size.
WindowSize defaultWindowSize(int usableWidth, int usableHeight);

}  // namespace orvak
