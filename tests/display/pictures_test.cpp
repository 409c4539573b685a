/*
 * Checks the picture table mostly pixel by pixel against rules stated here: small predicates give
 * the hatch, the cursor brackets and the ring, and character art gives the figures. Pixels are
 * decoded straight from the records to colours 0 to 3, so no screen or platform is needed. Board
 * pictures are 24 by 20 pixels, with even and odd rows stored in separate halves. Piece pictures
 * come in pairs, the plain square at an even index and the hatched one right after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "display/figures.h"
#include "display/pictures.h"
#include "display_fixture.h"

namespace orvak {
namespace {

using testing::picturePixel;

// Dots lie on diagonals, every third pixel: x = 0, 3, 6 and so on in row 0, and x = 2, 5, 8 and so
// on in row 1.
bool hatchDot(int x, int y) {
    return (x + y) % 3 == 0;
}

// Each corner has an arm of five pixels along the top or bottom row and four more down or up the
// side column. The column part leaves out rows 0 and 19, which the row part already covers.
bool bracketPixel(int x, int y) {
    const bool endLine = y == 0 || y == 19;
    const bool endColumn = x == 0 || x == 23;
    return (endLine && (x <= 4 || x >= 19)) ||
           (endColumn && ((y >= 1 && y <= 4) || (y >= 15 && y <= 18)));
}

// The border one pixel wide around the whole picture, brackets included.
bool ringPixel(int x, int y) {
    return x == 0 || x == 23 || y == 0 || y == 19;
}

// Reads the records as raw bytes because their layout is what is checked. The header holds sizes
// less one: a board picture has ten lines in each half and six bytes of four pixels in a line,
// which gives 9 and 5.
TEST(PictureTable, RecordHeadersAndReservedBytes) {
    for (int i = 0; i < PictureCount; ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pictureTable[i]);
        const int expectedHeight = i == PanelRulePicture ? 1 : 9;
        const int expectedWidth = i == PanelRulePicture ? 4 : 5;
        EXPECT_EQ(bytes[0], 0) << i;
        EXPECT_EQ(bytes[1], 0) << i;
        EXPECT_EQ(bytes[2], expectedHeight) << i;
        EXPECT_EQ(bytes[3], 0) << i;
        EXPECT_EQ(bytes[4], expectedWidth) << i;
        EXPECT_EQ(bytes[5], 0) << i;
        EXPECT_EQ(bytes[126], 0) << i;
        EXPECT_EQ(bytes[127], 0) << i;
    }
    // 37 records of 128 bytes make 4736; a padded or grown record would fail here.
    EXPECT_EQ(sizeof pictureTable, 37u * 128u);
}

// The index is 4 times the kind, plus 2 for the second side, plus 1 for a hatched square. Code 9
// on a hatched square is kind 1 of the second side: 4 + 2 + 1 = 7. Empty follows the pieces at 32
// and 33.
TEST(PictureTable, IndexRule) {
    EXPECT_EQ(pictureIndex(pieceOf(Black, Princess), true), 27);
    EXPECT_EQ(pictureIndex(Thoat, false), 0);
    EXPECT_EQ(pictureIndex(Empty, true), 33);
    EXPECT_EQ(pictureIndex(Empty, false), 32);
    std::set<int> seen;
    for (int code = 0; code < 16; ++code) {
        for (int h = 0; h < 2; ++h) {
            const int index = pictureIndex(pieceCodeOf(code), h == 1);
            EXPECT_EQ(index, 4 * (code % 8) + 2 * (code / 8) + h);
            seen.insert(index);
        }
    }
    // Thirty-two different values with 31 the greatest: together with the formula above, no two
    // pieces share a picture and no index is skipped.
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_EQ(*seen.rbegin(), 31);
}

// Four pixels share a byte, the leftmost in the high bits. 130 is 10 00 00 10 in binary, colour 2
// at x = 0 and x = 3; the 8 after it is 00 00 10 00, colour 2 at x = 6. The second half starts
// with row 1, so its bytes are shifted.
TEST(PictureTable, SampleBytesOfTheHatch) {
    const PiecePicture& hatch = pictureTable[HatchedEmptyPicture];
    const std::vector<int> first(hatch.firstHalf[0], hatch.firstHalf[0] + 6);
    const std::vector<int> second(hatch.secondHalf[0], hatch.secondHalf[0] + 6);
    EXPECT_EQ(first, (std::vector<int>{130, 8, 32, 130, 8, 32}));
    EXPECT_EQ(second, (std::vector<int>{8, 32, 130, 8, 32, 130}));
}

TEST(PictureTable, EmptySquaresAreBlackOrTheHatch) {
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            EXPECT_EQ(picturePixel(pictureTable[PlainEmptyPicture], x, y), 0);
            EXPECT_EQ(picturePixel(pictureTable[HatchedEmptyPicture], x, y),
                      hatchDot(x, y) ? 2 : 0);
        }
    }
}

TEST(PictureTable, CursorMasks) {
    int bracketCount = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int plain = picturePixel(pictureTable[PlainCursorMask], x, y);
            const int hatched = picturePixel(pictureTable[HatchedCursorMask], x, y);
            if (bracketPixel(x, y)) {
                ++bracketCount;
                EXPECT_EQ(plain, 3) << x << "," << y;
                EXPECT_EQ(hatched, 3) << x << "," << y;
            } else {
                EXPECT_EQ(plain, 0) << x << "," << y;
                // Between the brackets the hatched mask carries the hatch dots of the border;
                // farther in, both masks are 0.
                EXPECT_EQ(hatched, ringPixel(x, y) && hatchDot(x, y) ? 2 : 0) << x << "," << y;
            }
        }
    }
    // Four corners of 5 + 4 pixels; this guards the predicate itself, on which the checks above
    // rest.
    EXPECT_EQ(bracketCount, 36);
}

TEST(PictureTable, PanelRule) {
    const PiecePicture& rule = pictureTable[PanelRulePicture];
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(rule.firstHalf[0][b], 85);
        EXPECT_EQ(rule.secondHalf[0][b], 0);
        EXPECT_EQ(rule.firstHalf[1][b], 0);
        EXPECT_EQ(rule.secondHalf[1][b], 0);
    }
}

// Outline yellow, inside light red (Orange) or black (Black), background black or the hatch;
// the hatch never reaches inside a figure.
TEST(PictureTable, FiguresFollowTheirArtForBothSidesAndSquareColours) {
    for (int kind = 0; kind < 8; ++kind) {
        for (int side = 0; side < 2; ++side) {
            for (int h = 0; h < 2; ++h) {
                const PiecePicture& picture = pictureTable[pictureIndex(
                    pieceOf(static_cast<Side>(side), pieceCodeOf(kind)), h == 1)];
                for (int y = 0; y < 20; ++y) {
                    for (int x = 0; x < 24; ++x) {
                        const char art = figureArt[kind][y][x];
                        // The inside of the second side's figures has the same value as a plain
                        // background, so only the art tells the two apart.
                        const int expected = art == '#'   ? 3
                                             : art == 'o' ? (side == 0 ? 2 : 0)
                                                          : (h == 1 && hatchDot(x, y) ? 2 : 0);
                        // Stops at the first wrong pixel; a shifted figure would otherwise report
                        // hundreds of failures.
                        ASSERT_EQ(picturePixel(picture, x, y), expected)
                            << "kind " << kind << " side " << side << " hatched " << h << " at "
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// The hatched record is the plain one with dots added only where the plain one is black.
TEST(PictureTable, HatchedRecordOnlyAddsDotsToThePlainOne) {
    // Steps over the even indices, each compared with the odd one after it.
    for (int index = 0; index < 32; index += 2) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                const int plain = picturePixel(pictureTable[index], x, y);
                const int hatched = picturePixel(pictureTable[index + 1], x, y);
                if (hatched != plain) {
                    EXPECT_EQ(plain, 0);
                    EXPECT_EQ(hatched, 2);
                    EXPECT_TRUE(hatchDot(x, y));
                }
            }
        }
    }
}

// Telling the kinds apart starts with different outlines: every pair differs in many pixels,
// and every figure has a real body.
TEST(PictureTable, FiguresAreDistinctAndSubstantial) {
    for (int a = 0; a < 8; ++a) {
        int body = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 24; ++x) {
                body += figureArt[a][y][x] != '.' ? 1 : 0;
            }
        }
        EXPECT_GE(body, 60) << "kind " << a;
        // Starting after a compares each pair once and never a figure with itself.
        for (int b = a + 1; b < 8; ++b) {
            int differing = 0;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 24; ++x) {
                    // Only covered against uncovered counts, so figures that differ just in their
                    // inner drawing count as alike.
                    differing += (figureArt[a][y][x] == '.') != (figureArt[b][y][x] == '.') ? 1 : 0;
                }
            }
            EXPECT_GE(differing, 30) << "kinds " << a << " and " << b;
        }
    }
}

}  // namespace
}  // namespace orvak
