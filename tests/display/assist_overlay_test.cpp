// The assist layer's marks as the desktop paints them over its picture: each on its own squares
// either way up, and the game's picture readable under them.
#include "display/assist_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "model/board_layout.h"
#include "platform/headless/overlay_picture.h"
#include "platform/screen_layout.h"

namespace orvak {
namespace {

// A video memory of random bytes: every pixel counts.
VideoMemory noise(unsigned seed) {
    std::mt19937 random(seed);
    VideoMemory video{};
    for (auto& byte : video) {
        byte = static_cast<std::uint8_t>(random());
    }
    return video;
}

AssistMarks everyMark(bool upright) {
    AssistMarks marks;
    for (const int square : {0x33, 0x34, 0x57, 0x9C, 0xC3, 0xCC, 0x77}) {
        marks.addTarget(squareOf(square));
    }
    marks.lastMove = {squareOf(0x48), squareOf(0x58)};
    marks.hint = {squareOf(0xB7), squareOf(0xA7)};
    marks.squareNames = true;
    marks.boardUpright = upright;
    return marks;
}

// Output pixels of the picture's square (screen cell column, row) that show `colour`.
int colourInCell(const IndexedImage& image, int column, int row, std::uint8_t colour) {
    const int left = (80 + 24 * column) * image.width / ScreenWidth;
    const int right = (80 + 24 * (column + 1)) * image.width / ScreenWidth;
    const int top = 20 * row * image.height / ScreenHeight;
    const int bottom = 20 * (row + 1) * image.height / ScreenHeight;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            count += image.at(x, y) == colour;
        }
    }
    return count;
}

bool contains(const AssistMarks& marks, Square square) {
    return std::find(marks.targets.begin(), marks.targets.begin() + marks.targetCount, square) !=
           marks.targets.begin() + marks.targetCount;
}

// The picture in a window `width` pixels wide with the marks painted over it.
IndexedImage assistPicture(const VideoMemory& video, const AssistMarks& marks, int width) {
    const auto overlay = std::make_unique<Overlay>();
    assistOverlay(marks, *overlay);
    return overlayPicture(video, *overlay, width);
}

struct OutputSize {
    int width;
};

class AssistPictureTest : public ::testing::TestWithParam<OutputSize> {};

// Read back as the window's screenshots are, from the middle of each picture pixel, the picture
// under the marks is the game's own, pixel for pixel.
TEST_P(AssistPictureTest, LeavesThePictureReadableUnderTheMarks) {
    const int width = GetParam().width;
    const VideoMemory video = noise(static_cast<unsigned>(width));
    for (const bool upright : {true, false}) {
        const IndexedImage image = assistPicture(video, everyMark(upright), width);
        const double scale = width / 320.0;
        int wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const int px = static_cast<int>((x + 0.5) * scale);
                const int py = static_cast<int>((y + 0.5) * 1.2 * scale);
                wrong += image.at(px, py) != pixelAt(video, x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << "upright " << upright;
    }
}

// Every mark on its own squares, as the board is shown, and nowhere else.
TEST_P(AssistPictureTest, MarksExactlyTheirSquares) {
    const int width = GetParam().width;
    const VideoMemory video{};
    for (const bool upright : {true, false}) {
        const AssistMarks marks = everyMark(upright);
        const IndexedImage image = assistPicture(video, marks, width);
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                const Square square = squareAtScreenCell(column, row, upright);
                const bool target = contains(marks, square);
                const bool last = square == marks.lastMove.from || square == marks.lastMove.to;
                const bool hint = square == marks.hint.from || square == marks.hint.to;
                EXPECT_EQ(
                    colourInCell(image, column, row, assistPictureColour(AssistColour::Target)) > 0,
                    target)
                    << "cell " << column << "," << row << " upright " << upright;
                EXPECT_EQ(colourInCell(image, column, row,
                                       assistPictureColour(AssistColour::LastMove)) > 0,
                          last)
                    << "cell " << column << "," << row << " upright " << upright;
                EXPECT_EQ(
                    colourInCell(image, column, row, assistPictureColour(AssistColour::Hint)) > 0,
                    hint)
                    << "cell " << column << "," << row << " upright " << upright;
                // The names along the bottom and the left edge.
                const bool named = row == 9 || column == 0;
                EXPECT_EQ(
                    colourInCell(image, column, row, assistPictureColour(AssistColour::Name)) > 0,
                    named)
                    << "cell " << column << "," << row << " upright " << upright;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, AssistPictureTest,
                         ::testing::Values(OutputSize{640}, OutputSize{960}, OutputSize{1280},
                                           OutputSize{1000}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST(AssistPicture, WithoutMarksIsThePictureScaled) {
    const VideoMemory video = noise(7);
    const IndexedImage image = assistPicture(video, AssistMarks{}, 960);
    ASSERT_EQ(image.height, 720);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            ASSERT_EQ(image.at(x, y), pixelAt(video, x / 3, y * 200 / 720)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace orvak
