/*
 * Steps a phase and a gain for each sounding sample; after a stop the old frequency keeps sounding
 * until the gain reaches zero.
 */
#include "platform/sdl/square_wave.h"

namespace orvak {

SquareWave::SquareWave(int sampleRate)
    : sampleRate_(sampleRate), gainStep_(1.0 / (RampSeconds * sampleRate)) {}

void SquareWave::setTarget(int hz) {
    // At 48000 samples a second 23999 Hz passes and 24000 becomes silence.
    targetHz_ = (hz > 0 && 2.0 * hz < sampleRate_) ? hz : 0;
}

void SquareWave::adopt(int hz) {
    currentHz_ = hz;
    phaseStep_ = hz / sampleRate_;
}

void SquareWave::render(std::int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (currentHz_ == 0 && targetHz_ != 0) {
            adopt(targetHz_);
            phase_ = 0;
        }
        const bool on = targetHz_ != 0;
        if (on && gain_ < 1.0) {
            gain_ = gain_ + gainStep_ < 1.0 ? gain_ + gainStep_ : 1.0;
        } else if (!on && gain_ > 0.0) {
            gain_ = gain_ - gainStep_ > 0.0 ? gain_ - gainStep_ : 0.0;
        }
        if (currentHz_ == 0) {
            out[i] = 0;
            continue;
        }
        const double level = gain_ * Amplitude;
        out[i] = static_cast<std::int16_t>(phase_ < 0.5 ? level : -level);
        phase_ += phaseStep_;
        if (phase_ >= 1.0) {
            // Keeping the overshoot holds the pitch when a period is not a whole number of
            // samples.
            phase_ -= 1.0;
            if (on && targetHz_ != currentHz_) {
                adopt(targetHz_);
            }
        }
        // Only a finished ramp clears the frequency, so a tone asked for mid-ramp climbs again
        // from the gain reached.
        if (!on && gain_ == 0.0) {
            currentHz_ = 0;
            phase_ = 0;
        }
    }
}

}  // namespace orvak
