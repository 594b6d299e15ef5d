#pragma once
// Helpers of the sound device tests: a short wave and a device whose output goes to a file.
//
// The disk output: SDL's "disk" driver writes the mixed samples (16-bit stereo) to a file. The
// driver pauses between buffers; with a 1 ms pause it runs far faster than real time, so a short
// play ends within a few milliseconds. WaitWhile polls for the mixer's thread in 1 ms steps and gives
// up only after the tests' deadline.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "lib/WaveFile.h"
#include "platform/audio/AudioDevice.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

namespace vq::test {

constexpr int16_t kTestAmplitude = 8000;

// A mono 22050 Hz square wave of 441 Hz.
inline std::vector<uint8_t> TestWave(uint32_t milliseconds) {
    return tools::WaveBytes(tools::SquareWave(22050, 441, milliseconds, kTestAmplitude), 22050);
}

// A mono 22050 Hz wave at one steady level: every frame of it sounds.
inline std::vector<uint8_t> LevelWave(uint32_t milliseconds) {
    return tools::WaveBytes(tools::SquareWave(22050, 0, milliseconds, kTestAmplitude), 22050);
}

inline std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// True when the condition turned false in time.
template <class F>
bool WaitWhile(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTestDeadlineMs);
    while (condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// What a disk output wrote: the peaks of its two sides, and how many frames were not silent.
struct Sides {
    int left = 0, right = 0;
    size_t sounding = 0;
};

// A device on the disk driver, writing into a temporary file.
class DiskOutput {
public:
    DiskOutput() : device_(std::make_unique<audio::AudioDevice>()) {}
    audio::AudioDevice& Device() { return *device_; }
    bool Ready() const { return !device_->Silent() && device_->DriverName() == "disk"; }
    uintmax_t Written() const {
        std::error_code ignored;
        return std::filesystem::file_size(out_, ignored);
    }
    // Closes the device and answers what it wrote.
    Sides Finish() {
        device_.reset();
        std::string bytes = folder_.Read("out.raw");
        Sides sides;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            auto sample = [&](size_t at) { return std::abs(int(int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8))); };
            const int left = sample(i), right = sample(i + 2);
            sides.left = std::max(sides.left, left);
            sides.right = std::max(sides.right, right);
            if (left || right) ++sides.sounding;
        }
        return sides;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        return folder_.Write(name, AsText(bytes));
    }

private:
    TempFolder folder_;
    std::string out_ = (folder_.Path() / "out.raw").string();
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file_{"SDL_DISKAUDIOFILE", out_};
    ScopedEnv delay_{"SDL_DISKAUDIODELAY", "1"};
    std::unique_ptr<audio::AudioDevice> device_;
};

}  // namespace vq::test
