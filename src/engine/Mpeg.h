#pragma once
// The music player of the game: plays one music file at a time through the sound device's music
// player, sound only. Each file gets a fresh player state: PlayFile builds it, StopPlay releases it.
// The volume of a file is the music volume of the sound option (hundredths of a decibel: 0 is full,
// -10000 and below silent), taken when the file starts.
#include <string_view>

namespace vq::audio {
class AudioDevice;
}

namespace vq::engine {

class TMPEG {
public:
    // The device whose music player plays (it must outlive the player); nullptr plays nothing.
    explicit TMPEG(audio::AudioDevice* device);
    virtual ~TMPEG();
    TMPEG(const TMPEG&) = delete;
    TMPEG& operator=(const TMPEG&) = delete;

    // Builds the player and plays the file (a game path); false when it cannot be played.
    virtual bool PlayFile(std::string_view gbkFileName);
    // Stops the file and releases the player, when it was built.
    virtual void StopPlay();
    void Release();
    // True when the device can play music.
    bool BuildGraph();
    bool GraphBuilt() const { return graphBuilt_; }

private:
    audio::AudioDevice* device_;
    bool graphBuilt_ = false;
};

// A volume in hundredths of a decibel as a gain of 0..1.
float DecibelVolumeToGain(int hundredths);

}  // namespace vq::engine
