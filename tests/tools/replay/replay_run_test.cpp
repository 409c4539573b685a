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

Replay replay(const std::vector<ScriptStep>& steps, TimeOfDay start) {
    LookCounter backend(start);
    Platform platform(backend);
    queueScript(backend, steps);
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

}  // namespace
}  // namespace orvak
