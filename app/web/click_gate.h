#pragma once

#include "model/state.h"

namespace orvak {

// Whether the program is in the person's move entry, where a click on the board stands for the
// cursor keys to the square and Enter: a game runs, the person is to move, and no prompt is
// open. The level prompt is open while its last accepted key is Ctrl-L, '+' or '-'; the New
// game and Quit question while it is Ctrl-N or Ctrl-Q (each prompt's keys end with Enter, Esc,
// Y or N, none of which opens one).
bool inMoveEntry(const ProgramState& state, const GameRecord& record);

}  // namespace orvak
