/*
 * Paints fills, frames, lines, text and pictures straight into a caller's frame buffer. The clip
 * starts as the whole frame and every drawing path limits its writes to it, which is what keeps
 * them inside the buffer. Frames and lines are built from FillRect, while Text and Picture do
 * their own clipping. Text fetches its glyph bitmaps through a cache shared by all canvases.
 */
#include "platform/forms/Canvas.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/text/Gbk.h"

namespace vq::forms {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// Glyph bitmaps of the faces the forms paint with, kept between frames (faces live as long as the
// process, so their address names them). Emptied when it grows past its bound.
const font::GlyphBitmap& CachedGlyph(font::FontFace& face, char32_t code) {
    constexpr size_t kMaxGlyphs = 8192;
    struct KeyHash {
        size_t operator()(const std::pair<const font::FontFace*, char32_t>& k) const {
            return std::hash<const void*>()(k.first) ^ (size_t(k.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    // A returned reference survives later insertions but not the clear below, so a caller must
    // finish with one glyph before asking for the next, as Text does.
    static std::unordered_map<std::pair<const font::FontFace*, char32_t>, font::GlyphBitmap, KeyHash> cache;
    const auto key = std::make_pair(&face, code);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= kMaxGlyphs) cache.clear();
    return cache.emplace(key, face.Glyph(code, font::GlyphFormat::Mono)).first->second;
}

}  // namespace

Rect Rect::Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    // Rectangles that do not overlap give crossed edges, such as left 20 and right 10; these
    // become the all-zero rectangle, so loops over the result run zero times.
    if (r.Empty()) return {};
    return r;
}

Canvas::Canvas(FrameBuffer frame) : frame_(frame) {
    // An unusable frame becomes 0 x 0 with an empty clip, so the drawing calls write nothing and
    // need no null check of their own.
    if (!frame_.pixels || frame_.width <= 0 || frame_.height <= 0) frame_ = {};
    clip_ = Rect{0, 0, frame_.width, frame_.height};
}

// Can only shrink the clip. Nested calls must be undone in reverse order, each with the rectangle
// its own call returned.
Rect Canvas::NarrowClip(const Rect& rect) {
    Rect former = clip_;
    clip_ = clip_.Intersect(rect);
    return former;
}

void Canvas::FillRect(const Rect& rect, Colour colour) {
    Rect r = rect.Intersect(clip_);
    if (r.Empty()) return;
    const uint32_t argb = kOpaque | (colour & 0xFFFFFF);
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = frame_.pixels + size_t(y) * size_t(frame_.width);
        std::fill(row + r.left, row + r.right, argb);
    }
}

void Canvas::FrameRect(const Rect& rect, Colour colour) {
    if (rect.Empty()) return;
    // Each edge is clipped separately, so an edge outside the clip stays invisible instead of
    // being drawn along the clip's border.
    FillRect({rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Colour colour) {
    // Both end points are painted, whichever comes first: x from 6 to 2 fills the five pixels 2 to
    // 6. A slanted line draws nothing.
    if (y0 == y1) FillRect({std::min(x0, x1), y0, std::max(x0, x1) + 1, y0 + 1}, colour);
    else if (x0 == x1) FillRect({x0, std::min(y0, y1), x0 + 1, std::max(y0, y1) + 1}, colour);
}

int Canvas::Text(int x, int y, std::string_view gbk, font::FontFace* face, Colour colour) {
    if (!face) return x;
    const uint32_t argb = kOpaque | (colour & 0xFFFFFF);
    const int baseline = y + face->Ascent();
    int pen = x;
    for (char32_t code : text::GbkToUtf32(gbk)) {
        const int advance = face->Advance(code);
        // Skips glyphs wholly beside the clip without fetching their bitmaps. The extra pixel size
        // allows for ink reaching past the advance: with clip left 100, advance 8 and size 16, a
        // pen at 76 is skipped and one at 77 is examined.
        if (pen < clip_.right && pen + advance + face->PixelSize() > clip_.left) {
            const font::GlyphBitmap& glyph = CachedGlyph(*face, code);
            const font::GlyphMetrics& m = glyph.metrics;
            for (int row = 0; row < m.blackBoxY; ++row) {
                const int py = baseline - m.originY + row;
                if (py < clip_.top || py >= clip_.bottom) continue;
                const uint8_t* bits = glyph.bits.data() + size_t(row) * size_t(glyph.pitch);
                uint32_t* out = frame_.pixels + size_t(py) * size_t(frame_.width);
                for (int col = 0; col < m.blackBoxX; ++col) {
                    const int px = pen + m.originX + col;
                    if (px < clip_.left || px >= clip_.right || !(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
                    out[px] = argb;
                }
            }
        }
        // Advances for skipped glyphs too, so the returned position does not depend on the clip.
        pen += advance;
    }
    return pen;
}

void Canvas::Picture(int x, int y, const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    Rect r = Rect::Sized(x, y, width, height).Intersect(clip_);
    for (int py = r.top; py < r.bottom; ++py) {
        // Source positions are relative to the picture's corner: with x = -5, frame column 0 takes
        // source column 5.
        const uint32_t* in = pixels + size_t(py - y) * size_t(width);
        uint32_t* out = frame_.pixels + size_t(py) * size_t(frame_.width);
        for (int px = r.left; px < r.right; ++px) out[px] = kOpaque | in[px - x];
    }
}

}  // namespace vq::forms
