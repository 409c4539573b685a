/*
 * Starts a tone, lets the delay run, then silences the speaker; the Tone overload only unpacks its
 * two values.
 */
#include "platform/beep.h"

namespace orvak {

void beep(Platform& platform, const ProgramState& state, int hz, int ms) {
    if (state.soundOn == 0) {
        return;
    }
    platform.tone(hz);
    platform.delayMs(ms);
    platform.silence();
}

void beep(Platform& platform, const ProgramState& state, Tone tone) {
    beep(platform, state, tone.hz, tone.ms);
}

}  // namespace orvak
