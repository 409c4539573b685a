// The panel in words: what a screen reader is told as a game runs, and the position by square.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/commit_move.h"
#include "game/spoken_panel.h"
#include "model/texts.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

// The headless machine, keeping every announcement.
class Listener final : public HeadlessBackend {
  public:
    void announce(std::string_view words) override { said.emplace_back(words); }
    std::vector<std::string> said;
};

TEST(SpokenPanelTest, AShortGameIsToldMoveByMoveWithTheLevelAndThePrompts) {
    Listener backend;
    Platform platform{backend};
    // A move, the computer's answer, the level up twice, then Quit, which ends the program.
    queueKeys(backend, "Right Enter Up Enter ^L + + Enter ^Q Y");
    SpokenPanel spoken(platform);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 1;
    options.observers.add(spoken);
    ASSERT_EQ(runProgram(platform, options), 0);

    const std::vector<std::string> expected = {
        "Your move",
        "Black B1-B2",
        "The computer is thinking",
        "Orange G9-D6",
        "Your move",
        "Level = (+/-)",
        "Level 1",
        "Level 2",
        "Level 3",
        "Quit game? (Y/N)",
        std::string(texts::StatusGameOver),
    };
    EXPECT_EQ(backend.said, expected);
    // The position after the computer's answer: its Flier on D6, the person's Panthan on B2.
    const std::string_view position = spoken.position();
    EXPECT_TRUE(position.starts_with("Orange: Warrior A9, ")) << position;
    for (const std::string_view piece : {" Princess E9,", " Chief F9,", " Flier D6. Black: ",
                                         " Panthan B2,", " Chief E0,", " Princess F0,"}) {
        EXPECT_NE(position.find(piece), std::string_view::npos) << piece << " in " << position;
    }
    EXPECT_EQ(position.find(" G9,"), std::string_view::npos) << position;
    EXPECT_TRUE(position.ends_with(". Black to move.")) << position;
}

// The judgement's message follows the move it judges, then the end of the game.
TEST(SpokenPanelTest, AWonGameIsToldWithItsMoveMessageAndEnd) {
    GameHarness harness;
    Listener backend;
    Platform platform{backend};
    SpokenPanel spoken(platform);
    ObserverList observers;
    observers.add(spoken);
    Game game(harness.platform, harness.state, harness.record, observers);
    newGame(game);
    harness.setBoard(boardText({{"A9", 'C'}, {"E5", 'R'}, {"E4", 'p'}, {"A0", 'c'}, {"J0", 'r'}}));
    // The person's move entry has ended with the move.
    spoken.entryChanged(game.view(), squareOf(0), squareOf(0));
    commitMove(game, {sq("E4"), sq("E5")}, Black);
    EXPECT_EQ(backend.said,
              (std::vector<std::string>{"Black E4xE5", "Princess captured",
                                        std::string(texts::StatusYouTookThePrincess)}));
    EXPECT_EQ(spoken.position(),
              "Orange: Chief A9. Black: Panthan E5, Chief A0, Princess J0. Orange to move.");
}

}  // namespace
}  // namespace orvak::testing
