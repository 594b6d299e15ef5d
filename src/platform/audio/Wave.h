#pragma once
// A sound effect's samples, decoded from RIFF/WAVE data and converted to the open device's format. Waves are shared: the device keeps the ones it is playing until they end,
// so the caller may let go of a wave as soon as it has started it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace vq::audio {

class Wave {
public:
    // nullptr when the data cannot be decoded, or when no device is open or the device is silent.
    static std::shared_ptr<Wave> FromFile(const std::string& utf8Path);
    // The bytes are read within their own length only; they may be released after the call.
    static std::shared_ptr<Wave> FromMemory(std::span<const uint8_t> data);

    ~Wave();
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    // Length of the decoded samples in bytes of the device's format.
    uint32_t ByteLength() const;
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    explicit Wave(Mix_Chunk* chunk) : chunk_(chunk) {}
    static std::shared_ptr<Wave> Adopt(Mix_Chunk* chunk);
    Mix_Chunk* chunk_;
};

}  // namespace vq::audio
