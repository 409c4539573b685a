#pragma once

#include <cstdint>

#include "model/state.h"
#include "model/types.h"

namespace orvak {

// The one place that changes the settings a person or a front end chooses: the level (with the
// computer's thinking time), the sides, the board's way up, the Thoat rule, the sound, the
// fair Escape, take back, which computer plays and how much is said. Whoever changes one during
// a game also tells the game's events.

inline void setLevel(ProgramState& state, std::int16_t level) {
    state.level = level;
    state.thinkTime = LevelTimes[static_cast<std::size_t>(level)];
}

// The person and the computer change sides.
inline void swapSides(ProgramState& state) {
    state.computerSide = other(state.computerSide);
    state.humanSide = other(state.humanSide);
}

// The person plays `side`, the computer the other.
inline void setPersonsSide(ProgramState& state, Side side) {
    state.humanSide = side;
    state.computerSide = other(side);
}

inline void setBoardUpright(ProgramState& state, bool upright) {
    state.boardUpright = upright ? 1 : 0;
}

inline void setFullThoatMove(ProgramState& state, bool on) {
    state.fullThoatMove = on ? 1 : 0;
}

inline void setSound(ProgramState& state, bool on) {
    state.soundOn = on ? 1 : 0;
}

inline void setFairEscape(ProgramState& state, bool on) {
    state.fairEscape = on ? 1 : 0;
}

// Backspace takes back the last turn pair.
inline void setTakeBack(ProgramState& state, bool on) {
    state.takeBack = on ? 1 : 0;
}

// The spoken words short or full.
inline void setShortSpeech(ProgramState& state, bool on) {
    state.shortSpeech = on ? 1 : 0;
}

// The stronger computer instead of the classic one.
inline void setStrongOpponent(ProgramState& state, bool on) {
    state.strongOpponent = on ? 1 : 0;
}

}  // namespace orvak
