// The fair Escape on the headless machine: the person's Escape onto the enemy Princess or Chief
// is refused, in words too, when it is on, and wins or draws when it is off; onto another piece
// it is played either way; a game without such an Escape plays the same either way; and a switch
// of the machine's own changes it between keys for all to hear.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/texts.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

// The whole program from a key script with the fair Escape on or off.
struct FairRun {
    FairRun(std::string_view script, bool fairEscape) {
        queueKeys(backend, script);
        outcome = runReplay(platform, ReplayOptions{1, fairEscape});
    }
    HeadlessBackend backend;
    Platform platform{backend};
    ReplayOutcome outcome;
};

struct EscapeCase {
    const char* name;
    // Where the Princess on F0 escapes to: Orange's Princess on E9, its Chief on F9.
    const char* to;
    bool fairEscape;
    // Empty when the Escape is refused; otherwise how the game ended.
    std::string_view ending;
    std::vector<ToneRecord> tones;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeOntoTheEnemyTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeOntoTheEnemyTest, IsRefusedInWordsOrEndsTheGame) {
    const EscapeCase& c = GetParam();
    const std::string keys = moveKeys(CursorStart[index(Black)], "F0", c.to);
    FairRun run(keys, c.fairEscape);
    const GameRecord& record = run.outcome.record;
    const ProgramState& state = run.outcome.state;
    const bool refused = c.ending.empty();
    const PieceCode enemy = record.position.squares[index(sq(c.to))];
    EXPECT_FALSE(run.outcome.ended);
    EXPECT_EQ(run.backend.tones(), c.tones);
    EXPECT_EQ(state.gameEnded, refused ? 0 : 1);
    EXPECT_EQ(state.movesPlayed, refused ? 0 : 1);
    EXPECT_EQ(record.position.escapeUsed[index(Black)], refused ? 0 : 1);
    EXPECT_EQ(enemy, refused ? pieceOf(Orange, std::string_view(c.to) == "E9" ? Princess : Chief)
                             : pieceOf(Black, Princess));
    EXPECT_EQ(record.position.squares[index(sq("F0"))], refused ? pieceOf(Black, Princess) : Empty);
    EXPECT_EQ(run.backend.status(),
              refused ? std::string(texts::StatusYourMoveBlack) + " - " +
                            std::string(texts::NoteFairEscapeRefused)
                      : std::string(c.ending) + std::string(texts::StatusNewGameCtrlN));
    if (refused) {
        // The words are all there is of the refusal besides the tone: the picture is the one
        // with the Princess still in hand on F0 and the cursor on the refused square.
        FairRun inHand(keys.substr(0, keys.rfind(" Enter")), c.fairEscape);
        EXPECT_EQ(run.platform.videoMemory(), inHand.platform.videoMemory());
        EXPECT_EQ(inHand.backend.status(), texts::StatusYourMoveBlack);
    }
}

const std::vector<ToneRecord> FiveCaptureTones(5, {880, 100});

INSTANTIATE_TEST_SUITE_P(
    FairEscapeOnAndOff, EscapeOntoTheEnemyTest,
    ::testing::Values(
        EscapeCase{"PrincessRefused", "E9", true, {}, {RejectTone}},
        EscapeCase{"PrincessWins", "E9", false, texts::StatusYouTookThePrincess, FiveCaptureTones},
        // A Chief taken by a piece other than a Chief draws the game at once: no fair Escape
        // does that either.
        EscapeCase{"ChiefRefused", "F9", true, {}, {RejectTone}},
        EscapeCase{"ChiefDraws", "F9", false, texts::StatusDrawnChiefCaptured, FiveCaptureTones}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// Onto any other enemy piece the fair Escape is played as without it, and answered (here the
// answer takes the Princess).
TEST(FairEscapeTest, OntoAnotherEnemyPieceIsPlayed) {
    const std::string keys = moveKeys(CursorStart[index(Black)], "F0", "A9");
    FairRun off(keys, false);
    FairRun on(keys, true);
    EXPECT_EQ(on.outcome.state.movesPlayed, 2);
    EXPECT_EQ(on.outcome.record.position.escapeUsed[index(Black)], 1);
    EXPECT_EQ(formatReport(on.outcome, on.backend, on.platform),
              formatReport(off.outcome, off.backend, off.platform) + "fair-escape on\n");
}

// The person's two moves (one an Escape onto an empty square), then the computer plays both
// sides until the game ends: everything the report shows is the same with the fair Escape on.
TEST(FairEscapeTest, AGameWithoutAnEscapeOntoThePrincessPlaysTheSame) {
    const std::string script = "Right Enter Up Enter " +
                               moveKeys(CursorStart[index(Black)], "F0", "J4") +
                               "^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S";
    FairRun off(script, false);
    FairRun on(script, true);
    EXPECT_GT(off.outcome.state.movesPlayed, 10);
    EXPECT_EQ(off.outcome.record.position.escapeUsed[index(Black)], 1);
    const std::string offReport = formatReport(off.outcome, off.backend, off.platform);
    const std::string onReport = formatReport(on.outcome, on.backend, on.platform);
    EXPECT_EQ(onReport, offReport + "fair-escape on\n");
}

// Notes the fair Escape each time the game tells of its switch.
class FairEscapeSwitches final : public GameObserver {
  public:
    void settingChanged(const GameView& game, Setting setting) override {
        if (setting == Setting::FairEscape) {
            heard.push_back(game.state.fairEscape != 0);
        }
    }
    std::vector<bool> heard;
};

struct SwitchCase {
    const char* name;
    bool atStart;
    AssistRequest request;
    bool won;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class FairEscapeSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// The switch (as the page's menu sends it) comes before the keys of the Escape onto the
// Princess: the game changes the setting, its observers hear it, and the Escape follows it.
TEST_P(FairEscapeSwitchTest, BetweenKeysIsHeardAndGovernsTheNextEscape) {
    const SwitchCase& c = GetParam();
    HeadlessBackend backend;
    Platform platform{backend};
    backend.queueAssistRequest(c.request);
    queueKeys(backend, moveKeys(CursorStart[index(Black)], "F0", "E9") + "^Q Y");
    ReplayOutcome outcome;
    GameCopy copy(outcome);
    FairEscapeSwitches switches;
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 1;
    options.fairEscape = c.atStart;
    options.observers.add(copy);
    options.observers.add(switches);
    ASSERT_EQ(runProgram(platform, options), 0);

    EXPECT_EQ(switches.heard, std::vector<bool>{!c.atStart});
    EXPECT_EQ(outcome.state.fairEscape, c.atStart ? 0 : 1);
    EXPECT_EQ(outcome.state.gameEnded, 1);
    EXPECT_EQ(outcome.record.position.squares[index(sq("E9"))],
              c.won ? pieceOf(Black, Princess) : pieceOf(Orange, Princess));
}

INSTANTIATE_TEST_SUITE_P(
    OnAndOff, FairEscapeSwitchTest,
    ::testing::Values(SwitchCase{"SwitchedOn", false, AssistRequest::FairEscapeOn, false},
                      SwitchCase{"SwitchedOff", true, AssistRequest::FairEscapeOff, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::testing
