// Taking back a turn pair with Backspace, when switched on: the game after it is the same game
// played without the moves taken back, to the picture, the clocks and the random state, and it
// goes on as that one does; refused with its reason where there is no pair to take back, and
// with take back off the key is refused as it always was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/clock.h"
#include "game/game_keeper.h"
#include "game/game_loop.h"
#include "game/saved_game.h"
#include "model/texts.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/replay_run.h"
#include "replay/script.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

class LastKept final : public KeptGameStore {
  public:
    void keep(std::string_view text) override { text_.assign(text); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// What the game holds when the keys run out, and the notes it gave.
struct Watch final : public GameObserver {
    void noteGiven(const GameView& /*game*/, std::string_view note) override {
        notes.emplace_back(note);
    }
    void turnsTakenBack(const GameView& /*game*/) override { ++takenBack; }
    void gameLeft(const GameView& game) override {
        state = game.state;
        record = game.record;
        steps = game.history.size();
    }
    std::vector<std::string> notes;
    int takenBack = 0;
    ProgramState state;
    GameRecord record{};
    int steps = 0;
};

// The program on a headless machine of its own, until its keys run out.
struct GameRun {
    GameRun(const std::string& script, bool takeBack, const SavedGame* continued = nullptr) {
        queueKeys(backend, script);
        RunOptions options;
        options.fixedSeed = true;
        options.seed = 7;
        options.takeBack = takeBack;
        options.continued = continued;
        if (continued != nullptr) {
            keeper->continueNextGame();
        }
        options.observers.add(*keeper);
        options.observers.add(watch);
        try {
            runProgram(platform, options);
        } catch (const ScriptExhausted&) {
        }
    }

    HeadlessBackend backend;
    Platform platform{backend};
    LastKept store;
    std::unique_ptr<SavedGame> saved = std::make_unique<SavedGame>();
    std::unique_ptr<SavedGameText> text = std::make_unique<SavedGameText>();
    std::unique_ptr<GameKeeper> keeper =
        std::make_unique<GameKeeper>(platform, *saved, *text, store);
    Watch watch;
};

// The person's move (Black) from the cursor's start square, after thinking for a while.
std::string move(std::string_view from, std::string_view to) {
    return "wait:1500 " + moveKeys(CursorStart[index(Black)], from, to);
}

// The kept text without its count of take backs.
std::string withoutTakeBackLine(std::string text) {
    const std::size_t at = text.find("taken-back ");
    if (at != std::string::npos) {
        text.erase(at, text.find('\n', at) + 1 - at);
    }
    return text;
}

// The first byte where two pictures differ, or -1.
int firstDifference(const VideoMemory& a, const VideoMemory& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int pictureLine(int offset) {
    return offset < 8192 ? offset / 80 * 2 : (offset - 8192) / 80 * 2 + 1;
}

// Everything of the game as the person's turn waits: the picture, the position, the record's
// squares, the counts and flags, the clocks to the hundredth, the random state, the history and
// the kept game.
void expectSameGame(const GameRun& taken, const GameRun& played) {
    EXPECT_EQ(firstDifference(taken.platform.videoMemory(), played.platform.videoMemory()), -1)
        << "the picture's first byte that differs, on the line "
        << pictureLine(firstDifference(taken.platform.videoMemory(), played.platform.videoMemory()))
        << " at x "
        << firstDifference(taken.platform.videoMemory(), played.platform.videoMemory()) % 8192 %
               80 * 4;
    EXPECT_EQ(
        std::memcmp(&taken.watch.record.position, &played.watch.record.position, sizeof(Position)),
        0)
        << formatBoard(taken.watch.record.position) << " and "
        << formatBoard(played.watch.record.position);
    EXPECT_EQ(taken.watch.record.sideToMove, played.watch.record.sideToMove);
    EXPECT_EQ(taken.watch.record.moveFrom, played.watch.record.moveFrom);
    EXPECT_EQ(taken.watch.record.moveTo, played.watch.record.moveTo);
    const ProgramState& a = taken.watch.state;
    const ProgramState& b = played.watch.state;
    EXPECT_EQ(a.movesPlayed, b.movesPlayed);
    EXPECT_EQ(a.openingPhase, b.openingPhase);
    EXPECT_EQ(a.forcesLowCount, b.forcesLowCount);
    EXPECT_EQ(a.messageShown, b.messageShown);
    EXPECT_EQ(a.gameEnded, b.gameEnded);
    EXPECT_EQ(a.fullThoatMove, b.fullThoatMove);
    for (const Side side : {Orange, Black}) {
        EXPECT_EQ(clockHundredths(a.clockTotal[index(side)]),
                  clockHundredths(b.clockTotal[index(side)]));
    }
    EXPECT_EQ(taken.platform.randomState(), played.platform.randomState());
    EXPECT_EQ(taken.watch.steps, played.watch.steps);
    EXPECT_EQ(withoutTakeBackLine(taken.store.text()), played.store.text());
}

struct PairCase {
    const char* name;
    std::string before;  // the moves that stand
    std::string taken;   // the pairs taken back, each followed by Backspace
    int takeBacks;
    // Keys after them in both games. Taken back to the first turn, the title's notice is gone:
    // no kept game holds it either; the first key clears it (here the cursor there and back).
    std::string after = "";
};

TEST(TakeBackTest, TheGameIsTheOnePlayedWithoutTheMovesAndGoesOnAsItDoes) {
    const std::string b12 = move("B1", "B2");
    const std::string c12 = move("C1", "C2");
    const std::string d12 = move("D1", "D2");
    const std::string thoat = "^T wait:300 ";
    const std::vector<PairCase> cases = {
        {"the first pair", "", b12 + "key:8 ", 1, "Up Down "},
        {"after a pair that stands", b12, c12 + "key:8 ", 1},
        {"two pairs one after the other", b12, c12 + d12 + "key:8 key:8 ", 2},
        {"a pair with the Thoat switched before the move", b12, thoat + c12 + "key:8 ", 1},
        {"a pair after a level set", "^L + Enter " + b12, c12 + "key:8 ", 1},
        {"a pair taken back, played and taken back again", b12, c12 + "key:8 " + d12 + "key:8 ", 2},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun taken(c.before + c.taken + c.after, true);
        const GameRun played(c.before + c.after, true);
        EXPECT_EQ(taken.watch.takenBack, c.takeBacks);
        EXPECT_NE(taken.store.text().find("taken-back " + std::to_string(c.takeBacks) + "\n"),
                  std::string::npos)
            << taken.store.text();
        expectSameGame(taken, played);
        if (c.after.empty()) {
            // The words hold through the person's turn that follows.
            EXPECT_EQ(taken.backend.status(), std::string("ORVAK - your move (Black) - ") +
                                                  std::string(texts::NoteTakenBack));
        }
        // The computer's next answer, and all after it, are those of the game without them.
        const std::string next = move("E1", "E2") + move("F1", "F2");
        const GameRun takenOn(c.before + c.taken + c.after + next, true);
        const GameRun playedOn(c.before + c.after + next, true);
        expectSameGame(takenOn, playedOn);
    }
}

TEST(TakeBackTest, WithNoPairToTakeBackTheKeyIsRefusedWithItsReason) {
    const std::string b12 = move("B1", "B2");
    struct Refusal {
        const char* name;
        std::string keys;
        std::string_view note;
    };
    const std::vector<Refusal> refusals = {
        {"at the start", "", texts::NoteNothingToTakeBack},
        {"after a change of colour", b12 + "^C wait:1500 ", texts::NoteTakeBackAfterPass},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Against a key that only draws the rejection tone, which clears the message as well.
        const GameRun refused(r.keys + "key:8 ", true);
        const GameRun without(r.keys + "key:1 ", true);
        EXPECT_EQ(refused.watch.takenBack, 0);
        ASSERT_FALSE(refused.watch.notes.empty());
        EXPECT_EQ(refused.watch.notes.back(), r.note);
        EXPECT_EQ(refused.backend.tones(), without.backend.tones());
        expectSameGame(refused, without);
    }
}

TEST(TakeBackTest, TheMovesOfAKeptGameGoingOnAreNotTakenBack) {
    const GameRun first(move("B1", "B2") + move("C1", "C2"), true);
    SavedGame saved;
    ASSERT_TRUE(readSavedGame(first.store.text(), saved));
    const GameRun refused("key:8 ", true, &saved);
    EXPECT_EQ(refused.watch.takenBack, 0);
    ASSERT_FALSE(refused.watch.notes.empty());
    EXPECT_EQ(refused.watch.notes.back(), texts::NoteTakeBackNotKept);
    EXPECT_EQ(refused.watch.state.movesPlayed, 4);
    // A pair played after it goes, and only that one.
    const GameRun taken(move("D1", "D2") + "key:8 ", true, &saved);
    EXPECT_EQ(taken.watch.takenBack, 1);
    EXPECT_EQ(taken.watch.state.movesPlayed, 4);
    EXPECT_EQ(formatBoard(taken.watch.record.position), formatBoard(refused.watch.record.position));
}

TEST(TakeBackTest, SwitchedOffBackspaceIsOnlyRefusedAsBefore) {
    const std::string pairs = move("B1", "B2") + move("C1", "C2");
    const GameRun pressed(pairs + "key:8 ", false);
    const GameRun without(pairs, false);
    EXPECT_EQ(pressed.watch.takenBack, 0);
    EXPECT_TRUE(pressed.watch.notes.empty());
    EXPECT_EQ(countTone(pressed.backend.tones(), RejectTone),
              countTone(without.backend.tones(), RejectTone) + 1);
    EXPECT_EQ(pressed.watch.state.movesPlayed, 4);
    expectSameGame(pressed, without);
    EXPECT_EQ(pressed.store.text().find("taken-back"), std::string::npos);
}

}  // namespace
}  // namespace orvak::testing
