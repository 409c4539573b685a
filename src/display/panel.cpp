/*
 * Writes the text panel left of the board: the message box, side labels, clocks and the record of
 * moves. All of it goes through the platform's text cells, and shownMessage and scrollRecordLine
 * read those cells back, so the screen itself is the only store of the shown text. ProgramState
 * keeps the next record row and whether a message stands. resetRecord must run before a game's
 * first recordMove, and movesPlayed must already include the move being recorded.
 */
#include "display/panel.h"

#include <algorithm>

#include "model/square_name.h"

namespace orvak {
namespace {

constexpr int MessageWidth = 10;
constexpr int MessageLength = 3 * MessageWidth;
constexpr int FirstMessageRow = 22;
constexpr int TopClockRow = 5;
constexpr int BottomClockRow = 7;
constexpr int FirstRecordRow = 9;
constexpr int LastRecordRow = 19;
// Stays blank so that scrolling, which copies it into row 19, empties the last line for the next
// move.
constexpr int BlankRecordRow = 20;
constexpr int PanelWidth = 10;
constexpr std::string_view Blanks = "          ";

// The side whose pieces start at the top of the screen.
Side topSide(bool boardUpright) {
    return boardUpright ? Orange : Black;
}

// ":" and two digits, or ":0" and one digit below 10; nothing outside 0-59.
void writeClockField(Platform& platform, int value) {
    // Tens and units are written after a ":" or ":0", so 5 appears as ":05".
    if (value < 0 || value > 59) {
        return;
    }
    platform.writeText(value < 10 ? ":0" : ":");
    platform.writeText(value, 1);
}

}  // namespace

void showMessage(Platform& platform, ProgramState& state, std::string_view text) {
    state.messageShown = 1;
    // Cuts at 30 characters and then every ten, regardless of words: 23 characters fill lines of
    // 10, 10 and 3.
    text = text.substr(0, std::min<std::size_t>(text.size(), MessageLength));
    for (int i = 0; i < 3; ++i) {
        const int row = FirstMessageRow + i;
        platform.gotoCell(1, row);
        platform.writeText(Blanks);
        platform.gotoCell(1, row);
        const std::size_t start = static_cast<std::size_t>(i * MessageWidth);
        // Without this test a short text would make substr throw: with 5 characters the second
        // line starts at 10, past the end.
        if (start < text.size()) {
            platform.writeText(text.substr(start, MessageWidth));
        }
    }
}

void clearMessage(Platform& platform, ProgramState& state) {
    showMessage(platform, state, "");
    // Has to follow showMessage, which sets the flag to 1 even for an empty text.
    state.messageShown = 0;
}

std::array<char, 30> shownMessage(const Platform& platform) {
    std::array<char, 30> text{};
    // Character 13, for example, comes from column 4 of row 23.
    for (int i = 0; i < MessageLength; ++i) {
        text[static_cast<std::size_t>(i)] =
            platform.readCellChar(1 + i % MessageWidth, FirstMessageRow + i / MessageWidth);
    }
    return text;
}

void showSideLabels(Platform& platform, const ProgramState& state, Side humanSide) {
    const Side top = topSide(state.boardUpright != 0);
    const Side sides[2] = {top, other(top)};
    const int rows[2] = {4, 6};
    for (int i = 0; i < 2; ++i) {
        platform.gotoCell(2, rows[i]);
        // ColourNames is ordered the opposite way to the Side numbers, hence 1 - index.
        platform.writeText(ColourNames[1 - index(sides[i])]);
        platform.gotoCell(6, rows[i]);
        platform.writeText(PlayerNames[sides[i] == humanSide ? 0 : 1]);
    }
}

void showClock(Platform& platform, bool boardUpright, Side side, int seconds) {
    platform.gotoCell(1, side == topSide(boardUpright) ? TopClockRow : BottomClockRow);
    // 3725 seconds give 1 hour, then ":02" and ":05".
    platform.writeText(seconds / 3600, 2);
    writeClockField(platform, seconds % 3600 / 60);
    writeClockField(platform, seconds % 60);
}

void resetRecord(Platform& platform, ProgramState& state) {
    for (int row = FirstRecordRow; row <= BlankRecordRow; ++row) {
        platform.gotoCell(1, row);
        platform.writeText(Blanks);
    }
    state.recordRow = FirstRecordRow;
}

void recordMove(Platform& platform, ProgramState& state, Square from, Square to,
                PieceCode captured) {
    // Move 11 is the first on row 19, which is still free, so the row alone cannot decide. From
    // move 12 on, row 19 is taken and the record scrolls.
    if (state.recordRow >= LastRecordRow && state.movesPlayed >= 12) {
        // Rows must go from top to bottom, so that each is copied upwards before it is
        // overwritten.
        for (int row = FirstRecordRow; row <= state.recordRow; ++row) {
            scrollRecordLine(platform, row);
        }
    }
    // Each pair of moves shares one number, written on its first: moves 1 and 3 get 1 and 2, while
    // moves 2 and 4 get none.
    if (state.movesPlayed % 2 == 1) {
        platform.gotoCell(1, state.recordRow);
        platform.writeText(state.movesPlayed / 2 + 1, 2);
    }
    platform.gotoCell(4, state.recordRow);
    const std::array<char, 2> fromName = squareName(from);
    const std::array<char, 2> toName = squareName(to);
    platform.writeText(std::string_view(fromName.data(), fromName.size()));
    platform.writeText(captured != Empty ? 'x' : '-');
    platform.writeText(std::string_view(toName.data(), toName.size()));
    platform.gotoCell(1, state.recordRow + 1);
    // Stops at row 19, where every later move is written after the scroll.
    state.recordRow = static_cast<std::uint8_t>(std::min(state.recordRow + 1, LastRecordRow));
}

void scrollRecordLine(Platform& platform, int row) {
    for (int column = 1; column <= PanelWidth; ++column) {
        platform.writeCellChar(column, row, platform.readCellChar(column, row + 1));
    }
}

}  // namespace orvak
