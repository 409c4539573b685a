// The fair Escape on the headless machine: the person's Escape onto the enemy Princess is
// refused when it is on and wins when it is off, and a game without such an Escape plays the
// same either way.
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
    bool fairEscape;
    bool won;
    std::vector<ToneRecord> tones;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrincessEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// The Princess on F0 escapes to E9, where Orange's Princess stands.
TEST_P(PrincessEscapeTest, OntoTheEnemyPrincess) {
    const EscapeCase& c = GetParam();
    FairRun run(moveKeys(CursorStart[index(Black)], "F0", "E9"), c.fairEscape);
    const GameRecord& record = run.outcome.record;
    const ProgramState& state = run.outcome.state;
    EXPECT_FALSE(run.outcome.ended);
    EXPECT_EQ(run.backend.tones(), c.tones);
    EXPECT_EQ(state.gameEnded, c.won ? 1 : 0);
    EXPECT_EQ(state.movesPlayed, c.won ? 1 : 0);
    EXPECT_EQ(record.position.escapeUsed[index(Black)], c.won ? 1 : 0);
    EXPECT_EQ(record.position.squares[index(sq("E9"))],
              c.won ? pieceOf(Black, Princess) : pieceOf(Orange, Princess));
    EXPECT_EQ(record.position.squares[index(sq("F0"))], c.won ? Empty : pieceOf(Black, Princess));
    EXPECT_EQ(run.backend.status(), c.won ? std::string(texts::StatusYouTookThePrincess) +
                                                std::string(texts::StatusNewGameCtrlN)
                                          : std::string(texts::StatusYourMoveBlack));
}

INSTANTIATE_TEST_SUITE_P(
    FairEscapeOnAndOff, PrincessEscapeTest,
    ::testing::Values(EscapeCase{"Refused", true, false, {RejectTone}},
                      EscapeCase{"Wins", false, true, std::vector<ToneRecord>(5, {880, 100})}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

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

}  // namespace
}  // namespace orvak::testing
