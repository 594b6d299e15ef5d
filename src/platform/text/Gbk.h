#pragma once
// Code page 936 (GBK) text: the program's text is GBK bytes in std::string everywhere; these convert
// at the edges (fonts want UTF-32, the window title, clipboard and file names want UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::text {

// True for a byte that starts a double-byte GBK character (0x81..0xFE).
inline bool IsGbkLeadByte(uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

// Conversions; a byte sequence that cannot be converted becomes U+FFFD (or "?" in GBK output).
std::u32string GbkToUtf32(std::string_view gbk);
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::string Utf32ToGbk(std::u32string_view utf32);

// The longest prefix of at most maxBytes bytes that does not end inside a double-byte character.
size_t GbkSafeCutLength(std::string_view gbk, size_t maxBytes);
inline std::string GbkSafeCut(std::string_view gbk, size_t maxBytes) {
    return std::string(gbk.substr(0, GbkSafeCutLength(gbk, maxBytes)));
}

// The first place of the single-byte character c at or after `from` that is not the second byte of a
// double-byte character ("\\" and "|" can be), or npos.
size_t GbkFind(std::string_view gbk, char c, size_t from = 0);

// Equal without regard to ASCII letter case; the second byte of a double-byte character is compared
// as it is.
bool SameTextNoCase(std::string_view a, std::string_view b);
// The text with ASCII letters in upper case; double-byte characters are kept as they are.
std::string UpperCaseAscii(std::string_view gbk);

}  // namespace vq::text

// A Chinese literal of the source (UTF-8) as GBK bytes: GbkText(u8"版本号").
std::string GbkText(std::u8string_view utf8);
