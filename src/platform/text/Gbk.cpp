/*
 * Converts between GBK and Unicode, and cuts, searches and compares GBK bytes. The conversions
 * share Convert and differ in encodings, replacement and how much bad input they skip. The byte
 * walkers start at the front and step over two bytes at a lead byte, because a second byte can
 * look like an ASCII letter or another lead byte. A lead byte at the very end counts as a single
 * byte.
 */
#include "platform/text/Gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/bytes/LittleEndian.h"

namespace vq::text {
namespace {

// How many input bytes make the character that could not be converted.
using SkipLength = size_t (*)(const char* at, size_t left);

// Skipping one byte after a bad GBK lead byte gives the byte behind it its own chance to convert.
size_t SkipOneByte(const char*, size_t) { return 1; }
size_t SkipUtf32Unit(const char*, size_t left) { return std::min<size_t>(4, left); }
// A whole UTF-8 sequence (its lead byte and the continuation bytes that follow), so that a character
// the output cannot hold becomes one replacement, not one per byte.
size_t SkipUtf8Sequence(const char* at, size_t left) {
    auto lead = static_cast<uint8_t>(at[0]);
    // A stray continuation byte (0x80 to 0xBF) gets length 1. F0 9F 98 80 has length 4, so it
    // becomes one "?" in GBK.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Starting at 1 guarantees progress, without which Convert would loop forever on bad input.
    size_t n = 1;
    while (n < length && n < left && (static_cast<uint8_t>(at[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Runs iconv over the whole input; an input sequence it cannot convert is skipped and replaced by
// `replacement` in the output encoding.
std::string Convert(const char* to, const char* from, const char* input, size_t inputSize,
                    std::string_view replacement, SkipLength skipLength) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    std::vector<char> buffer(inputSize * 4 + 16);
    char* in = const_cast<char*>(input);
    size_t inLeft = inputSize;
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the result is examined, since iconv may have converted part of the input
        // before it stopped.
        out.append(buffer.data(), outPtr);
        if (result != static_cast<size_t>(-1)) break;
        // iconv has already moved in and inLeft past what it converted, so the next pass resumes
        // there with an emptied buffer.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a cut sequence at the end): skip the character and go on.
        size_t skip = skipLength(in, inLeft);
        in += skip;
        inLeft -= skip;
        out.append(replacement);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::u32string GbkToUtf32(std::string_view gbk) {
    static const char32_t kReplacement = U'\uFFFD';
    // Naming the byte order keeps iconv from putting a byte order mark in front.
    std::string bytes = Convert("UTF-32LE", "GBK", gbk.data(), gbk.size(),
                                std::string_view(reinterpret_cast<const char*>(&kReplacement), 4), SkipOneByte);
    std::u32string out(bytes.size() / 4, U'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = vq::bytes::LoadU32(reinterpret_cast<const uint8_t*>(bytes.data() + i * 4));
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    return Convert("UTF-8", "GBK", gbk.data(), gbk.size(), "\xEF\xBF\xBD", SkipOneByte);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert("GBK", "UTF-8", utf8.data(), utf8.size(), "?", SkipUtf8Sequence);
}

std::string Utf32ToGbk(std::u32string_view utf32) {
    std::string bytes;
    bytes.reserve(utf32.size() * 4);
    for (char32_t c : utf32) {
        // Low byte first, to match UTF-32LE on any host: U+4E2D becomes 2D 4E 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((c >> shift) & 0xFF));
    }
    return Convert("GBK", "UTF-32LE", bytes.data(), bytes.size(), "?", SkipUtf32Unit);
}

size_t GbkSafeCutLength(std::string_view gbk, size_t maxBytes) {
    size_t i = 0;
    while (i < gbk.size()) {
        size_t width = (IsGbkLeadByte(static_cast<uint8_t>(gbk[i])) && i + 1 < gbk.size()) ? 2 : 1;
        // For "A" and a double-byte character with maxBytes 2, i is 1 and 1 + 2 exceeds 2, so the
        // cut falls after "A".
        if (i + width > maxBytes) break;
        i += width;
    }
    return i;
}

size_t GbkFind(std::string_view gbk, char c, size_t from) {
    // The walk begins at 0 even for a later `from`, as a byte's role depends on those before it.
    for (size_t i = 0; i < gbk.size();) {
        if (IsGbkLeadByte(static_cast<uint8_t>(gbk[i])) && i + 1 < gbk.size()) {
            i += 2;
            continue;
        }
        if (i >= from && gbk[i] == c) return i;
        ++i;
    }
    return std::string_view::npos;
}

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool SameTextNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Testing a alone is enough: a differing lead byte in b returns false, so both texts stay
        // in step. 81 61 and 81 41 differ, although 61 and 41 alone are "a" and "A".
        if (IsGbkLeadByte(static_cast<uint8_t>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string UpperCaseAscii(std::string_view gbk) {
    std::string upper(gbk);
    for (size_t i = 0; i < upper.size(); ++i) {
        if (IsGbkLeadByte(static_cast<uint8_t>(upper[i])) && i + 1 < upper.size()) {
            ++i;
        } else {
            upper[i] = UpperAscii(upper[i]);
        }
    }
    return upper;
}

}  // namespace vq::text

std::string GbkText(std::u8string_view utf8) {
    return vq::text::Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
