/*
 * Checks the expansion of packed video memory, four 2-bit pixels to a byte, into one 32-bit word
 * per pixel. Even lines come from the start of the memory and odd lines from offset 8192, at 80
 * bytes a line. Hand-placed bytes pin the layout and the ARGB words, and a comparison with pixelAt
 * covers the canvas byte order over the whole screen.
 */
#include "platform/picture_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace orvak {
namespace {

// Holds a whole screen, so the tests make it on the heap.
struct Pixels {
    std::uint32_t at(int x, int y) const { return data[y * ScreenWidth + x]; }
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> data{};
};

TEST(ExpandPictureTest, EvenLinesFromTheFirstBankOddFromTheSecond) {
    VideoMemory video{};
    // The top two bits are the leftmost pixel, so this byte gives colours 0, 1, 2, 3 from left to
    // right.
    video[0] = 0b00'01'10'11;           // line 0, pixels 0-3
    video[8192] = 0b11'00'00'00;        // line 1, pixel 0
    video[80 + 79] = 0b00'00'00'10;     // line 2, pixel 319
    video[8192 + 99 * 80 + 79] = 0b01;  // line 199, pixel 319
    video[99 * 80] = 0b10'00'00'00;     // line 198, pixel 0
    auto pixels = std::make_unique<Pixels>();
    expandPicture(video, ArgbColours, pixels->data.data());

    EXPECT_EQ(pixels->at(0, 0), 0xFF000000u);
    EXPECT_EQ(pixels->at(1, 0), 0xFF55FF55u);
    EXPECT_EQ(pixels->at(2, 0), 0xFFFF5555u);
    EXPECT_EQ(pixels->at(3, 0), 0xFFFFFF55u);
    EXPECT_EQ(pixels->at(0, 1), 0xFFFFFF55u);
    EXPECT_EQ(pixels->at(1, 1), 0xFF000000u);
    EXPECT_EQ(pixels->at(319, 2), 0xFFFF5555u);
    EXPECT_EQ(pixels->at(319, 199), 0xFF55FF55u);
    EXPECT_EQ(pixels->at(0, 198), 0xFFFF5555u);

    int coloured = 0;
    for (auto p : pixels->data) {
        coloured += p != 0xFF000000u;
    }
    EXPECT_EQ(coloured, 7);
}

TEST(ExpandPictureTest, TheGapBetweenTheBanksIsNotShown) {
    VideoMemory video{};
    // A bank's 100 lines of 80 bytes end at 8000, leaving 192 bytes before the second bank.
    for (int i = 8000; i < 8192; ++i) {
        video[i] = 0xFF;
    }
    auto pixels = std::make_unique<Pixels>();
    expandPicture(video, ArgbColours, pixels->data.data());
    for (auto p : pixels->data) {
        ASSERT_EQ(p, 0xFF000000u);
    }
}

TEST(ExpandPictureTest, CanvasPixelsAreRedGreenBlueAlphaBytes) {
    VideoMemory video{};
    // Line 0 (first bank): colours 1, 2, 3, 0; line 1 (second bank), last byte: 3, 3, 3, 1.
    video[screenLineOffset(0)] = 0b01101100;
    video[screenLineOffset(1) + 79] = 0b11111101;
    std::vector<std::uint32_t> words(ScreenWidth * ScreenHeight);
    expandPicture(video, CanvasColours, words.data());
    std::vector<std::uint8_t> rgba(4 * words.size());
    // Copying the words out as bytes checks their order in memory, whatever the machine's byte
    // order.
    std::memcpy(rgba.data(), words.data(), rgba.size());
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = rgba.data() + 4 * (y * ScreenWidth + x);
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            ASSERT_EQ(pixel(x, y), PaletteRgb[pixelAt(video, x, y)]) << x << "," << y;
            ASSERT_EQ(rgba[4 * (y * ScreenWidth + x) + 3], 0xFF);
        }
    }
    // Fixed places guard against pixelAt and the expansion sharing the same mistake.
    EXPECT_EQ(pixel(2, 0), PaletteRgb[3]);
    EXPECT_EQ(pixel(319, 1), PaletteRgb[1]);
}

}  // namespace
}  // namespace orvak
