#include <gtest/gtest.h>

#include "display/board.h"
#include "display_fixture.h"
#include "model/position.h"

namespace orvak {
namespace {

using testing::DisplayTest;
using testing::picturePixel;

// A picture whose every byte tells where it came from: first half row k byte b is
// 1 + 6k + b, second half 101 + 6k + b.
PiecePicture numberedPicture(int height, int width) {
    PiecePicture picture{};
    picture.heightBytes[0] = static_cast<std::uint8_t>(height);
    picture.widthBytes[0] = static_cast<std::uint8_t>(width);
    for (int k = 0; k < 10; ++k) {
        for (int b = 0; b < 6; ++b) {
            picture.firstHalf[k][b] = static_cast<std::uint8_t>(1 + 6 * k + b);
            picture.secondHalf[k][b] = static_cast<std::uint8_t>(101 + 6 * k + b);
        }
    }
    return picture;
}

struct Placement {
    int x;
    int y;
    int height;
    int width;
};

class PicturePlacement : public ::testing::TestWithParam<Placement> {};

// Row k of the first half lands on line t + 2k and of the second half on t + 2k + 1, bytes
// b0..b0 + W, in whichever bank each line belongs to; nothing else changes.
TEST_P(PicturePlacement, PutAndXorPlaceEveryByteExactly) {
    const Placement p = GetParam();
    const PiecePicture picture = numberedPicture(p.height, p.width);
    const int b0 = p.x / 4 - (p.width + 1) / 2;
    const int top = p.y - 2 * ((p.height + 1) / 2);

    VideoMemory background;
    for (int i = 0; i < VideoMemorySize; ++i) {
        background[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    VideoMemory put = background;
    putPicture(put, picture, p.x, p.y);
    VideoMemory xored = background;
    xorPicture(xored, picture, p.x, p.y);

    VideoMemory expectedPut = background;
    VideoMemory expectedXor = background;
    for (int k = 0; k <= p.height; ++k) {
        for (int b = 0; b <= p.width; ++b) {
            const int even = (top + 2 * k) % 2 * 8192 + (top + 2 * k) / 2 * 80 + b0 + b;
            const int odd = (top + 2 * k + 1) % 2 * 8192 + (top + 2 * k + 1) / 2 * 80 + b0 + b;
            expectedPut[even] = picture.firstHalf[k][b];
            expectedPut[odd] = picture.secondHalf[k][b];
            expectedXor[even] ^= picture.firstHalf[k][b];
            expectedXor[odd] ^= picture.secondHalf[k][b];
        }
    }
    EXPECT_EQ(put, expectedPut);
    EXPECT_EQ(xored, expectedXor);
}

INSTANTIATE_TEST_SUITE_P(EvenAndOddTopLines, PicturePlacement,
                         ::testing::Values(Placement{92, 10, 9, 5}, Placement{95, 11, 9, 5},
                                           Placement{308, 190, 9, 5}, Placement{20, 21, 1, 4},
                                           Placement{160, 62, 1, 4}));

TEST(PictureCombining, PutStoresZeroBytesAndXorSkipsThem) {
    PiecePicture picture{};
    picture.heightBytes[0] = 9;
    picture.widthBytes[0] = 5;
    picture.firstHalf[0][0] = 0x0F;  // line 0, byte 20
    VideoMemory put;
    put.fill(0xAA);
    VideoMemory xored = put;
    putPicture(put, picture, 92, 10);
    xorPicture(xored, picture, 92, 10);
    EXPECT_EQ(put[20], 0x0F);
    EXPECT_EQ(put[21], 0x00);
    EXPECT_EQ(xored[20], 0xAA ^ 0x0F);
    EXPECT_EQ(xored[21], 0xAA);
}

// A picture hanging over any edge is clipped to the screen and writes nothing beyond it.
TEST(PictureCombining, PlacementOverTheEdgeIsClipped) {
    const PiecePicture picture = numberedPicture(9, 5);
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{319, 199}, std::pair{-50, 100}, std::pair{400, 300}}) {
        VideoMemory screen{};
        putPicture(screen, picture, x, y);
        xorPicture(screen, picture, x, y);
        for (int gap = 8000; gap < 8192; ++gap) {
            EXPECT_EQ(screen[gap], 0) << x << "," << y;
        }
    }
    VideoMemory screen{};
    putPicture(screen, picture, 0, 0);  // bytes -3..2 of lines -10..9: only bytes 0-2 of lines 0-9
    EXPECT_EQ(screen[0], picture.firstHalf[5][3]);
    EXPECT_EQ(screen[8192], picture.secondHalf[5][3]);
    EXPECT_EQ(screen[3], 0);
}

struct GeometryCase {
    Square square;
    bool upright;
    int x;
    int y;
};

TEST(BoardGeometry, CentresInBothViews) {
    const GeometryCase cases[] = {
        {squareOf(51), true, 92, 10},    {squareOf(51), false, 308, 190},
        {squareOf(204), true, 308, 190}, {squareOf(204), false, 92, 10},
        {squareOf(0x7A), true, 260, 90}, {squareOf(0x7A), false, 140, 110},
    };
    for (const GeometryCase& c : cases) {
        EXPECT_EQ(squareScreenX(c.square, c.upright), c.x)
            << int{index(c.square)} << " " << c.upright;
        EXPECT_EQ(squareScreenY(c.square, c.upright), c.y)
            << int{index(c.square)} << " " << c.upright;
    }
}

TEST(BoardGeometry, CursorStepsFollowTheScreenInBothViews) {
    const std::uint8_t keys[] = {71, 72, 73, 75, 77, 79, 80, 81};
    const int steps[] = {-17, -16, -15, -1, 1, 15, 16, 17};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cursorStep(squareOf(100), keys[i], true), squareOf(100) + steps[i])
            << int{keys[i]};
        EXPECT_EQ(cursorStep(squareOf(100), keys[i], false), squareOf(100 - steps[i]))
            << int{keys[i]};
        // On screen the step always goes the key's way.
        const Square target = cursorStep(squareOf(100), keys[i], false);
        const int dx = squareScreenX(target, false) - squareScreenX(squareOf(100), false);
        const int dy = squareScreenY(target, false) - squareScreenY(squareOf(100), false);
        const int expectedDx = 24 * (((steps[i] + 17) % 16) - 1);
        EXPECT_EQ(dx, expectedDx) << int{keys[i]};
        EXPECT_EQ(dy, 20 * ((steps[i] + 17) / 16 - 1)) << int{keys[i]};
    }
    EXPECT_EQ(cursorStep(squareOf(100), 72, true), squareOf(84));
    EXPECT_EQ(cursorStep(squareOf(100), 72, false), squareOf(116));
    EXPECT_EQ(cursorStep(squareOf(51), 71, true),
              squareOf(34));  // a Border square: the caller refuses it
}

class BoardDrawing : public DisplayTest {
  protected:
    // The square at screen column index c, row index r shows exactly this picture.
    void expectSquareShows(int c, int r, const PiecePicture& picture) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                ASSERT_EQ(screenPixel(80 + 24 * c + x, 20 * r + y), picturePixel(picture, x, y))
                    << "square at " << c << "," << r << " pixel " << x << "," << y;
            }
        }
    }
};

TEST_F(BoardDrawing, EverySquareShowsItsCodeInBothViews) {
    Position position;
    setUpPosition(position);
    for (const bool upright : {true, false}) {
        drawBoard(platform, upright, position);
        for (int row = 3; row <= 12; ++row) {
            for (int column = 3; column <= 12; ++column) {
                const int c = upright ? column - 3 : 12 - column;
                const int r = upright ? row - 3 : 12 - row;
                const Square square = makeSquare(row, column);
                expectSquareShows(c, r,
                                  pictureTable[pictureIndex(position.squares[index(square)],
                                                            isHatchedSquare(square))]);
            }
        }
        // The top-left square is hatched in both views.
        EXPECT_EQ(screenPixel(80, 0), 2);
    }
}

TEST_F(BoardDrawing, CursorMarkTwiceRestoresTheSquare) {
    Position position;
    setUpPosition(position);
    drawBoard(platform, true, position);
    for (const Square square : {Square{51}, Square{52}, Square{0x55}, Square{0x56}}) {
        const VideoMemory before = platform.videoMemory();
        showCursorMark(platform, true, square);
        EXPECT_NE(platform.videoMemory(), before);
        showCursorMark(platform, true, square);
        EXPECT_EQ(platform.videoMemory(), before) << int{index(square)};
    }
}

// Plain square: yellow brackets. Hatched square: the ring's dots vanish and a bracket pixel on
// a dot turns light green.
TEST_F(BoardDrawing, CursorMarkOnBothSquareColours) {
    Position position;
    setUpPosition(position);
    drawBoard(platform, true, position);
    showCursorMark(platform, true,
                   squareOf(0x55));  // row 5, column 5: hatched, empty; left 128, top 40
    showCursorMark(platform, true, squareOf(0x56));  // plain, empty; left 152
    EXPECT_EQ(screenPixel(152, 40), 3);
    EXPECT_EQ(screenPixel(156, 40), 3);
    EXPECT_EQ(screenPixel(157, 40), 0);
    EXPECT_EQ(screenPixel(152, 44), 3);
    EXPECT_EQ(screenPixel(152, 45), 0);
    EXPECT_EQ(screenPixel(128, 40), 1);       // bracket on a dot
    EXPECT_EQ(screenPixel(129, 40), 3);       // bracket off the dots
    EXPECT_EQ(screenPixel(128 + 9, 40), 0);   // ring dot wiped
    EXPECT_EQ(screenPixel(128 + 11, 41), 2);  // the dots inside stay
}

TEST_F(BoardDrawing, EmptyCodeWipesTheSquareCursorIncluded) {
    Position position;
    setUpPosition(position);
    drawBoard(platform, true, position);
    showCursorMark(platform, true, squareOf(51));
    showSquare(platform, true, squareOf(51), Empty);
    expectSquareShows(0, 0, pictureTable[HatchedEmptyPicture]);
    showSquare(platform, true, squareOf(52), Empty);
    expectSquareShows(1, 0, pictureTable[PlainEmptyPicture]);
}

// A drawing starts from a fresh copy of the screen, so text written since the last commit
// stays.
TEST_F(BoardDrawing, DrawingKeepsTextWrittenSinceTheLastCommit) {
    Position position;
    setUpPosition(position);
    drawBoard(platform, true, position);
    platform.gotoCell(1, 1);
    platform.writeText("ORVAK");
    const VideoMemory withText = platform.videoMemory();
    showSquare(platform, true, squareOf(51), position.squares[51]);
    EXPECT_EQ(platform.videoMemory(), withText);
}

}  // namespace
}  // namespace orvak
