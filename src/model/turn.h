#pragma once

#include <cstdint>

#include "model/types.h"

namespace orvak {

// How a turn ended, as the person's or the computer's choice hands it back to the game.
enum class TurnEnd : std::uint8_t {
    Moved,        // the turn's move is to be played
    WithoutMove,  // a command (change of colour or sides, the computer to start) ended it
    LeaveGame,    // the game is left for a new one
    Quit,         // the game is left and the program ends
    TakeBack,     // the person's last move and the computer's answer are to be taken back
};

// What happened in one turn: only the game acts on it.
struct Turn {
    TurnEnd end = TurnEnd::Moved;
    Move move{};  // for Moved
};

}  // namespace orvak
