#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/key_queue.h"
#include "platform/sdl/picture_expand.h"
#include "platform/sdl/window_size.h"

namespace orvak {
namespace {

struct Pixels {
    std::uint32_t at(int x, int y) const { return data[y * ScreenWidth + x]; }
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> data{};
};

TEST(ExpandPictureTest, EvenLinesFromTheFirstBankOddFromTheSecond) {
    VideoMemory video{};
    video[0] = 0b00'01'10'11;           // line 0, pixels 0-3
    video[8192] = 0b11'00'00'00;        // line 1, pixel 0
    video[80 + 79] = 0b00'00'00'10;     // line 2, pixel 319
    video[8192 + 99 * 80 + 79] = 0b01;  // line 199, pixel 319
    video[99 * 80] = 0b10'00'00'00;     // line 198, pixel 0
    auto pixels = std::make_unique<Pixels>();
    expandPicture(video, pixels->data.data());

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
    for (int i = 8000; i < 8192; ++i) {
        video[i] = 0xFF;
    }
    auto pixels = std::make_unique<Pixels>();
    expandPicture(video, pixels->data.data());
    for (auto p : pixels->data) {
        ASSERT_EQ(p, 0xFF000000u);
    }
}

struct SizeCase {
    int usableWidth;
    int usableHeight;
    int width;
    int height;
};

class WindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeTest, LargestFourByThreeMultipleUpToThree) {
    const SizeCase& c = GetParam();
    const WindowSize size = defaultWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowSizeTest,
    ::testing::Values(SizeCase{3840, 2160, 960, 720}, SizeCase{1920, 1050, 960, 720},
                      SizeCase{960, 720, 960, 720}, SizeCase{1366, 700, 640, 480},
                      SizeCase{800, 600, 640, 480}, SizeCase{1000, 479, 320, 240},
                      SizeCase{300, 200, 320, 240}, SizeCase{0, 0, 960, 720},
                      SizeCase{-1, 900, 960, 720}));

TEST(KeyQueueTest, KeepsOrderAndDropsAKeyThatDoesNotFitWhole) {
    KeyQueue queue;
    const std::uint8_t extended[2] = {27, 72};
    for (int i = 0; i < KeyQueue::Capacity / 2 - 1; ++i) {
        ASSERT_TRUE(queue.push(extended, 2));
    }
    const std::uint8_t plain = 13;
    ASSERT_TRUE(queue.push(&plain, 1));
    EXPECT_FALSE(queue.push(extended, 2));
    ASSERT_TRUE(queue.push(&plain, 1));
    EXPECT_FALSE(queue.push(&plain, 1));

    for (int i = 0; i < KeyQueue::Capacity / 2 - 1; ++i) {
        EXPECT_EQ(queue.pop(), 27);
        EXPECT_EQ(queue.pop(), 72);
    }
    EXPECT_EQ(queue.pop(), 13);
    EXPECT_EQ(queue.pop(), 13);
    EXPECT_TRUE(queue.empty());
    // Wraps around the ring.
    ASSERT_TRUE(queue.push(extended, 2));
    EXPECT_EQ(queue.pop(), 27);
    EXPECT_EQ(queue.pop(), 72);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace orvak
