// A said text cut into the lines shown above the creature.
#include "actors/Actor.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int32_t kSayLineWidth = 150;

int32_t TextWidth(const std::string& gbk) { return ImageDraw ? ImageDraw->MeasureWidth(engine::WideFromGbk(gbk)) : 0; }

}  // namespace

void TActor::SplitSayText(const std::string& text) {
    SayTime = sys::TickMs();
    SayLineCount = 0;
    size_t line = 0;
    std::string current;
    for (size_t at = 0; at < text.size();) {
        // A double-byte character stays whole; a lead byte at the very end goes alone.
        const size_t length = static_cast<uint8_t>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
        current.append(text, at, length);
        at += length;
        const int32_t width = TextWidth(current);
        if (width <= kSayLineWidth) continue;
        SayLines[line] = current;
        SayLineWidths[line] = width;
        ++SayLineCount;
        current.clear();
        if (++line >= SayLines.size()) return;
    }
    if (!current.empty()) {
        SayLines[line] = current;
        SayLineWidths[line] = TextWidth(current);
        ++SayLineCount;
    }
}

}  // namespace vq
