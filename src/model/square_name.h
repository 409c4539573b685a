#pragma once

#include <array>
#include <string_view>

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

// The square a name written so stands for, the letter in either case ("E1", "e1"); square 0
// for anything else.
constexpr Square squareNamed(std::string_view name) {
    if (name.size() != 2) {
        return squareOf(0);
    }
    const char letter =
        name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 32) : name[0];
    if (letter < 'A' || letter > 'J' || name[1] < '0' || name[1] > '9') {
        return squareOf(0);
    }
    return makeSquare(12 - (name[1] - '0'), letter - 'A' + 3);
}

}  // namespace orvak
