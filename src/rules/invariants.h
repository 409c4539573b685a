#pragma once

#include <string>

#include "game/position.h"

namespace orvak {

// Checks that a position is consistent: the Border ring, both piece lists and counts against
// the board, the Chiefs in entries 1-5, each Princess last, the capture slots and the Escape
// flags. Returns the first problem found as a short text, or an empty text when there is none.
// For tests and fuzzers; it allocates.
std::string checkPosition(const Position& position);

}  // namespace orvak
