// What the device plays reaches the output: SDL's "disk" driver writes the mixed samples to a file.
// The driver sleeps between buffers; with a 1 ms pause it runs far faster than real time, so each
// play below ends within a few milliseconds. The test waits for that end in 1 ms steps and gives up
// after 900 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Wave.h"
#include "support/TempFolder.h"

using vq::audio::AudioDevice;
using vq::audio::PlayOptions;
using vq::audio::Wave;
using vq::test::ScopedEnv;
using vq::test::TempFolder;

namespace {

struct Recording {
    bool finished = false;
    int released = 0;
    std::vector<int16_t> samples;
};

// Plays a 100 ms wave once at the volume and answers the device's output (16-bit stereo).
Recording RecordPlay(float volume) {
    TempFolder folder;
    const std::string out = (folder.Path() / "out.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    Recording recording;
    {
        AudioDevice device;
        if (device.Silent() || device.DriverName() != "disk") return recording;
        PlayOptions options;
        options.volume = volume;
        auto channel = device.Play(Wave::FromMemory(vq::test::TestWave(100)), options);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
        while (device.Playing(channel) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        recording.finished = channel && !device.Playing(channel);
        recording.released = device.ReleaseFinished();
    }
    std::string bytes = folder.Read("out.raw");
    recording.samples.resize(bytes.size() / 2);
    for (size_t i = 0; i < recording.samples.size(); ++i)
        recording.samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return recording;
}

int PeakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace

TEST(AudioDiskOutputTest, FullVolumeReachesTheOutputAndMutedDoesNot) {
    Recording loud = RecordPlay(1.0f);
    ASSERT_TRUE(loud.finished);
    EXPECT_EQ(loud.released, 1);  // the finished wave is let go on the main thread
    EXPECT_GT(PeakOf(loud.samples), vq::test::kTestAmplitude / 2);

    Recording muted = RecordPlay(0.0f);
    ASSERT_TRUE(muted.finished);
    ASSERT_FALSE(muted.samples.empty());
    EXPECT_EQ(PeakOf(muted.samples), 0);
}
