// What the device plays reaches the output (the disk driver of AudioTestSupport.h).
#include <gtest/gtest.h>

#include "support/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Voice.h"
#include "platform/audio/Wave.h"
#include "platform/audio/WaveFrames.h"

using vq::audio::AudioDevice;
using vq::audio::PlayOptions;
using vq::audio::Wave;
using vq::test::DiskOutput;
using vq::test::kTestAmplitude;
using vq::test::Sides;
using vq::test::TestWave;
using vq::test::WaitWhile;

namespace {

// Plays a 100 ms wave once and answers the output's peaks; the wave must end and be let go.
Sides PlayOnce(float volume, float pan) {
    DiskOutput output;
    EXPECT_TRUE(output.Ready());
    AudioDevice& device = output.Device();
    PlayOptions options;
    options.volume = volume;
    options.pan = pan;
    auto channel = device.Play(Wave::FromMemory(TestWave(100)), options);
    EXPECT_TRUE(channel);
    // The mixer reports the end from its thread; the wave is let go here, on the main thread.
    int released = 0;
    EXPECT_TRUE(WaitWhile([&] {
        released += device.ReleaseFinished();
        return device.HeldCount() > 0;
    }));
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(device.Playing(channel));
    return output.Finish();
}

}  // namespace

TEST(AudioDiskOutputTest, FullVolumeReachesTheOutputAndMutedDoesNot) {
    Sides loud = PlayOnce(1.0f, 0.0f);
    EXPECT_GT(loud.left, kTestAmplitude / 2);
    EXPECT_GT(loud.right, kTestAmplitude / 2);

    Sides muted = PlayOnce(0.0f, 0.0f);
    EXPECT_EQ(muted.left, 0);
    EXPECT_EQ(muted.right, 0);
}

TEST(AudioDiskOutputTest, PanToOneSideSilencesTheOther) {
    Sides left = PlayOnce(1.0f, -1.0f);
    EXPECT_GT(left.left, kTestAmplitude / 2);
    EXPECT_EQ(left.right, 0);
}

TEST(AudioDiskOutputTest, MusicEndsOrLoops) {
    DiskOutput output;
    ASSERT_TRUE(output.Ready());
    auto& music = output.Device().Music();
    std::string file = output.Write("m.wav", TestWave(50));

    ASSERT_TRUE(music.Play(file, false));
    EXPECT_TRUE(WaitWhile([&] { return music.Playing(); }));

    ASSERT_TRUE(music.Play(file, true));
    // Ten times the music's length of output (16-bit stereo at 44100 Hz), and it still plays.
    const uintmax_t until = output.Written() + 10 * 50 * 44100 / 1000 * 4;
    EXPECT_TRUE(WaitWhile([&] { return output.Written() < until; }));
    EXPECT_TRUE(music.Playing());
    music.Stop();
    EXPECT_GT(output.Finish().left, kTestAmplitude / 2);
}

TEST(AudioDiskOutputTest, AStreamPlaysUntilItsSourceEndsThenIsLetGo) {
    DiskOutput output;
    ASSERT_TRUE(output.Ready());
    AudioDevice& device = output.Device();
    auto wave = Wave::FromMemory(vq::test::LevelWave(100));
    auto voice = std::make_shared<vq::audio::Voice>(std::make_unique<vq::audio::WaveFrames>(wave), 22050.0f);
    voice->Set({.pan = 1.0f});
    auto channel = device.PlayStream(voice);
    ASSERT_TRUE(channel);
    EXPECT_TRUE(WaitWhile([&] { return device.Playing(channel); }));
    EXPECT_TRUE(voice->Ended());
    EXPECT_EQ(device.ReleaseFinished(), 1);
    EXPECT_EQ(device.HeldCount(), 0);
    Sides sides = output.Finish();
    EXPECT_EQ(sides.left, 0);
    EXPECT_GT(sides.right, kTestAmplitude / 2);
    EXPECT_EQ(sides.sounding, 4410u) << "100 ms at the device's rate";
}
