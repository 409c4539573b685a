// Speed of a review: the picture of a moment drawn again from the history, as each step of a
// review draws it (the set-up, and the moves up to the moment played again and drawn).

#include <benchmark/benchmark.h>

#include <memory>

#include "game/apply_move.h"
#include "game/review.h"
#include "model/position.h"
#include "platform/headless/headless_backend.h"
#include "rules/movegen.h"

namespace orvak::bench {
namespace {

// A game of `moves` moves (fewer should it end), each side playing its last listed move.
std::unique_ptr<TurnHistory> playedGame(int moves) {
    auto history = std::make_unique<TurnHistory>();
    ProgramState state;
    state.openingPhase = 1;
    GameRecord record{};
    setUpPosition(record.position);
    history->begin(true, Black);
    Side side = Black;
    for (int i = 0; i < moves && state.gameEnded == 0; ++i) {
        const int count = generateMoves(record.position, side, record.moves, true);
        if (count == 0) {
            break;
        }
        const Move move{record.moves.from[count], record.moves.to[count]};
        const AppliedMove applied = applyMove(state, record, move, side);
        history->addMove(side, move.from, move.to, applied.captured != Empty);
        side = other(side);
    }
    return history;
}

// The last moment of a game of range(0) moves, drawn again; the counter is pictures per second.
void BM_ReviewPicture(benchmark::State& state) {
    const std::unique_ptr<TurnHistory> history = playedGame(static_cast<int>(state.range(0)));
    HeadlessBackend backend;
    Platform platform(backend);
    platform.setGraphicsMode();
    ProgramState now;
    GameReview& review = sharedReview();
    review.beginPlayed(*history, now, true, platform);
    for (auto _ : state) {
        benchmark::DoNotOptimize(review.picture());
    }
    state.counters["moves"] = review.moves();
    state.counters["pictures"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReviewPicture)->Arg(40)->Arg(200);

}  // namespace
}  // namespace orvak::bench
