/*
 * Checks cursor movement and the start of move entry at two levels: the square the cursor ends on,
 * and the pixels the board then shows. Each test starts a game in its own harness, overrides the
 * state it needs and calls the code under test directly. Expected pictures come from a second,
 * separate headless platform, on which the opening board is drawn and then marked square by
 * square. A picture therefore matches only if no stray mark is left and no wanted mark is missing.
 */
#include "input/move_entry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "display/board.h"
#include "input/keys.h"
#include "platform/screen_layout.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

struct CursorCase {
    std::uint8_t key;
    bool upright;
    const char* from;
    const char* to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CursorCase; without it a failing case would be printed as raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << "key " << int{c.key} << (c.upright ? " upright " : " inverted ") << c.from;
}

class MoveCursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(MoveCursorTest, StepsAsTheKeyShowsOnScreenAndStopsAtTheEdge) {
    const CursorCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    // Set after startGame, so that the case's orientation is the one in force when moveCursor
    // runs.
    harness.state.boardUpright = c.upright ? 1 : 0;
    MoveEntry entry;
    entry.cursor = sq(c.from);
    moveCursor(harness.game, entry, c.key);
    EXPECT_EQ(entry.cursor, sq(c.to));
    // A step makes no sound, and neither does a key that is refused at the edge.
    EXPECT_TRUE(harness.tones().empty());
}

// Upright, Home goes left and up the screen, so E5 becomes D6; inverted, the same key gives F4. At
// an edge a diagonal is refused whole and does not slide: End on A9 could still go down, but its
// left half leaves the board, so the cursor stays. The last case steps from I0 onto J0, showing
// that the edge column itself can be reached.
INSTANTIATE_TEST_SUITE_P(
    BothOrientations, MoveCursorTest,
    ::testing::Values(
        // Upright: Orange's row 9 at the top, column A on the left.
        CursorCase{ScanHome, true, "E5", "D6"}, CursorCase{ScanUp, true, "E5", "E6"},
        CursorCase{ScanPageUp, true, "E5", "F6"}, CursorCase{ScanLeft, true, "E5", "D5"},
        CursorCase{ScanRight, true, "E5", "F5"}, CursorCase{ScanEnd, true, "E5", "D4"},
        CursorCase{ScanDown, true, "E5", "E4"}, CursorCase{ScanPageDown, true, "E5", "F4"},
        // Inverted: every step is mirrored.
        CursorCase{ScanHome, false, "E5", "F4"}, CursorCase{ScanUp, false, "E5", "E4"},
        CursorCase{ScanPageUp, false, "E5", "D4"}, CursorCase{ScanLeft, false, "E5", "F5"},
        CursorCase{ScanRight, false, "E5", "D5"}, CursorCase{ScanEnd, false, "E5", "F6"},
        CursorCase{ScanDown, false, "E5", "E6"}, CursorCase{ScanPageDown, false, "E5", "D6"},
        // The edges: nothing happens.
        CursorCase{ScanUp, true, "A9", "A9"}, CursorCase{ScanHome, true, "A9", "A9"},
        CursorCase{ScanLeft, true, "A9", "A9"}, CursorCase{ScanEnd, true, "A9", "A9"},
        CursorCase{ScanPageUp, true, "A9", "A9"}, CursorCase{ScanPageDown, true, "J0", "J0"},
        CursorCase{ScanRight, true, "J0", "J0"}, CursorCase{ScanDown, true, "J0", "J0"},
        CursorCase{ScanUp, false, "J0", "J0"}, CursorCase{ScanHome, false, "J0", "J0"},
        CursorCase{ScanPageDown, false, "A9", "A9"}, CursorCase{ScanRight, true, "I0", "J0"}));

// The board's part of the screen, right of the panel: one colour a pixel.
std::vector<int> boardPixels(const VideoMemory& video) {
    std::vector<int> pixels;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 80; x < ScreenWidth; ++x) {
            pixels.push_back(pixelAt(video, x, y));
        }
    }
    return pixels;
}

// The board's pixels after a sequence of marks on the opening board.
std::vector<int> markedBoard(std::initializer_list<const char*> marks) {
    // A platform of its own keeps this reference independent of moveCursor, whose drawing it is
    // compared with.
    HeadlessBackend backend;
    Platform platform(backend);
    platform.setGraphicsMode();
    Position position{};
    setUpPosition(position);
    drawBoard(platform, true, position);
    for (const char* square : marks) {
        // Nothing wipes a mark between these calls, so the list names the squares that should look
        // marked at the end.
        showCursorMark(platform, true, sq(square));
    }
    return boardPixels(platform.videoMemory());
}

// The parameterised tests are registered with the BothOrientations prefix, so this plain test can
// share their suite name.
TEST(MoveCursorTest, APickedUpPieceKeepsItsMark) {
    GameHarness harness;
    harness.startGame();
    MoveEntry entry;
    entry.cursor = sq("B1");
    // The starting mark is drawn by hand, because moveCursor is called here without enterMove
    // before it.
    showCursorMark(harness.platform, true, entry.cursor);
    entry.selected = entry.cursor;
    // B1 to B2 to B3: leaving B1 keeps its mark because it is selected, while leaving B2 wipes
    // that one.
    moveCursor(harness.game, entry, ScanUp);
    moveCursor(harness.game, entry, ScanUp);
    EXPECT_EQ(boardPixels(harness.platform.videoMemory()), markedBoard({"B1", "B3"}));

    // Square 0 stands for no selection. B3 is now wiped on leaving, but B1 stays marked, as the
    // cursor is no longer there to wipe it.
    entry.selected = squareOf(0);
    moveCursor(harness.game, entry, ScanDown);
    EXPECT_EQ(boardPixels(harness.platform.videoMemory()), markedBoard({"B1", "B2"}))
        << "without a selection the old mark is wiped";
}

TEST(EnterMoveTest, StartsTheCursorOnTheMoversStartSquare) {
    for (const Side side : {Orange, Black}) {
        GameHarness harness;
        harness.startGame();
        harness.record.sideToMove = side;
        harness.state.humanSide = side;
        harness.state.computerSide = other(side);
        harness.keys("");
        // The run is expected to end for want of keys inside enterMove, which leaves the starting
        // cursor on the screen to be compared.
        EXPECT_TRUE(harness.runsDry([&] { enterMove(harness.game); }));
        EXPECT_EQ(boardPixels(harness.platform.videoMemory()),
                  markedBoard({side == Orange ? "J8" : "A1"}));
    }
}

}  // namespace
}  // namespace orvak::testing
