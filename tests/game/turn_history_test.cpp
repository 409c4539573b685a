// The game's own history of its steps, as observers read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_loop.h"
#include "game/saved_game.h"
#include "lab/notation.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

std::string stepText(const HistoryEntry& step) {
    const std::string side = step.side == Black ? "Black " : "Orange ";
    switch (step.kind) {
        case HistoryEntry::Kind::Move:
            return side + squareText(step.from) + (step.captured ? "x" : "-") + squareText(step.to);
        case HistoryEntry::Kind::Pass:
            return side + "pass" +
                   (step.reason == HistoryEntry::PassReason::ChangeOfColour ? " (colour)" : " (?)");
        case HistoryEntry::Kind::ThoatOn:
            return "thoat on";
        case HistoryEntry::Kind::ThoatOff:
            return "thoat off";
    }
    return "?";
}

// What the history holds when each move is made, and all of it when the game is left; and
// whether each move's step holds the game as its turn began.
class HistoryLog final : public GameObserver {
  public:
    explicit HistoryLog(Platform& platform) : platform_(platform) {}

    void turnStarted(const GameView& game, Side /*side*/, bool /*byComputer*/) override {
        turnStart_ = {
            {clockHundredths(game.state.clockTotal[0]), clockHundredths(game.state.clockTotal[1])},
            platform_.randomState(),
            {game.record.position.escapeUsed[0], game.record.position.escapeUsed[1]},
            message_};
    }
    void messageShown(const GameView& /*game*/, std::string_view text) override {
        message_ = static_cast<std::uint8_t>(savedMessageIndex(text));
    }
    void moveMade(const GameView& game, const CommittedTurn& /*turn*/) override {
        const HistoryEntry& step = game.history[game.history.size() - 1];
        atMoves.push_back(stepText(step));
        const TurnStart& start = step.start;
        startsKept.push_back(start.clockHundredths == turnStart_.clockHundredths &&
                             start.randomState == turnStart_.randomState &&
                             start.escapeUsed == turnStart_.escapeUsed &&
                             start.message == turnStart_.message);
    }
    void gameLeft(const GameView& game) override {
        for (int i = 0; i < game.history.size(); ++i) {
            steps.push_back(stepText(game.history[i]));
        }
        nextToMove = game.history.nextToMove();
    }

    std::vector<std::string> atMoves;
    std::vector<bool> startsKept;
    std::vector<std::string> steps;
    Side nextToMove = Black;

  private:
    Platform& platform_;
    TurnStart turnStart_{};
    std::uint8_t message_ = 0;
};

TEST(TurnHistoryTest, HoldsMovesPassesAndSwitchesInOrder) {
    HeadlessBackend backend;
    Platform platform{backend};
    // The Thoat's full move off, a move and the computer's answer, a change of colour with the
    // move and the computer's move for Orange, the sides changed (which passes nothing), then
    // Quit.
    queueKeys(backend, "^T Right Enter Up Enter ^C ^S ^Q Y");
    HistoryLog log(platform);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 1;
    options.observers.add(log);
    ASSERT_EQ(runProgram(platform, options), 0);

    EXPECT_EQ(log.steps, (std::vector<std::string>{"thoat off", "Black B1-B2", "Orange G9-D6",
                                                   "Black pass (colour)", "Orange B8-C7"}));
    EXPECT_EQ(log.atMoves.size(), 3U);
    EXPECT_EQ(log.startsKept, std::vector<bool>(3, true));
    EXPECT_EQ(log.nextToMove, Black);
}

}  // namespace
}  // namespace orvak::testing
