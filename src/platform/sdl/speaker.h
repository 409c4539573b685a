#pragma once

#include <atomic>
#include <cstdint>

#include "platform/sdl/square_wave.h"

namespace orvak {

// The speaker between the program's thread, which asks for tones, and the audio thread, which
// renders them. Once no tone is asked for and the wave has been silent for a while, the audio
// device may rest: left running, SDL wakes its thread about a hundred times a second to render
// silence. A tone asked for while it rests wakes it first, and the wave sounds from the first
// sample of the next buffer.
class Speaker {
  public:
    // Silence shorter than this between two tones keeps its full length in the output.
    static constexpr double RestAfterSeconds = 0.1;

    explicit Speaker(int sampleRate);

    // Before the device first renders: the rate it obtained.
    void setSampleRate(int sampleRate);

    // Program thread. The frequency to sound from now on, in hertz; 0 is silence.
    void setTone(int hz);
    // Program thread: the device rests and a tone is asked for.
    bool mustWake() const { return resting_ && toneHz_.load(std::memory_order_relaxed) != 0; }
    // Program thread: the device runs, no tone is asked for, and the wave has rendered silence
    // for RestAfterSeconds. Asked while the device is held (no buffer being rendered) the answer
    // stays true until the next tone.
    bool mayRest() const;
    bool resting() const { return resting_; }
    void setResting(bool resting) { resting_ = resting; }

    // Audio thread: the next count samples.
    void fill(std::int16_t* out, int count);

  private:
    SquareWave wave_;
    int restSamples_;
    std::atomic<int> toneHz_{0};
    // Samples of silence rendered with no tone asked for, up to restSamples_.
    std::atomic<int> silentSamples_;
    bool resting_ = false;
};

}  // namespace orvak
