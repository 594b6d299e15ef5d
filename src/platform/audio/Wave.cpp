#include "platform/audio/Wave.h"

#include <SDL_mixer.h>

#include <climits>
#include <cstring>

#include "platform/audio/AudioDevice.h"

namespace vq::audio {

namespace {

bool DeviceReady() {
    const AudioDevice* device = AudioDevice::Current();
    return device && !device->Silent();
}

// Loads RIFF/WAVE data only: the mixer would otherwise try every music decoder it has on the
// bytes, which is slow and, for some inputs, leaks inside the decoders. Takes ownership of `rw`.
Mix_Chunk* LoadWave(SDL_RWops* rw) {
    if (!rw) return nullptr;
    char head[12];
    const bool wave = SDL_RWread(rw, head, 1, sizeof head) == sizeof head &&
                      std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0 &&
                      SDL_RWseek(rw, 0, RW_SEEK_SET) == 0;
    if (!wave) {
        SDL_RWclose(rw);
        return nullptr;
    }
    return Mix_LoadWAV_RW(rw, 1);
}

}  // namespace

std::shared_ptr<Wave> Wave::Adopt(Mix_Chunk* chunk) {
    if (!chunk) return nullptr;
    return std::shared_ptr<Wave>(new Wave(chunk));
}

std::shared_ptr<Wave> Wave::FromFile(const std::string& utf8Path) {
    if (!DeviceReady()) return nullptr;
    return Adopt(LoadWave(SDL_RWFromFile(utf8Path.c_str(), "rb")));
}

std::shared_ptr<Wave> Wave::FromMemory(std::span<const uint8_t> data) {
    if (!DeviceReady() || data.empty() || data.size() > size_t(INT_MAX)) return nullptr;
    return Adopt(LoadWave(SDL_RWFromConstMem(data.data(), int(data.size()))));
}

Wave::~Wave() { Mix_FreeChunk(chunk_); }

uint32_t Wave::ByteLength() const { return chunk_->alen; }

}  // namespace vq::audio
