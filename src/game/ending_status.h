#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/judge.h"

namespace orvak {

// How a game ended, as the status outside the screen tells it.
enum class GameEnding : std::uint8_t {
    PrincessCaptured,    // the mover won
    ChiefCapturesChief,  // the mover won
    ChiefCaptured,       // by another piece than the Chief: drawn
    ForcesTooLow,        // drawn
    NoMoves,             // the side to move had none: drawn
    Quit,                // the person quit: the program is over
};

// The ending a verdict on a move brings, or none when the game goes on.
std::optional<GameEnding> endingOf(Verdict verdict);

// The status naming who won or why the game is drawn, and what to press next. `personDecided`
// says whether the move that decided a win was the person's; the other endings do not read it.
std::string_view endingStatus(GameEnding ending, bool personDecided);

}  // namespace orvak
