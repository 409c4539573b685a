/*
 * Checks the window icon in two ways: against the board square that drawIconSquare puts into video
 * memory, and by itself, as a figure on a plain ground. The first test does its own enlarging from
 * the area and scales that call returns, so drawIcon must agree with it in every pixel.
 */
#include "display/window_icon.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/screen_layout.h"

namespace orvak {
namespace {

TEST(WindowIconTest, IsTheSquareOfTheDesktopIconBlownUpFiveBySix) {
    VideoMemory screen{};
    const IconArea area = drawIconSquare(screen);
    EXPECT_EQ(area.width * area.scaleX, IconSize);
    EXPECT_EQ(area.height * area.scaleY, IconSize);

    std::vector<std::uint32_t> pixels(IconSize * IconSize);
    drawIcon(pixels.data());
    int wrong = 0;
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            // Whole-number division leads an icon pixel back to its source: at a scale of 5, x
            // from 0 to 4 all read the column at area.left.
            const int colour =
                pixelAt(screen, area.left + x / area.scaleX, area.top + y / area.scaleY);
            // The top byte 0xFF makes each expected pixel opaque.
            wrong += pixels[y * IconSize + x] != (0xFF000000 | PaletteRgb[colour]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WindowIconTest, ShowsAFigureOnAPlainSquare) {
    std::vector<std::uint32_t> pixels(IconSize * IconSize);
    drawIcon(pixels.data());
    const std::uint32_t corner = pixels[0];
    EXPECT_EQ(pixels[IconSize - 1], corner);
    EXPECT_EQ(pixels[(IconSize - 1) * IconSize], corner);
    EXPECT_EQ(pixels.back(), corner);
    const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GE(colours.size(), 2u);
    int figure = 0;
    // The corner colour stands for the ground, so figure pixels of that same colour are not
    // counted.
    for (std::uint32_t p : pixels) {
        figure += p != corner;
    }
    // A figure, not a smudge nor a filled square.
    EXPECT_GT(figure, IconSize * IconSize / 10);
    EXPECT_LT(figure, IconSize * IconSize * 9 / 10);
}

}  // namespace
}  // namespace orvak
