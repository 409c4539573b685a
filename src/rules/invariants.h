#pragma once

#include <string>

#include "model/position.h"

namespace orvak {

// Checks that a position is consistent: the Border ring, both piece lists and counts against
// the board, the Chiefs in entries 1-5, each Princess last, the capture slots and the Escape
// flags. Returns the first problem found as a short text, or an empty text when there is none.
// For tests and fuzzers; it allocates.
std::string checkPosition(const Position& position);

// Checks one move of a game against the positions before and after it: only the two squares
// changed, the mover's piece went from `from` to `to`, a capture took exactly one piece off the
// other side's count, the capture slots were filled only by the capture of a Chief or a
// Princess (with the capturing piece), and an Escape flag was set only in its own side's move
// and never cleared. Returns the first problem as a short text, or an empty text.
std::string checkMoveStep(const Position& before, Square from, Square to, Side side,
                          const Position& after);

}  // namespace orvak
