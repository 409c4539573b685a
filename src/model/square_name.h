#pragma once

#include <array>

#include "model/types.h"

namespace orvak {

// Column letter A-J for mailbox columns 3-12, then row digit 0-9 for mailbox rows 12 down to 3,
// as the move record, the recorder and the lab write a square; "??" off the playing area.
constexpr std::array<char, 2> squareName(Square square) {
    if (!isPlayingSquare(square)) {
        return {'?', '?'};
    }
    return {static_cast<char>('A' + columnOf(square) - 3),
            static_cast<char>('0' + 12 - rowOf(square))};
}

}  // namespace orvak
