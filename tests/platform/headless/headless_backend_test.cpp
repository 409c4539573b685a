#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace orvak {
namespace {

struct Key {
    std::uint8_t code;
    bool extended;

    bool operator==(const Key&) const = default;
};

// The program's key reader: read a key, tell an extended key from a plain Esc by looking once
// more, then drop whatever was typed ahead.
Key readLikeTheProgram(Backend& backend) {
    // The empty body is enough: each failed look advances the virtual clock and so brings the
    // scripted key nearer.
    while (!backend.keyAvailable()) {
    }
    Key key{backend.readKey(), false};
    // 27 is both a plain Esc and the first byte of an extended key; a second byte ready at once
    // means the latter.
    if (key.code == 27 && backend.keyAvailable()) {
        key = {backend.readKey(), true};
    }
    // This loop would swallow the next scripted key if the back end did not report an empty look
    // first.
    while (backend.keyAvailable()) {
        backend.readKey();
    }
    return key;
}

TEST(HeadlessKeys, EveryKindOfKeySurvivesTheReadersDiscarding) {
    HeadlessBackend backend;
    backend.queueKey('a');
    backend.queueExtendedKey(72);
    // Two plain Escs in a row, with an extended key behind them: the second must not be taken for
    // the code of an extended key begun by the first.
    backend.queueKey(27);
    backend.queueKey(27);
    backend.queueExtendedKey(80);
    backend.queueKey(13);
    backend.queueWait(50);
    backend.queueKey(27);
    backend.queueText("yN");
    const std::vector<Key> expected = {{'a', false}, {72, true},   {27, false},
                                       {27, false},  {80, true},   {13, false},
                                       {27, false},  {'y', false}, {'N', false}};
    std::vector<Key> got;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        got.push_back(readLikeTheProgram(backend));
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(backend.scriptFinished());
    // The finished script is reported without an exception; it is the next look that throws.
    EXPECT_THROW(backend.keyAvailable(), ScriptExhausted);
}

// The looks after a key's last byte find nothing: one after an ordinary or extended key, two
// after a plain Esc; each costs 10 ms.
TEST(HeadlessKeys, LooksAfterAKeyFindNothingForExactlyTheDiscardLogic) {
    HeadlessBackend backend;
    backend.queueExtendedKey(75);
    backend.queueKey(27);
    backend.queueKey('x');
    ASSERT_TRUE(backend.keyAvailable());
    EXPECT_EQ(backend.readKey(), 27);
    // Looking does not consume: the second look finds the same byte that the first one did.
    EXPECT_TRUE(backend.keyAvailable());
    EXPECT_TRUE(backend.keyAvailable());
    EXPECT_EQ(backend.readKey(), 75);
    EXPECT_FALSE(backend.keyAvailable());
    EXPECT_TRUE(backend.keyAvailable());
    EXPECT_EQ(backend.readKey(), 27);
    EXPECT_FALSE(backend.keyAvailable());
    EXPECT_FALSE(backend.keyAvailable());
    EXPECT_TRUE(backend.keyAvailable());
    EXPECT_EQ(backend.readKey(), 'x');
    EXPECT_FALSE(backend.keyAvailable());
    // Four empty looks at 10 ms: one after the extended key, two after the Esc and one after the
    // x.
    EXPECT_EQ(backend.elapsedMs(), 40);
    EXPECT_THROW(backend.keyAvailable(), ScriptExhausted);
}

TEST(HeadlessKeys, WaitKeepsKeysBackForItsVirtualTime) {
    HeadlessBackend backend;
    backend.queueWait(100);
    backend.queueKey('k');
    int emptyLooks = 0;
    while (!backend.keyAvailable()) {
        ++emptyLooks;
    }
    // 100 ms of waiting at 10 ms a look.
    EXPECT_EQ(emptyLooks, 10);
    EXPECT_EQ(backend.elapsedMs(), 100);
    EXPECT_EQ(backend.readKey(), 'k');
}

// Delays count towards a wait, as real time would.
TEST(HeadlessKeys, DelaysCountTowardsAWait) {
    HeadlessBackend backend;
    backend.queueWait(1000);
    backend.queueKey('k');
    EXPECT_FALSE(backend.keyAvailable());
    // The first look brings the clock to 10 and this delay to 995, still short of 1000. The next
    // look is therefore empty and ends at 1005, after which the key is there.
    backend.delayMs(985);
    EXPECT_FALSE(backend.keyAvailable());
    EXPECT_TRUE(backend.keyAvailable());
    EXPECT_EQ(backend.elapsedMs(), 1005);
}

// A read that did not look first waits out the rest of a wait step.
TEST(HeadlessKeys, ReadWithoutALookWaitsForTheKey) {
    HeadlessBackend backend;
    backend.queueWait(300);
    backend.queueKey('z');
    EXPECT_FALSE(backend.keyAvailable());
    // The look used 10 ms of the wait, and the read passes the other 290 by itself.
    EXPECT_EQ(backend.readKey(), 'z');
    EXPECT_EQ(backend.elapsedMs(), 300);
    EXPECT_THROW(backend.readKey(), ScriptExhausted);
}

// The last field counts the calls to waitForKey that return false before the key is found.
struct WaitCase {
    int waitMs;
    int maxMs;
    int looks;
};

// A look that may wait takes as many looks' time as it may wait, rounded up to whole looks, and
// ends the wait where looks one by one end it.
class HeadlessWaitForKey : public ::testing::TestWithParam<WaitCase> {};

TEST_P(HeadlessWaitForKey, EndsTheWaitWhereLooksOneByOneEndIt) {
    const WaitCase c = GetParam();
    // The plain looks supply the expected end time, so the rounding to 10 ms is not worked out a
    // second time here.
    HeadlessBackend oneByOne;
    oneByOne.queueWait(c.waitMs);
    oneByOne.queueKey('k');
    while (!oneByOne.keyAvailable()) {
    }
    HeadlessBackend waiting;
    waiting.queueWait(c.waitMs);
    waiting.queueKey('k');
    int looks = 0;
    while (!waiting.waitForKey(c.maxMs)) {
        ++looks;
    }
    EXPECT_EQ(looks, c.looks);
    EXPECT_EQ(waiting.elapsedMs(), oneByOne.elapsedMs());
    EXPECT_EQ(waiting.readKey(), 'k');
}

// A wait of 2500 in calls of 1000 takes 1000, 1000 and 500, so three looks. A limit of 25 is
// rounded up to 30, so 100 ms ends in the fourth call; a limit of 0 still counts as one look of
// 10. The last case spans a whole virtual day.
INSTANTIATE_TEST_SUITE_P(Waits, HeadlessWaitForKey,
                         ::testing::Values(WaitCase{100, 1000, 1}, WaitCase{15, 1000, 1},
                                           WaitCase{2500, 1000, 3}, WaitCase{100, 0, 10},
                                           WaitCase{100, 25, 4}, WaitCase{0, 1000, 0},
                                           WaitCase{86400000, 1000, 86400}));

// Outside a wait a look that may wait is one look: a key waiting is found at once, and the
// looks after a key take 10 ms each, as the reader's discarding expects.
TEST(HeadlessKeys, WaitForKeyOutsideAWaitIsOneLook) {
    HeadlessBackend backend;
    backend.queueKey(27);
    backend.queueKey('x');
    ASSERT_TRUE(backend.waitForKey(1000));
    EXPECT_EQ(backend.readKey(), 27);
    // Although it may wait 1000 ms, each of these costs only 10, because no scripted wait is in
    // progress.
    EXPECT_FALSE(backend.waitForKey(1000));
    EXPECT_FALSE(backend.waitForKey(1000));
    EXPECT_EQ(backend.elapsedMs(), 20);
    EXPECT_TRUE(backend.waitForKey(1000));
    EXPECT_EQ(backend.elapsedMs(), 20);
    EXPECT_EQ(backend.readKey(), 'x');
    EXPECT_FALSE(backend.waitForKey(1000));
    EXPECT_THROW(backend.waitForKey(1000), ScriptExhausted);
}

TEST(HeadlessKeys, DryScriptStopsTheRunWithADistinctException) {
    HeadlessBackend backend;
    // Twenty milliseconds are used up by the two empty looks below, so the third finds nothing
    // left.
    backend.queueWait(20);
    EXPECT_FALSE(backend.keyAvailable());
    EXPECT_FALSE(backend.keyAvailable());
    try {
        backend.keyAvailable();
        FAIL() << "no exception";
    } catch (const ScriptExhausted& stop) {
        // The message must differ from the general one, so that a dry script can be recognised
        // from the text.
        EXPECT_NE(std::string(stop.what()), "run stopped");
    }
    HeadlessBackend empty;
    // EXPECT_THROW also accepts derived types: a dry script has to be catchable as a RunStopped.
    EXPECT_THROW(empty.keyAvailable(), RunStopped);
}

TEST(HeadlessClock, StartsAtNoonAndMovesOnlyThroughDelaysAndEmptyLooks) {
    HeadlessBackend backend;
    const TimeOfDay noon = backend.timeOfDay();
    EXPECT_EQ(noon.hour, 12);
    EXPECT_EQ(noon.minute + noon.second + noon.hundredths, 0);
    backend.delayMs(1234);
    backend.delayMs(0);
    // Zero and negative delays leave the clock alone, so the total below stays at 1234.
    backend.delayMs(-5);
    const TimeOfDay later = backend.timeOfDay();
    EXPECT_EQ(later.hour, 12);
    EXPECT_EQ(later.second, 1);
    // The remaining 234 ms are cut down to 23 hundredths, not rounded.
    EXPECT_EQ(later.hundredths, 23);
    EXPECT_EQ(backend.elapsedMs(), 1234);
}

TEST(HeadlessClock, CrossingMidnightWrapsTheTimeOfDay) {
    HeadlessBackend backend({23, 59, 59, 95});
    backend.delayMs(70);
    const TimeOfDay t = backend.timeOfDay();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    // 950 ms plus 70 is 1020, which passes midnight by 20 ms, or 2 hundredths. The elapsed time
    // does not wrap.
    EXPECT_EQ(t.hundredths, 2);
    EXPECT_EQ(backend.elapsedMs(), 70);
}

TEST(HeadlessTones, LogHoldsFrequencyAndVirtualDuration) {
    HeadlessBackend backend;
    // Silence with no tone sounding leaves no entry in the log.
    backend.silence();
    backend.tone(440);
    backend.delayMs(250);
    backend.silence();
    backend.tone(220);
    backend.delayMs(100);
    backend.tone(880);  // replaces the tone sounding
    EXPECT_TRUE(backend.toneSounding());
    backend.delayMs(30);
    backend.silence();
    EXPECT_FALSE(backend.toneSounding());
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{{440, 250}, {220, 100}, {880, 30}}));
}

TEST(HeadlessScreen, VideoModeTextLinesAndPng) {
    HeadlessBackend backend;
    EXPECT_EQ(backend.videoModeQuery(), 3);
    backend.setVideoMode(7);
    EXPECT_EQ(backend.videoModeQuery(), 7);
    VideoMemory video{};
    backend.setGraphicsMode(video);
    EXPECT_TRUE(backend.graphicsModeOn());
    EXPECT_EQ(backend.videoModeQuery(), 4);
    backend.restoreTextMode();
    EXPECT_EQ(backend.videoModeQuery(), 7);
    backend.writeTextModeLine(" CGA Required");
    EXPECT_EQ(backend.textModeLines(), (std::vector<std::string>{" CGA Required"}));
    // Named for this process: another build's tests may be running beside these.
    const std::string path =
        ::testing::TempDir() + "orvak_headless_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(backend.savePng(path));
    EXPECT_EQ(std::remove(path.c_str()), 0);
}

}  // namespace
}  // namespace orvak
