/*
 * Checks how a typed move is read and how it is then played as clicks on the board. A table of
 * texts goes through readTypedMove, which must give two squares or the fault it found. The drive
 * test then passes a read move to TypedMoves, empties the keys each click leaves in BoardClicks,
 * and reports back through entryChanged what those keys did, standing in for move entry. The order
 * matters: clicks must be wanted and a square reported before start, and each click's keys are
 * read before its result is reported.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "model/square_name.h"
#include "model/types.h"
#include "platform/board_click.h"
#include "platform/typed_move.h"

namespace orvak {
namespace {

// The view points into the caller's buffer, so the buffer must outlive it; the two characters have
// no terminating null.
std::string_view nameOf(Square square, std::array<char, 2>& buffer) {
    buffer = squareName(square);
    return {buffer.data(), buffer.size()};
}

struct TextCase {
    std::string_view text;
    TypedText read;
    std::string_view from, to, word;
};
// Where a word is no square, that word is expected whole: "E1 E10" gives "E10". The same square
// twice is a fault, yet both squares are still filled in.
const TextCase TextCases[] = {
    {"E1 E2", TypedText::Move, "E1", "E2", ""},
    {"e1-e2", TypedText::Move, "E1", "E2", ""},
    {"  a0 , j9 ", TypedText::Move, "A0", "J9", ""},
    {"E1xE2", TypedText::Move, "E1", "E2", ""},
    {"c7c8", TypedText::Move, "C7", "C8", ""},
    {"B8\tC7", TypedText::Move, "B8", "C7", ""},
    {"", TypedText::NotTwo, "", "", ""},
    {"E1", TypedText::NotTwo, "", "", ""},
    {"E1 E2 E3", TypedText::NotTwo, "", "", ""},
    {"K1 E2", TypedText::NotASquare, "", "", "K1"},
    {"E1 E10", TypedText::NotASquare, "", "", "E10"},
    {"E1 1E", TypedText::NotASquare, "", "", "1E"},
    {"e1 e1", TypedText::SameSquare, "E1", "E1", ""},
};

TEST(TypedMove, TextsReadAsTwoSquaresOrTheirFault) {
    for (const TextCase& c : TextCases) {
        const ReadMove move = readTypedMove(c.text);
        EXPECT_EQ(move.text, c.read) << c.text;
        std::array<char, 2> from{};
        std::array<char, 2> to{};
        // Texts without two squares leave from empty in the table, so only their outcome and word
        // are compared.
        if (!c.from.empty()) {
            EXPECT_EQ(nameOf(move.from, from), c.from) << c.text;
            EXPECT_EQ(nameOf(move.to, to), c.to) << c.text;
        }
        EXPECT_EQ(move.word, c.word) << c.text;
    }
}

// Reads a click's keys to the end, as move entry would, and tells how many there were.
int readAll(BoardClicks& clicks) {
    int count = 0;
    while (clicks.keysPending()) {
        // A key can be pending while look() is still false, so the loop asks again and counts only
        // the keys it reads.
        if (clicks.look()) {
            clicks.read();
            ++count;
        }
    }
    return count;
}

// The added " A0" makes a lone name a two-square text, of which only the first square is kept.
Square square(std::string_view name) {
    return readTypedMove(std::string(name) + " A0").from;
}

struct DriveCase {
    const char* what;
    Square held;        // held when the move is typed
    bool picksUp;       // the first square's Enter picks the piece up
    bool moves;         // the second square's Enter makes the move
    // With C3 held it takes three: C3 to put that piece back, then E1 and E2. With E1 already
    // held, E2 alone is enough.
    int clicks;         // clicks made
    TypedOutcome told;  // what is told at the end
};

TEST(TypedMove, PlaysClicksOnItsSquaresAndTellsWhatWasNotPlayed) {
    const Square e1 = square("E1");
    const Square e2 = square("E2");
    const Square c3 = square("C3");
    const DriveCase cases[] = {
        {"played", squareOf(0), true, true, 2, TypedOutcome::Going},
        {"nothing to pick up", squareOf(0), false, false, 1, TypedOutcome::NotPickedUp},
        {"refused put-down", squareOf(0), true, false, 2, TypedOutcome::NotPutDown},
        {"another piece held", c3, true, true, 3, TypedOutcome::Going},
        {"the first square held", e1, true, true, 1, TypedOutcome::Going},
    };
    for (const DriveCase& c : cases) {
        BoardClicks clicks;
        clicks.setWanted(true, true);
        TypedMoves typed;
        typed.entryChanged(e1, c.held);
        ASSERT_EQ(typed.start(readTypedMove("E1 E2"), clicks), TypedOutcome::Going) << c.what;
        TypedOutcome told = TypedOutcome::Going;
        // The bound of 8 ends a drive that never finishes, which the active() check below then
        // reports.
        for (int look = 0; look < 8 && typed.active(); ++look) {
            if (!clicks.keysPending()) {
                told = typed.advance(clicks);
                // No new keys means this step made no click, so there is no result to report.
                if (!clicks.keysPending()) {
                    continue;
                }
            }
            EXPECT_GT(readAll(clicks), 0) << c.what;
            // What the click's Enter did, as move entry reports it.
            const Square landed = clicks.lastSquare();
            // A click that matches none of these branches reports nothing, which is how a refused
            // pick-up or put-down looks to the next advance.
            if (landed == c.held) {
                typed.entryChanged(landed, squareOf(0));
            } else if (landed == e1 && c.picksUp) {
                typed.entryChanged(e1, e1);
            } else if (landed == e2 && c.moves) {
                typed.entryChanged(squareOf(0), squareOf(0));
            }
        }
        const int made = clicks.clicksTaken();
        EXPECT_EQ(made, c.clicks) << c.what;
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_FALSE(typed.active()) << c.what;
    }
}

TEST(TypedMove, NotNowWithoutMoveEntryOrClicks) {
    BoardClicks clicks;
    TypedMoves typed;
    typed.entryChanged(square("E1"), squareOf(0));
    EXPECT_EQ(typed.start(readTypedMove("E1 E2"), clicks), TypedOutcome::NotNow);
    clicks.setWanted(true, true);
    // Clicks are wanted now, but no square is reported, so start must still refuse and leave no
    // keys behind.
    typed.entryChanged(squareOf(0), squareOf(0));
    EXPECT_EQ(typed.start(readTypedMove("E1 E2"), clicks), TypedOutcome::NotNow);
    EXPECT_FALSE(clicks.keysPending());
}

}  // namespace
}  // namespace orvak
