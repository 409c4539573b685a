#pragma once

#include <cstdint>

#include "model/position.h"
#include "model/types.h"

namespace orvak {

// What a move just made means for the game.
enum class Verdict : std::uint8_t {
    Quiet,               // nothing to tell: the message box is cleared
    PrincessCaptured,    // the mover wins
    ChiefCapturesChief,  // the mover wins
    ChiefCaptured,       // by any other piece: drawn
    WeakForces,          // both sides at five pieces or fewer: one more move counted
    ForcesTooLow,        // the eleventh such move: drawn
    PrincessInDanger,    // the mover now attacks the other Princess
};

// True when the verdict ends the game.
constexpr bool endsGame(Verdict verdict) {
    return verdict == Verdict::PrincessCaptured || verdict == Verdict::ChiefCapturesChief ||
           verdict == Verdict::ChiefCaptured || verdict == Verdict::ForcesTooLow;
}

// Judges the move `side` has just made on `position`: a captured Chief or Princess ends the
// game, so does the eleventh move made while both sides have five pieces or fewer (counted in
// `forcesLowCount`), and a move that leaves the other side's Princess attacked is told. The
// mover's next moves are generated into `moves` for that last test.
Verdict judgeMove(const Position& position, Side side, std::int16_t& forcesLowCount,
                  MoveList& moves, bool fullThoatMove);

}  // namespace orvak
