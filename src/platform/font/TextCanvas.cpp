/*
 * Keeps a picture as a row-by-row array of colours and writes GBK text into it from one-bit glyph
 * bitmaps. SetSize allocates the pixels and blackens them, and the other methods rely on width_
 * and height_ matching that array. TextOut decodes the text, fills its cell in opaque mode, then
 * walks the glyphs with a pen, checking each pixel against the picture's edges.
 */
#include "platform/font/TextCanvas.h"

#include <algorithm>
#include <utility>

#include "platform/text/Gbk.h"

namespace vq::font {

bool TextCanvas::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Multiplied as size_t so that two large int sizes do not overflow. 8192 x 8192 is exactly the
    // limit and still fits; 8193 x 8192 does not.
    const bool fits = size_t(width) * size_t(height) <= kMaxPixels;
    width_ = fits ? width : 0;
    height_ = fits ? height : 0;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    return fits;
}

uint32_t TextCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kInvalidColour;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void TextCanvas::Fill(uint32_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour & 0xFFFFFF); }

int TextCanvas::SetBkMode(int mode) {
    if (mode != kTransparentBackground && mode != kOpaqueBackground) return 0;
    return std::exchange(mode_, mode);
}

// Coordinates are 64-bit because a position near the int limit plus a text extent would overflow
// an int.
void TextCanvas::FillRect(long long left, long long top, long long right, long long bottom, uint32_t colour) {
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, width_);
    bottom = std::min<long long>(bottom, height_);
    for (long long y = top; y < bottom; ++y) {
        std::fill_n(pixels_.begin() + y * width_ + left, std::max(right - left, 0LL), colour);
    }
}

void TextCanvas::TextOut(int x, int y, std::string_view gbk) {
    if (!font_) return;
    std::u32string text = vq::text::GbkToUtf32(gbk);
    // The fill must come before the glyph loop, or it would wipe out the text.
    if (mode_ == kOpaqueBackground) {
        TextExtent extent = font_->MeasureText(text);
        FillRect(x, y, (long long)x + extent.width, (long long)y + extent.height, backColour_);
    }
    long long pen = x;
    const long long baseline = (long long)y + font_->Ascent();
    for (char32_t code : text) {
        GlyphBitmap glyph = font_->Glyph(code, GlyphFormat::Mono);
        const GlyphMetrics& m = glyph.metrics;
        for (int row = 0; row < m.blackBoxY; ++row) {
            // originY counts upwards from the baseline: with the baseline at 20 and originY 12,
            // row 0 lands on y = 8.
            long long py = baseline - m.originY + row;
            if (py < 0 || py >= height_) continue;
            const uint8_t* bits = glyph.bits.data() + size_t(row) * size_t(glyph.pitch);
            for (int col = 0; col < m.blackBoxX; ++col) {
                long long px = pen + m.originX + col;
                // The leftmost pixel is the top bit: column 10 is byte 1, mask 0x20.
                if (px < 0 || px >= width_ || !(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
                pixels_[size_t(py) * size_t(width_) + size_t(px)] = textColour_;
            }
        }
        pen += m.cellIncX;
    }
}

TextExtent TextCanvas::MeasureText(std::string_view gbk) const {
    return font_ ? font_->MeasureText(gbk) : TextExtent{};
}

}  // namespace vq::font
