#pragma once
// The one music player of the sound device: plays one music file (mp3 or wave) at a time, once or
// looping. Belongs to the AudioDevice; while the device is silent nothing plays and Play fails.
#include <string>

struct _Mix_Music;

namespace vq::audio {

class MusicPlayer {
public:
    MusicPlayer() = default;
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Stops what plays and starts the file; false when the file cannot be opened or played.
    bool Play(const std::string& utf8Path, bool loop);
    // Stops and closes the file; nothing when nothing plays.
    void Stop();
    bool Playing() const;
    // 0 (muted) .. 1 (full); applies now and to the files played later.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    friend class AudioDevice;
    // The device opens (true) or closes (false) the output the player plays into.
    void Attach(bool open);

    bool open_ = false;
    float volume_ = 1.0f;
    _Mix_Music* music_ = nullptr;
};

}  // namespace vq::audio
