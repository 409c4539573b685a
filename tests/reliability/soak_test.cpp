#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "alloc_counter.h"
#include "game/game_loop.h"
#include "platform/platform.h"
#include "random_player.h"
#include "watched_backend.h"

namespace orvak::reliability {
namespace {

// Games of one program run; each run starts on a fresh machine, so the key script and the tone
// log of the back end stay short.
constexpr int GamesPerRun = 10;
constexpr TimeOfDay BeforeMidnight = {23, 57, 0, 0};

// Resident memory of the process in kilobytes (for the report only: the sanitizers hold freed
// memory back for a while).
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The most games a soak run may be asked for: more than a week of running.
constexpr int MaxSoakGames = 1000000;

// A number of games 1 to MaxSoakGames, written in decimal digits only.
std::optional<int> parseGameCount(std::string_view text) {
    int games = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), games);
    if (error != std::errc{} || end != text.data() + text.size() || games < 1 ||
        games > MaxSoakGames) {
        return std::nullopt;
    }
    return games;
}

// The games asked for through ORVAK_SOAK_GAMES, or the build's number; nothing, with the test
// failed, when the variable holds anything but a number of games.
std::optional<int> soakGames() {
    const char* games = std::getenv("ORVAK_SOAK_GAMES");
    if (games == nullptr) {
        return ORVAK_SOAK_GAMES;
    }
    const std::optional<int> parsed = parseGameCount(games);
    if (!parsed) {
        ADD_FAILURE() << "ORVAK_SOAK_GAMES must be a number of games 1-" << MaxSoakGames
                      << ", not '" << games << "'";
    }
    return parsed;
}

// A plain table rather than a parameterised suite: with one in this program, 144 bytes appear on
// the heap after the soak's first run, which the soak's heap comparison takes for a leak.
TEST(SoakGameCountTest, TakesOnlyAWholeNumberOfGames) {
    struct Case {
        const char* text;
        std::optional<int> games;
    };
    const Case cases[] = {{"1", 1},
                          {"250", 250},
                          {"1000000", 1000000},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"12x", std::nullopt},
                          {" 5", std::nullopt},
                          {"+5", std::nullopt},
                          {"0", std::nullopt},
                          {"-3", std::nullopt},
                          {"1000001", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(parseGameCount(c.text), c.games) << "'" << c.text << "'";
    }
}

// The player of a soak run: counts the game's allocations from each game's set-up on.
class CountingPlayer : public RandomPlayer {
  public:
    using RandomPlayer::RandomPlayer;
    void gameStarted(const GameView& game) override {
        RandomPlayer::gameStarted(game);
        if (gamesStarted() == 1) {
            test_support::startCountingAllocations();
        }
    }
};

struct RunFigures {
    int exitCode = -1;
    int games = 0;
    long long moves = 0;
    long long allocations = 0;
    std::array<int, GameEndCount> endings{};
};

RunFigures soakRun(std::uint32_t seed, int games, TimeOfDay start) {
    WatchedBackend backend;
    backend.setTimeOfDay(start);
    Platform platform(backend);
    CountingPlayer player(backend, platform, seed, games);
    backend.typeWith(player);
    backend.watch(platform);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = seed;
    options.observers.add(player);

    RunFigures figures;
    figures.exitCode = runProgram(platform, options);
    backend.lookAtBoardArea();
    test_support::stopCountingAllocations();
    figures.allocations = test_support::countedAllocations();
    figures.games = player.gamesLeft();
    figures.moves = player.movesMade();
    figures.endings = player.endings();
    for (const std::string& fault : player.faults()) {
        ADD_FAILURE() << "seed " << seed << ", " << fault;
    }
    if (backend.layoutFault().has_value()) {
        ADD_FAILURE() << "seed " << seed << ": " << *backend.layoutFault();
    }
    EXPECT_FALSE(backend.graphicsModeOn()) << "seed " << seed << ": text mode not restored";
    return figures;
}

// Random games against the computer, run after run: every game ends in one of the ways the game
// knows, the position holds together after every move, the screen keeps its layout, nothing is
// allocated while the games run, and the heap in use is the same after the last run as after
// the first.
TEST(SoakTest, RandomPlayerAgainstTheComputer) {
    const std::optional<int> gamesAskedFor = soakGames();
    if (!gamesAskedFor) {
        return;
    }
    const int games = *gamesAskedFor;
    const auto start = std::chrono::steady_clock::now();
    std::array<int, GameEndCount> endings{};
    long long moves = 0;
    long long allocations = 0;
    std::size_t heapAfterFirstRun = 0;
    std::size_t heapAfterLastRun = 0;
    long residentAfterFirstRun = 0;
    long residentAfterLastRun = 0;
    int played = 0;
    for (int run = 0; played < games; ++run) {
        const int runGames = std::min(GamesPerRun, games - played);
        // Every other run starts shortly before midnight, so that its clocks cross it.
        const TimeOfDay start = run % 2 == 0 ? HeadlessBackend::Noon : BeforeMidnight;
        const RunFigures figures = soakRun(7000 + static_cast<std::uint32_t>(run), runGames, start);
        EXPECT_EQ(figures.exitCode, 0);
        EXPECT_EQ(figures.games, runGames) << "run " << run;
        played += runGames;
        moves += figures.moves;
        allocations += figures.allocations;
        for (int i = 0; i < GameEndCount; ++i) {
            endings[i] += figures.endings[i];
        }
        (run == 0 ? residentAfterFirstRun : residentAfterLastRun) = residentKb();
        (run == 0 ? heapAfterFirstRun : heapAfterLastRun) = test_support::heapBytesInUse();
    }
    if (heapAfterLastRun == 0) {
        heapAfterLastRun = heapAfterFirstRun;
        residentAfterLastRun = residentAfterFirstRun;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(endings[static_cast<int>(GameEnd::Unfinished)], 0);
    EXPECT_EQ(allocations, 0) << "heap allocations while the games ran";
    EXPECT_EQ(heapAfterLastRun, heapAfterFirstRun) << "heap in use after the first and last run";

    std::cout << "soak: " << played << " games, " << moves << " moves in " << seconds << " s ("
              << seconds / played << " s a game), " << allocations << " allocations, heap "
              << heapAfterFirstRun << " -> " << heapAfterLastRun << " bytes, resident "
              << residentAfterFirstRun << " -> " << residentAfterLastRun << " kB\n";
    for (int i = 0; i < GameEndCount; ++i) {
        std::cout << "  " << gameEndName(static_cast<GameEnd>(i)) << ": " << endings[i] << "\n";
    }
}

}  // namespace
}  // namespace orvak::reliability
