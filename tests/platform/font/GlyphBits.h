#pragma once
// Reads one pixel of a glyph bitmap in either form.
#include "platform/font/FontFace.h"

inline int GlyphLevel(const vq::font::GlyphBitmap& glyph, vq::font::GlyphFormat format, int x, int y) {
    const uint8_t* row = glyph.bits.data() + size_t(y) * size_t(glyph.pitch);
    if (format == vq::font::GlyphFormat::Gray) return row[x];
    return (row[x >> 3] & (0x80 >> (x & 7))) ? 64 : 0;
}
