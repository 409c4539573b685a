#pragma once

#include <cstdint>

#include "engine/engine_settings.h"
#include "engine/move_choice.h"
#include "model/position.h"
#include "model/state.h"
#include "model/types.h"

namespace orvak {

// What the stronger computer's turn needs besides the classic turn's settings.
struct StrongTurn {
    int level = 1;
    std::int16_t forcesLowCount = 0;
    // The person's Escape may land on the computer's Princess (the fair Escape off).
    bool personEscapeTakesPrincess = true;
};

// Its first moves of a game are the classic computer's opening choice, so that games differ.
inline constexpr int StrongOpeningMoves = 4;

// Seconds after which its search stops whatever its level, as a safety.
inline constexpr double StrongTimeCap = 10.0;

// The stronger computer's whole choice on `list` (the record's moves): while the opening's first
// moves last, the classic choice; then its own search, which may take the Escape like any other
// move. Reports its steps through `hooks` as the classic choice does.
ComputerChoice chooseStrongMove(const EngineSettings& settings, EngineWork& work,
                                GameRecord& record, MoveList& list, ChoiceHooks& hooks,
                                const StrongTurn& turn, Move previous = {});

// The move the stronger computer would choose for `side` on `position`, after its opening
// moves: nothing random and no clock, and the game's areas are left as they were.
Move strongHintMove(const EngineSettings& settings, const Position& position, Side side,
                    const StrongTurn& turn);

}  // namespace orvak
