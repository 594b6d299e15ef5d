#include "platform/audio/Wave.h"

#include <SDL_mixer.h>

#include <climits>

#include "platform/audio/AudioDevice.h"

namespace vq::audio {

namespace {

bool DeviceReady() {
    const AudioDevice* device = AudioDevice::Current();
    return device && !device->Silent();
}

}  // namespace

std::shared_ptr<Wave> Wave::Adopt(Mix_Chunk* chunk) {
    if (!chunk) return nullptr;
    return std::shared_ptr<Wave>(new Wave(chunk));
}

std::shared_ptr<Wave> Wave::FromFile(const std::string& utf8Path) {
    if (!DeviceReady()) return nullptr;
    return Adopt(Mix_LoadWAV(utf8Path.c_str()));
}

std::shared_ptr<Wave> Wave::FromMemory(std::span<const uint8_t> data) {
    if (!DeviceReady() || data.empty() || data.size() > size_t(INT_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    if (!rw) return nullptr;
    return Adopt(Mix_LoadWAV_RW(rw, 1));
}

Wave::~Wave() { Mix_FreeChunk(chunk_); }

uint32_t Wave::ByteLength() const { return chunk_->alen; }

}  // namespace vq::audio
