#include "platform/sdl/speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace orvak {
namespace {

constexpr int Rate = 48000;
// SDL's buffer as the desktop asks for it.
constexpr int Buffer = 512;
constexpr int RestSamples = static_cast<int>(Speaker::RestAfterSeconds * Rate);

// The audio device as the back end drives it: it renders buffers only while it runs, rests
// when the speaker allows it and wakes when a tone needs it.
struct Device {
    Speaker speaker{Rate};
    std::vector<std::int16_t> output;
    int buffersWhileResting = 0;

    Device() { restIfAllowed(); }
    void tone(int hz) {
        speaker.setTone(hz);
        if (speaker.mustWake()) {
            speaker.setResting(false);
        }
    }
    void restIfAllowed() {
        if (speaker.mayRest()) {
            speaker.setResting(true);
        }
    }
    // What the device's thread does in the time of `buffers` buffers.
    void run(int buffers) {
        for (int i = 0; i < buffers; ++i) {
            if (speaker.resting()) {
                ++buffersWhileResting;
                continue;
            }
            std::int16_t samples[Buffer];
            speaker.fill(samples, Buffer);
            output.insert(output.end(), samples, samples + Buffer);
            restIfAllowed();
        }
    }
};

TEST(SpeakerTest, RestsFromTheStartUntilAToneIsAskedFor) {
    Device device;
    EXPECT_TRUE(device.speaker.resting());
    device.run(100);
    EXPECT_TRUE(device.output.empty());
    device.tone(440);
    EXPECT_FALSE(device.speaker.resting());
}

TEST(SpeakerTest, AWokenToneSoundsFromTheFirstSample) {
    Device device;
    device.tone(440);
    device.run(1);
    ASSERT_EQ(device.output.size(), static_cast<std::size_t>(Buffer));
    EXPECT_NE(device.output[0], 0);
    EXPECT_GT(device.output[0], 0);
}

TEST(SpeakerTest, RunsThroughTheToneAndItsRampThenRestsAfterTheSilence) {
    Device device;
    device.tone(440);
    device.run(24);  // about 250 ms
    EXPECT_FALSE(device.speaker.resting());
    device.tone(0);
    EXPECT_FALSE(device.speaker.mayRest());
    device.run(100);
    EXPECT_TRUE(device.speaker.resting());
    EXPECT_GT(device.buffersWhileResting, 0);
    // The tone ended with a full ramp and at least the rest's silence after it, nothing more.
    const std::size_t toneSamples = 24 * Buffer;
    ASSERT_GE(device.output.size(), toneSamples + RestSamples);
    EXPECT_LT(device.output.size(), toneSamples + RestSamples + 2 * Buffer);
    for (std::size_t i = toneSamples + Buffer; i < device.output.size(); ++i) {
        EXPECT_EQ(device.output[i], 0) << i;
    }
}

TEST(SpeakerTest, AShortGapBetweenTonesKeepsItsLength) {
    Device device;
    device.tone(880);
    device.run(10);
    device.tone(0);
    device.run(5);  // about 53 ms, less than the rest waits for
    EXPECT_FALSE(device.speaker.resting());
    device.tone(220);
    device.run(10);
    EXPECT_EQ(device.output.size(), static_cast<std::size_t>(25 * Buffer));
    EXPECT_EQ(device.buffersWhileResting, 0);
}

// A tone asked for and silenced again before any buffer rendered it leaves nothing to hear.
TEST(SpeakerTest, AToneSilencedBeforeItRenderedLeavesTheDeviceFreeToRest) {
    Device device;
    device.tone(440);
    device.tone(0);
    EXPECT_TRUE(device.speaker.mayRest());
}

// Silenced after a buffer rendered it, the tone must ramp down first: resting then would cut the
// wave off mid-level.
TEST(SpeakerTest, AToneThatSoundedKeepsTheDeviceUntilItsRampIsRendered) {
    Device device;
    device.tone(440);
    device.run(1);
    device.tone(0);
    EXPECT_FALSE(device.speaker.mayRest());
    device.run(1);
    EXPECT_FALSE(device.speaker.mayRest());
    EXPECT_EQ(device.output.back(), 0);
}

}  // namespace
}  // namespace orvak
