/*
 * Draws text as one textured sprite per character, building each glyph's texture from the font
 * face the first time the character is measured or drawn and keeping it for later use. Measuring
 * and drawing both step by a nominal width taken from the font size and not from the glyph, so a
 * measured width matches the drawn one even where a glyph could not be built. One sprite, and so
 * one colour, serves every glyph. The file also converts between GBK bytes and UTF-16 text.
 */
#include "engine/GfxFont.h"

#include <algorithm>
#include <cmath>

#include "engine/EngSprite.h"
#include "platform/font/FontCache.h"
#include "platform/text/Gbk.h"

namespace vq::engine {
namespace {

constexpr char16_t kCR = 13, kLF = 10;
constexpr float kGlyphZ = 0.5f;

// Text is read up to its first NUL, as the wide strings it stands for end there.
std::u16string_view UpToNul(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// Only the CR LF pair breaks a line; a lone CR or LF is handled as an ordinary character.
bool IsLineBreak(std::u16string_view text, size_t i) {
    return text[i] == kCR && i + 1 < text.size() && text[i + 1] == kLF;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return int(std::nearbyint(value)); }

}  // namespace

std::u16string WideFromGbk(std::string_view gbk) {
    std::u16string wide;
    for (char32_t code : text::GbkToUtf32(gbk)) {
        if (code < 0x10000) {
            wide.push_back(char16_t(code));
        } else {
            // Codes above 16 bits become a surrogate pair: 0x20000 leaves 0x10000, which splits
            // into D840 and DC00.
            code -= 0x10000;
            wide.push_back(char16_t(0xD800 + (code >> 10)));
            wide.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        }
    }
    return wide;
}

std::string GbkFromWide(std::u16string_view wide) {
    std::u32string codes;
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t unit = wide[i];
        bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            // Joins a pair into one code and steps past its low half, so D840 DC00 gives 0x20000
            // again.
            codes.push_back(0x10000 + ((unit - 0xD800) << 10) + (wide[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit < 0xE000) {
            codes.push_back(0xFFFD);  // a lone surrogate
        } else {
            codes.push_back(unit);
        }
    }
    return text::Utf32ToGbk(codes);
}

TGfxFont::TGfxFont(std::u16string_view faceName, int size, bool bold, bool italic, bool smoothed)
    : format_(smoothed ? font::GlyphFormat::Gray : font::GlyphFormat::Mono),
      size_(float(size)),
      engine_(GetEngineInterface(kEngineVersion)),
      sprite_(new TEngSprite(nullptr, 0, 0, 0, 0)) {
    sprite_->AssignColor(0xFFFFFFFF, -1);
    face_ = font::OpenFont(GbkFromWide(faceName), size, {bold, italic});
    // Without a face nothing is drawn, but measuring still works, as it needs only the size.
    if (face_) ascent_ = face_->Ascent();
}

TGfxFont::~TGfxFont() = default;

// Looks up without allocating: a page not made yet answers with a shared empty glyph. The caller
// must have checked the index range.
const tagEngineFontGlyph& TGfxFont::Glyph(int index) const {
    static const tagEngineFontGlyph kNone;
    const std::unique_ptr<GlyphPage>& page = glyphPages_[size_t(index / kGlyphPage)];
    return page ? (*page)[size_t(index % kGlyphPage)] : kNone;
}

tagEngineFontGlyph& TGfxFont::GlyphEntry(int index) {
    std::unique_ptr<GlyphPage>& page = glyphPages_[size_t(index / kGlyphPage)];
    if (!page) page = std::make_unique<GlyphPage>();
    return (*page)[size_t(index % kGlyphPage)];
}

// The character code is itself the glyph index. A failed build shows only as a missing texture, so
// callers test for that.
int TGfxFont::GlyphOf(char16_t ch) {
    BuildGlyph(ch, ch);
    return ch;
}

void TGfxFont::BuildGlyph(int index, char16_t ch) {
    if (index < 0 || index >= kGlyphCount || !face_ || !engine_) return;
    if (Glyph(index).texture) return;

    font::GlyphBitmap bitmap = face_->Glyph(ch, format_);
    const font::GlyphMetrics& m = bitmap.metrics;
    // A blank glyph keeps a 1 x 1 box, so that it is built once like any other.
    const int width = std::max(m.blackBoxX, 1), height = std::max(m.blackBoxY, 1);
    Ref<ITexture> texture = engine_->Texture_New(width, height, 2);
    if (!texture) return;  // tried again at the next use

    // Every texel is written: a blank glyph, or a bitmap whose size does not match, stays clear.
    const size_t rowBytes = size_t(bitmap.pitch);
    // Mono rows pack eight pixels to a byte, rounded up: a box 12 wide needs (12 + 7) / 8 = 2
    // bytes.
    const size_t needed = format_ == font::GlyphFormat::Mono ? size_t(m.blackBoxX + 7) / 8 : size_t(m.blackBoxX);
    const bool inked = !bitmap.bits.empty() && rowBytes >= needed &&
                       bitmap.bits.size() == rowBytes * size_t(m.blackBoxY);
    if (uint32_t* pixels = engine_->Texture_LockRect(texture.get(), false, 0, 0, 0, 0)) {
        // Rows are stepped by the texture's own width, which need not equal the width asked for.
        const size_t pitch = size_t(engine_->Texture_Width(texture.get(), false));
        for (int y = 0; y < height; ++y) {
            uint32_t* dst = pixels + size_t(y) * pitch;
            std::fill(dst, dst + width, 0u);
            if (!inked) continue;
            const uint8_t* src = bitmap.bits.data() + size_t(y) * rowBytes;
            for (int x = 0; x < m.blackBoxX; ++x) {
                if (format_ == font::GlyphFormat::Mono) {
                    // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
                    dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFFFu : 0u;
                } else {
                    // Coverage is scaled by four and capped: 16 gives 64, while 64 would give 256
                    // and becomes 255.
                    uint32_t alpha = std::min<uint32_t>(src[x] * 4u, 255u);
                    dst[x] = alpha << 24 | 0xFFFFFFu;
                }
            }
        }
        engine_->Texture_UnlockRect(texture.get());
    }
    tagEngineFontGlyph& glyph = GlyphEntry(index);
    glyph.texture = texture;
    glyph.width = float(width);
    glyph.height = float(height);
    // Render subtracts both offsets, hence the signs. With an ascent of 10 and originY of 8,
    // yOffset is -2 and the glyph starts 2 below the pen, so the pen marks the line's top and not
    // its baseline.
    glyph.xOffset = float(-m.originX);
    glyph.yOffset = float(m.originY - ascent_);
    glyph.advance = float(m.cellIncX);
}

float TGfxFont::CharAdvance(char16_t ch, bool useGlyphAdvance) {
    int index = GlyphOf(ch);
    if (useGlyphAdvance && index >= 1 && index < kGlyphCount) return Glyph(index).advance;
    // At size 12 this is 6 below 0x2000 and 12 from there on. MeasureText and Render must pass the
    // same flag, or carets and glyphs drift apart.
    return ch < 0x2000 ? size_ / 2 : size_;
}

// The width is that of the widest line: at size 12 without spacing, "ab", a break and "c" measure
// 12. Empty text is 0 wide but still one line high.
TFontTextSize TGfxFont::MeasureText(std::u16string_view text) {
    text = UpToNul(text);
    double widest = 0, line = 0;
    float lineHeight = size_;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text, i)) {
            widest = std::max(widest, line);
            line = 0;
            lineHeight = size_ + lineSpacing_;
            ++i;
            continue;
        }
        line += CharAdvance(text[i], false) + spacing_;
    }
    return {RoundEven(std::max(widest, line)), RoundEven(lineHeight)};
}

void TGfxFont::Render(std::u16string_view text, bool underline, float x, float y) {
    if (!face_ || !engine_) return;
    text = UpToNul(text);
    if (underline) {
        TFontTextSize size = MeasureText(text);
        engine_->Gfx_Line(x, y + float(size.height), x + float(size.width), y + float(size.height),
                          sprite_->QueryColor(0), kGlyphZ);
    }
    float penX = x, penY = y;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text, i)) {
            penX = x;
            penY += size_ + lineSpacing_;
            ++i;
            continue;
        }
        int index = GlyphOf(text[i]);
        if (index >= 1 && index < kGlyphCount && Glyph(index).texture) {
            const tagEngineFontGlyph& glyph = Glyph(index);
            // The glyph table keeps the texture alive; the shared sprite is only pointed at it for
            // this draw.
            sprite_->AssignTexture(glyph.texture.get());
            sprite_->AssignTextureRect(0, 0, glyph.width, glyph.height, true);
            sprite_->Draw(penX - glyph.xOffset, penY - glyph.yOffset);
        }
        // The pen moves on even when no glyph was drawn, which keeps the layout as measured.
        penX += CharAdvance(text[i], false) + spacing_;
    }
}

// The colour stays on the shared sprite and applies to later Render calls until it is set again.
void TGfxFont::AssignColor(uint32_t color, int32_t index) { sprite_->AssignColor(color, index); }

uint32_t TGfxFont::ReadColor(int32_t index) { return sprite_->QueryColor(index); }

}  // namespace vq::engine
