/*
 * Checks the text form of a board in both directions: ten rows of letters and empty-run numbers
 * are written from a position, and read back into one with squares, piece lists, counts and Escape
 * flags. Fixed texts pin the exact form, played positions check that writing, reading and writing
 * again agree, and a table of broken texts pins the reason given. A refused text must leave the
 * caller's position byte for byte as it was. The pseudo-random play starts from fixed seeds, so a
 * failing position comes back on the next run.
 */
#include "lab/board_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lab/notation.h"
#include "rules/invariants.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak {
namespace {

// Rows run from 9 down to 0 and columns from A to J, so the first letter is A9 and the last is J0.
// Upper case is Orange, lower case Black.
constexpr const char* OpeningText = "WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw";
constexpr std::array<std::uint8_t, 2> NoEscapes = {0, 0};

Position opening() {
    Position position{};
    setUpPosition(position);
    return position;
}

// Plays `moves` pseudo-random generated moves from the opening, the sides alternating.
Position playedPosition(unsigned seed, int moves) {
    Position position = opening();
    Side side = Orange;
    for (int n = 0; n < moves; ++n) {
        MoveList list{};
        // With no move there is nothing to pick, and the modulo below would divide by zero. The
        // game then simply ends early, with fewer than `moves` moves.
        if (generateMoves(position, side, list, true) == 0) {
            break;
        }
        // Unsigned arithmetic wraps around, so the overflow here is well defined and gives the
        // same games on each run.
        seed = seed * 1103515245u + 12345u;
        // Move lists count from 1, hence the added 1. Seed 1 becomes 1103527590, whose upper half
        // is 16838; in a list of 52 moves that picks entry 1 + 16838 % 52 = 43.
        const int i = 1 + static_cast<int>((seed >> 16) % list.count);
        makeMove(list.from[i], list.to[i], side, position);
        side = other(side);
    }
    return position;
}

TEST(BoardText, OpeningPosition) {
    EXPECT_EQ(formatBoard(opening()), OpeningText);
}

TEST(BoardText, WithEscapeFlags) {
    Position position = opening();
    EXPECT_EQ(formatBoardAndEscapes(position), std::string(OpeningText) + " -");
    position.escapeUsed[index(Black)] = 1;
    EXPECT_EQ(formatBoardAndEscapes(position), std::string(OpeningText) + " b");
}

TEST(BoardText, RoundTripOfPlayedPositions) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The games grow from 3 moves for seed 1 to at most 120 for seed 40, so both crowded and
        // thinned-out boards are written.
        const Position played = playedPosition(seed, static_cast<int>(seed * 3));
        const std::string text = formatBoard(played);
        Position read{};
        std::string reason;
        // The board text carries no Escape flags, so they are handed over separately.
        ASSERT_TRUE(
            positionFromBoard(text, {played.escapeUsed[0], played.escapeUsed[1]}, read, reason))
            << text << ": " << reason;
        // Squares and counts are compared, but not the piece lists: the reader builds those in its
        // own order, which differs from the order left by play.
        EXPECT_EQ(std::memcmp(read.squares, played.squares, sizeof read.squares), 0) << text;
        EXPECT_EQ(read.pieceCount[index(Orange)], played.pieceCount[index(Orange)]);
        EXPECT_EQ(read.pieceCount[index(Black)], played.pieceCount[index(Black)]);
        EXPECT_EQ(formatBoard(read), text);
        EXPECT_EQ(checkPosition(read), "") << text;
        // Two empty runs never stand next to each other.
        for (std::size_t i = 1; i < text.size(); ++i) {
            // '0' lies outside this range, so the two characters of a full empty row, "10", do not
            // count as two runs, while something like "55" would.
            const bool digit = text[i] >= '1' && text[i] <= '9';
            EXPECT_FALSE(digit && text[i - 1] >= '1' && text[i - 1] <= '9') << text;
        }
    }
}

TEST(BoardText, ReadingTheOpeningGivesItsSquares) {
    Position read{};
    std::string reason;
    ASSERT_TRUE(positionFromBoard(OpeningText, NoEscapes, read, reason)) << reason;
    // setUpPosition lists the Chief at entry 5 (F9 for Orange, E0 for Black) and the Princess at
    // entry 20, which is why the lists are compared at different indexes below.
    const Position expected = opening();
    EXPECT_EQ(std::memcmp(read.squares, expected.squares, sizeof read.squares), 0);
    // The Chief moves to entry 1, the Princess stays last.
    EXPECT_EQ(read.pieces[index(Orange)][1], expected.pieces[index(Orange)][5]);
    EXPECT_EQ(read.pieces[index(Orange)][20], expected.pieces[index(Orange)][20]);
    EXPECT_EQ(read.pieces[index(Black)][1], expected.pieces[index(Black)][5]);
    EXPECT_EQ(read.pieces[index(Black)][20], expected.pieces[index(Black)][20]);
}

TEST(BoardText, ListsChiefFirstPrincessLastZerosAfter) {
    // Orange: Princess A9, Panthan B9, Chief J0. Black: Chief J9, Princess F5, Thoat A0.
    const char* text = "RP7c/10/10/10/5r4/10/10/10/10/t8C";
    Position read{};
    // Filling the position with non-zero bytes first shows up a field the reader forgets to write;
    // on a zeroed position the zero checks below would pass anyway.
    std::memset(&read, 0xAB, sizeof read);
    std::string reason;
    ASSERT_TRUE(positionFromBoard(text, {1, 0}, read, reason)) << reason;
    // The rows name Orange's pieces in the order A9, B9, J0, but the list has the Chief of J0
    // first and the Princess of A9 last.
    const std::array<const char*, 3> orange = {"J0", "B9", "A9"};
    const std::array<const char*, 3> black = {"J9", "A0", "F5"};
    ASSERT_EQ(read.pieceCount[index(Orange)], 3);
    ASSERT_EQ(read.pieceCount[index(Black)], 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(squareText(read.pieces[index(Orange)][i + 1]), orange[i]) << i + 1;
        EXPECT_EQ(squareText(read.pieces[index(Black)][i + 1]), black[i]) << i + 1;
    }
    for (Side side : {Orange, Black}) {
        // Piece lists start at entry 1; entry 0 is expected to hold square 0.
        EXPECT_EQ(read.pieces[index(side)][0], squareOf(0));
        for (int i = 4; i < PieceListSize; ++i) {
            EXPECT_EQ(read.pieces[index(side)][i], squareOf(0))
                << "side " << int(side) << " entry " << i;
        }
    }
    EXPECT_EQ(read.escapeUsed[index(Orange)], 1);
    EXPECT_EQ(read.escapeUsed[index(Black)], 0);
    EXPECT_EQ(read.chiefTakenBy, Empty);
    EXPECT_EQ(read.princessTakenBy, Empty);
    const MoveList zeros{};
    EXPECT_EQ(std::memcmp(&read.spareMoves, &zeros, sizeof zeros), 0);
    EXPECT_EQ(read.squares[0], Border);
    // Row 12, column 13 is the square just right of J0, so this checks the edge beside the last
    // playing square.
    EXPECT_EQ(read.squares[index(makeSquare(12, 13))], Border);
    EXPECT_EQ(checkPosition(read), "");
}

TEST(BoardText, EmptyBoardHasEmptyLists) {
    Position read{};
    std::string reason;
    ASSERT_TRUE(positionFromBoard("10/10/10/10/10/10/10/10/10/10", NoEscapes, read, reason));
    EXPECT_EQ(read.pieceCount[index(Orange)], 0);
    EXPECT_EQ(read.pieceCount[index(Black)], 0);
}

struct BadBoard {
    std::string text;
    std::string reason;
};

TEST(BoardText, BadTextsAreRejectedWithTheirReasonAndChangeNothing) {
    // Nine empty rows complete a text whose first row is under test. Dropping the first six
    // characters, "/10/10", leaves seven rows, to follow the three written out in the row 7 case.
    const std::string rest = "/10/10/10/10/10/10/10/10/10";
    // Rows are named by their board number, so a fault in the first row is reported for row 9. A
    // run is read as one number: "55" is a bad run of 55, not two runs of 5, and a leading zero is
    // refused. The NUL case passes its length because a plain literal would end at that byte.
    const BadBoard cases[] = {
        {"10/10", "board has 2 rows, not 10"},
        {std::string(OpeningText) + "/10", "board has 11 rows, not 10"},
        {std::string(OpeningText) + "/", "board has 11 rows, not 10"},
        {"", "row 9 fills 0 squares, not 10"},
        {"9" + rest, "row 9 fills 9 squares, not 10"},
        {"10/10/4p4" + rest.substr(6), "row 7 fills 9 squares, not 10"},
        {"WADFRCFDAWW" + rest, "row 9 fills more than 10 squares"},
        {"5T5" + rest, "row 9 fills more than 10 squares"},
        {"11" + rest, "bad empty run '11' in row 9 (1 to 10)"},
        {"0T9" + rest, "bad empty run '0' in row 9 (1 to 10)"},
        {"01T8" + rest, "bad empty run '01' in row 9 (1 to 10)"},
        {"55" + rest, "bad empty run '55' in row 9 (1 to 10)"},
        {"123456789012345" + rest, "bad empty run '123456789012345' in row 9 (1 to 10)"},
        {"9K" + rest, "unknown character 'K' in row 9"},
        {"9." + rest, "unknown character '.' in row 9"},
        {std::string("9\0", 2) + rest, "unknown character '\\x00' in row 9"},
        {"9\xe9" + rest, "unknown character '\\xe9' in row 9"},
        {"PPPPPPPPPP/PPPPPPPPPP/P9/10/10/10/10/10/10/10", "Orange has 21 pieces, at most 20"},
        {"10/10/10/10/10/10/10/p9/pppppppppp/pppppppppp", "Black has 21 pieces, at most 20"},
        {"CC8" + rest, "Orange has 2 Chiefs, at most 1"},
        {"rr8" + rest, "Black has 2 Princesses, at most 1"},
    };
    for (const BadBoard& entry : cases) {
        // A filled position, not an empty one, so that clearing or half filling it before the
        // refusal would be noticed.
        Position position = opening();
        std::string reason;
        EXPECT_FALSE(positionFromBoard(entry.text, NoEscapes, position, reason)) << entry.text;
        EXPECT_EQ(reason, entry.reason) << entry.text;
        const Position untouched = opening();
        EXPECT_EQ(std::memcmp(&position, &untouched, sizeof position), 0) << entry.text;
    }
}

}  // namespace
}  // namespace orvak
