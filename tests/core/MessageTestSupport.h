#pragma once
// Server messages for the decoder tests: payloads (the text between "#" and "!") with record and
// text bodies, built with the gate side's own encoder.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/GateCodec.h"

namespace vq::test {

struct MsgFields {
    uint16_t ident = 0;
    int32_t recog = 0;
    int32_t param = 0;
    int32_t tag = 0;
    int32_t series = 0;
    int32_t session = 0;
};

inline std::string EncodedHeader(const MsgFields& f) {
    tools::GateHeader h;
    h.ident = f.ident;
    h.recog = f.recog;
    h.param = f.param;
    h.tag = f.tag;
    h.series = f.series;
    h.session = f.session;
    return tools::GateEncodeHeader(h);
}

// Little-endian 32-bit values as record bytes.
inline std::string Record(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    return bytes;
}

// A payload whose body is the bytes in the six-bit code (a text body is its bytes).
inline std::string Payload(const MsgFields& f, std::string_view body = {}) {
    return EncodedHeader(f) + (body.empty() ? std::string() : tools::GateSixBitEncode(body));
}

// A payload whose body travels as it is (the plain decimal bodies).
inline std::string PlainPayload(const MsgFields& f, std::string_view body) { return EncodedHeader(f) + std::string(body); }

// A creature record followed by a separately encoded name text.
inline std::string NamedPayload(const MsgFields& f, const std::string& record, std::string_view name) {
    return EncodedHeader(f) + tools::GateSixBitEncode(record) + tools::GateSixBitEncode(name);
}

}  // namespace vq::test
