/*
 * Passes the wanted tone to the audio thread in one atomic, which fill reads once per buffer, and
 * passes the count of silent samples back in another for mayRest.
 */
#include "platform/sdl/speaker.h"

#include <algorithm>

namespace orvak {

Speaker::Speaker(int sampleRate)
    : wave_(sampleRate),
      restSamples_(static_cast<int>(RestAfterSeconds * sampleRate)),
      // A wave that never sounded has nothing left to render.
      silentSamples_(restSamples_) {}

void Speaker::setSampleRate(int sampleRate) {
    wave_ = SquareWave(sampleRate);
    restSamples_ = static_cast<int>(RestAfterSeconds * sampleRate);
    silentSamples_.store(restSamples_, std::memory_order_relaxed);
}

void Speaker::setTone(int hz) {
    toneHz_.store(hz, std::memory_order_relaxed);
}

bool Speaker::mayRest() const {
    // The tone is checked too, because one set since the last buffer has not yet cleared the
    // count.
    return !resting_ && toneHz_.load(std::memory_order_relaxed) == 0 &&
           silentSamples_.load(std::memory_order_acquire) >= restSamples_;
}

void Speaker::fill(std::int16_t* out, int count) {
    const int hz = toneHz_.load(std::memory_order_relaxed);
    wave_.setTarget(hz);
    wave_.render(out, count);
    // Silence counts from the end of the last tone's ramp.
    const int silent =
        hz == 0 && wave_.silent()
            ? std::min(silentSamples_.load(std::memory_order_relaxed) + count, restSamples_)
            : 0;
    // At 48000 samples a second the cap is 4800, reached after ten silent buffers of 480.
    silentSamples_.store(silent, std::memory_order_release);
}

}  // namespace orvak
