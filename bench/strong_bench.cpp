// Speed of the stronger computer: its search at a level from every suite position, with the
// positions it visits per second.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/suite.h"
#include "engine/strong_search.h"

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

}  // namespace
}  // namespace orvak::bench
