#pragma once
// The protocol's six-bit text code and the message header. Every message travels as printable text:
// bytes are cut into 6-bit groups, most significant bits first, and each group plus 60 is one
// character, "<" (0) to "{" (63). The header converters and EncodeText/DecodeText work with
// 10000-character buffers and hold no lock; they are for the main thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Grobal2.h"

namespace vq {

inline constexpr size_t kHeaderCodecCapacity = 10000;
inline constexpr size_t kEncodedHeaderLength = 32;

// The number of code characters that count bytes become when nothing is cut.
inline constexpr size_t SixBitLength(size_t count) { return (count * 4 + 2) / 3; }

// Packs bytes into code characters in out (replacing what it held, keeping its storage), never more
// than capacity of them; input that does not fit is dropped (a group's fourth character also needs one
// place of room left behind it).
void PackSixBit(std::span<const uint8_t> source, size_t capacity, std::string& out);
// Unpacks code characters into at most capacity bytes in out. Any character below "<" makes the whole
// result empty. A trailing single character gives nothing.
void UnpackSixBit(std::string_view code, size_t capacity, std::string& out);
// Ends a decoded text at its first zero byte.
void CutAtFirstZero(std::string& text);

TMessageHeader BuildHeader(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                           int32_t session);
// Exactly 32 characters. Ident travels with the low half of Session added to it, and the first two
// characters are swapped.
std::string EncodeHeader(const TMessageHeader& header);
// Reads the first 32 characters; a shorter or damaged text gives zeros where its bytes are missing.
TMessageHeader DecodeHeader(std::string_view code);

// A GBK text in the code and back; the decoded text ends at its first zero byte.
std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view code);

}  // namespace vq
