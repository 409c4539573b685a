// A game put down and taken up again: kept after every move and setting by the game keeper,
// cut where its keys run out (or at a point of its own) as if killed, continued from what was
// kept on a machine of its own, it goes on exactly as the same game played without the cut; cut
// by a clean end, kept once more as the program does then, its clocks go on as they stood.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "game/clock.h"
#include "game/game_keeper.h"
#include "game/game_loop.h"
#include "model/texts.h"
#include "platform/backend_decorator.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/replay_run.h"
#include "replay/script.h"

namespace orvak {
namespace {

// Holds the last text kept.
class LastKept final : public KeptGameStore {
  public:
    void keep(std::string_view text) override {
        text_.assign(text);
        ++kept;
    }
    const std::string& text() const { return text_; }
    int kept = 0;

  private:
    std::string text_;
};

// Stops the run as the computer's first turn begins, as if the program were killed then.
class CutAtComputersTurn final : public GameObserver {
  public:
    void turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) override {
        if (byComputer) {
            throw ScriptExhausted();
        }
    }
};

// Stops the run at the first pause once the keys have all been read: in the animation of the
// move the last key chose, as if the program were killed then.
class CutInAnimation final : public BackendDecorator {
  public:
    explicit CutInAnimation(HeadlessBackend& inner) : BackendDecorator(inner), headless_(inner) {}
    void delayMs(int ms) override {
        if (headless_.scriptFinished()) {
            throw ScriptExhausted();
        }
        BackendDecorator::delayMs(ms);
    }

  private:
    HeadlessBackend& headless_;
};

// Stops the run once the tone after the computer's choice has sounded, as if the program were
// ended then.
class CutAfterComputersTone final : public BackendDecorator {
  public:
    explicit CutAfterComputersTone(HeadlessBackend& inner)
        : BackendDecorator(inner), headless_(inner) {}
    void tone(int hz) override {
        hz_ = hz;
        BackendDecorator::tone(hz);
    }
    void delayMs(int ms) override {
        BackendDecorator::delayMs(ms);
        if (hz_ == tones::ComputerMoved.hz && headless_.scriptFinished()) {
            throw ScriptExhausted();
        }
    }

  private:
    HeadlessBackend& headless_;
    int hz_ = 0;
};

// The clocks as the game holds them when it starts, and when it is left: then, in the person's
// turn, the person's clock charged with the time since the game last charged it, the clocks
// just before the run ended. (The computer's search takes no virtual time, so its clock never
// runs.)
class ClockWatch final : public GameObserver {
  public:
    explicit ClockWatch(Platform& platform) : platform_(platform) {}
    void gameStarted(const GameView& game) override { atStart = game.state.clockTotal; }
    void turnStarted(const GameView& /*game*/, Side side, bool byComputer) override {
        lastTurn_ = side;
        personsTurn_ = !byComputer;
    }
    void gameLeft(const GameView& game) override {
        atEnd = game.state.clockTotal;
        shownAtEnd = atEnd;
        if (personsTurn_) {
            atEnd[index(lastTurn_)] +=
                clockSeconds(platform_, game.state) - game.state.clockStamp[index(lastTurn_)];
        }
    }
    std::array<double, 2> atStart{-1, -1};
    std::array<double, 2> atEnd{-1, -1};
    // As the game last charged them.
    std::array<double, 2> shownAtEnd{-1, -1};

  private:
    Platform& platform_;
    Side lastTurn_ = Black;
    bool personsTurn_ = false;
};

// Where a run is cut when its keys are not left to run out.
enum class CutAt { KeysOut, ComputersTurn, Animation, ComputersTone };

struct Played {
    explicit Played(Platform& platform) : clocks(platform) {}
    // The report without the time and the clocks, which the cut does not keep to the hundredth,
    // the tones and the thinking mark.
    std::string report;
    std::string kept;
    // How often the game was handed to the store.
    int writes = 0;
    ClockWatch clocks;
};

// How the run ends: cleanly, the game then kept as it stands as the program keeps it at any end
// it sees, or killed, with only what was kept on the way.
enum class End { Clean, Killed };

// Runs the keys, going on from `continued` when given, with a game keeper watching.
Played play(const std::string& keys, const SavedGame* continued, CutAt cutAt = CutAt::KeysOut,
            std::uint32_t seed = 7, End end = End::Clean) {
    const ParsedScript script = parseScript(keys);
    EXPECT_FALSE(script.error.has_value()) << keys;
    HeadlessBackend backend;
    CutInAnimation animationCut(backend);
    CutAfterComputersTone toneCut(backend);
    Platform platform(cutAt == CutAt::Animation       ? static_cast<Backend&>(animationCut)
                      : cutAt == CutAt::ComputersTone ? static_cast<Backend&>(toneCut)
                                                      : static_cast<Backend&>(backend));
    queueScript(backend, script.steps);
    auto saved = std::make_unique<SavedGame>();
    auto text = std::make_unique<SavedGameText>();
    if (continued != nullptr) {
        *saved = *continued;
    }
    LastKept store;
    GameKeeper keeper(platform, *saved, *text, store);
    if (continued != nullptr) {
        keeper.continueNextGame();
    }
    ReplayOutcome outcome;
    GameCopy last(outcome);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = seed;
    options.observers.add(keeper);
    options.observers.add(last);
    Played played(platform);
    options.observers.add(played.clocks);
    CutAtComputersTurn cutter;
    if (cutAt == CutAt::ComputersTurn) {
        options.observers.add(cutter);
    }
    options.continued = continued;
    try {
        outcome.exitCode = runProgram(platform, options);
        outcome.ended = true;
    } catch (const ScriptExhausted&) {
    }
    if (end == End::Clean) {
        keeper.keepNow();
    }
    std::istringstream lines(formatReport(outcome, backend, platform));
    std::string report;
    bool tones = false;
    int panelRow = -1;
    for (std::string line; std::getline(lines, line);) {
        tones = (tones || line == "tones") && !line.starts_with("board ");
        panelRow = line == "panel" ? 0 : panelRow >= 0 && line.starts_with("|") ? panelRow + 1 : -1;
        const bool clock = line.size() > 3 && line[2] >= '0' && line[2] <= '9' && line[3] == ':';
        // The thinking mark's blink (row 2) and the tones sounded before the cut are not kept.
        if (!line.starts_with("time ") && !clock && !tones && panelRow != 2) {
            report += line + "\n";
        }
    }
    played.report = report;
    played.kept = store.text();
    played.writes = store.kept;
    return played;
}

struct Cut {
    const char* before;
    const char* after;
    CutAt at = CutAt::KeysOut;
    std::uint32_t seed = 7;
};

// Cuts after the person's move, after the computer's, after settings changed between moves,
// after a change of colour with the move and one of sides, on the inverted board, in a new game
// begun after another, when chance has given the computer the first move but it has not yet
// begun it, when chance has left the first move with the person (with the seed whose first
// draw does), and in the animations of the person's first move and of a later one.
constexpr Cut Cuts[] = {
    {"Right Enter Up Enter", "^S ^S Left Enter Up Enter ^S ^Q y"},
    {"Right Enter Up Enter ^S", "^S ^T ^S ^S ^Q y"},
    {"Right Enter Up Enter ^L + + Enter ^T ^Z Tab", "^S ^S ^S ^Q y"},
    {"^C", "^S ^S ^S ^S ^Q y"},
    {"Right Enter Up Enter ^C ^S ^S", "Tab ^S ^S ^Q y"},
    {"Tab ^S ^S ^S ^S ^S", "^S ^S ^S ^Q y"},
    {"^S ^S ^N y ^S", "^S ^S ^Q y"},
    {"^F", "^S ^S ^S ^Q y", CutAt::ComputersTurn},
    {"^F", "Right Enter Up Enter ^S ^S ^Q y", CutAt::KeysOut, 1},
    {"^F ^F", "Right Enter Up Enter ^S ^S ^Q y", CutAt::KeysOut, 8},
    {"Right Enter Up Enter", "^S ^S Left Enter Up Enter ^S ^Q y", CutAt::Animation},
    {"Right Enter Up Enter Left Enter Up Enter", "^S ^S ^Q y", CutAt::Animation},
};

TEST(ContinuedGame, GoesOnAsTheSameGameWithoutTheCut) {
    for (const Cut& cut : Cuts) {
        const std::string whole = std::string(cut.before) + " " + cut.after;
        const Played uninterrupted = play(whole, nullptr, CutAt::KeysOut, cut.seed);
        const Played cutShort = play(cut.before, nullptr, cut.at, cut.seed, End::Killed);
        auto read = std::make_unique<SavedGame>();
        const SavedGameCheck checked = readSavedGame(cutShort.kept, *read);
        ASSERT_TRUE(checked) << checked.reason << "\n" << cutShort.kept;
        ASSERT_FALSE(read->ended) << cut.before;
        if (cut.at == CutAt::KeysOut && std::string_view(cut.before).starts_with("^F")) {
            EXPECT_EQ(read->message, savedMessageIndex(texts::YouFirst)) << cut.before;
        }
        const Played continued = play(cut.after, read.get(), CutAt::KeysOut, cut.seed);
        EXPECT_NE(uninterrupted.report.find("end exit 0\n"), std::string::npos) << whole;
        EXPECT_EQ(continued.report, uninterrupted.report) << cut.before << " | " << cut.after;
        // The continued game was kept on as the one without the cut, but for the clocks.
        auto again = std::make_unique<SavedGame>();
        auto wholeGame = std::make_unique<SavedGame>();
        ASSERT_TRUE(readSavedGame(continued.kept, *again));
        ASSERT_TRUE(readSavedGame(uninterrupted.kept, *wholeGame));
        EXPECT_EQ(again->turnCount, wholeGame->turnCount) << cut.before;
        EXPECT_EQ(again->randomState, wholeGame->randomState) << cut.before;
    }
}

long long hundredths(double seconds) {
    return std::llround(seconds * 100.0);
}

struct ClockCut {
    const char* keys;
    CutAt at = CutAt::KeysOut;
};

// Ends of a run as the person thinks: the keys running out as the window is closed or a signal
// arrives, in the first turn, after a move and the computer's answer, after a change of colour
// with the move and after a level set; Ctrl-Q Y; and an end just after the tone that follows
// the computer's choice, when no clock runs.
constexpr ClockCut ClockCuts[] = {
    {"wait:115370"},
    {"wait:115370 ^Q y"},
    {"Right Enter Up Enter wait:61230"},
    {"wait:4560 ^C wait:7890"},
    {"Right Enter Up Enter wait:2500 ^L + Enter wait:3330"},
    {"wait:6000 Right Enter Up Enter", CutAt::ComputersTone},
};

TEST(ContinuedGame, KeepsTheClocksAsTheyStoodAtTheEnd) {
    for (const auto& [keys, at] : ClockCuts) {
        const Played cut = play(keys, nullptr, at);
        auto read = std::make_unique<SavedGame>();
        const SavedGameCheck checked = readSavedGame(cut.kept, *read);
        ASSERT_TRUE(checked) << checked.reason << "\n" << cut.kept;
        ASSERT_FALSE(read->ended) << keys;
        EXPECT_GT(cut.clocks.atEnd[index(Black)] + cut.clocks.atEnd[index(Orange)], 5.0) << keys;
        for (const Side side : {Orange, Black}) {
            const long long kept = read->clockHundredths[index(side)];
            EXPECT_EQ(kept, hundredths(cut.clocks.atEnd[index(side)]))
                << keys << (side == Orange ? ", Orange" : ", Black");
            // The game charges the person's clock at least once a second.
            EXPECT_LE(hundredths(cut.clocks.shownAtEnd[index(side)]), kept) << keys;
            EXPECT_LT(kept, hundredths(cut.clocks.shownAtEnd[index(side)]) + 100) << keys;
        }
        // Taken up again, the clocks start where they stood.
        const Played continued = play("^Q y", read.get());
        for (const Side side : {Orange, Black}) {
            EXPECT_EQ(continued.clocks.atStart[index(side)],
                      static_cast<double>(read->clockHundredths[index(side)]) / 100.0)
                << keys;
        }
    }
}

// A move is written once, at its choice, though its verdict's message comes after its
// animation; the end adds one write, for the clocks.
TEST(ContinuedGame, WritesOnceAMoveAndOnceAtTheEnd) {
    const Played played = play("Right Enter Up Enter Left Enter Up Enter ^Q y", nullptr);
    auto read = std::make_unique<SavedGame>();
    ASSERT_TRUE(readSavedGame(played.kept, *read)) << played.kept;
    EXPECT_EQ(read->movesPlayed, 4);
    EXPECT_EQ(played.writes, 1 + 4 + 1);
}

TEST(ContinuedGame, ANewGameIsKeptAtItsStart) {
    const Played started = play("^S ^S ^N y", nullptr);
    auto read = std::make_unique<SavedGame>();
    ASSERT_TRUE(readSavedGame(started.kept, *read)) << started.kept;
    EXPECT_EQ(read->turnCount, 0);
    EXPECT_EQ(read->movesPlayed, 0);
}

}  // namespace
}  // namespace orvak
