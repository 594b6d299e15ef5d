#pragma once
// A glyph font: every character is rendered once into a texture of its own, and text is drawn as a
// row of sprites over those textures. Text runs on a fixed grid: half the font size for characters
// below 0x2000, the full size from there up.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Eng.h"
#include "platform/font/FontFace.h"

namespace vq::engine {

class IEngSprite;

// Wide text (UTF-16 code units, as the glyph table is indexed) from and to the program's GBK text.
std::u16string WideFromGbk(std::string_view gbk);
std::string GbkFromWide(std::u16string_view wide);

// One glyph: its texture (nil until built) and the metrics of its inked box.
struct tagEngineFontGlyph {
    Ref<ITexture> texture;
    float width = 0, height = 0;      // the inked box
    float xOffset = 0, yOffset = 0;   // drawn at (pen x - xOffset, pen y - yOffset)
    float advance = 0;                // the glyph's own advance
};

struct TFontTextSize {
    int width = 0;
    int height = 0;
};

class TGfxFont {
public:
    // Codes 0..kGlyphCount - 1 have a table entry; 0xFFFF has none.
    static constexpr int kGlyphCount = 65535;

    // A face by family name (wide text) and pixel size. Without such a face (Ready() false) the font
    // still measures but draws nothing.
    TGfxFont(std::u16string_view faceName, int size, bool bold, bool italic, bool smoothed);
    ~TGfxFont();
    TGfxFont(const TGfxFont&) = delete;
    TGfxFont& operator=(const TGfxFont&) = delete;

    bool Ready() const { return face_ != nullptr; }

    // Draws the text with its top-left at (x, y); CR LF starts a new line.
    void Render(std::u16string_view text, bool underline, float x, float y);
    // Width of the widest line and the height of one line, in pixels.
    TFontTextSize MeasureText(std::u16string_view text);
    float CharAdvance(char16_t ch, bool useGlyphAdvance);
    // The glyph index of a character (its code), building the glyph on first use.
    int GlyphOf(char16_t ch);
    void BuildGlyph(int index, char16_t ch);
    // The colour every glyph is drawn with (ARGB); index -1 = all four corners.
    void AssignColor(uint32_t color, int32_t index);
    uint32_t ReadColor(int32_t index);

    // An entry never built reads as an empty glyph.
    const tagEngineFontGlyph& Glyph(int index) const;
    float Size() const { return size_; }

private:
    // The table in pages of 256 entries, each made when one of its glyphs is first built: a font
    // costs memory only for the characters it draws.
    static constexpr int kGlyphPage = 256;
    using GlyphPage = std::array<tagEngineFontGlyph, kGlyphPage>;
    tagEngineFontGlyph& GlyphEntry(int index);

    std::array<std::unique_ptr<GlyphPage>, (kGlyphCount + kGlyphPage - 1) / kGlyphPage> glyphPages_;
    font::GlyphFormat format_ = font::GlyphFormat::Mono;
    int ascent_ = 0;
    float size_ = 0;
    float spacing_ = 0;      // extra advance after each character
    float lineSpacing_ = 0;  // extra distance between lines
    Ref<IEng> engine_;
    Ref<IEngSprite> sprite_;
    std::shared_ptr<font::FontFace> face_;
};

}  // namespace vq::engine
