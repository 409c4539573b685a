/*
 * Draws messages, side labels, clocks and the move record on a headless screen and reads the text
 * rows back as characters. The panel calls share the program state, which both steers the drawing
 * and keeps track of it. The record tests start from a reset record and raise movesPlayed before
 * each recordMove, because the printed move number comes from that count.
 */
#include <gtest/gtest.h>

#include "display/panel.h"
#include "display_fixture.h"
#include "model/square_name.h"

namespace orvak {
namespace {

using testing::DisplayTest;

using PanelTest = DisplayTest;

// Message rows are ten columns wide and the text breaks at the column, not at a word: the last 2
// of the 12 characters go to row 23.
TEST_F(PanelTest, MessageOfTwelveCharactersFillsOneLineAndAHalf) {
    showMessage(platform, state, "Illegal move");
    EXPECT_EQ(rowText(22), "Illegal mo");
    EXPECT_EQ(rowText(23), "ve        ");
    EXPECT_EQ(rowText(24), "          ");
    EXPECT_EQ(state.messageShown, 1);
}

// Of the 36 characters, the last six (456789) are dropped. Columns 11 and 12 are read to show that
// nothing runs on past the tenth column, and the short second message must blank what the long one
// left on row 23.
TEST_F(PanelTest, MessageIsCutToThirtyAndReplacesTheOldOne) {
    showMessage(platform, state, "abcdefghijKLMNOPQRSTuvwxyz0123456789");
    EXPECT_EQ(rowText(22), "abcdefghij");
    EXPECT_EQ(rowText(23), "KLMNOPQRST");
    EXPECT_EQ(rowText(24), "uvwxyz0123");
    EXPECT_EQ(rowText(25), "          ");
    EXPECT_EQ(rowText(24, 11, 12), "  ");
    showMessage(platform, state, "Draw");
    EXPECT_EQ(rowText(22), "Draw      ");
    EXPECT_EQ(rowText(23), "          ");
    clearMessage(platform, state);
    EXPECT_EQ(rowText(22), "          ");
    EXPECT_EQ(state.messageShown, 0);
}

// The side passed in is labelled Plr, the other Com. Orange is on row 4 in the upright view and on
// row 6 in the turned one; Plr is on row 6 both times because the side passed changes along with
// the view.
TEST_F(PanelTest, SideLabelsInBothViews) {
    showSideLabels(platform, state, Black);
    EXPECT_EQ(rowText(4), " Or  Com  ");
    EXPECT_EQ(rowText(6), " Bl  Plr  ");
    state.boardUpright = 0;
    showSideLabels(platform, state, Orange);
    EXPECT_EQ(rowText(4), " Bl  Com  ");
    EXPECT_EQ(rowText(6), " Or  Plr  ");
}

// The clock's H:MM:SS, at the top or the bottom as the board's view has it.
TEST_F(PanelTest, ClockShowsHoursMinutesAndSecondsBesideItsSide) {
    const std::pair<int, const char*> cases[] = {
        {0, " 0:00:00"},           {307, " 0:05:07"},   {59, " 0:00:59"},
        {3599, " 0:59:59"},        {43261, "12:01:01"}, {36000 + 9 * 60 + 10, "10:09:10"},
        {3600 * 100, "100:00:00"},
    };
    // Only as many columns as the expected text has are compared, since 100 hours needs nine and
    // the other cases eight.
    for (const auto& [seconds, shown] : cases) {
        showClock(platform, true, Orange, seconds);
        EXPECT_EQ(rowText(5, 1, 9).substr(0, std::string(shown).size()), shown) << seconds;
    }
    // Turning the view moves Orange's clock from row 5 to row 7, so it stays one row below
    // Orange's label.
    showClock(platform, false, Orange, 5);
    EXPECT_EQ(rowText(7, 1, 8), " 0:00:05");
}

TEST(SquareName, LettersAndDigits) {
    // The low four bits of a square give the letter, 3 for A up to 12 for J, and the high four
    // bits the digit, as 12 less their value. So 67 is 0x43: letter A, digit 12 - 4 = 8.
    const std::pair<Square, const char*> cases[] = {{squareOf(67), "A8"},   {squareOf(83), "A7"},
                                                    {squareOf(51), "A9"},   {squareOf(204), "J0"},
                                                    {squareOf(0x3C), "J9"}, {squareOf(0xC3), "A0"},
                                                    {squareOf(0x77), "E5"}};
    for (const auto& [square, name] : cases) {
        const std::array<char, 2> got = squareName(square);
        EXPECT_EQ(std::string(got.data(), 2), name) << index(square);
    }
}

class MoveRecord : public DisplayTest {
  protected:
    MoveRecord() {
        // Filling the rows first makes the reset test mean something: on an empty screen it would
        // pass even if resetRecord drew nothing.
        for (int row = 9; row <= 20; ++row) {
            platform.gotoCell(1, row);
            platform.writeText("##########");
        }
        resetRecord(platform, state);
    }

    // Counts and records the move, as the code that applies a move does.
    void play(Square from, Square to, PieceCode captured = Empty) {
        ++state.movesPlayed;
        recordMove(platform, state, from, to, captured);
    }
};

TEST_F(MoveRecord, ResetBlanksTheRecordRows) {
    for (int row = 9; row <= 20; ++row) {
        EXPECT_EQ(rowText(row), "          ") << row;
    }
    EXPECT_EQ(state.recordRow, 9);
    EXPECT_EQ(state.movesPlayed, 0);
}

// Two moves share a number, printed only with the first of them. The text cursor is left at column
// 1 of the next free row.
TEST_F(MoveRecord, FirstAndSecondMove) {
    play(squareOf(67), squareOf(83));
    EXPECT_EQ(rowText(9), " 1 A8-A7  ");
    EXPECT_EQ(state.recordRow, 10);
    EXPECT_EQ(platform.currentRow(), 10);
    EXPECT_EQ(platform.currentColumn(), 1);
    play(squareOf(0xB4), squareOf(0x94), Panthan);
    EXPECT_EQ(rowText(10), "   B1xB3  ");
}

// Moves 1 to 11 fill rows 9 to 19. The twelfth shifts them up a row, drops move 1 and is written
// on row 19, where recordRow then stays. Odd and even moves go to different squares, so a shift by
// a wrong number of rows can show.
TEST_F(MoveRecord, TwelfthMoveScrollsAndNumbersGoOn) {
    for (int i = 1; i <= 11; ++i) {
        play(squareOf(67), squareOf(i % 2 == 1 ? 83 : 99));
    }
    EXPECT_EQ(rowText(9), " 1 A8-A7  ");
    EXPECT_EQ(rowText(19), " 6 A8-A7  ");
    EXPECT_EQ(state.recordRow, 19);
    play(squareOf(67), squareOf(115));
    EXPECT_EQ(rowText(9), "   A8-A6  ");   // move 2
    EXPECT_EQ(rowText(18), " 6 A8-A7  ");  // move 11
    EXPECT_EQ(rowText(19), "   A8-A5  ");  // move 12
    EXPECT_EQ(rowText(20), "          ");
    play(squareOf(67), squareOf(83));
    EXPECT_EQ(rowText(18), "   A8-A5  ");
    EXPECT_EQ(rowText(19), " 7 A8-A7  ");
    EXPECT_EQ(state.recordRow, 19);
}

// The move count is wider than a byte, so a long game keeps numbering and scrolling.
TEST_F(MoveRecord, LongGameKeepsNumbering) {
    // Set by hand as if 300 moves had been played. Move 301 gets number (301 + 1) / 2 = 151, whose
    // third digit takes the column of the usual space; in a byte the count would wrap to 45 and
    // print 23.
    state.movesPlayed = 300;
    state.recordRow = 19;
    play(squareOf(67), squareOf(83));
    EXPECT_EQ(rowText(19), "151A8-A7  ");
}

}  // namespace
}  // namespace orvak
