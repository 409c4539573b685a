/*
 * Checks the row spans that tell which part of the picture has to be drawn again: how changedRows
 * finds one by comparing two video memories, and how two spans are joined.
 */
#include "platform/sdl/picture_rows.h"

#include <gtest/gtest.h>

#include "platform/screen_layout.h"

namespace orvak {
namespace {

TEST(PictureRowsTest, SpansFromTheFirstChangedLineToTheLastInEitherBank) {
    struct Case {
        std::initializer_list<int> lines;
        RowSpan rows;
    };
    const Case cases[] = {
        {{}, {}},
        {{0}, {0, 1}},
        {{199}, {199, 200}},
        {{7}, {7, 8}},
        {{40, 41, 42}, {40, 43}},
        {{3, 150}, {3, 151}},
        {{0, 199}, {0, 200}},
    };
    for (const Case& c : cases) {
        VideoMemory before{};
        VideoMemory after{};
        for (const int line : c.lines) {
            // One pixel at the end of the line, where a line's bytes end.
            after[screenLineOffset(line) + BytesPerLine - 1] = 0x01;
        }
        const RowSpan rows = changedRows(before, after);
        EXPECT_EQ(rows.first, c.rows.first) << *c.lines.begin();
        EXPECT_EQ(rows.end, c.rows.end);
        EXPECT_EQ(rows.empty(), c.lines.size() == 0);
    }
}

// An empty span adds nothing: joined with 9 to 12 it gives 9 to 12, not 0 to 12.
TEST(PictureRowsTest, JoinsIntoTheSmallestSpanHoldingBoth) {
    EXPECT_EQ((RowSpan{3, 5}.joined({9, 12})), (RowSpan{3, 12}));
    EXPECT_EQ((RowSpan{}.joined({9, 12})), (RowSpan{9, 12}));
    EXPECT_EQ((RowSpan{3, 5}.joined({})), (RowSpan{3, 5}));
    EXPECT_TRUE(RowSpan{}.empty());
}

}  // namespace
}  // namespace orvak
