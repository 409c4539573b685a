/*
 * Checks which codes the key sets hold, how letters are folded to upper case, and how awaitKey
 * turns raw bytes into one accepted key. Most reads go through GameHarness, whose scripted back
 * end runs on virtual time, so the time charged to a clock can be checked. Keys typed ahead need a
 * back end of their own, which hands over bytes with no pause between keys and so shows what
 * awaitKey throws away.
 */
#include "input/key_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <deque>

#include "input/keys.h"
#include "tests/game/game_harness.h"

namespace orvak::testing {
namespace {

TEST(KeySetTest, HoldsExactlyItsCodes) {
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        count += MoveEntryKeys.contains(static_cast<std::uint8_t>(code)) ? 1 : 0;
    }
    // Twenty hits among the 256 codes, together with the twenty distinct codes tested below, leave
    // no room for a stray member.
    EXPECT_EQ(count, 20);
    for (const std::uint8_t code :
         {1, 3, 6, 9, 12, 13, 14, 16, 17, 19, 20, 26, 71, 72, 73, 75, 77, 79, 80, 81}) {
        EXPECT_TRUE(MoveEntryKeys.contains(code)) << int{code};
    }
    EXPECT_FALSE(MoveEntryKeys.contains(27));
    EXPECT_FALSE(MoveEntryKeys.contains(255));
    EXPECT_TRUE(EndGameKeys.contains(27));
    EXPECT_TRUE(AnswerKeys.contains('Y'));
    EXPECT_FALSE(AnswerKeys.contains('y'));
    EXPECT_TRUE(LevelKeys.contains('+'));
    static_assert(CursorKeys.contains(81) && !CursorKeys.contains(74));
}

TEST(KeySetTest, UpperCasingTouchesOnlyLowerCaseLetters) {
    EXPECT_EQ(upperCased('a'), 'A');
    EXPECT_EQ(upperCased('z'), 'Z');
    EXPECT_EQ(upperCased('A'), 'A');
    // In ASCII '{' comes right after 'z' and '`' right before 'a', so these two catch a range that
    // is one too wide.
    EXPECT_EQ(upperCased('{'), '{');
    EXPECT_EQ(upperCased('`'), '`');
    EXPECT_EQ(upperCased(0), 0);
    EXPECT_EQ(upperCased(255), 255);
}

struct ReadCase {
    const char* script;
    std::uint8_t code;
    bool extended;
    int rejected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.script;
}

class AwaitKeyTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AwaitKeyTest, ReturnsTheFirstAcceptedKeyUpperCased) {
    const ReadCase& c = GetParam();
    GameHarness harness;
    harness.startGame();
    harness.keys(c.script);
    const KeyPress key = awaitKey(harness.game, MoveEntryKeys);
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.extended, c.extended);
    EXPECT_EQ(countTone(harness.tones(), RejectTone), c.rejected);
    EXPECT_TRUE(harness.backend.scriptFinished());
}

// Folding subtracts 32, which takes 113 to 81. In the row with three rejections, Esc, x and
// extended 200 each cost a tone before Ctrl-T, code 20, is taken.
INSTANTIATE_TEST_SUITE_P(
    Keys, AwaitKeyTest,
    ::testing::Values(ReadCase{"Enter", 13, false, 0}, ReadCase{"Up", 72, true, 0},
                      // Extended codes are folded like letters: 104 is 'h', so it is Up.
                      ReadCase{"ext:104", 72, true, 0}, ReadCase{"ext:113", 81, true, 0},
                      // Typed letters of the cursor-pad codes are ordinary keys.
                      ReadCase{"h", 72, false, 0}, ReadCase{"q", 81, false, 0},
                      ReadCase{"Esc x ext:200 ^T", 20, false, 3},
                      ReadCase{"wait:500 ^C", 3, false, 0}));

TEST(AwaitKeyTest, PlainEscIsNotExtended) {
    GameHarness harness;
    harness.keys("Esc");
    // Byte 27 also opens an extended key; here no second byte follows it, so it must come back as
    // Esc itself.
    const KeyPress key = awaitKey(harness.game, AnswerKeys);
    EXPECT_EQ(key.code, 27);
    EXPECT_FALSE(key.extended);
}

TEST(AwaitKeyTest, ChargesThePersonsClockWhileWaiting) {
    GameHarness harness;
    harness.startGame();
    harness.keys("wait:3000 Enter");
    awaitKey(harness.game, MoveEntryKeys);
    // The tolerance leaves room for a look or two at the keyboard, which take 10 ms each of
    // virtual time.
    EXPECT_NEAR(harness.state.clockTotal[index(Black)], 3.0, 0.02);
    EXPECT_EQ(harness.state.clockTotal[index(Orange)], 0.0);
    EXPECT_EQ(harness.panelRow(7), " 0:00:03  ");
}

TEST(AwaitKeyTest, LeavesTheClocksAloneOnceTheGameHasEnded) {
    GameHarness harness;
    harness.startGame();
    harness.state.gameEnded = 1;
    harness.keys("wait:3000 Esc");
    awaitKey(harness.game, EndGameKeys);
    EXPECT_EQ(harness.state.clockTotal[index(Black)], 0.0);
    EXPECT_EQ(harness.panelRow(7), " 0:00:00  ");
}

// A keyboard whose keys have all been typed before the program looks; the keys of `later` are
// typed once the first ones have all been read.
class TypedAheadBackend final : public HeadlessBackend {
  public:
    std::deque<std::uint8_t> bytes;
    std::deque<std::uint8_t> later;
    // An empty queue answers false once and brings in the later keys for the next look. That one
    // empty look ends the reader's discarding; without it the later keys would be thrown away with
    // the first ones.
    bool keyAvailable() override {
        if (bytes.empty()) {
            bytes.swap(later);
            return false;
        }
        return true;
    }
    // Needs a look that answered true just before, since front on an empty deque is undefined.
    std::uint8_t readKey() override {
        const std::uint8_t byte = bytes.front();
        bytes.pop_front();
        return byte;
    }
};

TEST(AwaitKeyTest, DropsKeysTypedAheadOfTheRead) {
    TypedAheadBackend backend;
    Platform platform(backend);
    ProgramState state;
    GameRecord record{};
    GameContext game{platform, state, record};
    // Up, Up and Down as extended keys, then an Esc, all typed at once.
    backend.bytes = {27, 72, 27, 72, 27, 80, 27};
    const KeyPress key = awaitKey(game, MoveEntryKeys);
    // The first pair, 27 and 72, is the answer; the five bytes behind it are discarded unread by
    // the caller.
    EXPECT_EQ(key.code, 72);
    EXPECT_TRUE(key.extended);
    EXPECT_TRUE(backend.bytes.empty());

    // A rejected key drops what was typed behind it too: the Y is lost, the later N is read.
    backend.bytes = {'x', 'y'};
    backend.later = {'n'};
    EXPECT_EQ(awaitKey(game, AnswerKeys).code, 'N');
    // The log covers both reads: the first refused nothing, and y was dropped without being
    // judged, so x accounts for the single tone.
    EXPECT_EQ(backend.tones(), std::vector<ToneRecord>{RejectTone});
}

}  // namespace
}  // namespace orvak::testing
