/*
 * Turns byte records and texts into printable six-bit characters and back, and lays the message
 * header out as a fixed byte record. EncodeHeader fills the record, packs it and swaps the first
 * two characters; DecodeHeader undoes these steps in reverse order. EncodeText and DecodeText run
 * plain texts through the same packer and unpacker. No state is kept between calls.
 */
#include "core/HeaderCodec.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "platform/bytes/LittleEndian.h"

namespace vq {

namespace {

constexpr uint8_t kCodeBase = 60;  // "<"

// The low 16 bits of the session, taken through unsigned so that a negative number wraps: 65537
// gives 1, -1 gives 65535.
uint16_t SessionLow(int32_t session) { return static_cast<uint16_t>(static_cast<uint32_t>(session)); }

}  // namespace

void PackSixBit(std::span<const uint8_t> source, size_t capacity, std::string& out) {
    out.resize(std::min(capacity, SixBitLength(source.size())));
    char* const code = out.data();
    size_t written = 0;
    size_t read = 0;
    // Whole groups: 3 bytes become 4 characters while the fourth still has a place of room behind it.
    for (; read + 3 <= source.size() && written + 4 < capacity; read += 3, written += 4) {
        const uint8_t b0 = source[read], b1 = source[read + 1], b2 = source[read + 2];
        code[written] = static_cast<char>(kCodeBase + (b0 >> 2));
        code[written + 1] = static_cast<char>(kCodeBase + (((b0 & 3) << 4) | (b1 >> 4)));
        code[written + 2] = static_cast<char>(kCodeBase + (((b1 & 15) << 2) | (b2 >> 6)));
        code[written + 3] = static_cast<char>(kCodeBase + (b2 & 63));
    }
    // The last partial group, or the bytes at the capacity, one at a time.
    uint8_t carry = 0;
    unsigned shift = 0;  // bits of the current group already written: 0, 2 or 4
    for (; read < source.size() && written < capacity; ++read) {
        const uint8_t b = source[read];
        code[written++] = static_cast<char>(kCodeBase + ((carry | (b >> (shift + 2))) & 63));
        // The bits this byte has left over move to the top of the next character. For "AB" (65,
        // 66): 65 gives 16, "L", and carry 16; 66 gives 16 | 4 = 20, "P", and carry 8, which goes
        // out after the loop as "D".
        carry = static_cast<uint8_t>((b << (4 - shift)) & 63);
        shift += 2;
        if (shift == 6) {
            // The group's fourth character keeps one place of room behind it.
            if (written + 1 < capacity) code[written++] = static_cast<char>(kCodeBase + carry);
            carry = 0;
            shift = 0;
        }
    }
    // A last group of one or two bytes still owes its leftover bits: 1 byte makes 2 characters, 2
    // bytes make 3.
    if (shift > 0 && written < capacity) code[written++] = static_cast<char>(kCodeBase + carry);
    out.resize(written);
}

void UnpackSixBit(std::string_view code, size_t capacity, std::string& out) {
    static constexpr uint8_t kMask[7] = {0, 0, 0xFC, 0, 0xF0, 0, 0xC0};
    // Four characters carry three bytes, so 2 characters give 1 byte, 3 give 2, and a single one
    // rounds down to 0.
    out.resize(std::min(capacity, code.size() * 3 / 4));
    char* const bytes = out.data();
    size_t written = 0;
    size_t read = 0;
    auto value = [&](size_t at) { return static_cast<uint8_t>(static_cast<uint8_t>(code[at]) - kCodeBase); };
    // Compared as unsigned: a byte of 0x80 or more would be negative in a signed char and be taken
    // for damage.
    auto damaged = [&](size_t at) { return static_cast<uint8_t>(code[at]) < kCodeBase; };
    // Whole groups: 4 characters become 3 bytes while all three fit.
    for (; read + 4 <= code.size() && written + 3 <= capacity; read += 4, written += 3) {
        if (damaged(read) || damaged(read + 1) || damaged(read + 2) || damaged(read + 3)) {
            out.clear();
            return;
        }
        const uint8_t v0 = value(read), v1 = value(read + 1), v2 = value(read + 2), v3 = value(read + 3);
        bytes[written] = static_cast<char>(((v0 << 2) & 0xFC) | ((v1 & 63) >> 4));
        bytes[written + 1] = static_cast<char>(((v1 << 4) & 0xF0) | ((v2 & 63) >> 2));
        bytes[written + 2] = static_cast<char>(((v2 << 6) & 0xC0) | (v3 & 63));
    }
    // The last partial group, or the characters at the capacity, one at a time.
    uint8_t partial = 0;
    unsigned held = 0;   // bits of the next byte already in partial
    unsigned shift = 2;  // 2, 4 or 6: where this character's bits start within its byte
    for (; read < code.size(); ++read) {
        if (damaged(read)) {
            out.clear();
            return;
        }
        if (written >= capacity) break;
        const uint8_t v = value(read);
        // The character completes a byte once 8 bits are together; its remaining low bits then
        // start the next one. For "LPD" (16, 20, 8): 16 leaves partial 64, 20 completes 64 | 1 =
        // 65 and leaves 64, 8 completes 64 | 2 = 66.
        if (held + 6 >= 8) {
            bytes[written++] = static_cast<char>(partial | ((v & 63) >> (6 - shift)));
            held = 0;
            // The fourth character of a group ends on a byte border, so nothing is carried over.
            if (shift == 6) {
                shift = 2;
                continue;
            }
            shift += 2;
        }
        partial = static_cast<uint8_t>((v << shift) & kMask[shift]);
        held += 8 - shift;
    }
    out.resize(written);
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
    std::array<uint8_t, kMessageHeaderSize> record{};
    // The sum wraps at 16 bits: Ident 65535 with a session low half of 2 travels as 1, and
    // DecodeHeader gets 65535 back from 1 - 2. Bytes 6 and 7 of the record stay zero.
    const auto ident = static_cast<uint16_t>(header.Ident + SessionLow(header.Session));
    bytes::StoreI32(&record[0], header.Recog);
    bytes::StoreU16(&record[4], ident);
    bytes::StoreI32(&record[8], header.Param);
    bytes::StoreI32(&record[12], header.Tag);
    bytes::StoreI32(&record[16], header.Series);
    bytes::StoreI32(&record[20], header.Session);
    std::string code;
    PackSixBit(record, kHeaderCodecCapacity, code);
    std::swap(code[0], code[1]);
    return code;
}

TMessageHeader DecodeHeader(std::string_view code) {
    std::string text(code.substr(0, kEncodedHeaderLength));
    if (text.size() >= 2) std::swap(text[0], text[1]);
    std::string decoded;
    UnpackSixBit(text, kHeaderCodecCapacity, decoded);
    // A short text reads as zeros where its bytes are missing.
    const bytes::ByteReader record(decoded);

    TMessageHeader header;
    header.Recog = record.I32(0);
    header.Param = record.I32(8);
    header.Tag = record.I32(12);
    header.Series = record.I32(16);
    header.Session = record.I32(20);
    // Needs Session read first. Where the Session bytes are missing it is 0, and Ident stays as it
    // travelled.
    header.Ident = static_cast<uint16_t>(record.U16(4) - SessionLow(header.Session));
    return header;
}

std::string EncodeText(std::string_view text) {
    std::string code;
    PackSixBit({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, kHeaderCodecCapacity, code);
    // 7499 bytes is the longest text that passes: it makes 9999 characters, while 7500 would need
    // 10000 and the last group's fourth character has no room left behind it.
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
