// The drawing object's life, its picture operations, lines, rectangles and measuring.
#include "engine/DrawEIImages.h"

#include <cmath>

#include "platform/font/FontCache.h"
#include "platform/text/Gbk.h"

namespace vq::engine {
namespace {

// Depth handed to Gfx_Line for the lines DrawLine draws.
constexpr float kLineZ = 0.5f;

// Corners run clockwise from the top left, the order in which DrawImageRect writes its texture
// coordinates; changing one without the other would twist the picture. At (10, 20) with 32 x 16,
// v[2] lands on (42, 36).
void SetCorners(TEngQuad& quad, int32_t x, int32_t y, float w, float h) {
    const float left = float(x), top = float(y);
    quad.v[0].x = left;
    quad.v[0].y = top;
    quad.v[1].x = left + w;
    quad.v[1].y = top;
    quad.v[2].x = left + w;
    quad.v[2].y = top + h;
    quad.v[3].x = left;
    quad.v[3].y = top + h;
}

void SetColors(TEngQuad& quad, uint32_t color) {
    for (TEngVertex& v : quad.v) v.color = color;
}

// Swaps the top byte and keeps red, green and blue, so a tint already in the quad survives:
// 0xFF8CD7EF at alpha 0x96 becomes 0x968CD7EF.
void SetAlpha(TEngQuad& quad, uint8_t alpha) {
    for (TEngVertex& v : quad.v) v.color = (v.color & 0x00FFFFFFu) | uint32_t(alpha) << 24;
}

// What an effect kind does with the picture.
enum class FxColor : uint8_t {
    Fixed,  // all four corners in the kind's colour
    Own,    // the picture's own colours
    Grey,   // a grey copy of the picture, in its own colours
    Faded,  // the picture's own colours at alpha 0x96, the quad restored afterwards
};

// The colour is read for Fixed alone; the 0 in the other rows has no effect.
struct FxKind {
    int32_t mode;
    FxColor use;
    uint32_t color;
};

// The row number is the effect kind, so rows must keep their order. The size is tied to
// kLastFxKind, the bound DrawImageFx checks; a row left out at the end would compile as mode 0
// with colour 0. Kind 15 adds 0xFF1049DE and kind 23, eight rows on, blends the same colour.
constexpr FxKind kFxKinds[TEiImageDraw::kLastFxKind + 1] = {
    {kModeBlend, FxColor::Fixed, 0xFF840084},    // 0
    {kModeBlend, FxColor::Own, 0},               // 1
    {kModeAdditive, FxColor::Own, 0},            // 2
    {kModeBlend, FxColor::Grey, 0},              // 3
    {kModeBlend, FxColor::Faded, 0},             // 4
    {105, FxColor::Own, 0},                      // 5
    {115, FxColor::Own, 0},                      // 6
    {kModeBlend, FxColor::Fixed, 0xFFFF0000},    // 7
    {kModeBlend, FxColor::Fixed, 0xFF008000},    // 8
    {kModeBlend, FxColor::Fixed, 0xFF0000FF},    // 9
    {kModeBlend, FxColor::Fixed, 0xFF8CD7EF},    // 10
    {kModeAdditive, FxColor::Fixed, 0xFFF7E700}, // 11
    {kModeBlend, FxColor::Fixed, 0xFFFF00FF},    // 12
    {103, FxColor::Own, 0},                      // 13
    {kModeAdditive, FxColor::Fixed, 0xFFFF6508}, // 14..20: seven colours added
    {kModeAdditive, FxColor::Fixed, 0xFF1049DE},
    {kModeAdditive, FxColor::Fixed, 0xFF6B65FF},
    {kModeAdditive, FxColor::Fixed, 0xFF6BFF63},
    {kModeAdditive, FxColor::Fixed, 0xFFFFFF6B},
    {kModeAdditive, FxColor::Fixed, 0xFFFF65FF},
    {kModeAdditive, FxColor::Fixed, 0xFFE77939},
    {kModeBlend, FxColor::Faded, 0},             // 21
    {kModeBlend, FxColor::Fixed, 0xFFFF6508},    // 22..28: the same colours blended
    {kModeBlend, FxColor::Fixed, 0xFF1049DE},
    {kModeBlend, FxColor::Fixed, 0xFF6B65FF},
    {kModeBlend, FxColor::Fixed, 0xFF6BFF63},
    {kModeBlend, FxColor::Fixed, 0xFFFFFF6B},
    {kModeBlend, FxColor::Fixed, 0xFFFF65FF},
    {kModeBlend, FxColor::Fixed, 0xFFE77939},
};

}  // namespace

// FontName and FontSize are read here once, so a later change of either has no effect until this
// runs again. With FontSize 12 the glyph fonts get 12, 12 bold and 28, and the measuring canvas 9
// points.
void TEiImageDraw::InitFonts() {
    sys::LockGuard guard(lock_);
    engine_ = GetEngineInterface(kEngineVersion);
    const int size = FontSize;
    fonts_[0] = std::make_unique<TGfxFont>(FontName, size, false, false, false);
    fonts_[1] = std::make_unique<TGfxFont>(FontName, size, true, false, false);
    fonts_[2] = std::make_unique<TGfxFont>(FontName, size + 16, false, false, false);
    fonts_[3] = std::make_unique<TGfxFont>(u"宋体", 16, true, false, false);
    canvas_.SetFont(font::OpenFont(GbkFromWide(FontName), font::PointsToPixels(size - 3)));
    textCache_ = std::make_unique<TDXFontsManager>();
}

// Overwrites the corner positions in the caller's quad. Callers either put the whole quad back or
// leave the positions stale, which does no harm because the next draw through here sets them anew.
void TEiImageDraw::DrawPlaced(TEngQuad& quad, int32_t x, int32_t y, float w, float h) {
    SetCorners(quad, x, y, w, h);
    engine_->Gfx_Quad(quad);
}

void TEiImageDraw::DrawImage(TEngEIImages* img, int32_t x, int32_t y, int32_t blendMode, uint8_t alpha) {
    sys::LockGuard guard(lock_);
    if (!img || !engine_) return;
    // Copied before the first change and written back after the draw, so alpha, mode and corners
    // of this call do not leak into the next user of the picture.
    const TEngQuad saved = img->Quad;
    SetAlpha(img->Quad, alpha);
    img->Quad.blend = blendMode;
    DrawPlaced(img->Quad, x, y, float(img->Width), float(img->Height));
    img->Quad = saved;
}

void TEiImageDraw::DrawImageRect(TEngEIImages* img, int32_t x, int32_t y, TEngIntRect src, int32_t blendMode,
                                 uint8_t alpha) {
    sys::LockGuard guard(lock_);
    // The texture size is the divisor below, so a picture without one is turned away here.
    if (!img || !engine_ || img->TextureWidth <= 0 || img->TextureHeight <= 0) return;
    // A cut rectangle also shrinks on screen instead of stretching: for a picture 40 wide, a
    // source from 30 to 60 ends at 40 and is drawn 10 wide.
    src.Left = std::min(src.Left, img->Width);
    src.Right = std::min(src.Right, img->Width);
    src.Top = std::min(src.Top, img->Height);
    src.Bottom = std::min(src.Bottom, img->Height);
    // Coordinates are fractions of the texture, which may be larger than the picture in it: the
    // right edge of a picture 48 wide in a texture 64 wide is 0.75, not 1.
    const float tw = float(img->TextureWidth), th = float(img->TextureHeight);
    const float u1 = float(src.Left) / tw, u2 = float(src.Right) / tw;
    const float v1 = float(src.Top) / th, v2 = float(src.Bottom) / th;

    const TEngQuad saved = img->Quad;
    TEngQuad& quad = img->Quad;
    quad.v[0].tx = u1, quad.v[0].ty = v1;
    quad.v[1].tx = u2, quad.v[1].ty = v1;
    quad.v[2].tx = u2, quad.v[2].ty = v2;
    quad.v[3].tx = u1, quad.v[3].ty = v2;
    SetAlpha(quad, alpha);
    quad.blend = blendMode;
    DrawPlaced(quad, x, y, float(src.Right - src.Left), float(src.Bottom - src.Top));
    img->Quad = saved;
}

void TEiImageDraw::DrawImageScaled(TEngEIImages* img, int32_t x, int32_t y, float scaleX, float scaleY,
                                   int32_t blendMode, uint8_t alpha) {
    sys::LockGuard guard(lock_);
    if (!img || !engine_) return;
    // Sizes round half to even.
    const float w = float(std::nearbyint(double(img->Width) * double(scaleX)));
    // With the default rounding mode a height of 5 at scale 0.5 gives 2.5 and becomes 2, while 7
    // gives 3.5 and becomes 4.
    const float h = float(std::nearbyint(double(img->Height) * double(scaleY)));
    const TEngQuad saved = img->Quad;
    SetAlpha(img->Quad, alpha);
    img->Quad.blend = blendMode;
    DrawPlaced(img->Quad, x, y, w, h);
    img->Quad = saved;
}

void TEiImageDraw::DrawImageColored(TEngEIImages* img, int32_t x, int32_t y, uint32_t color) {
    sys::LockGuard guard(lock_);
    if (!img || !engine_) return;
    // One corner's colour stands for all four, as the restoring call writes it to each of them.
    const uint32_t former = img->Quad.v[0].color;
    SetColors(img->Quad, color);
    img->Quad.blend = kModeBlend;
    DrawPlaced(img->Quad, x, y, float(img->Width), float(img->Height));
    SetColors(img->Quad, former);
}

void TEiImageDraw::DrawImageFx(TEngEIImages* img, int32_t x, int32_t y, uint8_t kind) {
    sys::LockGuard guard(lock_);
    if (!img || !engine_ || kind > kLastFxKind) return;
    const FxKind& fx = kFxKinds[kind];
    const uint32_t former = img->Quad.v[0].color;
    const float w = float(img->Width), h = float(img->Height);
    switch (fx.use) {
        // Fixed differs from Own just by the tint, so it sets the colours and falls into the Own
        // case for mode and drawing.
        case FxColor::Fixed:
            SetColors(img->Quad, fx.color);
            [[fallthrough]];
        case FxColor::Own:
            img->Quad.blend = fx.mode;
            DrawPlaced(img->Quad, x, y, w, h);
            break;
        case FxColor::Grey:
            // The picture's own quad is not touched; the engine holds the grey texture while it is bound.
            if (Ref<ITexture> grey = img->MakeGreyCopy()) {
                // Works on a copy because the texture is swapped as well. When no grey copy can be
                // made, nothing is drawn.
                TEngQuad copy = img->Quad;
                copy.tex = grey.get();
                copy.blend = fx.mode;
                DrawPlaced(copy, x, y, w, h);
            }
            break;
        case FxColor::Faded: {
            // The whole quad is saved here, so this kind also puts back the mode and the corners,
            // which Fixed and Own leave changed.
            const TEngQuad saved = img->Quad;
            SetAlpha(img->Quad, 0x96);
            img->Quad.blend = fx.mode;
            DrawPlaced(img->Quad, x, y, w, h);
            img->Quad = saved;
            break;
        }
    }
    // Takes the Fixed tint off again; without it the picture would stay coloured in later draws
    // that use its own colours.
    SetColors(img->Quad, former);
}

void TEiImageDraw::DrawLine(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t color) {
    if (engine_) engine_->Gfx_Line(float(x1), float(y1), float(x2), float(y2), color, kLineZ);
}

// Takes a size, not a second corner. Before InitFonts there is no engine and the call does
// nothing.
void TEiImageDraw::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color, bool filled) {
    if (engine_) engine_->Gfx_Rectangle(color, filled, float(x), float(y), float(w), float(h), kModeBlend);
}

// The canvas works on GBK text, hence the conversion. Its font is 3 points smaller than FontSize,
// so the result can differ from what fonts_[0] measures for the same text.
int TEiImageDraw::MeasureWidth(std::u16string_view text) { return canvas_.MeasureText(GbkFromWide(text)).width; }

int TEiImageDraw::MeasureHeight(std::u16string_view text) {
    return canvas_.MeasureText(GbkFromWide(text)).height;
}

}  // namespace vq::engine
