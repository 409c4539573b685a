// Speed of the rules: move generation over the suite, making moves, and perft from the opening.

#include <benchmark/benchmark.h>

#include "bench/suite.h"
#include "rules/make_move.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace orvak::bench {
namespace {

// Both sides' moves in every suite position; the counter is generated moves per second.
void BM_GenerateMoves(benchmark::State& state) {
    const std::vector<SuitePosition>& positions = suite();
    MoveList moves{};
    std::int64_t generated = 0;
    for (auto _ : state) {
        for (const SuitePosition& entry : positions) {
            for (Side side : {Orange, Black}) {
                generated += generateMoves(entry.position, side, moves, true);
                benchmark::DoNotOptimize(moves);
            }
        }
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(generated), benchmark::Counter::kIsRate);
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_GenerateMoves);

// Every move of the side to move in every suite position, each made on a fresh copy as the
// search makes it; the counter is moves made per second.
void BM_MakeMove(benchmark::State& state) {
    const std::vector<SuitePosition>& positions = suite();
    std::vector<MoveList> lists(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        generateMoves(positions[i].position, positions[i].toMove, lists[i], true);
    }
    std::int64_t made = 0;
    Position work{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const MoveList& moves = lists[i];
            for (int m = 1; m <= moves.count; ++m) {
                work = positions[i].position;
                makeMove(moves.from[m], moves.to[m], positions[i].toMove, work);
                benchmark::DoNotOptimize(work);
            }
            made += moves.count;
        }
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeMove);

// perft o DEPTH from the opening with the Thoat's full move; the counter is leaves per second.
void BM_PerftOpening(benchmark::State& state) {
    Position opening{};
    setUpPosition(opening);
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = perft(opening, Orange, depth, true);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftOpening)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvak::bench
