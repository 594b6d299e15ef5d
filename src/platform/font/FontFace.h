#pragma once
// One font face at one pixel size (the em height, as a font asked for with a negative height): its
// vertical metrics, the bitmap of one character in one-bit or 64-level grey form with the glyph's
// metrics, advances and text extents.
//
// Glyph shapes are fixed once, so that the same text gives the same pixels on every run: a face's
// embedded bitmap strike is used when it has one for the size (the Song face has them from 11 to
// 16 pixels), otherwise the outline hinted by FreeType for monochrome output (TrueType interpreter
// pinned to version 40, whatever the environment says); both forms come from that one shape, the
// one-bit form from the monochrome rasteriser and the grey form from the anti-aliasing one reduced
// to 64 levels. The system's per-font rendering settings (hinting, anti-aliasing, emboldening) are
// not read.
// Bold or italic without such a face in the family is made here: bold by widening every stroke one
// pixel to the right (the advance grows by one), italic by slanting the outline.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/font/FontMatch.h"

typedef struct FT_FaceRec_* FT_Face;

namespace vq::font {

enum class GlyphFormat {
    Mono,  // one bit per pixel, most significant bit first, rows padded to 32-bit words
    Gray,  // one byte per pixel with levels 0..64, rows padded to 4 bytes
};

struct GlyphMetrics {
    int blackBoxX = 0;  // size of the inked box; 0 x 0 for a blank glyph such as the space
    int blackBoxY = 0;
    int originX = 0;    // left edge of the box, right of the pen position
    int originY = 0;    // top edge of the box, above the baseline
    int cellIncX = 0;   // advance of the pen
};

struct GlyphBitmap {
    GlyphMetrics metrics;
    int pitch = 0;              // bytes per row
    std::vector<uint8_t> bits;  // pitch x blackBoxY bytes; empty for a blank glyph
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class FontFace {
public:
    // Nullptr when the file cannot be opened or sized.
    static std::unique_ptr<FontFace> Open(const FontFile& file, int pixelSize, FontStyle style);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Family() const { return file_.family; }
    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return ascent_ + descent_; }

    // Characters this face lacks are taken from the fallback face when it has them.
    void SetFallback(std::shared_ptr<FontFace> fallback) { fallback_ = std::move(fallback); }
    bool HasChar(char32_t code) const;

    GlyphBitmap Glyph(char32_t code, GlyphFormat format);
    int Advance(char32_t code);
    // Width = the sum of the advances, height = the face's height (also for an empty text).
    TextExtent MeasureText(std::u32string_view text);
    TextExtent MeasureText(std::string_view gbk);

private:
    FontFace(const FontFile& file, int pixelSize, FontStyle style, FT_Face face);
    FontFace* Owner(char32_t code);
    bool Load(char32_t code);

    FontFile file_;
    int pixelSize_;
    FT_Face face_;
    bool synthesiseBold_;    // bold asked for, the face is not bold
    bool synthesiseItalic_;  // italic asked for, the face is upright
    int ascent_ = 0;
    int descent_ = 0;
    std::shared_ptr<FontFace> fallback_;
    std::unordered_map<char32_t, int> advances_;
};

}  // namespace vq::font
