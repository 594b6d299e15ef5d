/*
 * Stands in for a drawing canvas: drawing calls become lines of text in ops, in call order, while
 * width and picture queries are answered from fixed numbers and the pictures map. A test fills
 * pictures before the layout asks for them, then compares what Take returns.
 */
#pragma once
// A canvas for the NPC markup that records what the layout draws, with fixed glyph widths: 6 pixels
// for a single-byte character, 12 for a double-byte GBK character; pictures are the ones added.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/npc/NpcMarkup.h"
#include "platform/text/Gbk.h"

namespace vq::test {

class NpcTextRecorder : public TNpcTextCanvas {
public:
    static constexpr int32_t kNarrow = 6, kWide = 12;

    int32_t TextWidth(std::string_view gbk) override {
        int32_t width = 0;
        for (size_t at = 0; at < gbk.size();) {
            // A lead byte at the very end has no partner and counts as narrow, which also keeps
            // the index inside the text. One double-byte character followed by "a" measures 12 + 6
            // = 18.
            const bool wide = text::IsGbkLeadByte(static_cast<uint8_t>(gbk[at])) && at + 1 < gbk.size();
            width += wide ? kWide : kNarrow;
            at += wide ? 2 : 1;
        }
        ++calls;
        return width;
    }
    void Text(int32_t x, int32_t y, std::string_view gbk, uint32_t color) override {
        // At (3, 4) with colour 0xFF and text "ab" this records "T 3,4 #0000FF ab".
        Add("T " + Place(x, y) + " #" + Hex(color) + " " + std::string(gbk));
    }
    void LinkText(int32_t x, int32_t y, std::string_view gbk, int32_t paletteIndex, bool glyphFont) override {
        Add("L " + Place(x, y) + " p" + std::to_string(paletteIndex) + (glyphFont ? " u " : " ") + std::string(gbk));
    }
    std::optional<TPictureSize> Picture(int32_t library, int32_t index) override {
        ++calls;
        const auto found = pictures.find({library, index});
        if (found == pictures.end()) return std::nullopt;
        return found->second;
    }
    void DrawPicture(int32_t library, int32_t index, int32_t x, int32_t y) override {
        Add("P " + std::to_string(library) + ":" + std::to_string(index) + " " + Place(x, y));
    }
    void Hint(int32_t x, int32_t y, const std::string& gbk) override { Add("H " + Place(x, y) + " " + gbk); }

    // Empties ops for the next round; calls and pictures keep their values.
    std::vector<std::string> Take() { return std::exchange(ops, {}); }

    std::map<std::pair<int32_t, int32_t>, TPictureSize> pictures;
    std::vector<std::string> ops;
    // Counts width and picture queries as well as drawing, so it can exceed the number of recorded
    // lines.
    size_t calls = 0;

private:
    static std::string Place(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string Hex(uint32_t v) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", v);
        return text;
    }
    void Add(std::string op) {
        ++calls;
        ops.push_back(std::move(op));
    }
};

}  // namespace vq::test
