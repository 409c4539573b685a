// A decorator hands every back-end call, with its arguments and its answer, to the back end it
// wraps.
#include "platform/backend_decorator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvak {
namespace {

// Writes down every call it takes, with its arguments; answers with values a test can tell.
class CallLog final : public Backend {
  public:
    // The comma operator runs note first and then yields the answer, so one return statement both
    // logs and replies. The number 7 is arbitrary but not zero, so a decorator that answered with
    // a default value would be found out.
    int videoModeQuery() override { return note("videoModeQuery"), 7; }
    void setGraphicsMode(const VideoMemory& video) override {
        // One byte stands for the whole picture: the test puts 9 there and looks for it in the
        // log.
        note("setGraphicsMode " + std::to_string(video[0]));
    }
    void restoreTextMode() override { note("restoreTextMode"); }
    void writeTextModeLine(std::string_view line) override {
        note("writeTextModeLine " + std::string(line));
    }
    void videoChanged() override { note("videoChanged"); }
    bool keyAvailable() override { return note("keyAvailable"), true; }
    bool waitForKey(int maxMs) override {
        return note("waitForKey " + std::to_string(maxMs)), true;
    }
    std::uint8_t readKey() override { return note("readKey"), 42; }
    void dropTypedAheadKeys() override { note("dropTypedAheadKeys"); }
    void setBoardClicksWanted(bool wanted, bool boardUpright) override {
        // The two flags are written side by side as digits, so true and false give \"10\". The
        // test passes different values, because equal ones would hide an exchange of the
        // arguments.
        note("setBoardClicksWanted " + std::to_string(wanted) + std::to_string(boardUpright));
    }
    void tone(int hz) override { note("tone " + std::to_string(hz)); }
    void silence() override { note("silence"); }
    void delayMs(int ms) override { note("delayMs " + std::to_string(ms)); }
    // Four different fields let a test tell a forwarded time from a zeroed one; the case below
    // reads the hundredths, 4.
    TimeOfDay timeOfDay() override { return note("timeOfDay"), TimeOfDay{1, 2, 3, 4}; }
    void showStatus(std::string_view status) override { note("showStatus " + std::string(status)); }
    void showOverlay(const Overlay& overlay) override {
        note("showOverlay " + std::to_string(overlay.count));
    }
    AssistRequest takeAssistRequest() override {
        return note("takeAssistRequest"), AssistRequest::Hint;
    }
    void announce(std::string_view words) override { note("announce " + std::string(words)); }

    // Kept in call order and compared as a whole, so an extra call is noticed as well as a lost
    // one.
    std::vector<std::string> calls;

  private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

// Changes nothing: every call goes through the decorator's own forwarding.
class PlainDecorator final : public BackendDecorator {
  public:
    using BackendDecorator::BackendDecorator;
};

// Pairs one call with the exact log line it must leave. The lambda makes the call and, where the
// method returns something, checks the answer as well.
struct CallCase {
    const char* expected;
    std::function<void(Backend&)> call;
};

TEST(BackendDecoratorTest, ForwardsEveryCallWithItsArgumentsAndAnswer) {
    VideoMemory video{};
    video[0] = 9;
    Overlay overlay;
    // A single mark makes the count 1, which an empty overlay put in its place would not give.
    overlay.add({});
    // The lambdas for the picture and the overlay capture by reference, so both objects must
    // outlive this table. A new method of Backend needs a row here and an override in CallLog.
    const std::vector<CallCase> cases = {
        {"videoModeQuery", [](Backend& b) { EXPECT_EQ(b.videoModeQuery(), 7); }},
        {"setGraphicsMode 9", [&](Backend& b) { b.setGraphicsMode(video); }},
        {"restoreTextMode", [](Backend& b) { b.restoreTextMode(); }},
        {"writeTextModeLine no colour", [](Backend& b) { b.writeTextModeLine("no colour"); }},
        {"videoChanged", [](Backend& b) { b.videoChanged(); }},
        {"keyAvailable", [](Backend& b) { EXPECT_TRUE(b.keyAvailable()); }},
        {"waitForKey 250", [](Backend& b) { EXPECT_TRUE(b.waitForKey(250)); }},
        {"readKey", [](Backend& b) { EXPECT_EQ(b.readKey(), 42); }},
        {"dropTypedAheadKeys", [](Backend& b) { b.dropTypedAheadKeys(); }},
        {"setBoardClicksWanted 10", [](Backend& b) { b.setBoardClicksWanted(true, false); }},
        {"tone 880", [](Backend& b) { b.tone(880); }},
        {"silence", [](Backend& b) { b.silence(); }},
        {"delayMs 100", [](Backend& b) { b.delayMs(100); }},
        {"timeOfDay", [](Backend& b) { EXPECT_EQ(b.timeOfDay().hundredths, 4); }},
        {"showStatus Your move", [](Backend& b) { b.showStatus("Your move"); }},
        {"showOverlay 1", [&](Backend& b) { b.showOverlay(overlay); }},
        {"takeAssistRequest",
         [](Backend& b) { EXPECT_EQ(b.takeAssistRequest(), AssistRequest::Hint); }},
        {"announce Black E1-E2", [](Backend& b) { b.announce("Black E1-E2"); }},
    };
    // Each case gets its own log and decorator, so nothing left by an earlier call can satisfy a
    // later one. The decorator is declared after the log it wraps and is therefore destroyed
    // before it. The log must then equal a vector of exactly one line, which fails if the call was
    // swallowed, sent twice or passed to a different method.
    for (const CallCase& c : cases) {
        CallLog inner;
        PlainDecorator decorator(inner);
        c.call(decorator);
        EXPECT_EQ(inner.calls, std::vector<std::string>{c.expected});
    }
}

}  // namespace
}  // namespace orvak
