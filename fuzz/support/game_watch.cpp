/*
 * Follows each game through its start, its committed turns and its end, and collects broken rules
 * as text instead of stopping the run. The position after one turn is kept as the starting point
 * for judging the next, so a game's start must be reported before its turns. The game's state is
 * held by pointer only between start and leave.
 */
#include "game_watch.h"

#include "machinery_scope.h"
#include "rules/invariants.h"

namespace orvak::reliability {

namespace {

// The weak-forces draw comes with the first counted move beyond this many.
constexpr int WeakForcesMoves = 10;

}  // namespace

// Faults past MaxFaults are dropped, so the earliest ones are kept. With no game under way the
// move number is given as 0.
void GameWatch::addFault(const std::string& problem) {
    if (faults_.size() < MaxFaults) {
        faults_.push_back("game " + std::to_string(gamesStarted_) + ", move " +
                          std::to_string(state_ != nullptr ? state_->movesPlayed : 0) + ": " +
                          problem);
    }
}

void GameWatch::gameStarted(const GameView& game) {
    const ProgramState& state = game.state;
    const GameRecord& record = game.record;
    const test_support::MachineryScope scope;
    state_ = &state;
    record_ = &record;
    ++gamesStarted_;
    if (gamesStarted_ == 1) {
        backend_.notePanel();
    }
    const std::string problem = checkPosition(record.position);
    if (!problem.empty()) {
        addFault("the opening position: " + problem);
    }
    before_ = record.position;
}

void GameWatch::turnCommitted(const GameView& game, const CommittedTurn& /*turn*/) {
    const ProgramState& state = game.state;
    const GameRecord& record = game.record;
    const test_support::MachineryScope scope;
    ++movesMade_;
    // The checks run in order and each later one is skipped once a problem is found, so a turn
    // adds at most one fault. The step from the previous position is judged only when the new
    // position is itself sound.
    std::string problem = checkPosition(record.position);
    if (problem.empty()) {
        problem = checkMoveStep(before_, record.moveFrom, record.moveTo, record.sideToMove,
                                record.position);
    }
    if (problem.empty() && state.movesPlayed == 0) {
        problem = "a move was made but not counted";
    }
    const bool decided =
        record.position.chiefTakenBy != Empty || record.position.princessTakenBy != Empty;
    if (problem.empty() && decided && state.gameEnded == 0) {
        problem = "a Chief or a Princess was taken and the game goes on";
    }
    // A move ends the game by a capture of a Chief or a Princess or by the weak-forces draw.
    const bool weakForcesDraw = state.forcesLowCount > WeakForcesMoves;
    // A forcesLowCount of 10 does not yet allow the draw, while 11 does; without a capture that
    // decides the game, an end at 10 is therefore a fault.
    if (problem.empty() && state.gameEnded != 0 && !decided && !weakForcesDraw) {
        problem = "the move ended the game for no reason the rules know";
    }
    if (problem.empty() && weakForcesDraw && state.gameEnded == 0) {
        problem = "the weak-forces draw was reached and the game goes on";
    }
    if (!problem.empty()) {
        addFault(problem);
    }
    // Taken over even after a fault, so the next turn is measured from the position actually on
    // the board.
    before_ = record.position;
}

void GameWatch::gameLeft(const GameView& /*game*/) {
    const test_support::MachineryScope scope;
    ++gamesLeft_;
    // The pointers refer to the game's own objects, so they are dropped when it is left.
    state_ = nullptr;
    record_ = nullptr;
}

}  // namespace orvak::reliability
