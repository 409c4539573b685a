#pragma once

#include "input/clock_hooks.h"
#include "input/input_events.h"
#include "model/state.h"

namespace orvak {

class Platform;

// What the person's side of the game works on: the machine, the program-wide state, the
// current game, where it reports what it shows and changes, and the game's clocks.
struct GameContext {
    Platform& platform;
    ProgramState& state;
    GameRecord& record;
    InputEvents& events = InputEvents::ignored();
    ClockHooks& clock = ClockHooks::none();
};

}  // namespace orvak
