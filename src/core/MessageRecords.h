#pragma once
// Fixed-size records at the start of server message bodies. A body shorter than its record reads as
// zeros where it runs short.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BodyCodec.h"
#include "core/HUtil32.h"
#include "platform/bytes/LittleEndian.h"
#include "world/MShareMagic.h"

namespace vq {

template <size_t N>
std::array<uint8_t, N> ReadBodyRecord(std::string_view code) {
    std::array<uint8_t, N> bytes{};
    DecodeBodyBytes(code, bytes);
    return bytes;
}

// The low 16 bits of two header fields as one number, the second field's high.
inline int32_t PackLowWords(int32_t low, int32_t high) {
    return static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) << 16));
}

// A record read from a body, with its fields by offset.
template <size_t N>
class BodyRecord {
public:
    explicit BodyRecord(std::string_view code) : bytes_(ReadBodyRecord<N>(code)) {}
    uint8_t U8(size_t at) const { return bytes::ByteReader(bytes_).U8(at); }
    uint16_t U16(size_t at) const { return bytes::ByteReader(bytes_).U16(at); }
    int32_t I32(size_t at) const { return bytes::ByteReader(bytes_).I32(at); }

private:
    std::array<uint8_t, N> bytes_;
};

// The 20-byte creature record: feature, state and three values.
struct CreatureRecord {
    int32_t feature = 0;
    int32_t state = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t valueC = 0;
};
inline constexpr size_t kCreatureRecordSize = 20;
inline constexpr size_t kCreatureRecordCode = 27;  // its encoded length; a name text may follow

inline CreatureRecord ReadCreatureRecord(std::string_view body) {
    const BodyRecord<kCreatureRecordSize> r(body.substr(0, std::min(body.size(), kCreatureRecordCode)));
    return {r.I32(0), r.I32(4), r.I32(8), r.I32(12), r.I32(16)};
}

// One encoded 88-byte magic record.
inline TClientMagic ReadMagicRecord(std::string_view code) {
    return TClientMagic::FromBytes(ReadBodyRecord<TClientMagic::kSize>(code));
}

// The magic records of a "/" list. The list ends at its first empty field (a body ending in "//"),
// which is no record.
inline std::vector<TClientMagic> ReadMagicList(std::string_view body) {
    std::vector<TClientMagic> magics;
    for (const std::string& field : SplitAllFields(body, "/")) {
        if (field.empty()) break;
        magics.push_back(ReadMagicRecord(field));
    }
    return magics;
}

}  // namespace vq
