#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "game/game_loop.h"
#include "input/keys.h"
#include "platform/headless/headless_backend.h"
#include "game/spoken_panel.h"
#include "platform/platform.h"
#include "random_player.h"
#include "watched_backend.h"

namespace orvak::reliability {
namespace {

// Counts from the set-up of the game to the end of the program.
class CountingPlayer : public RandomPlayer {
  public:
    using RandomPlayer::RandomPlayer;
    void gameStarted(const GameView& game) override {
        RandomPlayer::gameStarted(game);
        test_support::startCountingAllocations();
    }
};

// Asks the spoken panel every question at the start of each of the person's turns.
class Asker final : public GameObserver {
  public:
    explicit Asker(SpokenPanel& spoken) : spoken_(spoken) {}
    void turnStarted(const GameView& /*game*/, Side /*side*/, bool byComputer) override {
        if (byComputer) {
            return;
        }
        spoken_.sayCursor();
        spoken_.saySquare(squareOf(0x73));
        spoken_.sayLastMove();
        spoken_.sayPiecesOf(Orange);
        spoken_.sayKindUnderCursor();
        spoken_.sayNextKind();
        spoken_.sayTargets();
        spoken_.sayClocks();
        spoken_.sayEscapes();
        spoken_.sayPosition();
    }

  private:
    SpokenPanel& spoken_;
};

// A whole game, with commands, prompts, the level entry and the end-of-game wait, allocates
// nothing on the heap once the program has started, with the assist layer off or on, and the
// spoken panel saying everything and answering every question, in short words or full.
TEST(NoAllocationTest, WholeGameAllocatesNothing) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        WatchedBackend backend;
        Platform platform(backend);
        CountingPlayer player(backend, platform, seed, 1);
        backend.typeWith(player);
        RunOptions options;
        options.fixedSeed = true;
        options.seed = seed;
        options.observers.add(player);
        SpokenPanel spoken(platform);
        Asker asker(spoken);
        options.observers.add(spoken);
        options.observers.add(asker);
        options.assist = seed != 1;
        options.shortSpeech = seed == 3;
        EXPECT_EQ(runProgram(platform, options), 0);
        test_support::stopCountingAllocations();
        EXPECT_EQ(player.gamesLeft(), 1);
        EXPECT_GT(player.movesMade(), 0);
        EXPECT_EQ(test_support::countedAllocations(), 0) << "seed " << seed;
        EXPECT_TRUE(player.faults().empty()) << player.faults().front();
    }
}

// Counts from the set-up of the game on, and the take backs.
class CountingFromTheStart final : public GameObserver {
  public:
    void gameStarted(const GameView& /*game*/) override {
        test_support::startCountingAllocations();
    }
    void turnsTakenBack(const GameView& /*game*/) override { ++takenBack; }
    int takenBack = 0;
};

// Taking back a pair plays the game again from its set-up in place: nothing on the heap.
TEST(NoAllocationTest, TakeBackAllocatesNothing) {
    HeadlessBackend backend;
    Platform platform(backend);
    const auto move = [&](int rights) {
        backend.queueWait(700);
        for (int i = 0; i < rights; ++i) {
            backend.queueExtendedKey(ScanRight);
        }
        backend.queueKey(KeyEnter);
        backend.queueExtendedKey(ScanUp);
        backend.queueKey(KeyEnter);
    };
    move(1);
    move(2);
    backend.queueKey(KeyBackspace);
    move(3);
    backend.queueKey(KeyBackspace);
    backend.queueKey(KeyCtrlQ);
    backend.queueKey(KeyYes);
    CountingFromTheStart counting;
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 5;
    options.takeBack = true;
    options.observers.add(counting);
    EXPECT_EQ(runProgram(platform, options), 0);
    test_support::stopCountingAllocations();
    EXPECT_EQ(counting.takenBack, 2);
    EXPECT_EQ(test_support::countedAllocations(), 0);
}

// Counts the moments a review shows.
class MomentsCounted final : public ReviewPort {
  public:
    const SavedGame* keptGame() override { return nullptr; }
    int momentAsked() override { return 0; }
    void reviewShown(const GameReview& review) override {
        ++shown;
        moves = review.moves();
    }
    void reviewLeft() override { ++left; }
    int shown = 0;
    int moves = 0;
    int left = 0;
};

// A review in the person's turn, its pictures drawn again at every step, and the game back,
// allocate nothing either.
TEST(NoAllocationTest, AReviewAllocatesNothing) {
    HeadlessBackend backend;
    backend.setWaitsPassWhole(true);
    Platform platform(backend);
    // B1-B2 (row digit 1 is mailbox row 11, column B mailbox column 4), then the answer.
    backend.queueClick(makeSquare(11, 4));
    backend.queueClick(makeSquare(10, 4));
    for (int i = 0; i < 50; ++i) {
        backend.queueWait(10);
    }
    backend.queueAssistRequest(AssistRequest::Review);
    for (const std::uint8_t scan : {ScanHome, ScanRight, ScanRight, ScanEnd, ScanLeft}) {
        backend.queueExtendedKey(scan);
    }
    backend.queueKey(KeyEscape);
    backend.queueKey(KeyCtrlQ);
    backend.queueKey(KeyYes);
    CountingFromTheStart counter;
    MomentsCounted moments;
    RunOptions options;
    options.fixedSeed = true;
    options.seed = 4;
    options.observers.add(counter);
    options.review = &moments;
    EXPECT_EQ(runProgram(platform, options), 0);
    test_support::stopCountingAllocations();
    EXPECT_EQ(moments.moves, 2);
    // The last, then the set-up, 1, 2 and 1: End at the last shows nothing new.
    EXPECT_EQ(moments.shown, 5);
    EXPECT_EQ(moments.left, 1);
    EXPECT_EQ(test_support::countedAllocations(), 0);
}

// The counter itself counts: an allocation outside the machinery is seen.
TEST(NoAllocationTest, CounterSeesAnAllocation) {
    test_support::startCountingAllocations();
    auto* value = new volatile int(1);
    test_support::stopCountingAllocations();
    delete value;
    EXPECT_EQ(test_support::countedAllocations(), 1);
}

}  // namespace
}  // namespace orvak::reliability
