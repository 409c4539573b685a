// The game's clocks, charged and drawn on the panel, and the speaker's beep.
#include "game/clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/beep.h"
#include "platform/random.h"
#include "tests/display/display_fixture.h"

namespace orvak {
namespace {

using testing::DisplayTest;

using SpeakerTest = DisplayTest;
using GameClockTest = DisplayTest;

// The tone is waited out: the backend's clock moves on by the full 250 ms before beep returns.
TEST_F(SpeakerTest, BeepSoundsWhileTheSoundIsOn) {
    beep(platform, state, 440, 250);
    EXPECT_EQ(backend.tones(), (std::vector<ToneRecord>{{440, 250}}));
    EXPECT_EQ(backend.elapsedMs(), 250);
}

TEST_F(SpeakerTest, BeepIsSilentAndInstantWithTheSoundOff) {
    state.soundOn = 0;
    beep(platform, state, 440, 250);
    EXPECT_TRUE(backend.tones().empty());
    EXPECT_FALSE(backend.toneSounding());
    EXPECT_EQ(backend.elapsedMs(), 0);
}

struct ClockCase {
    double total;
    const char* shown;
};

// The total rounded to hundredths, then cut to whole seconds.
TEST_F(GameClockTest, ShowsTheTotalsWholeSeconds) {
    // 4.9999999 rounds to 5.00 and shows 5 seconds, while 59.99 is cut to 59. Hours are padded to
    // two places and take a third from 100 on, making that text nine characters long.
    const ClockCase cases[] = {
        {0, " 0:00:00"},           {307, " 0:05:07"},
        {59.99, " 0:00:59"},       {4.9999999, " 0:00:05"},
        {600, " 0:10:00"},         {3599, " 0:59:59"},
        {43261, "12:01:01"},       {36000 + 9 * 60 + 10, "10:09:10"},
        {3600 * 100, "100:00:00"},
    };
    for (const ClockCase& c : cases) {
        state.clockTotal[index(Orange)] = c.total;
        showClocks(platform, state);
        // Nine columns are read and cut to the expected length, so eight-character times ignore
        // the ninth.
        EXPECT_EQ(rowText(5, 1, 9).substr(0, std::string(c.shown).size()), c.shown) << c.total;
    }
}

// Each side's total is what its turns took; the clock row follows the board's view.
TEST_F(GameClockTest, ClocksChargeTheTimeSinceTheStampAndFollowTheView) {
    resetClocks(platform, state);
    EXPECT_EQ(rowText(5, 1, 8), " 0:00:00");
    EXPECT_EQ(rowText(7, 1, 8), " 0:00:00");
    platform.delayMs(65'000);
    chargeClock(platform, state, Black);
    EXPECT_EQ(rowText(7, 1, 8), " 0:01:05");
    // Orange's turn starts here, so its charge covers just the 3 seconds that follow and not
    // Black's 65.
    state.clockStamp[index(Orange)] = clockSeconds(platform, state);
    platform.delayMs(3'000);
    chargeClock(platform, state, Orange);
    EXPECT_EQ(rowText(5, 1, 8), " 0:00:03");
    // Turning the board swaps the two rows and leaves the totals as they are.
    state.boardUpright = 0;
    showClocks(platform, state);
    EXPECT_EQ(rowText(5, 1, 8), " 0:01:05");
    EXPECT_EQ(rowText(7, 1, 8), " 0:00:03");
}

// 23:59:50 is 86390 seconds into the day. At 0:00:10 the plain difference is 10 - 86390, below
// zero; a day of 86400 seconds on top gives the 20 expected.
TEST_F(GameClockTest, ClockCountsOnPastMidnight) {
    backend.setTimeOfDay({23, 59, 50, 0});
    resetClocks(platform, state);
    EXPECT_DOUBLE_EQ(state.gameStartTime, 86390.0);
    backend.setTimeOfDay({0, 0, 10, 0});
    EXPECT_DOUBLE_EQ(clockSeconds(platform, state), 20.0);
    chargeClock(platform, state, Black);
    EXPECT_DOUBLE_EQ(state.clockTotal[index(Black)], 20.0);
    EXPECT_EQ(rowText(7, 1, 8), " 0:00:20");
}

// A side's total is a sum of differences of readings, each a whole number of hundredths: over a
// long game across midnight, with the turns and the looks of a real one, the total rounded to
// the hundredth is exactly that sum (what the saved game keeps).
TEST_F(GameClockTest, ATotalRoundsToExactlyTheHundredthsOfItsReadings) {
    backend.setTimeOfDay({23, 0, 0, 37});
    resetClocks(platform, state);
    const auto reading = [&] {
        const TimeOfDay now = backend.timeOfDay();
        const std::int64_t hour = now.hour < 23 ? now.hour + 24 : now.hour;
        return ((hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths;
    };
    std::array<std::int64_t, 2> hundredths{};
    RandomGenerator random;
    random.seed(5);
    Side side = Black;
    for (int turn = 0; turn < 2'500; ++turn) {
        state.clockStamp[index(side)] = clockSeconds(platform, state);
        std::int64_t stamp = reading();
        const int looks = 1 + random.below(8);
        for (int look = 0; look < looks; ++look) {
            platform.delayMs(random.below(10) == 0 ? random.below(120'000) : random.below(1'000));
            chargeClock(platform, state, side);
            hundredths[index(side)] += reading() - stamp;
            stamp = reading();
            ASSERT_EQ(std::llround(state.clockTotal[index(side)] * 100.0), hundredths[index(side)])
                << "turn " << turn;
        }
        side = other(side);
    }
    // The game went on for most of a day, past midnight (the clock counts across one).
    const std::int64_t played = hundredths[index(Black)] + hundredths[index(Orange)];
    EXPECT_GT(played, 16 * 3600 * 100);
    EXPECT_LT(played, 24 * 3600 * 100);
}

}  // namespace
}  // namespace orvak
