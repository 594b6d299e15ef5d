#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/audio/Wave.h"
#include "support/AudioTestSupport.h"
#include "support/TempFolder.h"

using vq::audio::AudioDevice;
using vq::audio::Channel;
using vq::audio::PlayOptions;
using vq::audio::Wave;
using vq::test::AsText;
using vq::test::ScopedEnv;
using vq::test::TempFolder;
using vq::test::TestWave;

namespace {

// Records the largest block SDL allocates while it exists (the same allocator underneath).
class LargestAllocation {
public:
    explicit LargestAllocation(size_t& largest) {
        largest_ = &largest;
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(
            [](size_t n) { return Note(n), malloc_(n); },
            [](size_t count, size_t n) { return Note(count * n), calloc_(count, n); },
            [](void* p, size_t n) { return Note(n), realloc_(p, n); }, free_);
    }
    ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }

private:
    static void Note(size_t n) { *largest_ = std::max(*largest_, n); }
    static inline size_t* largest_ = nullptr;
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
};

PlayOptions Looping() {
    PlayOptions options;
    options.loop = true;
    return options;
}

}  // namespace

// The tests run on SDL's dummy output driver, which plays into nothing.
TEST(AudioDeviceTest, KeepsPlayingWavesUntilStoppedAndOnlyForTheirOwnHandle) {
    AudioDevice device;
    ASSERT_FALSE(device.Silent());
    EXPECT_THROW(AudioDevice second, std::logic_error);

    auto wave = Wave::FromMemory(TestWave(200));
    ASSERT_TRUE(wave);
    Channel first = device.Play(wave, Looping());
    Channel second = device.Play(wave, Looping());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.index, second.index);
    EXPECT_EQ(wave.use_count(), 3);  // the caller may let go: the device holds it while it plays
    wave.reset();

    device.Stop(first);
    EXPECT_FALSE(device.Playing(first));
    EXPECT_TRUE(device.Playing(second));
    EXPECT_EQ(device.HeldCount(), 1);

    // The freed channel is taken by the next play; the old handle must not reach the new playback.
    Channel third = device.Play(Wave::FromMemory(TestWave(200)), Looping());
    ASSERT_EQ(third.index, first.index);
    device.Stop(first);
    device.SetVolume(first, 0.0f);
    EXPECT_TRUE(device.Playing(third));

    device.StopAll();
    EXPECT_FALSE(device.Playing(second));
    EXPECT_FALSE(device.Playing(third));
    EXPECT_EQ(device.HeldCount(), 0);
    EXPECT_FALSE(device.Play(nullptr, {}));
}

TEST(AudioDeviceTest, GivesNoWaveForDataThatIsNotOne) {
    AudioDevice device;
    TempFolder folder;
    std::vector<uint8_t> lying = TestWave(10);
    lying.resize(44 + 100);
    lying[40] = 0xF0, lying[41] = 0xFF, lying[42] = 0xFF, lying[43] = 0x7F;  // data size far past the end

    EXPECT_FALSE(Wave::FromMemory({}));
    EXPECT_FALSE(Wave::FromMemory(std::vector<uint8_t>{'R', 'I', 'F', 'F'}));
    EXPECT_FALSE(Wave::FromMemory(std::vector<uint8_t>(100, 0x5A)));
    EXPECT_FALSE(Wave::FromFile((folder.Path() / "none.wav").string()));
    EXPECT_FALSE(Wave::FromFile(folder.Write("text.wav", "not a wave")));
    // The declared size is not believed: nothing near it is allocated, and the wave holds at most
    // the 50 samples that are there, made stereo at 44100 Hz.
    size_t largest = 0;
    std::shared_ptr<Wave> cut;
    {
        LargestAllocation watch(largest);
        cut = Wave::FromMemory(lying);
    }
    EXPECT_LT(largest, 1u << 20);
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->ByteLength(), 50u * 2 * 2 * 2 + 16);
}

TEST(AudioDeviceTest, SilentWithoutAnOutputDeviceAndEveryCallStillSafe) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TempFolder folder;
    std::string file = folder.Write("a.wav", AsText(TestWave(50)));
    AudioDevice device;
    EXPECT_TRUE(device.Silent());
    EXPECT_FALSE(Wave::FromFile(file));
    EXPECT_FALSE(Wave::FromMemory(TestWave(50)));
    EXPECT_FALSE(device.Play(nullptr, Looping()));
    device.Stop(Channel{0, 1});
    device.StopAll();
    EXPECT_EQ(device.ReleaseFinished(), 0);
    EXPECT_FALSE(device.Music().Play(file, true));
    EXPECT_FALSE(device.Music().Playing());
    device.Music().Stop();
}

// ALSA with no device to open (its configuration names none): its own messages are held while the
// device opens, so standard error stays clean, and the device says why it is silent.
TEST(AudioDeviceTest, AlsaWithoutADeviceLeavesStandardErrorCleanAndTellsWhy) {
    {
        TempFolder folder;
        ScopedEnv config("ALSA_CONFIG_PATH", folder.Write("asound.conf", "\n"));
        ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
        testing::internal::CaptureStderr();
        const AudioDevice device;
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(device.Silent());
        EXPECT_EQ(printed, "");
        // SDL's word, then ALSA's own last message.
        EXPECT_EQ(device.Failure().rfind("ALSA: ", 0), 0u) << device.Failure();
        EXPECT_NE(device.Failure().find("; "), std::string::npos) << device.Failure();
    }
    AudioDevice plays;  // the tests' own driver
    ASSERT_FALSE(plays.Silent());
    EXPECT_EQ(plays.Failure(), "");
}

TEST(AudioDeviceTest, MusicPlaysOneFileAtATime) {
    AudioDevice device;
    TempFolder folder;
    std::string first = folder.Write("first.wav", AsText(TestWave(300)));
    std::string second = folder.Write("second.wav", AsText(TestWave(300)));
    auto& music = device.Music();

    EXPECT_FALSE(music.Playing());
    ASSERT_TRUE(music.Play(first, true));
    EXPECT_TRUE(music.Playing());
    ASSERT_TRUE(music.Play(second, true));
    EXPECT_TRUE(music.Playing());
    EXPECT_FALSE(music.Play(folder.Write("bad.mp3", "no music"), true));
    EXPECT_FALSE(music.Playing());  // a failed start leaves nothing playing

    music.SetVolume(3.0f);
    EXPECT_EQ(music.Volume(), 1.0f);
    ASSERT_TRUE(music.Play(first, false));
    music.Stop();
    EXPECT_FALSE(music.Playing());
}
