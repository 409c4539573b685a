#include "docs/theme_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "docs/doc_pictures.h"

namespace orvak::docs {
namespace {

struct Box {
    int left = 1 << 20;
    int right = -1;
    int top = 1 << 20;
    int bottom = -1;
    int count = 0;
};

// Where the pixels that differ from the top left one lie, and how many there are.
Box figureBox(const IndexedImage& image) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != image.at(0, 0)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
    }
    return box;
}

// Every size shows the window icon's figure blown up by a whole factor, pixel for pixel, in
// the middle of a square of the icon's own ground colour.
TEST(ThemeIcon, EachSizeIsTheFigureScaledByAWholeFactorAndCentred) {
    const IndexedImage square = iconPicture();
    const Box native = figureBox(square);
    ASSERT_EQ(native.right - native.left + 1, 16);
    ASSERT_EQ(native.bottom - native.top + 1, 16);
    struct Case {
        int size;
        int factor;
    };
    for (const Case c : {Case{16, 1}, Case{22, 1}, Case{24, 1}, Case{32, 2}, Case{48, 3},
                         Case{64, 4}, Case{128, 8}, Case{256, 16}}) {
        const IndexedImage icon = themeIcon(c.size);
        ASSERT_EQ(icon.width, c.size);
        ASSERT_EQ(icon.height, c.size);
        EXPECT_EQ(icon.at(0, 0), square.at(0, 0)) << c.size;
        const Box box = figureBox(icon);
        EXPECT_EQ(box.count, native.count * c.factor * c.factor) << c.size;
        const int margin = (c.size - 16 * c.factor) / 2;
        EXPECT_EQ(box.left, margin) << c.size;
        EXPECT_EQ(box.top, margin) << c.size;
        EXPECT_EQ(box.right, c.size - 1 - margin) << c.size;
        EXPECT_EQ(box.bottom, c.size - 1 - margin) << c.size;
        for (int y = 0; y < 16 * c.factor; ++y) {
            for (int x = 0; x < 16 * c.factor; ++x) {
                ASSERT_EQ(icon.at(box.left + x, box.top + y),
                          square.at(native.left + x / c.factor, native.top + y / c.factor))
                    << "size " << c.size << " at " << x << "," << y;
            }
        }
    }
    EXPECT_THROW(themeIcon(15), std::invalid_argument);
}

}  // namespace
}  // namespace orvak::docs
