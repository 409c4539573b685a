#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/position.h"

namespace orvak {

// The playing rows from mailbox row 3 to row 12, joined by '/'; within a row columns 3 to 12
// as piece letters and runs of empty squares as numbers 1-10:
// "WADFRCFDAW/TPPPPPPPPT/10/10/10/10/10/10/tppppppppt/wadfcrfdaw" for the opening.
std::string formatBoard(const Position& position);

// The board text followed by a blank and the Escape flags, as the lab's `board` answers it.
std::string formatBoardAndEscapes(const Position& position);

// Builds a whole position from board text: Border ring, squares, and each side's piece list in
// board order except that its Chief is entry 1 and its Princess the last entry. Entry 0 and the
// entries after the last piece are 0, spareMoves is cleared, the capture slots are Empty and
// the Escape flags are `escapeUsed`. On failure returns false with the reason in `reason` and
// leaves `position` as it was.
bool positionFromBoard(std::string_view text, const std::array<std::uint8_t, 2>& escapeUsed,
                       Position& position, std::string& reason);

}  // namespace orvak
