/*
 * Renders a SquareWave into plain sample buffers and judges the samples: frequency, peak, ramps
 * and silence. The wave keeps its phase and level between calls, so a test sets a target, renders,
 * sets another and renders on as one continuous signal. Frequencies are measured by counting sign
 * changes rather than by reading the wave's state.
 */
#include "platform/sdl/square_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace orvak {
namespace {

constexpr int Rate = 48000;
constexpr int RampSamples = static_cast<int>(SquareWave::RampSeconds * Rate);

// Advances the wave by `count` samples. Some tests drop the result and call this just to move the
// wave to a later point.
std::vector<std::int16_t> render(SquareWave& wave, int count) {
    std::vector<std::int16_t> samples(count);
    wave.render(samples.data(), count);
    return samples;
}

// Frequency from the rising sign changes between the first and the last.
double measuredFrequency(const std::vector<std::int16_t>& s) {
    // The first rise marks the start and is not counted, so `rises` is the number of whole periods
    // between `first` and `last`. At 1000 Hz, 33 rises 48 samples apart give 32 * 48000 / 1536 =
    // 1000. Fewer than two rises give 0.
    int first = -1;
    int last = -1;
    int rises = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] > 0) {
            if (first < 0) {
                first = static_cast<int>(i);
            } else {
                ++rises;
            }
            last = static_cast<int>(i);
        }
    }
    return rises == 0 ? 0.0 : rises * static_cast<double>(Rate) / (last - first);
}

class SquareWaveFrequencyTest : public ::testing::TestWithParam<int> {};

TEST_P(SquareWaveFrequencyTest, SoundsTheFrequencyAtModerateLevel) {
    SquareWave wave(Rate);
    wave.setTarget(GetParam());
    const auto s = render(wave, Rate / 4);
    // 7919 Hz has a period of about 6.06 samples, so single periods cannot be exact. Averaging
    // over a quarter of a second brings the result within half a percent.
    EXPECT_NEAR(measuredFrequency(s), GetParam(), GetParam() * 0.005);
    int peak = 0;
    for (auto v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_EQ(peak, SquareWave::Amplitude);
}

// The program's tones: rejection, the computer's move, the level beep, and a few others.
INSTANTIATE_TEST_SUITE_P(Tones, SquareWaveFrequencyTest,
                         ::testing::Values(110, 220, 440, 880, 1000, 3000, 7919));

TEST(SquareWaveTest, IsSilentUntilAToneStarts) {
    SquareWave wave(Rate);
    for (auto v : render(wave, 1000)) {
        EXPECT_EQ(v, 0);
    }
}

TEST(SquareWaveTest, RampsUpAtTheStartAndDownAtTheEnd) {
    SquareWave wave(Rate);
    wave.setTarget(440);
    const auto start = render(wave, RampSamples * 2);
    // One ramp step at most, with 2 to spare for rounding; a wave starting at full level would
    // click.
    EXPECT_LT(std::abs(start[0]), SquareWave::Amplitude / RampSamples + 2);
    // Magnitudes are compared because the sign flips with the wave while the ramp rises.
    for (int i = 1; i < RampSamples; ++i) {
        EXPECT_GE(std::abs(start[i]), std::abs(start[i - 1])) << i;
    }
    EXPECT_EQ(std::abs(start[RampSamples + 1]), SquareWave::Amplitude);

    render(wave, 100);
    wave.setTarget(0);
    const auto end = render(wave, RampSamples * 2);
    for (int i = 1; i < RampSamples * 2; ++i) {
        EXPECT_LE(std::abs(end[i]), std::abs(end[i - 1]) + 1) << i;
    }
    EXPECT_EQ(end[RampSamples + 1], 0);
}

TEST(SquareWaveTest, ChangesFrequencyOnlyAtTheEndOfAPeriod) {
    SquareWave wave(Rate);
    wave.setTarget(100);  // 480 samples a period
    render(wave, 480 + 100);
    wave.setTarget(1000);
    const auto s = render(wave, 2000);
    // The 100 Hz period that had begun runs to its end: about 140 more positive samples, then
    // 240 negative ones, then the new frequency (a sample either way for rounding).
    for (int i = 0; i < 139; ++i) {
        EXPECT_GT(s[i], 0) << i;
    }
    for (int i = 141; i < 379; ++i) {
        EXPECT_LT(s[i], 0) << i;
    }
    int newStart = 141;
    while (s[newStart] < 0) {
        ++newStart;
    }
    EXPECT_NEAR(newStart, 380, 1);
    // The slice starts inside the new tone, so the old 100 Hz period does not enter the
    // measurement.
    EXPECT_NEAR(measuredFrequency({s.begin() + newStart, s.end()}), 1000, 5);
}

TEST(SquareWaveTest, OutOfRangeFrequencyIsSilence) {
    SquareWave wave(Rate);
    wave.setTarget(Rate);
    for (auto v : render(wave, 500)) {
        EXPECT_EQ(v, 0);
    }
    wave.setTarget(-5);
    for (auto v : render(wave, 500)) {
        EXPECT_EQ(v, 0);
    }
}

TEST(SquareWaveTest, ANewToneAfterSilenceStartsFromTheRamp) {
    SquareWave wave(Rate);
    wave.setTarget(880);
    render(wave, 3000);
    wave.setTarget(0);
    render(wave, 3000);
    wave.setTarget(440);
    const auto s = render(wave, 10);
    EXPECT_LT(std::abs(s[0]), SquareWave::Amplitude / RampSamples + 2);
}

}  // namespace
}  // namespace orvak
