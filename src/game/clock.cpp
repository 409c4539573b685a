/*
 * Keeps the time each side has used as a total and a stamp, both in seconds since gameStartTime. A
 * charge adds the time since the side's stamp and moves the stamp to now, so a second charge
 * counts nothing twice. A side's stamp must be renewed before its turn, or the next charge bills
 * it for the other side's time too.
 */
#include "game/clock.h"

#include <algorithm>
#include <cmath>

#include "display/panel.h"

namespace orvak {

namespace {

// Every side as one of the two.
Side clockSide(Side side) {
    return side == Orange ? Orange : Black;
}

void drawClock(Platform& platform, const ProgramState& state, Side side) {
    showClock(platform, state.boardUpright != 0, side, shownSeconds(state.clockTotal[index(side)]));
}

}  // namespace

double clockSeconds(Platform& platform, const ProgramState& state) {
    return clockSeconds(platform, state.gameStartTime);
}

double clockSeconds(Platform& platform, double gameStartTime) {
    const TimeOfDay now = platform.timeOfDay();
    int hour = now.hour;
    // An hour earlier than the starting one means midnight has passed: a start at 23:50 is 85800,
    // and at 0:10 the test 3600 < 85800 makes the hour 24, giving 87000 - 85800 = 1200 seconds.
    if ((hour + 1) * 3600.0 < gameStartTime) {
        hour += 24;
    }
    return hour * 3600.0 + now.minute * 60.0 + now.second + now.hundredths * 0.01 - gameStartTime;
}

void resetClocks(Platform& platform, ProgramState& state) {
    // Zeroed first, so that clockSeconds gives the plain time of day, which then becomes the
    // start.
    state.gameStartTime = 0;
    state.gameStartTime = clockSeconds(platform, state);
    state.clockTotal = {0, 0};
    state.clockStamp[index(state.humanSide)] = clockSeconds(platform, state);
    state.clockStamp[index(state.computerSide)] = clockSeconds(platform, state);
    chargeClock(platform, state, state.computerSide);
    chargeClock(platform, state, state.humanSide);
}

void chargeClock(Platform& platform, ProgramState& state, Side side) {
    const Side s = clockSide(side);
    const double now = clockSeconds(platform, state);
    state.clockTotal[index(s)] += now - state.clockStamp[index(s)];
    state.clockStamp[index(s)] = now;
    drawClock(platform, state, s);
}

void showClocks(Platform& platform, const ProgramState& state) {
    drawClock(platform, state, clockSide(state.humanSide));
    drawClock(platform, state, clockSide(state.computerSide));
}

// The total is rounded to the nearest hundredth before it is cut to whole seconds, so that a
// total such as 4.99999 from adding clock readings shows as the 5 seconds it stands for.
int shownSeconds(double total) {
    return static_cast<int>(std::floor(std::round(total * 100.0) / 100.0));
}

int GameClock::keyAwaited() {
    if (state_.gameEnded != 0) {
        return LongestKeyWaitMs;
    }
    chargeClock(platform_, state_, state_.humanSide);
    const double total = state_.clockTotal[index(state_.humanSide)];
    // From a total of 12.25 the clock shows 12, and 750 ms are left until 13; rounding up keeps
    // the wait from ending short.
    const double ms = std::ceil((shownSeconds(total) + 1.0 - total) * 1000.0);
    return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(LongestKeyWaitMs)));
}

}  // namespace orvak
