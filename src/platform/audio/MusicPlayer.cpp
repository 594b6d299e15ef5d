/*
 * Plays one file at a time on SDL_mixer's single music output; music_ is non-null only while a
 * file is loaded. The volume outlives closing: volume_ keeps it and Attach sends it to the mixer
 * on opening.
 */
#include "platform/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace vq::audio {

MusicPlayer::~MusicPlayer() { Stop(); }

void MusicPlayer::Attach(bool open) {
    if (!open) Stop();
    open_ = open;
    if (open_) SetVolume(volume_);
}

bool MusicPlayer::Play(const std::string& utf8Path, bool loop) {
    Stop();
    if (!open_) return false;
    music_ = Mix_LoadMUS(utf8Path.c_str());
    if (!music_) return false;
    // SDL_mixer counts plays here: 1 is once through, -1 repeats until halted.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Stop();
        return false;
    }
    return true;
}

void MusicPlayer::Stop() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool MusicPlayer::Playing() const { return music_ && Mix_PlayingMusic(); }

void MusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(int(std::lround(volume_ * MIX_MAX_VOLUME)));
}

}  // namespace vq::audio
