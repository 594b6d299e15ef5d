#include "platform/text/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace vq::text {
namespace {

// Runs iconv over the whole input; an input sequence it cannot convert is skipped (one byte, or one
// code unit) and replaced by `replacement` in the output encoding.
std::string Convert(const char* to, const char* from, const char* input, size_t inputSize,
                    std::string_view replacement, size_t unitSize) {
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
        out.append(buffer.data(), outPtr);
        if (result != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a cut sequence at the end): skip one unit and go on.
        size_t skip = std::min(unitSize, inLeft);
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
    std::string bytes = Convert("UTF-32LE", "GBK", gbk.data(), gbk.size(),
                                std::string_view(reinterpret_cast<const char*>(&kReplacement), 4), 1);
    std::u32string out(bytes.size() / 4, U'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        out[i] = static_cast<char32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24));
    }
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    return Convert("UTF-8", "GBK", gbk.data(), gbk.size(), "\xEF\xBF\xBD", 1);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert("GBK", "UTF-8", utf8.data(), utf8.size(), "?", 1);
}

std::string Utf32ToGbk(std::u32string_view utf32) {
    std::string bytes;
    bytes.reserve(utf32.size() * 4);
    for (char32_t c : utf32) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((c >> shift) & 0xFF));
    }
    return Convert("GBK", "UTF-32LE", bytes.data(), bytes.size(), "?", 4);
}

size_t GbkSafeCutLength(std::string_view gbk, size_t maxBytes) {
    size_t i = 0;
    while (i < gbk.size()) {
        size_t width = (IsGbkLeadByte(static_cast<uint8_t>(gbk[i])) && i + 1 < gbk.size()) ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    return i;
}

}  // namespace vq::text

std::string GbkText(std::u8string_view utf8) {
    return vq::text::Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
