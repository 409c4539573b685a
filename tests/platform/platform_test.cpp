/*
 * Runs Platform on a headless backend, with no real screen or clock needed. Text is checked both
 * as characters read back from cells and as pixels in video memory, while whole pictures pass
 * between screenCopy and video memory through commitScreen and fetchScreen. The fixture enters
 * graphics mode before each of its tests; the font and random number tests do without it, and the
 * latter make their own platforms to compare or measure their draws.
 */
#include <gtest/gtest.h>

#include <set>

#include <string>

#include "platform/font.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/screen_layout.h"
#include "screen_text.h"

namespace orvak {
namespace {

// A headless machine in graphics mode.
class PlatformTest : public ::testing::Test {
  protected:
    PlatformTest() { platform.setGraphicsMode(); }

    // The characters of text row `row`, columns first to last.
    std::string rowText(int row, int first, int last) const {
        // The qualified name is needed: a plain rowText would find this method and not the helper.
        return testing::rowText(platform, row, first, last);
    }

    int screenPixel(int x, int y) const { return pixelAt(platform.videoMemory(), x, y); }

    // Must stay declared before `platform`, which is built on it and has to be destroyed first.
    HeadlessBackend backend;
    Platform platform{backend};
};

TEST_F(PlatformTest, GraphicsModeClearsTheScreenAndTheText) {
    platform.gotoCell(3, 4);
    platform.writeText("abc");
    // Fills the screen with colour 3, so that the second mode change has both pixels and text to
    // clear.
    platform.screenCopy.fill(0xFF);
    platform.commitScreen();
    platform.setGraphicsMode();
    EXPECT_EQ(platform.videoMemory(), VideoMemory{});
    EXPECT_EQ(platform.readCellChar(3, 4), ' ');
    // Compares addresses: the backend must look at the platform's own memory and not at a copy.
    EXPECT_EQ(backend.video(), &platform.videoMemory());
    EXPECT_EQ(platform.videoModeQuery(), 4);
}

TEST_F(PlatformTest, FetchAndCommitMoveAllTheBytes) {
    for (int i = 0; i < VideoMemorySize; ++i) {
        // The cast wraps every 256 bytes, so byte 300 holds 44, and a run moved by a few places
        // would show.
        platform.screenCopy[i] = static_cast<std::uint8_t>(i);
    }
    const int changesBefore = backend.videoChangeCount();
    platform.commitScreen();
    EXPECT_GT(backend.videoChangeCount(), changesBefore);
    // Wiping the copy proves that the bytes compared below came back from video memory.
    platform.screenCopy.fill(0);
    platform.fetchScreen();
    for (int i = 0; i < VideoMemorySize; ++i) {
        ASSERT_EQ(platform.videoMemory()[i], static_cast<std::uint8_t>(i));
        ASSERT_EQ(platform.screenCopy[i], static_cast<std::uint8_t>(i));
    }
}

// A character replaces its whole cell: glyph pixels colour 2, the rest colour 0.
TEST_F(PlatformTest, CharacterFillsItsWholeCell) {
    // Colour 3 is neither the glyph's 2 nor the background's 0, so a pixel the character misses
    // stands out.
    platform.screenCopy.fill(0xFF);
    platform.commitScreen();
    const int changesBefore = backend.videoChangeCount();
    // Cells count from 1, so the last one starts at x = 39 * 8 = 312 and y = 24 * 8 = 192.
    platform.gotoCell(40, 25);
    platform.writeText('R');
    EXPECT_GT(backend.videoChangeCount(), changesBefore);
    const Glyph& glyph = glyphFor('R');
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 7 of a glyph row is its leftmost pixel.
            const bool set = ((glyph[y] >> (7 - x)) & 1) != 0;
            ASSERT_EQ(screenPixel(312 + x, 192 + y), set ? 2 : 0) << x << "," << y;
        }
    }
    // The pixels just left of and just above the cell must keep their colour.
    EXPECT_EQ(screenPixel(311, 192), 3);
    EXPECT_EQ(screenPixel(312, 191), 3);
    // Writing moved the cursor on, so it has to be put back before the space can erase the letter.
    platform.gotoCell(40, 25);
    platform.writeText(' ');
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(screenPixel(312 + x, 192 + y), 0);
        }
    }
}

TEST_F(PlatformTest, TextCursorMovesOneCellPerCharacter) {
    platform.gotoCell(5, 7);
    EXPECT_EQ(platform.currentRow(), 7);
    platform.writeText("Or");
    EXPECT_EQ(platform.currentColumn(), 7);
    EXPECT_EQ(platform.readCellChar(5, 7), 'O');
    EXPECT_EQ(platform.readCellChar(6, 7), 'r');
    EXPECT_EQ(platform.readCellChar(7, 7), ' ');
    // Column 40 is the last: 'x' goes there and 'y' wraps to column 1 of the next row.
    platform.gotoCell(40, 1);
    platform.writeText("xy");
    EXPECT_EQ(platform.readCellChar(1, 2), 'y');
    EXPECT_EQ(platform.currentRow(), 2);
}

TEST_F(PlatformTest, IntegersAreRightAlignedInTheirWidth) {
    // The width is a minimum and counts the sign: -7 in 3 gets one space, while 123 in 2 is
    // written whole.
    const std::tuple<int, int, const char*> cases[] = {{5, 2, " 5|"},    {12, 2, "12|"},
                                                       {123, 2, "123|"}, {0, 1, "0|"},
                                                       {-7, 3, " -7|"},  {42, 0, "42|"}};
    for (const auto& [value, width, shown] : cases) {
        platform.gotoCell(1, 1);
        platform.writeText(value, width);
        // Marks where the number ended, so that padding on the wrong side would show.
        platform.writeText('|');
        EXPECT_EQ(rowText(1, 1, static_cast<int>(std::string(shown).size())), shown) << value;
    }
}

TEST_F(PlatformTest, CellCharactersReadBackAndOutsideCellsAreBlank) {
    platform.writeCellChar(10, 20, 'x');
    EXPECT_EQ(platform.readCellChar(10, 20), 'x');
    EXPECT_EQ(platform.readCellChar(9, 20), ' ');
    // Columns 0 and 41 lie just outside the row; writing there is allowed, and column 0 still
    // reads as a space.
    platform.writeCellChar(0, 1, 'q');
    platform.writeCellChar(41, 1, 'q');
    EXPECT_EQ(platform.readCellChar(0, 1), ' ');
    EXPECT_EQ(platform.readCellChar(1, 26), ' ');
}

TEST(Font, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<Glyph> seen;
    for (int c = FirstGlyph; c <= LastGlyph; ++c) {
        const Glyph& glyph = glyphFor(static_cast<char>(c));
        // insert reports false when an equal glyph is already in the set, which names the second
        // character of a matching pair.
        EXPECT_TRUE(seen.insert(glyph).second) << "character " << c;
        bool blank = true;
        for (const std::uint8_t row : glyph) {
            blank = blank && row == 0;
        }
        EXPECT_EQ(blank, c == ' ') << "character " << c;
    }
    // A control character falls back to the blank glyph of the space.
    EXPECT_EQ(glyphFor('\n'), glyphFor(' '));
}

TEST(RandomGenerator, SameSeedSameNumbersOnEveryMachine) {
    HeadlessBackend backend;
    // Both platforms share a backend but draw in turn, so equal numbers also show that each keeps
    // its own generator state.
    Platform first(backend);
    Platform second(backend);
    first.seedRandom(12345);
    second.seedRandom(12345);
    int values[8];
    for (int& value : values) {
        value = first.randomBelow(100);
        EXPECT_EQ(value, second.randomBelow(100));
    }
    // SplitMix64 from seed 12345, top 32 bits scaled to 0..99.
    EXPECT_EQ(std::vector<int>(values, values + 8),
              (std::vector<int>{13, 20, 11, 17, 50, 33, 12, 43}));
}

TEST(RandomGenerator, RangesAndSpread) {
    HeadlessBackend backend;
    Platform platform(backend);
    platform.seedRandom(7);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        const int value = platform.randomBelow(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++counts[value];
        const double fraction = platform.randomFraction();
        ASSERT_GE(fraction, 0.0);
        ASSERT_LT(fraction, 1.0);
    }
    for (const int count : counts) {
        // 60000 draws over 6 values average 10000 each, with a standard deviation of about 91, so
        // 500 leaves ample room; the fixed seed makes the result repeatable.
        EXPECT_NEAR(count, 10000, 500);
    }
    EXPECT_EQ(platform.randomBelow(1), 0);
    // A limit of 0 gives 0, just as 1 does.
    EXPECT_EQ(platform.randomBelow(0), 0);
}

TEST(RandomGenerator, SeedFromTheTimeOfDay) {
    HeadlessBackend backend({8, 30, 15, 42});
    Platform a(backend);
    Platform b(backend);
    a.seedRandom();
    // The seed is the hundredths of a second since midnight: 8:30:15 is 30615 seconds, which gives
    // 3061542 with the 42 added.
    b.seedRandom((8 * 3600 + 30 * 60 + 15) * 100 + 42);
    // The wide range makes it unlikely that different seeds would agree by chance.
    EXPECT_EQ(a.randomBelow(1000000), b.randomBelow(1000000));
}

}  // namespace
}  // namespace orvak
