// Speed of the stronger computer: its search at a level from every suite position, with the
// positions it visits per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "bench/suite.h"
#include "engine/strong_search.h"
#include "engine/strong_self_play.h"

namespace orvak::bench {
namespace {

// The level's search from every suite position in turn, once per iteration: the time is the
// sum over the suite, nodes_per_s the positions visited per second over all of it.
void BM_StrongSuiteSearch(benchmark::State& bench) {
    const int level = static_cast<int>(bench.range(0));
    const std::vector<SuitePosition>& positions = suite();
    StrongSearch& search = sharedStrongSearch();
    std::uint64_t nodes = 0;
    std::uint8_t blink = 1;
    for (auto _ : bench) {
        for (const SuitePosition& entry : positions) {
            StrongQuestion question;
            question.side = entry.toMove;
            const StrongAnswer answer =
                search.search(entry.position, question, strongLimits(level), nullptr, blink);
            benchmark::DoNotOptimize(answer.move);
            nodes += answer.nodes;
        }
    }
    bench.counters["positions"] = static_cast<double>(positions.size());
    bench.counters["nodes_per_search"] =
        static_cast<double>(nodes) / static_cast<double>(bench.iterations() * positions.size());
    bench.counters["nodes_per_s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StrongSuiteSearch)->DenseRange(1, StrongLevelCount)->Unit(benchmark::kMillisecond);

// The moves of the stronger computer's game against itself from the set-up, as the page's speed
// check (web/tests/strong_speed.mjs) plays them: each move's processor time, the slowest and the
// mean, and the positions per second over the game. The same game in both, so the figures
// compare; processor time, so that other work on the machine counts less.
constexpr int SelfPlayMoves = 40;

void BM_StrongSelfPlay(benchmark::State& bench) {
    const int level = static_cast<int>(bench.range(0));
    std::uint64_t nodes = 0;
    double seconds = 0;
    double slowest = 0;
    int moves = 0;
    for (auto _ : bench) {
        StrongSelfPlay game;
        for (int move = 0; move < SelfPlayMoves && !game.over(); ++move) {
            const std::clock_t start = std::clock();
            const StrongAnswer answer = game.step(level);
            const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            nodes += answer.nodes;
            seconds += took;
            slowest = std::max(slowest, took);
            ++moves;
        }
    }
    bench.counters["moves"] = moves;
    bench.counters["nodes"] = static_cast<double>(nodes);
    bench.counters["nodes_per_s"] = static_cast<double>(nodes) / seconds;
    bench.counters["worst_ms"] = 1000 * slowest;
    bench.counters["mean_ms"] = 1000 * seconds / moves;
}
BENCHMARK(BM_StrongSelfPlay)->Arg(8)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvak::bench
