#pragma once
// The one little-endian reader and writer of the program. Records on the wire and in files are read
// field by field through these, never by casting a struct over bytes.
//
// LoadU16/LoadU32/LoadU64 read at a pointer the caller has already checked (hot loops of the picture decoders);
// ByteReader reads a record whose bytes may be short: a field past the end reads as zeros, so a short
// record behaves as one padded with zero bytes. ByteWriter appends fields or patches them in place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq::bytes {

inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t LoadU64(const uint8_t* p) { return LoadU32(p) | static_cast<uint64_t>(LoadU32(p + 4)) << 32; }
inline int16_t LoadI16(const uint8_t* p) { return static_cast<int16_t>(LoadU16(p)); }
inline int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }

inline void StoreU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void StoreI16(uint8_t* p, int16_t v) { StoreU16(p, static_cast<uint16_t>(v)); }
inline void StoreI32(uint8_t* p, int32_t v) { StoreU32(p, static_cast<uint32_t>(v)); }

// Reads fields at offsets (U16(at)) or in sequence (NextU16()); bytes past the end read as zero.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    ByteReader(const void* data, size_t size) : bytes_(static_cast<const uint8_t*>(data), size) {}
    explicit ByteReader(std::string_view text)
        : bytes_(reinterpret_cast<const uint8_t*>(text.data()), text.size()) {}

    size_t Size() const { return bytes_.size(); }
    // True when the record holds every byte of [at, at + count).
    bool Has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }

    uint8_t U8(size_t at) const { return Byte(at, 0); }
    int8_t I8(size_t at) const { return static_cast<int8_t>(U8(at)); }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(Byte(at, 0) | Byte(at, 1) << 8); }
    int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const {
        return static_cast<uint32_t>(Byte(at, 0)) | static_cast<uint32_t>(Byte(at, 1)) << 8 |
               static_cast<uint32_t>(Byte(at, 2)) << 16 | static_cast<uint32_t>(Byte(at, 3)) << 24;
    }
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    // Copies count bytes from at into out, zero-filling what the record lacks.
    void Copy(size_t at, void* out, size_t count) const {
        auto* dest = static_cast<uint8_t*>(out);
        size_t have = Has(at, 0) ? std::min(count, bytes_.size() - at) : 0;
        if (have) std::memcpy(dest, bytes_.data() + at, have);
        std::memset(dest + have, 0, count - have);
    }
    // A string of a length byte at `at` followed by at most `capacity` bytes: the length never reads past
    // its field.
    std::string ShortString(size_t at, size_t capacity) const {
        size_t length = std::min<size_t>(U8(at), capacity);
        std::string text(length, '\0');
        Copy(at + 1, text.data(), length);
        return text;
    }

    size_t Position() const { return position_; }
    void Seek(size_t at) { position_ = at; }
    void Skip(size_t count) { position_ += count; }
    uint8_t NextU8() { return U8(Advance(1)); }
    uint16_t NextU16() { return U16(Advance(2)); }
    int16_t NextI16() { return I16(Advance(2)); }
    uint32_t NextU32() { return U32(Advance(4)); }
    int32_t NextI32() { return I32(Advance(4)); }

private:
    // The byte `index` places after `at`, or zero past the end (no offset wraps back into the record).
    uint8_t Byte(size_t at, size_t index) const {
        return at < bytes_.size() && index < bytes_.size() - at ? bytes_[at + index] : 0;
    }
    size_t Advance(size_t count) {
        size_t at = position_;
        position_ += count;
        return at;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

// Appends fields to a byte vector, or patches fields already written (Put* grows the vector as needed).
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(size_t reserve) { bytes_.reserve(reserve); }

    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Append(v, 2); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v) { Append(v, 4); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Bytes(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
    }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // A length byte and the text cut to `capacity` bytes, the field padded with zeros to capacity + 1.
    void ShortString(std::string_view text, size_t capacity) {
        size_t length = std::min(text.size(), std::min<size_t>(capacity, 255));
        U8(static_cast<uint8_t>(length));
        Bytes(text.data(), length);
        Zeros(capacity - length);
    }

    void PutU16(size_t at, uint16_t v) { StoreU16(Room(at, 2), v); }
    void PutU32(size_t at, uint32_t v) { StoreU32(Room(at, 4), v); }
    void PutI32(size_t at, int32_t v) { PutU32(at, static_cast<uint32_t>(v)); }

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void Append(uint32_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    uint8_t* Room(size_t at, size_t count) {
        if (bytes_.size() < at + count) bytes_.resize(at + count);
        return bytes_.data() + at;
    }

    std::vector<uint8_t> bytes_;
};

}  // namespace vq::bytes
