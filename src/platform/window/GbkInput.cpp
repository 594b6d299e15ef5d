#include "platform/window/GbkInput.h"

#include <cstdint>

#include "platform/text/Gbk.h"

namespace vq::window {
namespace {

// Decodes one UTF-8 sequence at `pos`; returns false for a broken one (pos then moves past its first
// byte).
bool NextCodePoint(std::string_view s, size_t& pos, char32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t lead = byte(pos);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > s.size()) {
        ++pos;
        return false;
    }
    cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += length;
    return true;
}

}  // namespace

std::vector<std::string> Utf8ToGbkCharacters(std::string_view utf8) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!NextCodePoint(utf8, pos, cp)) continue;
        std::string gbk = text::Utf32ToGbk(std::u32string_view(&cp, 1));
        // The converter writes "?" for a character it cannot encode.
        if (gbk.empty() || gbk.size() > 2 || (gbk == "?" && cp != U'?')) continue;
        out.push_back(std::move(gbk));
    }
    return out;
}

}  // namespace vq::window
