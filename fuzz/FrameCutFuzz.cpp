// Received text from a hostile server cut into frames: every cut moves forward, a frame's payload
// holds neither "#"'s closing "!" nor anything outside the text, and an unfinished frame starts at "#".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ClMainNet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vq;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    for (;;) {
        size_t before = pos;
        std::string_view payload;
        FrameCut cut = CutNextFrame(text, pos, payload);
        if (pos > text.size() || pos < before) __builtin_trap();
        if (cut == FrameCut::NoFrame) {
            if (pos != before && (text[pos] != '#' || text.find('!', pos) != std::string_view::npos)) __builtin_trap();
            break;
        }
        if (pos == before || text[pos - 1] != '!' || payload.find('!') != std::string_view::npos) __builtin_trap();
        if ((cut == FrameCut::EmptyFrame) != payload.empty()) __builtin_trap();
    }
    return 0;
}
