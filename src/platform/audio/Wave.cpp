#include "platform/audio/Wave.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/bytes/LittleEndian.h"

namespace vq::audio {

namespace {

bool DeviceReady() {
    const AudioDevice* device = AudioDevice::Current();
    return device && !device->Silent();
}

// Checks that the bytes are RIFF/WAVE data and cuts every declared size to the bytes that are
// there: the decoder allocates what a chunk declares. Other data is refused: the mixer would try
// every music decoder it has on it, which is slow and, for some inputs, leaks inside the decoders.
bool MakeWaveSafe(std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    bytes::StoreU32(data + 4, uint32_t(std::min<uint64_t>(bytes::LoadU32(data + 4), size - 8)));
    size_t pos = 12;
    while (pos + 8 <= size) {
        const size_t left = size - pos - 8;
        const uint32_t declared = bytes::LoadU32(data + pos + 4);
        if (declared > left) {
            bytes::StoreU32(data + pos + 4, uint32_t(left));
            break;
        }
        pos += 8 + size_t(declared) + (declared & 1);
    }
    return true;
}

Mix_Chunk* LoadWave(std::vector<uint8_t> bytes) {
    if (!MakeWaveSafe(bytes)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

std::shared_ptr<Wave> Wave::Adopt(Mix_Chunk* chunk) {
    if (!chunk) return nullptr;
    return std::shared_ptr<Wave>(new Wave(chunk));
}

std::shared_ptr<Wave> Wave::FromFile(const std::string& utf8Path) {
    if (!DeviceReady()) return nullptr;
    std::ifstream file(utf8Path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() > size_t(INT_MAX)) return nullptr;
    return Adopt(LoadWave(std::move(bytes)));
}

std::shared_ptr<Wave> Wave::FromMemory(std::span<const uint8_t> data) {
    if (!DeviceReady() || data.size() > size_t(INT_MAX)) return nullptr;
    return Adopt(LoadWave(std::vector<uint8_t>(data.begin(), data.end())));
}

Wave::~Wave() { Mix_FreeChunk(chunk_); }

uint32_t Wave::ByteLength() const { return chunk_->alen; }

}  // namespace vq::audio
