#include "input/key_reader.h"

#include <algorithm>
#include <cmath>

#include "display/panel.h"

namespace orvak {

namespace {

// The first byte of an extended key; alone it is the Esc key.
constexpr std::uint8_t ExtendedPrefix = 27;
// The longest wait between two looks for a key.
constexpr int LongestWaitMs = 1000;

// How long until the person's clock, just charged, shows its next second (the clock shows the
// total rounded to hundredths, cut to whole seconds).
int msUntilClockTicks(const ProgramState& state) {
    const double total = state.clockTotal[index(state.humanSide)];
    const double shown = std::floor(std::round(total * 100.0) / 100.0);
    const double ms = std::ceil((shown + 1.0 - total) * 1000.0);
    return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(LongestWaitMs)));
}

}  // namespace

void rejectKey(Platform& platform, const ProgramState& state) {
    beep(platform, state, tones::Reject);
}

KeyPress awaitKey(Platform& platform, ProgramState& state, const KeySet& accepted) {
    // The first look does not wait: the clock may be due before anything has charged it.
    int waitMs = 0;
    for (;;) {
        // Between looks the back end may sleep until the clock is next due.
        if (!platform.waitForKey(waitMs)) {
            waitMs = LongestWaitMs;
            if (state.gameEnded == 0) {
                refreshClock(platform, state, state.humanSide);
                waitMs = msUntilClockTicks(state);
            }
            continue;
        }
        KeyPress key{platform.readKey(), false};
        // An extended key's scan code follows its prefix at once; a lone Esc has nothing behind.
        if (key.code == ExtendedPrefix && platform.keyAvailable()) {
            key.code = platform.readKey();
            key.extended = true;
        }
        key.code = upperCased(key.code);
        const bool isAccepted = accepted.contains(key.code);
        if (!isAccepted) {
            rejectKey(platform, state);
        }
        platform.dropTypedAheadKeys();
        if (isAccepted) {
            state.lastKey = key.code;
            state.lastKeyExtended = key.extended ? 1 : 0;
            return key;
        }
        waitMs = 0;
    }
}

}  // namespace orvak
