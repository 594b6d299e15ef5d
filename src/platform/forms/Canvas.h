#pragma once
// What the forms paint with: a 32-bit ARGB frame buffer that the program hands over before present,
// a clip rectangle, flat fills and frames, text through the font layer and opaque pictures.
// Colours are 0xRRGGBB; painted pixels are always opaque (alpha 0xFF). Main thread only.
#include <cstdint>
#include <string_view>

#include "platform/font/FontFace.h"

namespace vq::forms {

using Colour = uint32_t;  // 0xRRGGBB

// The standard colours the windows use.
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kGray = 0x808080;
constexpr Colour kLime = 0x00FF00;
constexpr Colour kFace = 0xD4D0C8;       // the body of forms and buttons
constexpr Colour kShadow = 0x808080;     // borders
constexpr Colour kHighlight = 0x0A246A;  // selected text and list items
constexpr Colour kHighlightText = 0xFFFFFF;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive

    static Rect Sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Intersect(const Rect& other) const;
    Rect Inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// The picture the forms are painted into: `width` × `height` pixels, 0xAARRGGBB, rows of `width`.
struct FrameBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

class Canvas {
public:
    explicit Canvas(FrameBuffer frame);

    // Every drawing call is limited to the clip, which never leaves the frame.
    const Rect& Clip() const { return clip_; }
    // Narrows the clip to its intersection with `rect` and returns the former clip for RestoreClip.
    Rect NarrowClip(const Rect& rect);
    void RestoreClip(const Rect& clip) { clip_ = clip; }

    void FillRect(const Rect& rect, Colour colour);
    // A one-pixel frame just inside `rect`.
    void FrameRect(const Rect& rect, Colour colour);
    void Line(int x0, int y0, int x1, int y1, Colour colour);  // horizontal or vertical only

    // Text with its cell's top-left corner at (x, y), the baseline the face's ascent below; one bit per
    // pixel, so text pixels are exactly `colour`. Returns the pen position after the text.
    int Text(int x, int y, std::string_view gbk, font::FontFace* face, Colour colour);
    // A picture of `width` × `height` 0xAARRGGBB pixels copied opaque with its top-left at (x, y).
    void Picture(int x, int y, const uint32_t* pixels, int width, int height);

private:
    FrameBuffer frame_;
    Rect clip_;
};

}  // namespace vq::forms
