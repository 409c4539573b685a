// A review draws each moment of a game as the game showed it: whole games played on the headless
// machine, their pictures taken as each turn after a move began (or as the game ended), and the
// review's pictures of the same moments compared with them byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/game_keeper.h"
#include "game/game_loop.h"
#include "game/review.h"
#include "game/saved_game.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace orvak {
namespace {

int movesIn(const TurnHistory& history) {
    int moves = 0;
    for (int i = 0; i < history.size(); ++i) {
        moves += history[i].kind == HistoryEntry::Kind::Move ? 1 : 0;
    }
    return moves;
}

// Plays the person's side: at each of the person's turns one of the legal moves, chosen by a
// seeded generator, clicked on the board; now and then a command key first (the board turned
// over, a change of colour, the computer asked to move first, the Thoat's full move switched).
// Stops after `turns` of them. Takes the picture of each moment and, when the game is left,
// compares the review's.
class ReviewedPlayer final : public GameObserver {
  public:
    ReviewedPlayer(HeadlessBackend& backend, Platform& platform, std::uint32_t seed, int turns)
        : backend_(backend), platform_(platform), random_(seed), turnsLeft_(turns) {}

    void gameStarted(const GameView& /*game*/) override {
        pictures_.clear();
        over_ = false;
    }
    void turnStarted(const GameView& game, Side /*side*/, bool byComputer) override {
        take(game);
        if (turnsLeft_-- <= 0) {
            return;
        }
        // The computer's turn looks for keys too; what it leaves passes before the person's keys.
        for (int i = 0; i < 50; ++i) {
            backend_.queueWait(10);
        }
        if (byComputer) {
            return;
        }
        const int count = game.record.moves.count;
        const std::uint32_t roll = random_() % 16;
        if (roll == 0) {
            backend_.queueKey(9);  // Tab: the board the other way up
        } else if (roll == 1) {
            backend_.queueKey(3);  // Ctrl-C: change colour with the move
            return;
        } else if (roll == 2) {
            backend_.queueKey(6);  // Ctrl-F: the computer moves first (only at the start)
        } else if (roll == 3) {
            backend_.queueKey(20);  // Ctrl-T: the Thoat's full move switched
        }
        const int pick = 1 + static_cast<int>(random_() % static_cast<std::uint32_t>(count));
        backend_.queueClick(game.record.moves.from[pick]);
        backend_.queueClick(game.record.moves.to[pick]);
    }
    void gameOver(const GameView& game, GameResult /*result*/) override {
        take(game);
        over_ = true;
    }
    void gameLeft(const GameView& game) override {
        auto review = std::make_unique<GameReview>();
        review->beginPlayed(game.history, game.state, over_, platform_);
        ASSERT_EQ(review->moves(), movesIn(game.history));
        for (int moment = 0; moment < static_cast<int>(pictures_.size()); ++moment) {
            review->show(moment);
            const bool same = review->picture() == pictures_[static_cast<std::size_t>(moment)];
            EXPECT_TRUE(same) << "moment " << moment << " of " << review->moves();
            compared += 1;
            if (!same) {
                return;
            }
        }
        ++games;
    }

    int compared = 0;
    int games = 0;

  private:
    void take(const GameView& game) {
        if (static_cast<int>(pictures_.size()) == movesIn(game.history)) {
            pictures_.push_back(platform_.videoMemory());
        }
    }

    HeadlessBackend& backend_;
    Platform& platform_;
    std::mt19937 random_;
    int turnsLeft_;
    std::vector<VideoMemory> pictures_;
    bool over_ = false;
};

TEST(ReviewTest, EachMomentIsThePictureTheGameShowed) {
    int compared = 0;
    int games = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        HeadlessBackend backend;
        backend.setWaitsPassWhole(true);
        Platform platform(backend);
        // Every third game is put down in the person's turn, before its end.
        ReviewedPlayer player(backend, platform, seed, seed % 3 == 0 ? 5 : 200);
        RunOptions options;
        options.fixedSeed = true;
        options.seed = seed;
        options.observers.add(player);
        // A finished game is left for a new one, which the player goes on with.
        backend.queueWait(10);
        try {
            runProgram(platform, options);
        } catch (const ScriptExhausted&) {
        }
        compared += player.compared;
        games += player.games;
    }
    EXPECT_GT(compared, 300);
    EXPECT_EQ(games, 30);
}

}  // namespace
}  // namespace orvak
