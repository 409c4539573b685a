#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/picture_scale.h"

namespace orvak {
namespace {

struct ScaleCase {
    int width;
    int height;
    PictureScale expected;
};

// Outputs of every shape: exact 4:3 multiples, wide and tall windows, high-DPI screens, a
// window just below the next multiple, one smaller than the picture, and none at all.
constexpr ScaleCase Cases[] = {
    {320, 240, {{0, 0, 320, 240}, 1}},
    {640, 480, {{0, 0, 640, 480}, 2}},
    {960, 720, {{0, 0, 960, 720}, 3}},
    {1000, 700, {{33, 0, 933, 700}, 2}},
    {1280, 1024, {{0, 32, 1280, 960}, 4}},
    {1279, 959, {{0, 0, 1278, 959}, 3}},
    {1920, 1080, {{240, 0, 1440, 1080}, 4}},
    {2560, 1600, {{213, 0, 2133, 1600}, 6}},
    {3840, 2160, {{480, 0, 2880, 2160}, 9}},
    {960, 1000, {{0, 140, 960, 720}, 3}},
    {333, 217, {{22, 0, 289, 217}, 1}},
    {0, 0, {{0, 0, 0, 0}, 1}},
    {-4, 300, {{0, 0, 0, 0}, 1}},
};

TEST(PictureScaleTest, AreaAndWholeFactorForEachOutput) {
    for (const ScaleCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PictureScale scale = pictureScale(c.width, c.height);
        EXPECT_EQ(scale.area, c.expected.area);
        EXPECT_EQ(scale.factor, c.expected.factor);
    }
}

// Over every window size from the smallest allowed to a large screen: the area is the largest
// 4:3 one that fits, centred; the factor is the largest whole one that fits it.
TEST(PictureScaleTest, EveryOutputGetsTheLargestFittingAreaAndFactor) {
    for (int width = 320; width <= 2000; width += 7) {
        for (int height = 240; height <= 1600; height += 11) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            const PictureScale s = pictureScale(width, height);
            const PixelRect& a = s.area;
            ASSERT_TRUE(a.width == width || a.height == height);
            ASSERT_LE(a.width, width);
            ASSERT_LE(a.height, height);
            // 4:3 to within the one pixel lost to rounding down.
            ASSERT_LE(std::abs(a.width * 3 - a.height * 4), 4);
            ASSERT_LE(std::abs(2 * a.x + a.width - width), 1);
            ASSERT_LE(std::abs(2 * a.y + a.height - height), 1);
            ASSERT_GE(a.x, 0);
            ASSERT_GE(a.y, 0);
            ASSERT_LE(320 * s.factor, a.width);
            ASSERT_LE(200 * s.factor, a.height);
            ASSERT_TRUE(320 * (s.factor + 1) > a.width || 200 * (s.factor + 1) > a.height);
        }
    }
}

}  // namespace
}  // namespace orvak
