/*
 * Follows a click on the board from picture pixels to a screen cell, from there to the cursor keys
 * and Enter that reach it, and on to the bytes a key reader takes. The lower steps are tested
 * alone first: the pixel and square mappings, the key list from clickKeys and the pacing of
 * PacedKeys. BoardClicks then joins them, with setWanted deciding whether a click is taken and
 * which way up the board is read. Looks and reads must alternate in the reader's order, since an
 * empty look separates one key from the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/types.h"
#include "platform/board_click.h"

namespace orvak {
namespace {

// The column and row count only when onBoard is true; the other rows leave them at 0 unread.
struct PixelCase {
    int x, y;
    bool onBoard;
    int column, row;
};
// Cells are 24 pixels wide from x = 80 and 20 high from y = 0. So x = 103 is still column 0 and
// 104 is column 1, while 188, 110 falls in column 108 / 24 = 4 and row 110 / 20 = 5. The last four
// rows lie one pixel beyond each side.
const PixelCase PixelCases[] = {
    {80, 0, true, 0, 0},    {103, 19, true, 0, 0},          {104, 20, true, 1, 1},
    {319, 199, true, 9, 9}, {92 + 24 * 4, 110, true, 4, 5}, {79, 50, false, 0, 0},
    {320, 50, false, 0, 0}, {100, 200, false, 0, 0},        {100, -1, false, 0, 0},
};

TEST(BoardCell, PixelsMapToScreenCellsAndThePanelToNone) {
    for (const PixelCase& c : PixelCases) {
        // Starting from -1, which is no cell, shows up a call that answers true without filling
        // these in.
        int column = -1;
        int row = -1;
        EXPECT_EQ(boardCellAt(c.x, c.y, column, row), c.onBoard) << c.x << "," << c.y;
        if (c.onBoard) {
            EXPECT_EQ(column, c.column) << c.x << "," << c.y;
            EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        }
    }
}

// Plays keys on a ten-by-ten screen grid as the cursor moves: one square in the key's screen
// direction, nothing at the edge.
void playCursor(const PacedKey& key, int& column, int& row) {
    int dc = 0;
    int dr = 0;
    switch (key.code) {
        case 71:
            dc = -1, dr = -1;
            break;
        case 72:
            dr = -1;
            break;
        case 73:
            dc = 1, dr = -1;
            break;
        case 75:
            dc = -1;
            break;
        case 77:
            dc = 1;
            break;
        case 79:
            dc = -1, dr = 1;
            break;
        case 80:
            dr = 1;
            break;
        case 81:
            dc = 1, dr = 1;
            break;
        default:
            // FAIL returns from this helper alone and needs a void function, so the caller carries
            // on after it.
            FAIL() << "not a cursor key: " << int{key.code};
    }
    // A diagonal step that would leave the grid in one direction is dropped whole. From column 0,
    // row 5, key 71 moves nothing; it does not slide up to row 4.
    if (column + dc >= 0 && column + dc < 10 && row + dr >= 0 && row + dr < 10) {
        column += dc;
        row += dr;
    }
}

TEST(ClickKeys, TakeTheCursorToTheCellFromEveryStartThenPressEnter) {
    for (int target = 0; target < 100; ++target) {
        ClickKeys keys{};
        // clickKeys is not told where the cursor stands, so one list has to serve all hundred
        // starts. That can work only because steps against an edge do nothing, which lets
        // different starts run together.
        const int n = clickKeys(target % 10, target / 10, keys);
        ASSERT_GT(n, 0);
        ASSERT_LE(n, MaxClickKeys);
        EXPECT_EQ(keys[n - 1], (PacedKey{13, false}));
        for (int start = 0; start < 100; ++start) {
            int column = start % 10;
            int row = start / 10;
            // Stops before the last key, the Enter, which playCursor does not know.
            for (int i = 0; i < n - 1; ++i) {
                // Without the extended flag, 72 would be the typed letter H and not the Up key.
                ASSERT_TRUE(keys[i].extended);
                playCursor(keys[i], column, row);
            }
            ASSERT_EQ(column, target % 10) << target << " from " << start;
            ASSERT_EQ(row, target / 10) << target << " from " << start;
        }
    }
}

TEST(PacedKeys, OneKeyAtATimeWithAnEmptyLookAfterEach) {
    ClickKeys keys{};
    keys[0] = {72, true};
    keys[1] = {13, false};
    PacedKeys paced;
    EXPECT_FALSE(paced.look());
    paced.start(keys, 2);
    // The extended key: 27, its scan code with a key waiting in between, then an empty look.
    ASSERT_TRUE(paced.look());
    EXPECT_EQ(paced.read(), 27);
    ASSERT_TRUE(paced.look());
    EXPECT_EQ(paced.read(), 72);
    // This empty look lets a reader that discards typed-ahead keys stop here; otherwise it would
    // swallow the Enter too.
    EXPECT_FALSE(paced.look());
    ASSERT_TRUE(paced.look());
    EXPECT_EQ(paced.read(), 13);
    EXPECT_FALSE(paced.look());
    EXPECT_FALSE(paced.pending());
    EXPECT_FALSE(paced.look());

    // Clearing before the first read must drop both keys, not just the next one.
    paced.start(keys, 2);
    paced.clear();
    EXPECT_FALSE(paced.pending());
    EXPECT_FALSE(paced.look());
}

TEST(ScreenCells, EverySquareHasOneCellEachWayUpAndTheInvertedBoardIsTurnedHalfAround) {
    struct Case {
        Square square;
        bool upright;
        int column, row;
    };
    // A0 is the bottom-left square upright, J9 the top-right.
    const Case cases[] = {
        {makeSquare(12, 3), true, 0, 9}, {makeSquare(12, 3), false, 9, 0},
        {makeSquare(3, 12), true, 9, 0}, {makeSquare(3, 12), false, 0, 9},
        {makeSquare(11, 5), true, 2, 8}, {makeSquare(11, 5), false, 7, 1},
    };
    for (const Case& c : cases) {
        int column = -1;
        int row = -1;
        screenCellOf(c.square, c.upright, column, row);
        EXPECT_EQ(column, c.column) << int{index(c.square)} << " " << c.upright;
        EXPECT_EQ(row, c.row) << int{index(c.square)} << " " << c.upright;
    }
    // Going from cell to square and back for all hundred cells, either way up, proves that no two
    // cells share a square.
    for (const bool upright : {true, false}) {
        for (int cell = 0; cell < 100; ++cell) {
            const Square square = squareAtScreenCell(cell % 10, cell / 10, upright);
            ASSERT_TRUE(isPlayingSquare(square)) << cell;
            int column = -1;
            int row = -1;
            screenCellOf(square, upright, column, row);
            EXPECT_EQ(row * 10 + column, cell) << upright;
        }
    }
}

// Every byte a back end would hand over for the clicks' keys, reading while a look finds one.
std::vector<std::uint8_t> drain(BoardClicks& clicks) {
    std::vector<std::uint8_t> bytes;
    // An empty look ends the inner loop after each key, and pending tells whether more keys
    // follow. The limit of 200 stops the outer loop if pending never turns false.
    for (int looks = 0; looks < 200 && clicks.pending(); ++looks) {
        while (clicks.look()) {
            bytes.push_back(clicks.read());
        }
    }
    return bytes;
}

TEST(BoardClicks, AClickIsTakenOnlyWhileWantedAndNamesTheSquareAsShown) {
    BoardClicks clicks;
    EXPECT_FALSE(clicks.clickCell(0, 9));
    EXPECT_FALSE(clicks.pending());

    clicks.setWanted(true, true);
    ASSERT_TRUE(clicks.clickCell(0, 9));
    EXPECT_EQ(clicks.lastSquare(), makeSquare(12, 3));
    const std::vector<std::uint8_t> bytes = drain(clicks);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), 13);
    ClickKeys keys{};
    const int n = clickKeys(0, 9, keys);
    // Each cursor key as 27 and its scan code, then Enter.
    EXPECT_EQ(static_cast<int>(bytes.size()), 2 * (n - 1) + 1);

    // The inverted board shows that square in the top-right cell.
    clicks.setWanted(true, false);
    // One pixel in from the left and top edges of column 9, row 0.
    ASSERT_TRUE(clicks.press(cellLeft(9) + 1, cellTop(0) + 1));
    EXPECT_EQ(clicks.lastSquare(), makeSquare(12, 3));
    // Cells off the grid are refused even while clicks are wanted.
    EXPECT_FALSE(clicks.clickCell(10, 0));
    EXPECT_FALSE(clicks.clickCell(0, -1));
}

// A back end's press in picture pixels clicks the cell there, and names the square it shows
// either way up; a press off the board does nothing.
TEST(BoardClicks, APressInPicturePixelsClicksTheCellThere) {
    for (const bool upright : {true, false}) {
        for (const PixelCase& c : PixelCases) {
            BoardClicks clicks;
            clicks.setWanted(true, upright);
            EXPECT_EQ(clicks.press(c.x, c.y), c.onBoard) << c.x << "," << c.y;
            EXPECT_EQ(clicks.pending(), c.onBoard) << c.x << "," << c.y;
            if (c.onBoard) {
                EXPECT_EQ(clicks.lastSquare(), squareAtScreenCell(c.column, c.row, upright))
                    << c.x << "," << c.y;
                // A second object clicked by cell gives the expected bytes, so the pixel route
                // must end in the same keys.
                BoardClicks same;
                same.setWanted(true, upright);
                ASSERT_TRUE(same.clickCell(c.column, c.row));
                EXPECT_EQ(drain(clicks), drain(same)) << c.x << "," << c.y;
            }
        }
    }
    BoardClicks unwanted;
    // This point is on the board, so the refusal comes from clicks not being wanted.
    EXPECT_FALSE(unwanted.press(100, 50));
    EXPECT_FALSE(unwanted.pending());
}

TEST(BoardClicks, KeysStillToComeAreDroppedAtTheFirstLookWhileNotWanted) {
    BoardClicks clicks;
    clicks.setWanted(true, true);
    ASSERT_TRUE(clicks.clickCell(4, 4));
    ASSERT_TRUE(clicks.look());
    EXPECT_EQ(clicks.read(), 27);
    ASSERT_TRUE(clicks.look());
    EXPECT_EQ(clicks.read(), 72);
    // Between two keys the move entry handles the key: not wanted, but nothing looks.
    clicks.setWanted(false, true);
    // Turning the wish off and on again drops nothing by itself, because the keys are dropped by a
    // look made while it is off.
    clicks.setWanted(true, true);
    // The empty look still owed after the Up key comes first, and then the next key is ready.
    EXPECT_FALSE(clicks.look());
    EXPECT_TRUE(clicks.look());
    clicks.setWanted(false, true);
    EXPECT_FALSE(clicks.look());
    EXPECT_FALSE(clicks.pending());
    // Wanting clicks again must not bring back the keys already dropped.
    clicks.setWanted(true, true);
    EXPECT_FALSE(clicks.pending());
}

}  // namespace
}  // namespace orvak
