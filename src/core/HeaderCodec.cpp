#include "core/HeaderCodec.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace vq {

namespace {

constexpr uint8_t kCodeBase = 60;  // "<"

void PutInt32(uint8_t* at, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

int32_t GetInt32(const uint8_t* at) {
    return static_cast<int32_t>(uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 |
                                uint32_t{at[3]} << 24);
}

uint16_t SessionLow(int32_t session) { return static_cast<uint16_t>(static_cast<uint32_t>(session)); }

}  // namespace

void PackSixBit(std::span<const uint8_t> source, size_t capacity, std::string& out) {
    out.clear();
    out.reserve(std::min(capacity, SixBitLength(source.size())));
    uint8_t carry = 0;
    unsigned shift = 0;  // bits of the current group already written: 0, 2 or 4
    for (uint8_t b : source) {
        if (out.size() >= capacity) break;
        out.push_back(static_cast<char>(kCodeBase + ((carry | (b >> (shift + 2))) & 63)));
        carry = static_cast<uint8_t>((b << (4 - shift)) & 63);
        shift += 2;
        if (shift == 6) {
            // The group's fourth character keeps one place of room behind it.
            if (out.size() + 1 < capacity) out.push_back(static_cast<char>(kCodeBase + carry));
            carry = 0;
            shift = 0;
        }
    }
    if (shift > 0 && out.size() < capacity) out.push_back(static_cast<char>(kCodeBase + carry));
}

void UnpackSixBit(std::string_view code, size_t capacity, std::string& out) {
    static constexpr uint8_t kMask[7] = {0, 0, 0xFC, 0, 0xF0, 0, 0xC0};
    out.clear();
    out.reserve(std::min(capacity, code.size() * 3 / 4));
    uint8_t partial = 0;
    unsigned held = 0;   // bits of the next byte already in partial
    unsigned shift = 2;  // 2, 4 or 6: where this character's bits start within its byte
    for (char ch : code) {
        const auto c = static_cast<uint8_t>(ch);
        if (c < kCodeBase) {
            out.clear();
            return;
        }
        if (out.size() >= capacity) break;
        const auto v = static_cast<uint8_t>(c - kCodeBase);
        if (held + 6 >= 8) {
            out.push_back(static_cast<char>(partial | ((v & 63) >> (6 - shift))));
            held = 0;
            if (shift == 6) {
                shift = 2;
                continue;
            }
            shift += 2;
        }
        partial = static_cast<uint8_t>((v << shift) & kMask[shift]);
        held += 8 - shift;
    }
}

void CutAtFirstZero(std::string& text) {
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
}

TMessageHeader BuildHeader(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                           int32_t session) {
    TMessageHeader header;
    header.Ident = ident;
    header.Recog = recog;
    header.Param = param;
    header.Tag = tag;
    header.Series = series;
    header.Session = session;
    return header;
}

std::string EncodeHeader(const TMessageHeader& header) {
    std::array<uint8_t, kMessageHeaderSize> bytes{};
    const auto ident = static_cast<uint16_t>(header.Ident + SessionLow(header.Session));
    PutInt32(&bytes[0], header.Recog);
    bytes[4] = static_cast<uint8_t>(ident);
    bytes[5] = static_cast<uint8_t>(ident >> 8);
    PutInt32(&bytes[8], header.Param);
    PutInt32(&bytes[12], header.Tag);
    PutInt32(&bytes[16], header.Series);
    PutInt32(&bytes[20], header.Session);
    std::string code;
    PackSixBit(bytes, kHeaderCodecCapacity, code);
    std::swap(code[0], code[1]);
    return code;
}

TMessageHeader DecodeHeader(std::string_view code) {
    std::string text(code.substr(0, kEncodedHeaderLength));
    if (text.size() >= 2) std::swap(text[0], text[1]);
    std::string decoded;
    UnpackSixBit(text, kHeaderCodecCapacity, decoded);
    // A short text reads as zeros where its bytes are missing.
    std::array<uint8_t, kMessageHeaderSize> bytes{};
    std::copy_n(decoded.begin(), std::min(decoded.size(), bytes.size()), bytes.begin());

    TMessageHeader header;
    header.Recog = GetInt32(&bytes[0]);
    header.Param = GetInt32(&bytes[8]);
    header.Tag = GetInt32(&bytes[12]);
    header.Series = GetInt32(&bytes[16]);
    header.Session = GetInt32(&bytes[20]);
    header.Ident = static_cast<uint16_t>((bytes[4] | bytes[5] << 8) - SessionLow(header.Session));
    return header;
}

std::string EncodeText(std::string_view text) {
    std::string code;
    PackSixBit({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, kHeaderCodecCapacity, code);
    assert(code.size() == SixBitLength(text.size()) && "text longer than the codec's capacity");
    return code;
}

std::string DecodeText(std::string_view code) {
    std::string text;
    UnpackSixBit(code, kHeaderCodecCapacity, text);
    CutAtFirstZero(text);
    return text;
}

}  // namespace vq
