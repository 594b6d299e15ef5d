// What the device plays reaches the output: SDL's "disk" driver writes the mixed samples (16-bit
// stereo) to a file. The driver pauses between buffers; with a 1 ms pause it runs far faster than
// real time, so each play below ends within a few milliseconds. The waits give up after 900 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Wave.h"
#include "support/AudioTestSupport.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

using vq::audio::AudioDevice;
using vq::audio::PlayOptions;
using vq::audio::Wave;
using vq::test::kTestAmplitude;
using vq::test::ScopedEnv;
using vq::test::TempFolder;
using vq::test::TestWave;

namespace {

// True when the condition turned false in time.
template <class F>
bool WaitWhile(F condition) {
    return vq::test::WaitFor([&] { return !condition(); }, 900);
}

struct Sides {
    int left = 0, right = 0;
};

// A device on the disk driver, writing into a temporary file.
class DiskOutput {
public:
    DiskOutput() : device_(std::make_unique<AudioDevice>()) {}
    AudioDevice& Device() { return *device_; }
    bool Ready() const { return !device_->Silent() && device_->DriverName() == "disk"; }
    uintmax_t Written() const {
        std::error_code ignored;
        return std::filesystem::file_size(out_, ignored);
    }
    // Closes the device and answers the peaks of the two sides of what it wrote.
    Sides Finish() {
        device_.reset();
        std::string bytes = folder_.Read("out.raw");
        Sides peaks;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int sample = std::abs(int(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8)));
            int& side = (i / 2) % 2 == 0 ? peaks.left : peaks.right;
            side = std::max(side, sample);
        }
        return peaks;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        return folder_.Write(name, vq::test::AsText(bytes));
    }

private:
    TempFolder folder_;
    std::string out_ = (folder_.Path() / "out.raw").string();
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file_{"SDL_DISKAUDIOFILE", out_};
    ScopedEnv delay_{"SDL_DISKAUDIODELAY", "1"};
    std::unique_ptr<AudioDevice> device_;
};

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
