// A review draws each moment of a game as the game showed it: whole games played on the headless
// machine, their pictures taken as each turn after a move began (or as the game ended), and the
// review's pictures of the same moments compared with them byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/game_keeper.h"
#include "game/game_loop.h"
#include "game/review.h"
#include "game/saved_game.h"
#include "input/keys.h"
#include "platform/backend_decorator.h"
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

// Keeps the picture as the back end hands over a request for a review.
class PictureAtReview final : public BackendDecorator {
  public:
    explicit PictureAtReview(HeadlessBackend& inner) : BackendDecorator(inner), inner_(inner) {}
    AssistRequest takeAssistRequest() override {
        const AssistRequest request = BackendDecorator::takeAssistRequest();
        if (request == AssistRequest::Review) {
            before = *inner_.video();
        }
        return request;
    }
    VideoMemory before{};

  private:
    HeadlessBackend& inner_;
};

// Plays the person's side: at each of the person's turns one of the legal moves, chosen by a
// seeded generator, clicked on the board; now and then a command key first (the board turned
// over, a change of colour, the computer asked to move first, the Thoat's full move switched).
// Stops after `turns` of them. Takes the picture of each moment and, when the game is left,
// compares the review's.
class ReviewedPlayer final : public GameObserver {
  public:
    ReviewedPlayer(HeadlessBackend& backend, Platform& platform, std::uint32_t seed, int turns)
        : backend_(backend), platform_(platform), random_(seed), turnsLeft_(turns) {}

    // Instead of its last move, the person asks for a review and steps through it.
    void reviewAtTheEnd() { reviewAtEnd_ = true; }

    void gameStarted(const GameView& /*game*/) override {
        pictures_.clear();
        firstMoment_ = -1;
        over_ = false;
    }
    void turnStarted(const GameView& game, Side /*side*/, bool byComputer) override {
        take(game);
        if (reviewAtEnd_ && !byComputer && turnsLeft_ <= 1) {
            reviewAtEnd_ = false;
            turnsLeft_ = 0;
            backend_.queueAssistRequest(AssistRequest::Review);
            for (const std::uint8_t scan : {ScanHome, ScanRight, ScanRight, ScanLeft, ScanEnd}) {
                backend_.queueExtendedKey(scan);
            }
            // A click on the board is no key in a review (in move entry it stands for the
            // cursor keys to its square, the first of them Home, and Enter).
            backend_.queueClick(makeSquare(12, 12));
            backend_.queueKey(KeyEscape);
            return;
        }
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
        for (int i = 0; i < static_cast<int>(pictures_.size()); ++i) {
            const int moment = firstMoment_ + i;
            review->show(moment);
            const bool same = review->picture() == pictures_[static_cast<std::size_t>(i)];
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
    // The pictures as the review showed them.
    const std::vector<VideoMemory>& pictures() const { return pictures_; }

  private:
    // The first picture is of the moment the game begins at: the set-up, or the last move of
    // the kept game it goes on from.
    void take(const GameView& game) {
        if (firstMoment_ < 0) {
            firstMoment_ = movesIn(game.history);
        }
        if (static_cast<int>(pictures_.size()) == movesIn(game.history) - firstMoment_) {
            pictures_.push_back(platform_.videoMemory());
        }
    }

    HeadlessBackend& backend_;
    Platform& platform_;
    std::mt19937 random_;
    int turnsLeft_;
    std::vector<VideoMemory> pictures_;
    int firstMoment_ = -1;
    bool over_ = false;
    bool reviewAtEnd_ = false;
};

// Hears each moment a review shows, and compares the picture on the machine with the game's.
class MomentsShown final : public ReviewPort {
  public:
    MomentsShown(HeadlessBackend& backend, const ReviewedPlayer& player)
        : backend_(backend), player_(player) {}
    const SavedGame* keptGame() override { return nullptr; }
    int momentAsked() override { return 0; }
    void reviewShown(const GameReview& review) override {
        shown.push_back(review.shown());
        moves = review.moves();
        const auto& pictures = player_.pictures();
        EXPECT_TRUE(review.shown() < static_cast<int>(pictures.size()) &&
                    *backend_.video() == pictures[static_cast<std::size_t>(review.shown())])
            << "moment " << review.shown();
        EXPECT_EQ(backend_.tones().size(), tonesBefore()) << "a tone in the review";
        status = backend_.status();
    }
    void reviewLeft() override { ++left; }

    std::vector<int> shown;
    int moves = 0;
    int left = 0;
    std::string status;

  private:
    std::size_t tonesBefore() {
        if (!tones_) {
            tones_ = backend_.tones().size();
        }
        return *tones_;
    }
    HeadlessBackend& backend_;
    const ReviewedPlayer& player_;
    std::optional<std::size_t> tones_;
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

TEST(ReviewTest, StepsThroughTheGameInPlayAndLeavesItAsItStands) {
    HeadlessBackend backend;
    backend.setWaitsPassWhole(true);
    PictureAtReview watched(backend);
    Platform platform(watched);
    ReviewedPlayer player(backend, platform, 5, 8);
    player.reviewAtTheEnd();
    MomentsShown moments(backend, player);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 5;
    options.observers.add(player);
    options.review = &moments;
    backend.queueWait(10);
    EXPECT_THROW(runProgram(platform, options), ScriptExhausted);
    const int last = moments.moves;
    ASSERT_GT(last, 2);
    EXPECT_EQ(moments.shown, (std::vector<int>{last, 0, 1, 2, 1, last}));
    EXPECT_EQ(moments.left, 1);
    EXPECT_EQ(moments.status, "ORVAK - Review: move " + std::to_string(last) + " of " +
                                  std::to_string(last) +
                                  " - Home, Left, Right, End: first, back, forward, last; Esc: "
                                  "leave the review");
    EXPECT_TRUE(*backend.video() == watched.before) << "the game's picture is not put back";
    EXPECT_NE(backend.status().find("Back in the game"), std::string_view::npos)
        << backend.status();
}

// Holds the last text kept.
class LastKept final : public KeptGameStore {
  public:
    void keep(std::string_view text) override { this->text.assign(text); }
    std::string text;
};

// Notes the moves of the game in play as its review names them, when it is left.
class MoveNames final : public GameObserver {
  public:
    void gameLeft(const GameView& game) override {
        auto review = std::make_unique<GameReview>();
        review->beginPlayed(game.history, game.state, true, platform_);
        for (int move = 1; move <= review->moves(); ++move) {
            const std::array<char, 5> name = review->moveName(move);
            names.emplace_back(name.data(), name.size());
        }
    }
    explicit MoveNames(Platform& platform) : platform_(platform) {}
    std::vector<std::string> names;

  private:
    Platform& platform_;
};

// A kept game, read back from its text, is reviewed alone (as --review FILE does): the same
// moves, stepped through from its end, the run over once the review is left.
TEST(ReviewTest, AKeptGameIsReviewedFromItsText) {
    LastKept store;
    MoveNames played = [&] {
        HeadlessBackend backend;
        backend.setWaitsPassWhole(true);
        Platform platform(backend);
        ReviewedPlayer player(backend, platform, 3, 200);
        auto saved = std::make_unique<SavedGame>();
        auto text = std::make_unique<SavedGameText>();
        GameKeeper keeper(platform, *saved, *text, store);
        MoveNames names(platform);
        RunOptions options;
        options.fixedSeed = true;
        options.seed = 3;
        options.observers.add(keeper);
        options.observers.add(player);
        options.observers.add(names);
        backend.queueWait(10);
        EXPECT_THROW(runProgram(platform, options), ScriptExhausted);
        return names;
    }();
    ASSERT_GT(played.names.size(), 4U);
    auto kept = std::make_unique<SavedGame>();
    ASSERT_TRUE(readSavedGame(store.text, *kept)) << store.text;

    HeadlessBackend backend;
    Platform platform(backend);
    auto review = std::make_unique<GameReview>();
    review->beginKept(*kept, platform.videoMemory());
    std::vector<std::string> names;
    for (int move = 1; move <= review->moves(); ++move) {
        const std::array<char, 5> name = review->moveName(move);
        names.emplace_back(name.data(), name.size());
    }
    EXPECT_EQ(names, played.names);

    backend.queueExtendedKey(ScanHome);
    backend.queueExtendedKey(ScanRight);
    backend.queueKey(KeyEscape);
    RunOptions options;
    options.reviewOnly = kept.get();
    EXPECT_EQ(runProgram(platform, options), 0);
    EXPECT_EQ(backend.status(), "ORVAK - Review: move 1 of " + std::to_string(played.names.size()) +
                                    " - Home, Left, Right, End: first, back, forward, last; Esc: "
                                    "leave the review");
    EXPECT_TRUE(backend.tones().empty());
}

// A game that goes on from a kept one is reviewed from its set-up, and its moments from where it
// went on are the pictures it showed (the box still holding the words it held before).
TEST(ReviewTest, AGameGoingOnFromAKeptOneIsReviewedFromItsStart) {
    LastKept store;
    {
        HeadlessBackend backend;
        backend.setWaitsPassWhole(true);
        Platform platform(backend);
        ReviewedPlayer player(backend, platform, 3, 9);
        auto saved = std::make_unique<SavedGame>();
        auto text = std::make_unique<SavedGameText>();
        GameKeeper keeper(platform, *saved, *text, store);
        RunOptions options;
        options.fixedSeed = true;
        options.seed = 3;
        options.observers.add(keeper);
        options.observers.add(player);
        backend.queueWait(10);
        EXPECT_THROW(runProgram(platform, options), ScriptExhausted);
    }
    auto kept = std::make_unique<SavedGame>();
    ASSERT_TRUE(readSavedGame(store.text, *kept)) << store.text;
    ASSERT_FALSE(kept->ended);
    ASSERT_GT(kept->movesPlayed, 2);

    HeadlessBackend backend;
    backend.setWaitsPassWhole(true);
    Platform platform(backend);
    ReviewedPlayer player(backend, platform, 4, 200);
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 4;
    options.observers.add(player);
    options.continued = kept.get();
    backend.queueWait(10);
    EXPECT_THROW(runProgram(platform, options), ScriptExhausted);
    EXPECT_EQ(player.games, 1);
    EXPECT_GT(player.compared, 4);
}

}  // namespace
}  // namespace orvak
