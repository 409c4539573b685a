// The status outside the screen: whose move it is at every turn, the computer thinking, and
// how a game ended, as a window title shows it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/commit_move.h"
#include "game/computer_turn.h"
#include "game/game_loop.h"
#include "model/texts.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

// The headless machine, keeping every status shown in order.
class StatusLog final : public HeadlessBackend {
  public:
    void showStatus(std::string_view status) override {
        HeadlessBackend::showStatus(status);
        shown.emplace_back(status);
    }
    std::vector<std::string> shown;
};

const std::string OnBlack(texts::StatusYourMoveBlack);
const std::string OnOrange(texts::StatusYourMoveOrange);

// The words of a game's end and the desktop's key for a new game.
std::string ended(std::string_view words) {
    return std::string(words) + std::string(texts::StatusNewGameCtrlN);
}
const std::string Thinking(texts::StatusThinking);
const std::string GameOver(texts::StatusGameOver);

struct SequenceCase {
    const char* name;
    const char* script;
    std::uint32_t seed;
    std::vector<std::string> shown;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(StatusSequenceTest, FollowsTheTurns) {
    const SequenceCase& c = GetParam();
    StatusLog backend;
    Platform platform{backend};
    queueKeys(backend, c.script);
    runReplay(platform, ReplayOptions{c.seed});
    EXPECT_EQ(backend.shown, c.shown);
    EXPECT_EQ(backend.status(), c.shown.back());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, StatusSequenceTest,
    ::testing::Values(
        // The first turn is the person's, on Black.
        SequenceCase{"FirstTurn", "", 1, {OnBlack}},
        // A move, the computer's answer, and the person's turn again.
        SequenceCase{"MoveAndAnswer", "Right Enter Up Enter", 1, {OnBlack, Thinking, OnBlack}},
        // The person takes Orange with the move.
        SequenceCase{"ChangeColour", "^C", 1, {OnBlack, OnOrange}},
        // The computer takes Black and moves it; the person goes on with Orange.
        SequenceCase{"ChangeSides", "^S", 1, {OnBlack, Thinking, OnOrange}},
        // Chance gives the computer the first move.
        SequenceCase{"ComputerFirst", "^F", 3, {OnBlack, Thinking, OnBlack}},
        // A new game starts with the person's turn on Black.
        SequenceCase{"NewGame", "^C ^N Y", 1, {OnBlack, OnOrange, OnBlack}},
        // After Quit the program is over.
        SequenceCase{
            "Quit", "Right Enter Up Enter ^Q Y", 1, {OnBlack, Thinking, OnBlack, GameOver}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

struct ResultCase {
    const char* name;
    std::string board;
    const char* from;
    const char* to;
    Side side;
    std::int16_t forcesLowCount;
    std::string status;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class GameResultStatusTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(GameResultStatusTest, TellsWhoWonOrADraw) {
    const ResultCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    harness.setBoard(c.board);
    harness.state.forcesLowCount = c.forcesLowCount;
    commitMove(harness.game, {sq(c.from), sq(c.to)}, c.side);
    EXPECT_EQ(harness.backend.status(), c.status);
}

// Both Chiefs beside each other, the Princesses far away.
const std::string ChiefsBoard = boardText({{"E5", 'C'}, {"E9", 'R'}, {"E4", 'c'}, {"E0", 'r'}});
// A Black Panthan faces Orange's Princess, an Orange Panthan Black's.
const std::string PrincessesBoard =
    boardText({{"A9", 'C'}, {"E5", 'R'}, {"E4", 'p'}, {"A0", 'c'}, {"J0", 'r'}, {"J1", 'P'}});

INSTANTIATE_TEST_SUITE_P(
    Verdicts, GameResultStatusTest,
    ::testing::Values(
        ResultCase{"PersonTakesThePrincess", PrincessesBoard, "E4", "E5", Black, 0,
                   ended(texts::StatusYouTookThePrincess)},
        ResultCase{"ComputerTakesThePrincess", PrincessesBoard, "J1", "J0", Orange, 0,
                   ended(texts::StatusComputerTookThePrincess)},
        ResultCase{"PersonsChiefTakesTheChief", ChiefsBoard, "E4", "E5", Black, 0,
                   ended(texts::StatusYourChiefTookTheChief)},
        ResultCase{"ComputersChiefTakesTheChief", ChiefsBoard, "E5", "E4", Orange, 0,
                   ended(texts::StatusItsChiefTookYourChief)},
        ResultCase{"ThoatTakesTheChief",
                   boardText({{"E5", 'C'}, {"E9", 'R'}, {"D3", 't'}, {"A0", 'c'}, {"E0", 'r'}}),
                   "D3", "E5", Black, 0, ended(texts::StatusDrawnChiefCaptured)},
        // The eleventh move with both sides weak.
        ResultCase{"ForcesTooLow", PrincessesBoard, "A0", "B0", Black, 10,
                   ended(texts::StatusDrawnForcesTooLow)},
        // A move that does not end the game leaves the status to the next turn.
        ResultCase{"GameGoesOn", PrincessesBoard, "A0", "B0", Black, 0, ""}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// A machine whose keyboard cannot give Ctrl-N (the page) names its own key after the words.
TEST(GameResultStatusTest, NamesTheMachinesKeyForANewGame) {
    GameHarness harness;
    Game game(harness.platform, harness.state, harness.record, {}, texts::StatusNewGameAltN);
    newGame(game);
    harness.setBoard(PrincessesBoard);
    commitMove(game, {sq("E4"), sq("E5")}, Black);
    EXPECT_EQ(harness.backend.status(),
              std::string(texts::StatusYouTookThePrincess) + " - Alt+N: new game");
}

TEST(GameResultStatusTest, ASideWithoutMovesIsADraw) {
    GameHarness harness;
    harness.startGame();
    // Black's Princess alone in the corner, every square she could reach taken by Orange.
    harness.setBoard("C8R/10/10/10/10/10/6PPPP/6PPPP/6PPPP/6PPPr");
    playTurns(harness.game);
    ASSERT_EQ(harness.state.gameEnded, 1);
    EXPECT_EQ(harness.backend.status(), ended(texts::StatusDrawnNoMoves));
}

TEST(GameResultStatusTest, AComputerWithoutAMoveIsADraw) {
    GameHarness harness;
    harness.startGame();
    harness.record.moves.count = 0;
    ASSERT_EQ(computerTurn(harness.game).outcome, ChoiceOutcome::NoMove);
    EXPECT_EQ(harness.backend.status(), ended(texts::StatusDrawnNoMoves));
}

TEST(GameResultStatusTest, AWholeGameEndsWithTheComputersWin) {
    GameHarness harness;
    harness.startGame();
    // Orange Panthans box in Black's Princess on J0; Black's one move lets the computer take her.
    harness.setBoard("C8R/10/10/10/c9/10/6PPPP/6PPPP/6PPPP/6PPPr");
    harness.keys(moveKeys(CursorStart[index(Black)], "A5", "B4"));
    playTurns(harness.game);
    ASSERT_EQ(harness.state.gameEnded, 1);
    EXPECT_EQ(harness.backend.status(), ended(texts::StatusComputerTookThePrincess));
}

}  // namespace
}  // namespace orvak::testing
