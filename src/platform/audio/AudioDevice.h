#pragma once
// The sound output: one per process. Opening it opens the default output device; when none opens
// the device is silent, and then nothing plays: waves do not load, plays give no channel, and stops
// and volume changes do nothing.
//
// Effects play on channels: a wave held whole, or a source that renders while it plays. The device
// keeps each playing wave or source until its channel has finished; the mixer reports finished
// channels from its own thread, and the device hands them to the main thread through a locked list
// that ReleaseFinished() (and every Play) drains; a source that has ended is stopped there too.
// Everything but that report and a source's rendering runs on the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MusicPlayer.h"

struct Mix_Chunk;

namespace vq::audio {

class PcmSource;
class Wave;

// One playback on a channel. A handle stays tied to its playback: once the channel has moved on to
// another wave, the old handle no longer reaches it.
struct Channel {
    int index = -1;
    uint32_t serial = 0;
    explicit operator bool() const { return index >= 0; }
};

struct PlayOptions {
    bool loop = false;
    float volume = 1.0f;  // 0 (muted) .. 1 (full)
    float pan = 0.0f;     // -1 (left) .. 0 (centre) .. 1 (right)
};

class AudioDevice {
public:
    static constexpr int kChannels = 32;

    // Throws std::logic_error when another device exists.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device of the process, or nullptr.
    static AudioDevice* Current();

    bool Silent() const { return silent_; }
    // Why the device is silent, as the sound library tells it ("" when it plays).
    const std::string& Failure() const { return failure_; }
    // The name of the output driver ("" when silent).
    const std::string& DriverName() const { return driver_; }

    // Starts the wave on a free channel; an empty handle when silent, without a wave or with every
    // channel busy.
    Channel Play(std::shared_ptr<const Wave> wave, const PlayOptions& options);
    // Starts the source on a free channel at full volume (the source sets its own level); it
    // plays until it ends or is stopped.
    Channel PlayStream(std::shared_ptr<PcmSource> source);
    void Stop(Channel channel);
    // A paused channel keeps its place and plays on when resumed.
    void Pause(Channel channel);
    void Resume(Channel channel);
    bool Paused(Channel channel) const;
    // Stops every channel and lets go of every wave.
    void StopAll();
    bool Playing(Channel channel) const;
    void SetVolume(Channel channel, float volume);
    void SetPan(Channel channel, float pan);

    // Lets go of the waves and sources whose channels have finished; answers how many.
    int ReleaseFinished();
    // How many waves and sources the device still keeps.
    int HeldCount() const;

    MusicPlayer& Music() { return music_; }

private:
    struct Slot {
        std::shared_ptr<const Wave> wave;
        std::shared_ptr<PcmSource> source;
        uint32_t serial = 0;
        bool Held() const { return wave || source; }
    };
    bool Owns(Channel channel) const;
    int FreeIndex() const;
    Channel Occupy(int index, Slot slot);

    bool silent_ = true;
    std::string failure_;
    std::string driver_;
    uint32_t nextSerial_ = 1;
    std::array<Slot, kChannels> slots_{};
    std::vector<uint8_t> carrierSilence_;
    Mix_Chunk* carrier_ = nullptr;  // silence looped on a source's channel, replaced by its frames
    MusicPlayer music_;
};

}  // namespace vq::audio
