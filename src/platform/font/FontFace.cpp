/*
 * Opens a font through FreeType and turns characters into packed bitmaps, advances and text sizes.
 * A glyph is loaded into the face's single slot, rendered, read as ink levels, trimmed, widened if
 * bold must be made, and packed into padded rows. A character this face lacks is passed to the
 * fallback face when that one has it. The public calls take the font lock and call each other
 * while holding it, so the lock must be recursive. Advances are cached per character; bitmaps are
 * built anew on each call.
 */
#include "platform/font/FontFace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/font/FontLibrary.h"
#include "platform/text/Gbk.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace vq::font {
namespace {

// Grey output therefore has 65 levels, 0 to 64, rather than a byte's full range.
constexpr int kFullLevel = 64;

// The ink of one glyph as levels 0..kFullLevel, top row first.
struct Ink {
    int width = 0;
    int height = 0;
    int left = 0;  // box position from the pen, x to the right
    int top = 0;   // and y up from the baseline
    std::vector<uint8_t> level;
    // Rows are stored without padding and x and y are not checked, so callers must stay inside
    // width and height.
    uint8_t At(int x, int y) const { return level[size_t(y) * size_t(width) + size_t(x)]; }
};

const uint8_t* RowOf(const FT_Bitmap& bitmap, unsigned y) {
    // A negative pitch means the rows are stored bottom row first.
    long pitch = bitmap.pitch;
    // With 10 rows and a pitch of -4, the top row is stored row 9, at byte 36.
    unsigned row = pitch >= 0 ? y : bitmap.rows - 1 - y;
    return bitmap.buffer + size_t(row) * size_t(std::labs(pitch));
}

// Pixel modes other than mono and grey leave their levels at 0, so such a glyph comes out blank.
Ink ReadBitmap(const FT_GlyphSlot slot, GlyphFormat format) {
    const FT_Bitmap& bitmap = slot->bitmap;
    Ink ink{int(bitmap.width), int(bitmap.rows), slot->bitmap_left, slot->bitmap_top, {}};
    ink.level.assign(size_t(bitmap.width) * bitmap.rows, 0);
    if (!bitmap.buffer) return ink;
    // The lower bound of 1 keeps the division below from dividing by zero when num_grays is 0 or
    // 1.
    const int maxGrey = std::max(1, int(bitmap.num_grays) - 1);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const uint8_t* row = RowOf(bitmap, y);
        for (unsigned x = 0; x < bitmap.width; ++x) {
            int level = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                level = (row[x >> 3] & (0x80 >> (x & 7))) ? kFullLevel : 0;
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                int value = std::min<int>(row[x], maxGrey);
                // With maxGrey 255, mono output inks values from 128 up, while grey output
                // rescales with rounding: 128 becomes (8192 + 127) / 255 = 32.
                level = format == GlyphFormat::Mono ? (value * 2 >= maxGrey ? kFullLevel : 0)
                                                    : (value * kFullLevel + maxGrey / 2) / maxGrey;
            }
            ink.level[size_t(y) * bitmap.width + x] = uint8_t(level);
        }
    }
    return ink;
}

// Cuts the ink down to its black box; a glyph without ink becomes 0 x 0 at the pen.
Ink Trim(const Ink& ink) {
    // The bounds start inverted, so the first inked pixel sets all four, and maxX still at -1
    // afterwards means there was no ink.
    int minX = ink.width, maxX = -1, minY = ink.height, maxY = -1;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (!ink.At(x, y)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // y runs down in the bitmap but top counts up from the baseline, so cutting rows lowers top:
    // left 1 and top 10 with ink starting at column 2, row 3 become left 3 and top 7.
    Ink box{maxX - minX + 1, maxY - minY + 1, ink.left + minX, ink.top - minY, {}};
    box.level.reserve(size_t(box.width) * size_t(box.height));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) box.level.push_back(ink.At(x, y));
    }
    return box;
}

// Bold made from a regular face: every stroke one pixel wider to the right.
Ink Embolden(const Ink& ink) {
    // Without this, a blank glyph such as a space would gain a box one pixel wide.
    if (ink.width == 0) return ink;
    Ink bold{ink.width + 1, ink.height, ink.left, ink.top, {}};
    bold.level.resize(size_t(bold.width) * size_t(bold.height));
    for (int y = 0; y < bold.height; ++y) {
        for (int x = 0; x < bold.width; ++x) {
            // Both values come from the untouched source, so ink spreads by one pixel only: a row
            // of 64, 0, 32 becomes 64, 64, 32, 32.
            uint8_t here = x < ink.width ? ink.At(x, y) : 0;
            uint8_t left = x > 0 ? ink.At(x - 1, y) : 0;
            bold.level[size_t(y) * size_t(bold.width) + size_t(x)] = std::max(here, left);
        }
    }
    return bold;
}

GlyphBitmap Pack(const Ink& ink, GlyphFormat format, int advance) {
    GlyphBitmap glyph;
    glyph.metrics = {ink.width, ink.height, ink.left, ink.top, advance};
    // A glyph without ink still carries its advance, but has no bits.
    if (ink.width == 0) return glyph;
    // Rows are padded to 4 bytes in both formats: a mono row 33 pixels wide takes 8 bytes, a grey
    // row 13 wide takes 16.
    glyph.pitch = format == GlyphFormat::Mono ? (ink.width + 31) / 32 * 4 : (ink.width + 3) / 4 * 4;
    glyph.bits.assign(size_t(glyph.pitch) * size_t(ink.height), 0);
    for (int y = 0; y < ink.height; ++y) {
        uint8_t* row = glyph.bits.data() + size_t(y) * size_t(glyph.pitch);
        for (int x = 0; x < ink.width; ++x) {
            uint8_t level = ink.At(x, y);
            if (format == GlyphFormat::Gray) {
                row[x] = level;
            } else if (level) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x >> 3] |= uint8_t(0x80 >> (x & 7));
            }
        }
    }
    return glyph;
}

// Scales font units to pixels: 1901 units at 12 pixels and 2048 units per em are 11.14, giving 11.
int RoundedPixels(long fontUnits, int pixelSize, int unitsPerEm) {
    return int(std::lround(double(fontUnits) * pixelSize / unitsPerEm));
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const FontFile& file, int pixelSize, FontStyle style) {
    vq::sys::LockGuard guard(FontLock());
    if (pixelSize <= 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(FreeTypeLibrary(), file.path.c_str(), file.index, &face) != 0) return nullptr;
    // Starts as a failure, so a face that is neither scalable nor has strikes is closed and
    // refused below.
    FT_Error sized = 1;
    if (FT_IS_SCALABLE(face)) {
        sized = FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    } else if (face->num_fixed_sizes > 0) {
        // A bitmap-only face: the strike nearest to the size asked for.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            auto distance = [&](int k) { return std::abs(int(face->available_sizes[k].y_ppem >> 6) - pixelSize); };
            // The strict comparison keeps the earlier strike on a tie: for 14 pixels with strikes
            // of 12 and 16, in that order, 12 stays.
            if (distance(i) < distance(best)) best = i;
        }
        sized = FT_Select_Size(face, best);
    }
    if (sized != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The new object takes over the FreeType face and closes it in its destructor.
    return std::unique_ptr<FontFace>(new FontFace(file, pixelSize, style, face));
}

FontFace::FontFace(const FontFile& file, int pixelSize, FontStyle style, FT_Face face)
    : file_(file),
      pixelSize_(pixelSize),
      face_(face),
      synthesiseBold_(style.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD)),
      synthesiseItalic_(style.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) {
    // Ascent and descent from the OS/2 table's win ascent and descent where the face has them, else
    // from its header.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        // FreeType marks a missing OS/2 table with version 0xFFFF; the sum rejects a table whose
        // two values are both zero.
        bool useOs2 = os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0;
        long up = useOs2 ? long(os2->usWinAscent) : long(face->ascender);
        // The header's descender is normally negative, below the baseline, while usWinDescent is a
        // positive distance, hence the sign change.
        long down = useOs2 ? long(os2->usWinDescent) : -long(face->descender);
        ascent_ = RoundedPixels(up, pixelSize, face->units_per_EM);
        descent_ = RoundedPixels(down, pixelSize, face->units_per_EM);
    } else {
        // Strike metrics are in 64ths of a pixel and are rounded up: 736, or 11.5 pixels, gives
        // 799 >> 6 = 12.
        ascent_ = int((face->size->metrics.ascender + 63) >> 6);
        descent_ = int((-face->size->metrics.descender + 63) >> 6);
    }
}

FontFace::~FontFace() {
    vq::sys::LockGuard guard(FontLock());
    FT_Done_Face(face_);
}

// Asks this face alone, not its fallback; glyph index 0 means the character is missing.
bool FontFace::HasChar(char32_t code) const {
    vq::sys::LockGuard guard(FontLock());
    return FT_Get_Char_Index(face_, code) != 0;
}

// Call with the font lock held. If neither face has the character, this one keeps it and supplies
// its missing-glyph shape.
FontFace* FontFace::Owner(char32_t code) {
    if (fallback_ && FT_Get_Char_Index(face_, code) == 0 && fallback_->HasChar(code)) return fallback_.get();
    return this;
}

// Leaves the glyph in the face's slot, where the next load overwrites it, so Glyph must use it
// before loading another. Mono hinting is used for both output formats, which gives them the same
// advance.
bool FontFace::Load(char32_t code) {
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (synthesiseItalic_) flags |= FT_LOAD_NO_BITMAP;  // strikes cannot be slanted
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), flags) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (synthesiseItalic_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
    // The advance is rounded from 64ths, so 480 (7.5 pixels) gives 8; made bold adds the extra
    // column that Embolden draws.
    int advance = int((slot->advance.x + 32) >> 6) + (synthesiseBold_ ? 1 : 0);
    advances_.emplace(code, advance);
    return true;
}

int FontFace::Advance(char32_t code) {
    vq::sys::LockGuard guard(FontLock());
    FontFace* owner = Owner(code);
    if (owner != this) return owner->Advance(code);
    auto known = advances_.find(code);
    if (known != advances_.end()) return known->second;
    // A failed load counts as width 0 and is not cached, so the next call tries again.
    return Load(code) ? advances_.at(code) : 0;
}

GlyphBitmap FontFace::Glyph(char32_t code, GlyphFormat format) {
    vq::sys::LockGuard guard(FontLock());
    FontFace* owner = Owner(code);
    if (owner != this) return owner->Glyph(code, format);
    // Loads even when the advance is already cached, because the outline or bitmap is needed from
    // the slot.
    if (!Load(code)) return {};
    FT_GlyphSlot slot = face_->glyph;
    int advance = advances_.at(code);
    // An embedded strike arrives as a bitmap and needs no rendering. If rendering fails, the
    // result is an empty box that still moves the pen.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, format == GlyphFormat::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
        return Pack({}, format, advance);
    }
    Ink ink = Trim(ReadBitmap(slot, format));
    if (synthesiseBold_) ink = Embolden(ink);
    return Pack(ink, format, advance);
}

TextExtent FontFace::MeasureText(std::u32string_view text) {
    vq::sys::LockGuard guard(FontLock());
    // The sum is kept in 64 bits and capped at INT_MAX, so long text cannot wrap to a negative
    // width. Empty text gives width 0 with the face's full height.
    long long width = 0;
    for (char32_t code : text) width += Advance(code);
    return {int(std::min<long long>(width, INT_MAX)), Height()};
}

// Decoding comes first so that a two-byte GBK character is measured once, not as two separate
// bytes.
TextExtent FontFace::MeasureText(std::string_view gbk) { return MeasureText(vq::text::GbkToUtf32(gbk)); }

}  // namespace vq::font
