#pragma once

#include <cstdint>

namespace orvak {

// The speaker as a square wave, rendered sample by sample. Starts and stops ramp the level
// over a few milliseconds and a new frequency takes over only at the end of a period, so no
// change clicks. Used from the audio callback only.
class SquareWave {
  public:
    // About -12 dBFS.
    static constexpr int Amplitude = 8230;
    static constexpr double RampSeconds = 0.002;

    explicit SquareWave(int sampleRate);

    // The frequency to sound from now on, in hertz; 0 (or one the rate cannot carry) is
    // silence.
    void setTarget(int hz);
    void render(std::int16_t* out, int count);
    // Nothing sounds: no tone started, or the last one has ramped down to nothing.
    bool silent() const { return currentHz_ == 0; }

  private:
    void adopt(int hz);

    double sampleRate_;
    double gainStep_;
    int targetHz_ = 0;
    int currentHz_ = 0;
    double phaseStep_ = 0;
    // Fraction of the current period, 0 <= phase_ < 1.
    double phase_ = 0;
    double gain_ = 0;
};

}  // namespace orvak
