#pragma once

#include <cstdint>

#include "model/position.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// The game's settings as the engine reads them: values, copied from the program's state when
// the computer's turn (or a lab's or a hint's search) begins; the engine never writes them.
struct EngineSettings {
    Side humanSide = Black;
    Side computerSide = Orange;
    std::int16_t thinkTime = 10;
    std::int16_t searchDepth = 2;
    std::int16_t threatScore = 16383;
    std::uint8_t fullThoatMove = 1;
    std::uint8_t openingPhase = 1;
    std::uint16_t movesPlayed = 0;

    EngineSettings() = default;
    // The settings the program's state holds now.
    EngineSettings(const ProgramState& state)  // NOLINT: a state reads as its settings
        : humanSide(state.humanSide),
          computerSide(state.computerSide),
          thinkTime(state.thinkTime),
          searchDepth(state.searchDepth),
          threatScore(state.threatScore),
          fullThoatMove(state.fullThoatMove),
          openingPhase(state.openingPhase),
          movesPlayed(state.movesPlayed) {}
};

// The engine's own work areas, kept for it by whoever runs it (the game keeps one per game):
// the thinking mark's blink, which carries on from one search to the next, and a position and
// move list to try moves on.
struct EngineWork {
    std::uint8_t thinkBlink = 1;
    Position scratchPosition{};
    MoveList scratchMoves{};
};

}  // namespace orvak
