// Speed of the computer player: the evaluation, and the complete depth-2 search (the clock never
// running out, as at level 9) from every suite position and from a few heavy positions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/suite.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/make_move.h"
#include "rules/movegen.h"

namespace orvak::bench {
namespace {

// The mark goes nowhere and the clock stands still.
class StoppedClock final : public SearchHooks {
  public:
    void showThinkingMark(char) override {}
    double clockSeconds() override { return 0; }
};

// A small fixed generator, so that every run plays the same games.
class Lcg {
  public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
    }

  private:
    std::uint32_t state_;
};

bool decided(const Position& position) {
    return position.chiefTakenBy != Empty || position.princessTakenBy != Empty;
}

// The position after `plies` random moves from the opening (Black first) that end nothing.
SuitePosition randomGame(std::uint32_t seed, int plies) {
    Lcg random(seed);
    SuitePosition result{"heavy-" + std::to_string(seed) + "-" + std::to_string(plies), {}, Black};
    setUpPosition(result.position);
    for (int ply = 0; ply < plies; ++ply) {
        MoveList moves;
        const int count = generateMoves(result.position, result.toMove, moves, true);
        if (count == 0) {
            break;
        }
        Position next = result.position;
        for (int tries = 0; tries < 20; ++tries) {
            const int i = 1 + random.below(count);
            next = result.position;
            makeMove(moves.from[i], moves.to[i], result.toMove, next);
            if (!decided(next)) {
                break;
            }
        }
        if (decided(next)) {
            break;
        }
        result.position = next;
        result.toMove = other(result.toMove);
    }
    return result;
}

// Open middle games of random play where the complete search examines the most leaves (about
// 370 000 to 480 000 evaluations each).
constexpr std::size_t HeavyCount = 3;

const std::vector<SuitePosition>& heavyPositions() {
    static const std::vector<SuitePosition> positions = {randomGame(7919, 48), randomGame(7919, 52),
                                                         randomGame(7919, 56)};
    return positions;
}

// Suite positions first, then the heavy ones; index i of the registered benchmarks.
const SuitePosition& searchPosition(std::size_t i) {
    const std::vector<SuitePosition>& positions = suite();
    return i < positions.size() ? positions[i] : heavyPositions()[i - positions.size()];
}

std::size_t searchPositionCount() {
    return suite().size() + heavyPositions().size();
}

struct SearchRun {
    std::int16_t score;
    std::uint64_t evaluations;
};

SearchRun completeSearch(const SuitePosition& entry) {
    static ProgramState state;
    static GameRecord record;
    StoppedClock clock;
    state.computerSide = entry.toMove;
    state.humanSide = other(entry.toMove);
    state.thinkTime = LevelTimes[9];
    record.timeLeft = 1;
    record.turnStart = 0;
    static EngineWork work;
    SearchContext context{state, record, clock, work};
    generateMoves(entry.position, entry.toMove, record.moves, state.fullThoatMove != 0);
    std::int16_t start = 1;
    const SearchResult result = searchComputer(context, state.searchDepth, record.moves,
                                               entry.position, WonScore, start, Move{});
    return {result.score, context.evaluations};
}

// One evaluation per iteration, going round the suite; items per second are evaluations.
void BM_Evaluate(benchmark::State& bench) {
    static ProgramState state;
    const std::vector<SuitePosition>& positions = suite();
    std::size_t i = 0;
    for (auto _ : bench) {
        const SuitePosition& entry = positions[i];
        state.computerSide = entry.toMove;
        state.humanSide = other(entry.toMove);
        benchmark::DoNotOptimize(evaluate(state, entry.position, entry.toMove));
        i = i + 1 == positions.size() ? 0 : i + 1;
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}
BENCHMARK(BM_Evaluate);

// The complete search from one position; evals is evaluations per search.
void searchBenchmark(benchmark::State& bench, std::size_t index) {
    const SuitePosition& entry = searchPosition(index);
    bench.SetLabel(entry.name);
    std::uint64_t evaluations = 0;
    for (auto _ : bench) {
        const SearchRun run = completeSearch(entry);
        benchmark::DoNotOptimize(run.score);
        evaluations += run.evaluations;
    }
    bench.counters["evals"] = benchmark::Counter(static_cast<double>(evaluations) /
                                                 static_cast<double>(bench.iterations()));
    bench.counters["evals_per_s"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}

// Every position's search once per iteration: median and slowest per search in ms (the best of
// the iterations for each position), and evaluations per second over all of them.
void BM_SearchSummary(benchmark::State& bench) {
    const std::size_t count = searchPositionCount();
    std::vector<double> bestMs(count, 1e300);
    std::uint64_t evaluations = 0;
    double totalSeconds = 0;
    for (auto _ : bench) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            const SearchRun run = completeSearch(searchPosition(i));
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
            benchmark::DoNotOptimize(run.score);
            bestMs[i] = std::min(bestMs[i], spent.count() * 1000);
            evaluations += run.evaluations;
            totalSeconds += spent.count();
        }
    }
    std::vector<double> suiteMs(bestMs.begin(), bestMs.begin() + suite().size());
    std::sort(suiteMs.begin(), suiteMs.end());
    const std::size_t n = suiteMs.size();
    bench.counters["suite_median_ms"] =
        n % 2 == 1 ? suiteMs[n / 2] : (suiteMs[n / 2 - 1] + suiteMs[n / 2]) / 2;
    bench.counters["suite_slowest_ms"] = suiteMs.back();
    bench.counters["heavy_slowest_ms"] = *std::max_element(bestMs.begin() + n, bestMs.end());
    bench.counters["evals_per_s"] = static_cast<double>(evaluations) / totalSeconds;
}
BENCHMARK(BM_SearchSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

// The complete search from every suite position in turn, once per iteration: the time is the
// sum over the suite, evals_per_s the evaluations per second over all of it.
void BM_SuiteSearch(benchmark::State& bench) {
    const std::vector<SuitePosition>& positions = suite();
    std::uint64_t evaluations = 0;
    for (auto _ : bench) {
        for (const SuitePosition& entry : positions) {
            const SearchRun run = completeSearch(entry);
            benchmark::DoNotOptimize(run.score);
            evaluations += run.evaluations;
        }
    }
    bench.counters["positions"] = static_cast<double>(positions.size());
    bench.counters["evals_per_s"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SuiteSearch)->Unit(benchmark::kMillisecond);

// One benchmark per position, named by index; the position's name is its label. Registering
// needs only the number of scripts, so nothing is loaded before the benchmarks run.
const bool registered = [] {
    std::size_t scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVAK_BENCH_POSITIONS)) {
        scripts += entry.path().extension() == ".lab" ? 1 : 0;
    }
    for (std::size_t i = 0; i < scripts + HeavyCount; ++i) {
        benchmark::RegisterBenchmark(("BM_Search/" + std::to_string(i)).c_str(), searchBenchmark, i)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace orvak::bench
