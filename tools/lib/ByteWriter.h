#pragma once
// Little-endian record building for the fixture writers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::tools {

class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v) {
        U16(static_cast<uint16_t>(static_cast<uint32_t>(v)));
        U16(static_cast<uint16_t>(static_cast<uint32_t>(v) >> 16));
    }
    void Bytes(std::span<const uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // Overwrites an int32 written earlier.
    void PatchI32(size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    }

    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Writes a whole file (creating its folders); false when it cannot.
bool WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace vq::tools
