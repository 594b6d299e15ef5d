// The effect engine and the music player over a real sound device (SDL's dummy output).
#include <gtest/gtest.h>

#include "engine/Mpeg.h"
#include "engine/SoundTestSupport.h"
#include "engine/SoundUtil.h"
#include "lib/WaveFile.h"
#include "platform/audio/AudioDevice.h"

using namespace vq::engine;
using vq::audio::AudioDevice;

namespace {

struct SoundDeviceTest : vq::test::SoundFixture {
    AudioDevice device;
    void PutWave(const std::string& relative) {
        // The same 22050 goes to the generator and to the file writer, so the header's rate
        // matches the samples.
        auto bytes = vq::tools::WaveBytes(vq::tools::SquareWave(22050, 441, 300, 8000), 22050);
        folder.Write(relative, std::string(bytes.begin(), bytes.end()));
    }
};

}  // namespace

TEST_F(SoundDeviceTest, EffectEngineKeepsEffectsUntilCleared) {
    ASSERT_FALSE(device.Silent());
    PutWave("wav/a.wav");
    TSoundEngine engine(&device);
    EXPECT_TRUE(engine.EffectFile("WAV\\A.wav", true));
    // Both spellings reach the one file on disk, whatever their case, and each successful call
    // holds its own effect. The missing file adds none, which leaves a count of 2.
    EXPECT_TRUE(engine.EffectFile("wav\\a.wav", false));
    EXPECT_FALSE(engine.EffectFile("wav\\none.wav", false));
    EXPECT_EQ(device.HeldCount(), 2);
    engine.Clear();
    EXPECT_EQ(device.HeldCount(), 0);
    EXPECT_FALSE(TSoundEngine(nullptr).EffectFile("wav\\a.wav", false));
}

TEST_F(SoundDeviceTest, MusicPlayerTakesTheMusicVolumeAndReleasesOnStop) {
    PutWave("Music/a.wav");
    Sound.MusicVolume = -5000;
    TMPEG player(&device);
    ASSERT_TRUE(player.PlayFile(".\\Music\\a.wav"));
    EXPECT_TRUE(player.GraphBuilt());
    EXPECT_TRUE(device.Music().Playing());
    // -5000 hundredths is -50 dB, a gain of about 0.003. The volume is set before PlayFile, which
    // has to pick it up.
    EXPECT_LT(device.Music().Volume(), 0.01f);
    player.StopPlay();
    EXPECT_FALSE(device.Music().Playing());
    EXPECT_FALSE(player.GraphBuilt());

    EXPECT_FALSE(player.PlayFile(".\\Music\\none.wav"));
    TMPEG without(nullptr);
    EXPECT_FALSE(without.PlayFile(".\\Music\\a.wav"));
    EXPECT_FALSE(without.GraphBuilt());
}

TEST(MusicVolumeTest, HundredthsOfADecibelAsGain) {
    // The gain is 10 to the power of hundredths / 2000, so -2000 gives 0.1. Values above 0 are
    // held at 1. At -10000 the formula would give 0.00001, ten times the tolerance, so the
    // expected 0 shows a cut to silence.
    struct Case {
        int hundredths;
        float gain;
    } cases[] = {{0, 1.0f}, {300, 1.0f}, {-2000, 0.1f}, {-4000, 0.01f}, {-10000, 0.0f}, {-20000, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(DecibelVolumeToGain(c.hundredths), c.gain, 1e-6) << c.hundredths;
}
