/*
 * Turns message headers and bodies into printable characters and back. A header is laid out as 24
 * little-endian bytes, coded six bits at a time into 32 characters, and has its first two
 * characters exchanged; decoding undoes these steps in reverse order. The field offsets in the
 * encoder and decoder must therefore change together. A body goes through the six-bit code alone.
 */
#include "lib/GateCodec.h"

namespace vq::tools {
namespace {

constexpr int kFirst = '<';
constexpr size_t kHeaderBytes = 24;
constexpr size_t kHeaderChars = 32;

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Does not check the range, so the caller makes sure that `at + bytes` lies within the input.
uint32_t GetLe(std::string_view in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // The inner cast to an unsigned byte keeps a negative char from spreading its sign into
        // the higher bits.
        value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    }
    return value;
}

}  // namespace

std::string GateSixBitEncode(std::string_view bytes) {
    std::string code;
    uint32_t bits = 0;
    int held = 0;
    for (char c : bytes) {
        // Bits already written are not cleared; they drift out at the top, and only the low `held`
        // bits still count.
        bits = (bits << 8) | static_cast<uint8_t>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            code.push_back(static_cast<char>(kFirst + ((bits >> held) & 63)));
        }
    }
    // The single byte 0x41 gives 010000, then the left-over 01 padded to 010000, so the code is
    // "LL".
    if (held > 0) code.push_back(static_cast<char>(kFirst + ((bits << (6 - held)) & 63)));
    return code;
}

std::string GateSixBitDecode(std::string_view code) {
    std::string bytes;
    uint32_t bits = 0;
    int held = 0;
    for (char c : code) {
        int value = static_cast<uint8_t>(c) - kFirst;
        if (value < 0) return {};
        bits = (bits << 6) | static_cast<uint32_t>(value & 63);
        held += 6;
        // One test is enough: at most 6 bits are held before a character adds 6, so no more than
        // one byte is ready.
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    return bytes;
}

std::string GateEncodeHeader(const GateHeader& header) {
    std::string raw;
    PutLe(raw, static_cast<uint32_t>(header.recog), 4);
    // The ident travels offset by the low half of the session, wrapping within 16 bits.
    PutLe(raw, static_cast<uint16_t>(header.ident + static_cast<uint16_t>(static_cast<uint32_t>(header.session))), 2);
    // These two bytes fill offsets 6 and 7, so that param starts at 8, where the decoder reads it.
    PutLe(raw, 0, 2);
    PutLe(raw, static_cast<uint32_t>(header.param), 4);
    PutLe(raw, static_cast<uint32_t>(header.tag), 4);
    PutLe(raw, static_cast<uint32_t>(header.series), 4);
    PutLe(raw, static_cast<uint32_t>(header.session), 4);
    std::string code = GateSixBitEncode(raw);
    std::swap(code[0], code[1]);
    return code;
}

GateHeader GateDecodeHeader(std::string_view code) {
    GateHeader header;
    if (code.size() < kHeaderChars) return header;
    std::string swapped(code.substr(0, kHeaderChars));
    std::swap(swapped[0], swapped[1]);
    std::string raw = GateSixBitDecode(swapped);
    if (raw.size() < kHeaderBytes) return header;
    header.recog = static_cast<int32_t>(GetLe(raw, 0, 4));
    header.param = static_cast<int32_t>(GetLe(raw, 8, 4));
    header.tag = static_cast<int32_t>(GetLe(raw, 12, 4));
    header.series = static_cast<int32_t>(GetLe(raw, 16, 4));
    header.session = static_cast<int32_t>(GetLe(raw, 20, 4));
    // Needs the session, so it comes after it. The cast wraps as the encoder does: ident 5 with
    // session 0xFFFF travels as 4 and comes back as 5.
    header.ident = static_cast<uint16_t>(GetLe(raw, 4, 2) - static_cast<uint32_t>(header.session));
    return header;
}

std::string GateServerFrame(const GateHeader& header, std::string_view body) {
    // Coded characters run from "<" to "{", so neither "#" nor "!" can occur between the two
    // marks.
    return "#" + GateEncodeHeader(header) + GateSixBitEncode(body) + "!";
}

}  // namespace vq::tools
