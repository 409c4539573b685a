#pragma once

#include "model/state.h"
#include "model/types.h"
#include "platform/platform.h"
#include "rules/judge.h"

namespace orvak {

// Plays the turn's move in the game: counts it, animates it, writes it into the move record and
// makes it on the record's position. Then judges it and tells the person: the capture's five
// tones and message, the draws, or the Princess warning (which ends the opening); a move that
// ends the game sets gameEnded.
Verdict commitMove(Platform& platform, ProgramState& state, GameRecord& record, Move move,
                   Side side);

}  // namespace orvak
