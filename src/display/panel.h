#pragma once

#include <array>
#include <string_view>

#include "model/state.h"
#include "model/texts.h"
#include "model/types.h"
#include "platform/platform.h"

namespace orvak {

// A tone while the sound is on; with sound off nothing at all, not even the pause.
void beep(Platform& platform, const ProgramState& state, int hz, int ms);
void beep(Platform& platform, const ProgramState& state, Tone tone);

// Up to 30 characters as three lines of ten at rows 22-24.
void showMessage(Platform& platform, ProgramState& state, std::string_view text);
void clearMessage(Platform& platform, ProgramState& state);

// "Or"/"Bl" and "Plr"/"Com" for the sides at the top (row 4) and bottom (row 6) of the board.
void showSideLabels(Platform& platform, const ProgramState& state, Side humanSide);

// Seconds since gameStartTime, counting on across midnight.
double clockSeconds(Platform& platform, const ProgramState& state);
void resetClocks(Platform& platform, ProgramState& state);
// Charges the side's time since its stamp (unless clockRedrawOnly) and redraws its clock.
void refreshClock(Platform& platform, ProgramState& state, Side side);

// Blank record rows 9-20; recordRow 9, movesPlayed 0.
void resetRecord(Platform& platform, ProgramState& state);
// Writes the move just counted in movesPlayed; captured is the code on the to-square before.
void recordMove(Platform& platform, ProgramState& state, Square from, Square to,
                PieceCode captured);
// Copies text row r + 1 into row r, columns 1-10.
void scrollRecordLine(Platform& platform, int row);

}  // namespace orvak
