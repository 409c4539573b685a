// A game put down and taken up again: kept after every move and setting by the game keeper,
// cut where its keys run out, continued from what was kept on a machine of its own, it goes on
// exactly as the same game played without the cut.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "game/game_keeper.h"
#include "game/game_loop.h"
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

struct Played {
    // The report without the time and the clocks, which the cut does not keep to the hundredth,
    // the tones and the thinking mark.
    std::string report;
    std::string kept;
};

// Runs the keys, going on from `continued` when given, with a game keeper watching.
Played play(const std::string& keys, const SavedGame* continued, bool cutAtComputersTurn = false) {
    const ParsedScript script = parseScript(keys);
    EXPECT_FALSE(script.error.has_value()) << keys;
    HeadlessBackend backend;
    Platform platform(backend);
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
    options.seed = 7;
    options.observers.add(keeper);
    options.observers.add(last);
    CutAtComputersTurn cutter;
    if (cutAtComputersTurn) {
        options.observers.add(cutter);
    }
    options.continued = continued;
    try {
        outcome.exitCode = runProgram(platform, options);
        outcome.ended = true;
    } catch (const ScriptExhausted&) {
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
    return {report, store.text()};
}

struct Cut {
    const char* before;
    const char* after;
    // The cut comes as the computer begins its turn rather than where the keys run out.
    bool atComputersTurn = false;
};

// Cuts after the person's move, after the computer's, after settings changed between moves,
// after a change of colour with the move and one of sides, on the inverted board, in a new game
// begun after another, and when chance has given the computer the first move but it has not yet
// begun it.
constexpr Cut Cuts[] = {
    {"Right Enter Up Enter", "^S ^S Left Enter Up Enter ^S ^Q y"},
    {"Right Enter Up Enter ^S", "^S ^T ^S ^S ^Q y"},
    {"Right Enter Up Enter ^L + + Enter ^T ^Z Tab", "^S ^S ^S ^Q y"},
    {"^C", "^S ^S ^S ^S ^Q y"},
    {"Right Enter Up Enter ^C ^S ^S", "Tab ^S ^S ^Q y"},
    {"Tab ^S ^S ^S ^S ^S", "^S ^S ^S ^Q y"},
    {"^S ^S ^N y ^S", "^S ^S ^Q y"},
    {"^F", "^S ^S ^S ^Q y", true},
};

TEST(ContinuedGame, GoesOnAsTheSameGameWithoutTheCut) {
    for (const Cut& cut : Cuts) {
        const std::string whole = std::string(cut.before) + " " + cut.after;
        const Played uninterrupted = play(whole, nullptr);
        const Played cutShort = play(cut.before, nullptr, cut.atComputersTurn);
        auto read = std::make_unique<SavedGame>();
        const SavedGameCheck checked = readSavedGame(cutShort.kept, *read);
        ASSERT_TRUE(checked) << checked.reason << "\n" << cutShort.kept;
        ASSERT_FALSE(read->ended) << cut.before;
        const Played continued = play(cut.after, read.get());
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

TEST(ContinuedGame, ANewGameIsKeptAtItsStart) {
    const Played started = play("^S ^S ^N y", nullptr);
    auto read = std::make_unique<SavedGame>();
    ASSERT_TRUE(readSavedGame(started.kept, *read)) << started.kept;
    EXPECT_EQ(read->turnCount, 0);
    EXPECT_EQ(read->movesPlayed, 0);
}

}  // namespace
}  // namespace orvak
