#pragma once

#include <cstdint>

#include "input/game_context.h"
#include "input/keys.h"
#include "model/state.h"
#include "platform/platform.h"

namespace orvak {

// One key as the reader hands it on: the upper-cased code, and whether it was an extended
// key (then the code is its scan code).
struct KeyPress {
    std::uint8_t code;
    bool extended;
};

// Waits for a key in `accepted`, rejecting every other key with the 440 Hz tone and dropping
// keys typed ahead after each key read. Every look that finds no key is told to the game's
// clock, which says how long to wait before the next.
KeyPress awaitKey(GameContext& game, const KeySet& accepted);

// The tone for a key that has no use where it was pressed.
void rejectKey(Platform& platform, const ProgramState& state);

}  // namespace orvak
