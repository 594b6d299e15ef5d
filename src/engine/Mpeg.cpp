/*
 * Starts and stops one music file on the device's music player; graphBuilt_ records that PlayFile
 * found a usable device, and stopping does something only while it is set.
 */
#include "engine/Mpeg.h"

#include <cmath>
#include <string>

#include "engine/SoundUtil.h"
#include "platform/audio/AudioDevice.h"
#include "platform/fs/GamePath.h"

namespace vq::engine {

float DecibelVolumeToGain(int hundredths) {
    if (hundredths >= 0) return 1.0f;
    if (hundredths <= -10000) return 0.0f;
    // Every 2000 units are a factor of ten: -2000 gives 0.1, -600 about 0.5.
    return float(std::pow(10.0, hundredths / 2000.0));
}

TMPEG::TMPEG(audio::AudioDevice* device) : device_(device) {}

TMPEG::~TMPEG() { Release(); }

bool TMPEG::BuildGraph() { return device_ && !device_->Silent(); }

bool TMPEG::PlayFile(std::string_view gbkFileName) {
    graphBuilt_ = BuildGraph();
    if (!graphBuilt_) return false;
    audio::MusicPlayer& music = device_->Music();
    music.SetVolume(DecibelVolumeToGain(Sound.MusicVolume));
    return music.Play(fs::ResolvePath(gbkFileName), false);
}

void TMPEG::StopPlay() {
    if (graphBuilt_) Release();
}

void TMPEG::Release() {
    // The flag is set only after BuildGraph has seen a device, so device_ is not null here.
    if (graphBuilt_) device_->Music().Stop();
    graphBuilt_ = false;
}

}  // namespace vq::engine
