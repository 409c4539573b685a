#pragma once

#include <string_view>

#include "game/game_loop.h"
#include "model/state.h"
#include "platform/platform.h"

namespace orvak {

// The notice shown in the message box at start: the version, placed on the three lines of ten.
std::string_view versionNotice();

// The start of the program: refuses a monochrome display with " CGA Required" in text mode
// (and returns false); otherwise sets the graphics mode, seeds the random generator and draws
// the panel's title, rules, side labels and the version notice, and returns true.
bool showTitle(Platform& platform, ProgramState& state, const RunOptions& options);

}  // namespace orvak
