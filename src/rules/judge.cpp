#include "rules/judge.h"

#include "rules/movegen.h"
#include "rules/threats.h"

namespace orvak {

namespace {

// Both sides at this many pieces or fewer count towards the weak-forces draw ...
constexpr int WeakForces = 5;
// ... which comes with the first counted move beyond this many.
constexpr int WeakForcesMoves = 10;

}  // namespace

Verdict judgeMove(const Position& position, Side side, std::int16_t& forcesLowCount,
                  MoveList& moves, bool fullThoatMove) {
    if (position.princessTakenBy != Empty) {
        return Verdict::PrincessCaptured;
    }
    if (position.chiefTakenBy != Empty) {
        return isChief(position.chiefTakenBy) ? Verdict::ChiefCapturesChief
                                              : Verdict::ChiefCaptured;
    }
    if (position.pieceCount[index(Orange)] <= WeakForces &&
        position.pieceCount[index(Black)] <= WeakForces) {
        ++forcesLowCount;
        return forcesLowCount > WeakForcesMoves ? Verdict::ForcesTooLow : Verdict::WeakForces;
    }
    // The mover's next moves: do they reach the other side's Princess?
    generateMoves(position, side, moves, fullThoatMove);
    return princessInDanger(moves, other(side), position) ? Verdict::PrincessInDanger
                                                          : Verdict::Quiet;
}

}  // namespace orvak
