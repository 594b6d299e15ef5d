#pragma once
// The gate side's own encoder and decoder of the wire code, used by the demo gate and the tests' fake
// servers. It is kept apart from the client's codec so that a fault in one cannot hide the same fault
// in the other. Deliberately plain: no capacities, no lock.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::tools {

// The 24-byte message header by field.
struct GateHeader {
    int32_t recog = 0;
    uint16_t ident = 0;
    int32_t param = 0;
    int32_t tag = 0;
    int32_t series = 0;
    int32_t session = 0;
};

// Bytes to six-bit characters ("<" + value), most significant bits first, last group zero-padded.
std::string GateSixBitEncode(std::string_view bytes);
// The reverse; empty when any character is below "<". Leftover bits that make no whole byte are
// dropped.
std::string GateSixBitDecode(std::string_view code);

// 32 characters: the identifier travels with the low 16 bits of the session added, and the first two
// characters are swapped.
std::string GateEncodeHeader(const GateHeader& header);
// Reads the first 32 characters (fewer give a header of zeros).
GateHeader GateDecodeHeader(std::string_view code);

// A server message on the wire: "#", encoded header, encoded body, "!".
std::string GateServerFrame(const GateHeader& header, std::string_view body = {});

}  // namespace vq::tools
