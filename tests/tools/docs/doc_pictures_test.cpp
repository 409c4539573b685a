/*
 * Checks the pictures drawn for the documentation pixel by pixel against what they are meant to
 * show. The move diagrams are compared with the lists from kindTargets, and the pieces in
 * diagrams, strips and the labelled board with pictureTable, unpacked by picturePixel. Lettering
 * is compared with the font's glyphs. The last two tests take the full set from
 * documentationPictures: one checks its file names, the other looks up the app icons by name and
 * rebuilds each expected pixel from iconPicture. Sizes are asserted before pixels are read, so a
 * picture of the wrong size ends its test early.
 */
#include "docs/doc_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "display/pictures.h"
#include "platform/font.h"

namespace orvak::docs {
namespace {

// One board square in pixels. Multiplying by a column and a row gives a square's top left corner:
// column 2, row 1 starts at (48, 20).
constexpr int SquareWidth = 24;
constexpr int SquareHeight = 20;

// Unpacks one colour, 0 to 3, from a piece picture. Even rows lie in the first half and odd rows
// in the second, so y = 5 is row 2 of secondHalf. Each byte holds four pixels with the leftmost in
// the top bits: x = 5 is in byte 1, shifted right by 4.
int picturePixel(const PiecePicture& picture, int x, int y) {
    const std::uint8_t* row = y % 2 == 0 ? picture.firstHalf[y / 2] : picture.secondHalf[y / 2];
    return (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
}

bool contains(const std::vector<Square>& squares, Square square) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

// The two lists are counted apart, so a square that moves from one list to the other fails even
// though the total stays the same. The 48 of the Princess and the Chief is a 7 x 7 block without
// its centre.
TEST(KindTargets, EachKindReachesItsNumberOfSquaresFromTheCentre) {
    struct Case {
        PieceCode kind;
        std::size_t always;
        std::size_t fullMoveOnly;
    };
    for (const Case c :
         {Case{Thoat, 8, 4}, Case{Panthan, 7, 0}, Case{Warrior, 8, 0}, Case{Padwar, 8, 0},
          Case{Dwar, 16, 0}, Case{Flier, 16, 0}, Case{Princess, 48, 0}, Case{Chief, 48, 0}}) {
        const KindTargets targets = kindTargets(c.kind);
        EXPECT_EQ(targets.always.size(), c.always) << "kind " << index(c.kind);
        EXPECT_EQ(targets.fullMoveOnly.size(), c.fullMoveOnly) << "kind " << index(c.kind);
    }
}

// Black moves up the board: its Panthan steps to the square above, never to the one below.
TEST(KindTargets, BlacksPanthanMovesUp) {
    const KindTargets targets = kindTargets(Panthan);
    EXPECT_TRUE(contains(targets.always, DiagramCentre - 16));
    EXPECT_FALSE(contains(targets.always, DiagramCentre + 16));
    const KindTargets thoat = kindTargets(Thoat);
    // A step of 16 is one row and a step of 1 is one column, so these are the four orthogonal
    // neighbours. With the count of 4 in the test above, they are the whole of the Thoat's
    // fullMoveOnly list.
    for (const int step : {-16, -1, 1, 16}) {
        EXPECT_TRUE(contains(thoat.fullMoveOnly, static_cast<Square>(DiagramCentre + step)));
    }
}

// Every square of the diagram has a disc, a ring or nothing at its centre exactly as the move
// generator lists it, and the centre square shows the Black piece as the board draws it.
TEST(MoveDiagram, MarksExactlyTheTargetsAroundThePiece) {
    // Walks the kinds by number, which relies on the codes from Thoat to Chief being consecutive.
    for (int k = index(Thoat); k <= index(Chief); ++k) {
        const PieceCode kind = pieceCodeOf(k);
        const IndexedImage diagram = moveDiagram(kind);
        const int side = 2 * DiagramReach + 1;
        ASSERT_EQ(diagram.width, side * SquareWidth);
        ASSERT_EQ(diagram.height, side * SquareHeight);
        const KindTargets targets = kindTargets(kind);
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                // Diagram cell (0, 0) is the square DiagramReach rows above and DiagramReach
                // columns left of the centre, so cell (DiagramReach, DiagramReach) is the centre
                // itself.
                const Square square = makeSquare(rowOf(DiagramCentre) - DiagramReach + r,
                                                 columnOf(DiagramCentre) - DiagramReach + c);
                const int centre = diagram.at(SquareWidth * c + 11, SquareHeight * r + 9);
                // Two samples tell the marks apart: a disc is green at the centre and five pixels
                // to the right, while a ring is black at the centre and green only at the second
                // point.
                const int edge = diagram.at(SquareWidth * c + 11 + 5, SquareHeight * r + 9);
                if (contains(targets.always, square)) {
                    EXPECT_EQ(centre, GreenColour) << index(kind) << " " << r << "," << c;
                    EXPECT_EQ(edge, GreenColour) << index(kind) << " " << r << "," << c;
                } else if (contains(targets.fullMoveOnly, square)) {
                    EXPECT_EQ(centre, BlackColour) << index(kind) << " " << r << "," << c;
                    EXPECT_EQ(edge, GreenColour) << index(kind) << " " << r << "," << c;
                } else if (square != DiagramCentre) {
                    // An unmarked square is searched in full, since a stray mark could miss both
                    // sample points. The piece's own square is left out here and compared with its
                    // picture below.
                    for (int y = 0; y < SquareHeight; ++y) {
                        for (int x = 0; x < SquareWidth; ++x) {
                            ASSERT_NE(diagram.at(SquareWidth * c + x, SquareHeight * r + y),
                                      GreenColour)
                                << index(kind) << " " << r << "," << c;
                        }
                    }
                }
            }
        }
        const PiecePicture& piece = pictureTable[pictureIndex(pieceOf(orvak::Black, kind), false)];
        for (int y = 0; y < SquareHeight; ++y) {
            for (int x = 0; x < SquareWidth; ++x) {
                ASSERT_EQ(
                    diagram.at(SquareWidth * DiagramReach + x, SquareHeight * DiagramReach + y),
                    picturePixel(piece, x, y))
                    << index(kind) << " " << x << "," << y;
            }
        }
    }
}

TEST(PieceStrip, OrangeThenBlackEachOnAPlainAndAHatchedSquare) {
    for (int k = index(Thoat); k <= index(Chief); ++k) {
        const PieceCode kind = pieceCodeOf(k);
        const IndexedImage strip = pieceStrip(kind);
        ASSERT_EQ(strip.width, 4 * SquareWidth);
        ASSERT_EQ(strip.height, SquareHeight);
        for (int i = 0; i < 4; ++i) {
            // The strip's order comes from i: i / 2 picks the side and i % 2 the ground. So i = 2
            // is Black on a plain square and i = 3 is Black on a hatched one.
            const PiecePicture& picture =
                pictureTable[pictureIndex(pieceOf(static_cast<Side>(i / 2), kind), i % 2 == 1)];
            for (int y = 0; y < SquareHeight; ++y) {
                for (int x = 0; x < SquareWidth; ++x) {
                    ASSERT_EQ(strip.at(SquareWidth * i + x, y), picturePixel(picture, x, y))
                        << index(kind) << " " << i << " " << x << "," << y;
                }
            }
        }
    }
}

// The glyph of `character` stands in the 8 x 8 pixels from (left, top), in light red.
void expectGlyph(const IndexedImage& image, char character, int left, int top) {
    const Glyph& glyph = glyphFor(character);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The top bit of a glyph row is its leftmost pixel. A failed assertion leaves only
            // this helper, so the caller goes on to the next label.
            const int expected = (glyph[y] >> (7 - x) & 1) != 0 ? RedColour : BlackColour;
            ASSERT_EQ(image.at(left + x, top + y), expected)
                << character << " at " << left << "," << top;
        }
    }
}

// Names as the move record writes them: A-J from the left, 9 at the top down to 0.
TEST(LabelledBoard, LettersOverAndUnderTheColumnsDigitsBesideTheRows) {
    const IndexedImage board = labelledBoard();
    // The border on each side of the 10 x 10 squares, which take 240 x 200 pixels; the whole
    // picture is 264 x 224.
    constexpr int Margin = 12;
    ASSERT_EQ(board.width, 240 + 2 * Margin);
    ASSERT_EQ(board.height, 200 + 2 * Margin);
    for (int column = 0; column < 10; ++column) {
        const char letter = static_cast<char>('A' + column);
        // The 8 centres an 8 pixel glyph in a 24 pixel column. The 2 below centres it in the 12
        // pixel border, and height - 10 = 214 is likewise 2 pixels into the bottom border, which
        // starts at 212.
        const int left = Margin + SquareWidth * column + 8;
        expectGlyph(board, letter, left, 2);
        expectGlyph(board, letter, left, board.height - 10);
    }
    for (int row = 0; row < 10; ++row) {
        const char digit = static_cast<char>('9' - row);
        // The 6 centres the glyph in a 20 pixel row: (20 - 8) / 2.
        const int top = Margin + SquareHeight * row + 6;
        expectGlyph(board, digit, 2, top);
        expectGlyph(board, digit, board.width - 10, top);
    }
    // A9, a hatched square, holds Orange's Warrior as the board draws it.
    const int hatchedA9 = pictureIndex(pieceOf(orvak::Orange, Warrior), true);
    for (int y = 0; y < SquareHeight; ++y) {
        for (int x = 0; x < SquareWidth; ++x) {
            ASSERT_EQ(board.at(Margin + x, Margin + y),
                      picturePixel(pictureTable[hatchedA9], x, y));
        }
    }
}

TEST(DocumentationPictures, OneStripAndOneDiagramPerKindAndTheSheets) {
    std::set<std::string> names;
    for (const NamedPicture& picture : documentationPictures()) {
        EXPECT_GT(picture.image.width, 0) << picture.fileName;
        EXPECT_TRUE(names.insert(picture.fileName).second) << picture.fileName;
    }
    // Two pictures for each of eight kinds and eight sheets make 24. Since the names are distinct
    // and the checks below find 24 expected ones, an unexpected extra picture fails here. Adding a
    // sheet means changing both this number and the list.
    EXPECT_EQ(names.size(), 8u * 2u + 8u);
    for (int k = index(Thoat); k <= index(Chief); ++k) {
        const PieceCode kind = pieceCodeOf(k);
        EXPECT_TRUE(names.count(kindFileName(kind) + ".png")) << index(kind);
        EXPECT_TRUE(names.count(kindFileName(kind) + "-moves.png")) << index(kind);
    }
    for (const char* sheet : {"board.png", "screen.png", "font.png", "icon.png", "assist.png",
                              "app-icon-192.png", "app-icon-512.png", "app-icon-maskable.png"}) {
        EXPECT_TRUE(names.count(sheet)) << sheet;
    }
}

// Each app icon is the icon's square, every pixel a whole block of its shape, centred on black;
// the maskable one keeps every coloured pixel inside the middle circle a mask leaves visible.
TEST(AppIcon, TheIconSquareInWholeBlocksCentredOnBlack) {
    struct Case {
        const char* fileName;
        int size;
        PixelShape shape;
        bool maskable;
    };
    const IndexedImage square = iconPicture();
    for (const Case c : {Case{"app-icon-192.png", 192, {8, 9}, false},
                         Case{"app-icon-512.png", 512, {20, 24}, false},
                         Case{"app-icon-maskable.png", 512, {15, 18}, true}}) {
        // Kept in a local because the iterator and the icon reference below point into it.
        const auto named = documentationPictures();
        const auto found = std::find_if(named.begin(), named.end(), [&](const NamedPicture& p) {
            return p.fileName == c.fileName;
        });
        ASSERT_NE(found, named.end()) << c.fileName;
        const IndexedImage& icon = found->image;
        ASSERT_EQ(icon.width, c.size) << c.fileName;
        ASSERT_EQ(icon.height, c.size) << c.fileName;
        // The blocks are already drawn into the icon's own pixels, so the picture must not ask for
        // further widening when it is written.
        EXPECT_EQ(found->shape.width, 1) << c.fileName;
        const int left = (c.size - square.width * c.shape.width) / 2;
        const int top = (c.size - square.height * c.shape.height) / 2;
        int mismatches = 0;
        int outsideMask = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const int sx = x - left;
                const int sy = y - top;
                // The range is tested before dividing because integer division rounds towards
                // zero: sx = -1 would give column 0 and read the figure instead of the black
                // border.
                const bool inside = sx >= 0 && sy >= 0 && sx < square.width * c.shape.width &&
                                    sy < square.height * c.shape.height;
                const int expected =
                    inside ? square.at(sx / c.shape.width, sy / c.shape.height) : BlackColour;
                // Differences are counted rather than asserted one by one, so a wrong icon gives
                // one message instead of thousands.
                mismatches += icon.at(x, y) != expected;
                // Distances are doubled to stay in whole numbers, as the middle of an even-sized
                // picture lies between pixels. At size 512, x = 255 gives -1 and x = 256 gives 1.
                const long dx = 2L * x + 1 - c.size;
                const long dy = 2L * y + 1 - c.size;
                // In the same doubled units, this is a circle whose diameter is four fifths of the
                // side: 8 * 512 / 10 = 409, about 204 real pixels from the centre.
                const long radius = 8L * c.size / 10;
                outsideMask += icon.at(x, y) != BlackColour && dx * dx + dy * dy > radius * radius;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.fileName;
        if (c.maskable) {
            EXPECT_EQ(outsideMask, 0) << c.fileName;
        }
    }
}

}  // namespace
}  // namespace orvak::docs
