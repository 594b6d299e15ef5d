// The main form's sound: the sound device, the effect engine and the music player, the two lists.
#include <cstdio>

#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "engine/SoundUtil.h"
#include "platform/audio/AudioDevice.h"

namespace vq {

// Without an output device the device is silent, and neither the effect engine nor the music
// player is made: every sound routine then does nothing. The terminal is told so once.
void TfrmMain::CreateSound() {
    engine::SoundUtilHooks.log = [](const std::string& text) { WriteDebugLog(text); };
    soundDevice_ = std::make_unique<audio::AudioDevice>();
    if (soundDevice_->Silent()) {
        std::fprintf(stderr, "vqclient: sound is off: %s\n", soundDevice_->Failure().c_str());
    } else {
        engine::SoundEngine = std::make_unique<engine::TSoundEngine>(soundDevice_.get());
        engine::MediaPlayer = std::make_unique<engine::TMPEG>(soundDevice_.get());
    }
    engine::LoadSoundList(".\\wav\\sound.lst");
    engine::LoadBGMusicList(".\\wav\\BGList.lst");
    engine::Sound.MusicEnabled = true;
}

// The effect engine and the music player play on the device: they go first.
void TfrmMain::FreeSound() {
    engine::MediaPlayer.reset();
    engine::SoundEngine.reset();
    soundDevice_.reset();
    engine::SoundUtilHooks.log = nullptr;
}

}  // namespace vq
