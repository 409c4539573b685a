#include "engine/hint.h"

#include <cstdint>

#include "engine/search.h"
#include "rules/movegen.h"

namespace orvak {

namespace {

// The widest bound of the search's root.
constexpr std::int16_t RootBound = 32767;

// A clock that stays at the turn's start, so the search always runs to its end, and a thinking
// mark that goes nowhere.
class StillClock final : public SearchHooks {
  public:
    void showThinkingMark(char /*mark*/) override {}
    double clockSeconds() override { return 0.0; }
};

}  // namespace

Move hintMove(const EngineSettings& state, const Position& position, Side side) {
    // The search works on a state of its own: the game's settings with `side` as the computer,
    // and scratch areas the game never sees.
    EngineSettings own = state;
    own.computerSide = side;
    own.humanSide = other(side);
    EngineWork work;
    GameRecord record{};
    record.timeLeft = 1;
    record.turnStart = 0.0;
    StillClock clock;
    SearchContext context{own, record, clock, work};
    MoveList moves{};
    if (generateMoves(position, side, moves, own.fullThoatMove != 0) == 0) {
        return Move{};
    }
    std::int16_t start = 1;
    return searchComputer(context, own.searchDepth, moves, position, RootBound, start, Move{}).move;
}

}  // namespace orvak
