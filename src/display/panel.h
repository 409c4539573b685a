#pragma once

#include <array>
#include <string_view>

#include "model/state.h"
#include "model/texts.h"
#include "model/types.h"
#include "platform/platform.h"

namespace orvak {

// The cell of the computer's thinking mark, '*' or blank as its search blinks it.
inline constexpr int ThinkingMarkColumn = 5;
inline constexpr int ThinkingMarkRow = 2;

// Up to 30 characters as three lines of ten at rows 22-24.
void showMessage(Platform& platform, ProgramState& state, std::string_view text);
void clearMessage(Platform& platform, ProgramState& state);
// The three lines of the message box as they are shown, one after the other.
std::array<char, 30> shownMessage(const Platform& platform);

// "Or"/"Bl" and "Plr"/"Com" for the sides at the top (row 4) and bottom (row 6) of the board.
void showSideLabels(Platform& platform, const ProgramState& state, Side humanSide);

// The side's clock beside its label, showing `seconds` as H:MM:SS; the side whose pieces start
// at the top of the screen has the upper clock.
void showClock(Platform& platform, bool boardUpright, Side side, int seconds);

// Blank record rows 9-20, the next move written at row 9 (the game counts the moves).
void resetRecord(Platform& platform, ProgramState& state);
// Writes the move just counted in movesPlayed; captured is the code on the to-square before.
void recordMove(Platform& platform, ProgramState& state, Square from, Square to,
                PieceCode captured);
// Copies text row r + 1 into row r, columns 1-10.
void scrollRecordLine(Platform& platform, int row);

}  // namespace orvak
