/*
 * Keeps one textured quad ready to draw: the setters write texture coordinates, colour and depth
 * into it, and drawing only fills in the four screen positions. Draw, DrawTransformed and
 * DrawStretched work out those positions and end in DrawFourCorners, which submits the quad to the
 * engine. Flips live in the quad as swapped texture coordinates, with FlipX and FlipY recording
 * the swaps in force, so code that lays out a fresh rectangle has to apply them again. The hot
 * spot is stored already mirrored while it follows the flips.
 */
#include "engine/EngSprite.h"

#include <cmath>
#include <utility>

namespace vq::engine {

namespace {

// Only the texture coordinates move; position, colour and depth stay with their vertex, so a flip
// does not carry vertex colours along.
void SwapTexCoords(TEngVertex& a, TEngVertex& b) {
    std::swap(a.tx, b.tx);
    std::swap(a.ty, b.ty);
}

}  // namespace

TEngSprite::TEngSprite(ITexture* texture, float x, float y, float w, float h)
    : TexX(x), TexY(y), Width(w), Height(h), engine_(GetEngineInterface(kEngineVersion)), texture_(texture) {
    // Has to come before SetTextureCorners, which divides by the size read here.
    ReadTextureSize(texture, TexWidth, TexHeight);
    Quad.tex = texture;
    Quad.blend = kModeBlend;
    for (TEngVertex& v : Quad.v) {
        v.z = 0.5f;
        v.color = 0xFFFFFFFF;
    }
    SetTextureCorners(x, y, x + w, y + h);
}

void TEngSprite::ReadTextureSize(ITexture* texture, float& width, float& height) {
    // Without a texture or an engine the size stays 1 x 1, and texture coordinates then equal the
    // pixel values passed in.
    width = height = 1;
    if (!texture || !engine_) return;
    int32_t w = engine_->Texture_Width(texture, false), h = engine_->Texture_Height(texture, false);
    // A texture without a readable surface counts as 1 x 1 so that nothing divides by zero.
    if (w > 0 && h > 0) {
        width = float(w);
        height = float(h);
    }
}

void TEngSprite::SetTextureCorners(float x1, float y1, float x2, float y2) {
    // On a 256 x 128 texture the pixels (64, 32)-(128, 64) become u 0.25 to 0.5 and v 0.25 to 0.5.
    float u1 = x1 / TexWidth, v1 = y1 / TexHeight, u2 = x2 / TexWidth, v2 = y2 / TexHeight;
    Quad.v[0].tx = u1, Quad.v[0].ty = v1;
    Quad.v[1].tx = u2, Quad.v[1].ty = v1;
    Quad.v[2].tx = u2, Quad.v[2].ty = v2;
    Quad.v[3].tx = u1, Quad.v[3].ty = v2;
}

// Swapping twice restores the coordinates, which is how AssignFlip turns a flip off again.
void TEngSprite::SwapColumns() {
    SwapTexCoords(Quad.v[0], Quad.v[1]);
    SwapTexCoords(Quad.v[3], Quad.v[2]);
}

void TEngSprite::SwapRows() {
    SwapTexCoords(Quad.v[0], Quad.v[3]);
    SwapTexCoords(Quad.v[1], Quad.v[2]);
}

// With the same size and flags a second call undoes the first: at width 32 a hot spot of 10
// becomes 22, then 10 again.
void TEngSprite::MirrorHotSpot() {
    if (!FlipHotSpot) return;
    if (FlipX) HotX = Width - HotX;
    if (FlipY) HotY = Height - HotY;
}

void TEngSprite::DrawQuad() {
    if (engine_) engine_->Gfx_Quad(Quad);
}

void TEngSprite::Draw(float x, float y) {
    float left = x - HotX, top = y - HotY;
    DrawFourCorners(left, top, left + Width, top, left + Width, top + Height, left, top + Height);
}

void TEngSprite::Corners(float x, float y, float rotation, float hscale, float vscale, TEngPoint out[4]) const {
    // Corners are measured from the hot spot, so scaling and rotation pivot on it and it lands
    // exactly on (x, y). A 32 x 16 sprite with hot spot (16, 8) at scale 2 spans (-32, -16) to
    // (32, 16).
    float x1 = -HotX * hscale, y1 = -HotY * vscale;
    float x2 = (Width - HotX) * hscale, y2 = (Height - HotY) * vscale;
    const TEngPoint local[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    float c = 1, s = 0;
    if (rotation != 0) {
        c = std::cos(rotation);
        s = std::sin(rotation);
    }
    for (int i = 0; i < 4; ++i)
        out[i] = {local[i].x * c - local[i].y * s + x, local[i].x * s + local[i].y * c + y};
}

void TEngSprite::DrawTransformed(float x, float y, float rotation, float hscale, float vscale) {
    if (vscale == 0) vscale = hscale;
    TEngPoint p[4];
    Corners(x, y, rotation, hscale, vscale, p);
    DrawFourCorners(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

void TEngSprite::DrawStretched(float x1, float y1, float x2, float y2) {
    DrawFourCorners(x1, y1, x2, y1, x2, y2, x1, y2);
}

// The points must come in the quad's vertex order, or the picture is drawn twisted or mirrored.
void TEngSprite::DrawFourCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    Quad.v[0].x = x0, Quad.v[0].y = y0;
    Quad.v[1].x = x1, Quad.v[1].y = y1;
    Quad.v[2].x = x2, Quad.v[2].y = y2;
    Quad.v[3].x = x3, Quad.v[3].y = y3;
    DrawQuad();
}

void TEngSprite::AssignTexture(ITexture* texture) {
    texture_ = Ref<ITexture>(texture);
    Quad.tex = texture;
    float width, height;
    ReadTextureSize(texture, width, height);
    // With an unchanged size the normalised coordinates still name the same pixels.
    if (width == TexWidth && height == TexHeight) return;
    // Back to pixels with the old size, then to coordinates of the new one; the corner order (and
    // with it any flip) is kept.
    float x1 = Quad.v[0].tx * TexWidth, y1 = Quad.v[0].ty * TexHeight;
    // Vertices 0 and 2 are opposite corners, so they hold both ends of each axis even when
    // flipped. Going from a 256 to a 512 wide texture, u 0.5 is pixel 128 and becomes 0.25.
    float x2 = Quad.v[2].tx * TexWidth, y2 = Quad.v[2].ty * TexHeight;
    TexWidth = width;
    TexHeight = height;
    SetTextureCorners(x1, y1, x2, y2);
}

void TEngSprite::AssignTextureRect(float x, float y, float w, float h, bool adjustSize) {
    TexX = x;
    TexY = y;
    // Without adjustSize the sprite keeps its size, and the new rectangle is stretched over it.
    if (adjustSize) {
        Width = w;
        Height = h;
    }
    SetTextureCorners(x, y, x + w, y + h);
    // The flips stay in force over the new rectangle; the hot spot is not touched.
    if (FlipX) SwapColumns();
    if (FlipY) SwapRows();
}

void TEngSprite::AssignColor(uint32_t color, int32_t index) {
    if (index == -1)
        for (TEngVertex& v : Quad.v) v.color = color;
    else if (index >= 0 && index < 4)
        Quad.v[index].color = color;
}

void TEngSprite::AssignZ(float z, int32_t index) {
    if (index == -1)
        for (TEngVertex& v : Quad.v) v.z = z;
    else if (index >= 0 && index < 4)
        Quad.v[index].z = z;
}

void TEngSprite::AssignHotSpot(float x, float y) {
    HotX = x;
    HotY = y;
}

void TEngSprite::AssignFlip(bool flipX, bool flipY, bool flipHotSpot) {
    // The flags must not change before this call, since it reads them to know which axes were
    // mirrored.
    MirrorHotSpot();  // undo the mirror of the flips in force
    if (flipX != FlipX) {
        SwapColumns();
        FlipX = !FlipX;
    }
    if (flipY != FlipY) {
        SwapRows();
        FlipY = !FlipY;
    }
    FlipHotSpot = flipHotSpot;
    MirrorHotSpot();  // and mirror it for the new ones
}

void TEngSprite::QueryTextureRect(float& x, float& y, float& w, float& h) {
    x = TexX;
    y = TexY;
    w = Width;
    h = Height;
}

// Unlike AssignColor, -1 is not a valid index here and gives 0.
uint32_t TEngSprite::QueryColor(int32_t index) { return index >= 0 && index < 4 ? Quad.v[index].color : 0; }

float TEngSprite::QueryZ(int32_t index) { return index >= 0 && index < 4 ? Quad.v[index].z : 0; }

void TEngSprite::QueryHotSpot(float& x, float& y) {
    x = HotX;
    y = HotY;
}

void TEngSprite::QueryFlip(bool& flipX, bool& flipY) {
    flipX = FlipX;
    flipY = FlipY;
}

TBoundsRect TEngSprite::QueryBounds(float x, float y) {
    TBoundsRect rect;
    rect.Assign(x - HotX, y - HotY, x - HotX + Width, y - HotY + Height);
    return rect;
}

TBoundsRect TEngSprite::QueryBoundsEx(float x, float y, float rotation, float hscale, float vscale) {
    TBoundsRect rect;
    TEngPoint p[4];
    Corners(x, y, rotation, hscale, vscale, p);
    // The extremes of a rotated rectangle lie at its corners, so four points are enough.
    for (const TEngPoint& corner : p) rect.Extend(corner.x, corner.y);
    return rect;
}

}  // namespace vq::engine
