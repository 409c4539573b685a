/*
 * Checks the small text forms that boards, moves and commands are built from: square names, piece
 * and side letters, moves, Escape flags and quoted bytes. Most are tested in both directions,
 * since what is written must be readable again, and near misses must give no value. Reading
 * accepts either case for squares, sides and flags, but for pieces the case tells the side. The
 * parsers look at the text alone; whether a move is possible is not their concern.
 */
#include "lab/notation.h"

#include <gtest/gtest.h>

#include <string>

namespace orvak {
namespace {

// Squares are numbered with 16 to a row, and the board starts at row 3, column 3. E5 is four rows
// below row 9 and four columns right of A, so it is 7 * 16 + 7 = 119.
struct NamedSquare {
    const char* name;
    Square square;
};

// Corners, the examples of the square names, and one square inside.
constexpr NamedSquare NamedSquares[] = {
    {"A9", squareOf(51)},  {"J9", squareOf(60)}, {"A0", squareOf(195)},
    {"J0", squareOf(204)}, {"A8", squareOf(67)}, {"E5", squareOf(119)},
};

TEST(SquareNames, WrittenAndReadInEitherCase) {
    for (const NamedSquare& entry : NamedSquares) {
        EXPECT_EQ(squareText(entry.square), entry.name);
        EXPECT_EQ(parseSquare(entry.name), entry.square) << entry.name;
        const std::string lower = {static_cast<char>(entry.name[0] - 'A' + 'a'), entry.name[1]};
        EXPECT_EQ(parseSquare(lower), entry.square) << lower;
    }
}

TEST(SquareNames, EveryPlayingSquareRoundTrips) {
    // Rows and columns 3 to 12 are the 100 playing squares; row 3 is written as 9 and row 12 as 0.
    for (int row = 3; row <= 12; ++row) {
        for (int column = 3; column <= 12; ++column) {
            const Square square = makeSquare(row, column);
            EXPECT_EQ(parseSquare(squareText(square)), square);
        }
    }
}

TEST(SquareNames, OffTheBoardIsNotNamed) {
    EXPECT_EQ(squareText(squareOf(0)), "??");
    EXPECT_EQ(squareText(makeSquare(13, 5)), "??");
    EXPECT_EQ(squareText(makeSquare(5, 2)), "??");
}

TEST(SquareNames, BadTextsAreRejected) {
    // '@' and '/' are the characters just before 'A' and '0', and K is the first letter past J, so
    // these catch range checks that are off by one.
    for (const char* text : {"", "A", "K1", "A10", "@5", "a/", "1A", "AA", "A 1"}) {
        EXPECT_FALSE(parseSquare(text)) << text;
    }
    EXPECT_FALSE(parseSquare(std::string_view("A\0", 2)));
}

TEST(PieceLetters, EveryCodeRoundTripsAndCaseTellsTheSide) {
    // The position of a letter is its piece code: 0 to 7 are Orange's pieces, and adding 8 gives
    // the same piece for Black.
    const std::string letters = "TPWADFRCtpwadfrc";
    for (int c = 0; c < 16; ++c) {
        const PieceCode code = pieceCodeOf(c);
        EXPECT_EQ(pieceLetter(code), letters[c]);
        EXPECT_EQ(pieceFromLetter(letters[c]), code);
    }
    EXPECT_EQ(pieceLetter(Empty), '-');
    EXPECT_EQ(pieceLetter(Border), '?');
    // '-' is written for an empty square but is not read back as a piece.
    for (const char c : {'x', 'K', '1', '-', '/', '\0', '\xff'}) {
        EXPECT_FALSE(pieceFromLetter(c)) << static_cast<int>(c);
    }
}

TEST(Sides, LettersBothWays) {
    EXPECT_EQ(sideLetter(Orange), 'o');
    EXPECT_EQ(sideLetter(Black), 'b');
    EXPECT_EQ(parseSide("o"), Orange);
    EXPECT_EQ(parseSide("B"), Black);
    for (const char* text : {"", "ob", "x", "0", "orange"}) {
        EXPECT_FALSE(parseSide(text)) << text;
    }
}

TEST(MoveText, BothSeparatorsAreReadUnchecked) {
    for (const char* text : {"A8-A7", "a8xa7", "A8XA7"}) {
        // A7 is one row below A8, so its number is 16 higher: 67 and 83.
        const std::optional<MoveSquares> move = parseMove(text);
        ASSERT_TRUE(move) << text;
        EXPECT_EQ(move->from, squareOf(67));
        EXPECT_EQ(move->to, squareOf(83));
    }
    for (const char* text : {"", "A8A7", "A8-A", "A8--A7", "A8+A7", "A8-A7-", "K8-A7", "A8-A77"}) {
        EXPECT_FALSE(parseMove(text)) << text;
    }
}

TEST(MoveText, SeparatorTellsACaptureOfTheOtherSide) {
    Position position{};
    setUpPosition(position);
    const Square orangePanthan = *parseSquare("E8");
    const Square blackPanthan = *parseSquare("E1");
    const Square emptySquare = *parseSquare("E5");
    const Square orangeChief = *parseSquare("F9");
    EXPECT_EQ(formatMove(position, Orange, orangePanthan, emptySquare), "E8-E5");
    // No Panthan could move from E8 to E1 in one go; the text is formed without asking whether the
    // move is possible.
    EXPECT_EQ(formatMove(position, Orange, orangePanthan, blackPanthan), "E8xE1");
    EXPECT_EQ(formatMove(position, Black, blackPanthan, orangePanthan), "E1xE8");
    // A square of the mover's own side is no capture.
    EXPECT_EQ(formatMove(position, Orange, orangePanthan, orangeChief), "E8-F9");
}

// Another test file has a different type of this name; the unnamed namespace keeps the two apart
// when they are linked together.
struct EscapeCase {
    std::uint8_t orange;
    std::uint8_t black;
    const char* text;
};

TEST(EscapeFlags, WrittenAndRead) {
    constexpr EscapeCase Cases[] = {{0, 0, "-"}, {1, 0, "o"}, {0, 1, "b"}, {1, 1, "ob"}};
    for (const EscapeCase& entry : Cases) {
        Position position{};
        position.escapeUsed[index(Orange)] = entry.orange;
        position.escapeUsed[index(Black)] = entry.black;
        EXPECT_EQ(formatEscapes(position), entry.text);
        const auto flags = parseEscapes(entry.text);
        ASSERT_TRUE(flags) << entry.text;
        EXPECT_EQ((*flags)[index(Orange)], entry.orange);
        EXPECT_EQ((*flags)[index(Black)], entry.black);
    }
    // The letters may come in either order and either case, while a repeated one is refused below.
    EXPECT_EQ(parseEscapes("BO"), (std::array<std::uint8_t, 2>{1, 1}));
    for (const char* text : {"", "oo", "obo", "x", "--", "o-"}) {
        EXPECT_FALSE(parseEscapes(text)) << text;
    }
}

TEST(Quoting, ShowsBytesSafelyAndCutsLongText) {
    EXPECT_EQ(quoted("abc"), "abc");
    // The backslash is written as \x5c too, so an escape in the output cannot be mistaken for text
    // that was typed that way.
    EXPECT_EQ(quoted(std::string_view("a\0\xff\\", 4)), "a\\x00\\xff\\x5c");
    // The limit counts the characters kept; the dots come on top of it.
    EXPECT_EQ(quoted("abcdef", 3), "abc...");
}

}  // namespace
}  // namespace orvak
