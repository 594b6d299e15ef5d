#pragma once
// The fake servers' wire code: the gate side's own codec of tools/lib (kept apart from the client's).
#include "lib/GateCodec.h"

namespace vq::test {

using FakeHeader = tools::GateHeader;

inline std::string FakeSixBitEncode(std::string_view bytes) { return tools::GateSixBitEncode(bytes); }
inline std::string FakeSixBitDecode(std::string_view code) { return tools::GateSixBitDecode(code); }
inline std::string FakeEncodeHeader(const FakeHeader& header) { return tools::GateEncodeHeader(header); }
inline FakeHeader FakeDecodeHeader(std::string_view code) { return tools::GateDecodeHeader(code); }
inline std::string FakeServerFrame(const FakeHeader& header, std::string_view body = {}) {
    return tools::GateServerFrame(header, body);
}

}  // namespace vq::test
