#pragma once

#include "model/state.h"
#include "model/types.h"
#include "rules/judge.h"

namespace orvak {

// What a move did on the board and how it was judged.
struct AppliedMove {
    // The code on the target square before the move: Empty unless it captured.
    PieceCode captured;
    Verdict verdict;
};

// Whether `side`'s move ends the opening, made now: a capture, a Chief's move, a move into the
// other side's half, or a game already long enough.
bool moveEndsOpening(const ProgramState& state, const Position& position, Move move, Side side);

// What a move does to the game, the same for a move played now and for one of a kept game read
// back: it ends the opening when it should (moveEndsOpening), is counted, made on the record's
// position and judged, and its verdict may end the opening or the game. The Princess's Escape flag
// is set before by whoever took the move as her Escape.
AppliedMove applyMove(ProgramState& state, GameRecord& record, Move move, Side side);

}  // namespace orvak
