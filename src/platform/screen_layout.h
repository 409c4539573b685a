#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace orvak {

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr int BytesPerLine = 80;
inline constexpr int SecondBankOffset = 8192;

// The four colours of the screen as 0xRRGGBB: black, light green, light red, yellow.
inline constexpr std::uint32_t PaletteRgb[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};

// Where screen line 0-199 starts in the video memory: even lines in the first bank, odd lines
// in the second.
constexpr int screenLineOffset(int line) {
    return (line % 2) * SecondBankOffset + (line / 2) * BytesPerLine;
}

// Where line 0-7 of the 1-based text cell (column, row) starts in the video memory; a cell is
// two bytes wide.
constexpr int textCellOffset(int column, int row, int line) {
    return screenLineOffset((row - 1) * 8 + line) + (column - 1) * 2;
}

// The colour 0-3 of pixel (x, y) in a video memory image.
constexpr int pixelAt(const VideoMemory& video, int x, int y) {
    const int byte = video[screenLineOffset(y) + x / 4];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

}  // namespace orvak
