// The menu's switch between the classic and the stronger computer during a game: the setting
// changes, the observers hear it, the kept game has it at once and the panel says it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_keeper.h"
#include "game/game_loop.h"
#include "game/spoken_panel.h"
#include "model/texts.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/replay_run.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

class Listener final : public HeadlessBackend {
  public:
    void announce(std::string_view words) override { said.emplace_back(words); }
    std::vector<std::string> said;
};

class LastKept final : public KeptGameStore {
  public:
    void keep(std::string_view text) override { text_.assign(text); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Notes the opponent each time the game tells of its switch, and whether the game kept by
// then (the keeper hears it first) says the stronger computer plays.
class OpponentSwitches final : public GameObserver {
  public:
    explicit OpponentSwitches(const LastKept& store) : store_(store) {}
    void settingChanged(const GameView& game, Setting setting) override {
        if (setting == Setting::StrongOpponent) {
            heard.push_back(game.state.strongOpponent != 0);
            keptStrong.push_back(store_.text().find("\nopponent strong\n") != std::string::npos);
        }
    }
    std::vector<bool> heard;
    std::vector<bool> keptStrong;

  private:
    const LastKept& store_;
};

struct SwitchCase {
    const char* name;
    bool atStart;
    AssistRequest request;
    std::string_view words;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class StrongSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StrongSwitchTest, DuringAGameIsHeardKeptAndSaid) {
    const SwitchCase& c = GetParam();
    Listener backend;
    Platform platform{backend};
    backend.queueAssistRequest(c.request);
    queueKeys(backend, "Right Enter Up Enter ^Q Y");
    auto saved = std::make_unique<SavedGame>();
    auto text = std::make_unique<SavedGameText>();
    LastKept store;
    GameKeeper keeper(platform, *saved, *text, store);
    OpponentSwitches switches(store);
    SpokenPanel spoken(platform);
    ReplayOutcome outcome;
    GameCopy copy(outcome);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 1;
    options.strongOpponent = c.atStart;
    options.observers.add(keeper);
    options.observers.add(switches);
    options.observers.add(spoken);
    options.observers.add(copy);
    ASSERT_EQ(runProgram(platform, options), 0);

    EXPECT_EQ(switches.heard, std::vector<bool>{!c.atStart});
    EXPECT_EQ(switches.keptStrong, std::vector<bool>{!c.atStart});
    EXPECT_EQ(outcome.state.strongOpponent, c.atStart ? 0 : 1);
    EXPECT_EQ(std::count(backend.said.begin(), backend.said.end(), std::string(c.words)), 1)
        << ::testing::PrintToString(backend.said);
    // The computer answered the person's move, the one chosen now.
    EXPECT_EQ(outcome.state.movesPlayed, 2);
}

INSTANTIATE_TEST_SUITE_P(
    OnAndOff, StrongSwitchTest,
    ::testing::Values(SwitchCase{"SwitchedOn", false, AssistRequest::StrongOpponentOn,
                                 texts::SpokenStrongOpponent},
                      SwitchCase{"SwitchedOff", true, AssistRequest::StrongOpponentOff,
                                 texts::SpokenClassicOpponent}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::testing
