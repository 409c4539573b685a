#pragma once

#include "model/state.h"
#include "model/texts.h"
#include "platform/platform.h"

namespace orvak {

// A tone on the speaker while the sound is on; with sound off nothing at all, not even the
// pause.
void beep(Platform& platform, const ProgramState& state, int hz, int ms);
void beep(Platform& platform, const ProgramState& state, Tone tone);

}  // namespace orvak
