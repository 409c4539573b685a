#pragma once

#include "model/state.h"

namespace orvak {

class Platform;

// What the Parts that speak to the person work on during a game: the machine, the
// program-wide state and the current game.
struct GameContext {
    Platform& platform;
    ProgramState& state;
    GameRecord& record;
};

}  // namespace orvak
