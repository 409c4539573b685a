#include "replay/replay_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replay/script.h"

namespace orvak {
namespace {

// Counts every look for a key, whichever way it is made.
class LookCounter final : public HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    bool keyAvailable() override {
        ++looks;
        return HeadlessBackend::keyAvailable();
    }
    long long looks = 0;
};

struct Replay {
    std::string report;
    long long elapsedMs = 0;
    long long looks = 0;
};

// A replay; with `strided` each look of a wait passes only what the key reader asked for.
Replay replay(const std::vector<ScriptStep>& steps, TimeOfDay start, bool strided = false) {
    LookCounter backend(start);
    Platform platform(backend);
    queueScript(backend, steps);
    if (strided) {
        backend.setWaitsPassWhole(false);
    }
    const ReplayOutcome outcome = runReplay(platform, ReplayOptions{1});
    return {formatReport(outcome, backend, platform), backend.elapsedMs(), backend.looks};
}

std::vector<ScriptStep> stepsOf(const std::string& script) {
    const ParsedScript parsed = parseScript(script);
    EXPECT_FALSE(parsed.error.has_value()) << script;
    return parsed.steps;
}

// The script with every wait cut into waits of one look each: each of them passes in exactly
// one look however the key reader waits, as every wait did when each look took its 10 ms.
std::vector<ScriptStep> lookByLook(const std::vector<ScriptStep>& steps) {
    std::vector<ScriptStep> cut;
    for (const ScriptStep& step : steps) {
        if (step.kind != ScriptStep::Kind::Wait) {
            cut.push_back(step);
            continue;
        }
        const std::uint32_t looks =
            (step.milliseconds + HeadlessBackend::LookMs - 1) / HeadlessBackend::LookMs;
        for (std::uint32_t i = 0; i < looks; ++i) {
            cut.push_back({ScriptStep::Kind::Wait, 0, HeadlessBackend::LookMs});
        }
    }
    return cut;
}

struct WaitScript {
    const char* what;
    const char* script;
    TimeOfDay start;
};

class LongWaitTest : public ::testing::TestWithParam<WaitScript> {};

// A wait passes in far fewer looks than one every 10 ms, with exactly the report it gave then.
TEST_P(LongWaitTest, ReportsExactlyWhatLooksOneByOneReport) {
    const WaitScript& c = GetParam();
    const std::vector<ScriptStep> steps = stepsOf(c.script);
    const Replay strided = replay(steps, c.start);
    const Replay oneByOne = replay(lookByLook(steps), c.start);
    EXPECT_EQ(strided.report, oneByOne.report) << c.what;
    EXPECT_EQ(strided.elapsedMs, oneByOne.elapsedMs) << c.what;
    EXPECT_LT(strided.looks * 5, oneByOne.looks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LongWaitTest,
    ::testing::Values(WaitScript{"an hour on the person's clock",
                                 "wait:3727000 Right wait:45678 Enter", HeadlessBackend::Noon},
                      WaitScript{"across midnight, waits of odd lengths",
                                 "wait:20000 wait:15 wait:7 Up wait:1234",
                                 {23, 59, 50, 0}},
                      WaitScript{"after the computer's answer",
                                 "Right Enter Up Enter wait:95005 Down wait:61010",
                                 {8, 30, 15, 42}},
                      WaitScript{"in the level prompt", "^L wait:30000 + wait:4999 Enter wait:2000",
                                 HeadlessBackend::Noon},
                      WaitScript{"after the game has ended",
                                 "^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S ^S wait:65000",
                                 HeadlessBackend::Noon}));

// A day of waiting takes a look a second, since the clock shows nothing finer.
TEST(LongWaitTest, ADayTakesALookASecond) {
    const Replay day = replay(stepsOf("wait:86400000"), HeadlessBackend::Noon);
    EXPECT_LE(day.looks, 86400 + 10);
    EXPECT_EQ(day.elapsedMs, 86400000);
    EXPECT_EQ(day.report.substr(0, 29), "end waiting\ntime 12:00:00.00\n");
}

// Days of waiting, passed whole, report what a look a second reports, the person's clock
// showing every hour of them (up to its 99).
TEST(LongWaitTest, DaysPassedWholeReportWhatALookASecondReports) {
    const std::vector<ScriptStep> steps =
        stepsOf("wait:86400000 wait:86400000 Right wait:3727000 Enter wait:86399990 wait:86400000");
    const Replay whole = replay(steps, {22, 30, 5, 50});
    const Replay strided = replay(steps, {22, 30, 5, 50}, true);
    EXPECT_EQ(whole.report, strided.report);
    EXPECT_EQ(whole.elapsedMs, strided.elapsedMs);
    EXPECT_LT(whole.looks * 1000, strided.looks);
}

// A thousand day-long waits cost a few looks each: a look a second would take 86.4 million.
TEST(LongWaitTest, AThousandDaysCostAFewLooksEach) {
    std::string script;
    for (int i = 0; i < 1000; ++i) {
        script += "wait:86400000 ";
    }
    const Replay days = replay(stepsOf(script), HeadlessBackend::Noon);
    EXPECT_LE(days.looks, 3 * 1000 + 10);
    EXPECT_EQ(days.elapsedMs, 86400000LL * 1000);
    EXPECT_EQ(days.report.substr(0, 29), "end waiting\ntime 12:00:00.00\n");
}

// A click stands for the cursor keys to its square and Enter as the board is shown, and only
// while the person enters a move.
TEST(ReplayClicks, ClicksMoveAsTheKeysDoOnEitherBoardAndNowhereElse) {
    struct Case {
        const char* clicks;
        const char* keys;
    };
    const Case cases[] = {
        {"click:B1 click:B2", "Right Enter Up Enter"},
        {"Tab click:B1 click:B2", "Tab Left Enter Down Enter"},
        {"Tab click:B1 Tab click:B2", "Tab Left Enter Tab Up Enter"},
        {"^L click:B1 Esc click:C1 click:C2", "^L Esc Right Right Enter Up Enter"},
        {"^Q click:B1 N click:B1 click:B2", "^Q N Right Enter Up Enter"},
    };
    for (const Case& c : cases) {
        const std::string clicked = replay(stepsOf(c.clicks), HeadlessBackend::Noon).report;
        const std::string typed = replay(stepsOf(c.keys), HeadlessBackend::Noon).report;
        // The same game from the move record on; only the clocks above it may differ, since a
        // click's keys take looks of their own.
        const std::size_t clickedRecord = clicked.find("| 1 ");
        const std::size_t typedRecord = typed.find("| 1 ");
        ASSERT_NE(clickedRecord, std::string::npos) << c.clicks << "\n" << clicked;
        ASSERT_NE(typedRecord, std::string::npos) << c.keys << "\n" << typed;
        EXPECT_EQ(clicked.substr(clickedRecord), typed.substr(typedRecord)) << c.clicks;
    }
}

}  // namespace
}  // namespace orvak
