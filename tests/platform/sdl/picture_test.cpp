/*
 * Checks the window's default size for a given usable screen area, and the byte queue that holds
 * keys until they are read. The two parts are independent of each other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/key_queue.h"
#include "platform/sdl/window_size.h"

namespace orvak {
namespace {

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

// At 1366 by 700 three times 320 by 240 would need 720 rows, so the window is 640 by 480. A screen
// too small for even one multiple still gets 320 by 240, while a size of zero or less gives the
// full 960 by 720.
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
    // Leaves two bytes free, Capacity being even; the single byte pushed next leaves one.
    for (int i = 0; i < KeyQueue::Capacity / 2 - 1; ++i) {
        ASSERT_TRUE(queue.push(extended, 2));
    }
    const std::uint8_t plain = 13;
    ASSERT_TRUE(queue.push(&plain, 1));
    // A two-byte key must be refused whole, since its 27 alone would read as Escape.
    EXPECT_FALSE(queue.push(extended, 2));
    // Succeeds only if the refused key left the last free byte alone.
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
