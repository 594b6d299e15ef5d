#pragma once
// The fake gate server's own encoder and decoder of the wire code, kept apart from the client's so
// that a fault in one cannot hide the same fault in the other. Deliberately plain: no capacities, no
// lock.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::test {

// The 24-byte message header by field.
struct FakeHeader {
    int32_t recog = 0;
    uint16_t ident = 0;
    int32_t param = 0;
    int32_t tag = 0;
    int32_t series = 0;
    int32_t session = 0;
};

// Bytes to six-bit characters ("<" + value), most significant bits first, last group zero-padded.
std::string FakeSixBitEncode(std::string_view bytes);
// The reverse; empty when any character is below "<". Leftover bits that make no whole byte are
// dropped.
std::string FakeSixBitDecode(std::string_view code);

// 32 characters: the identifier travels with the low 16 bits of the session added, and the first two
// characters are swapped.
std::string FakeEncodeHeader(const FakeHeader& header);
// Reads the first 32 characters (fewer give a header of zeros).
FakeHeader FakeDecodeHeader(std::string_view code);

// A server message on the wire: "#", encoded header, encoded body, "!".
std::string FakeServerFrame(const FakeHeader& header, std::string_view body = {});

}  // namespace vq::test
