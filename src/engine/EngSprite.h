#pragma once
// A sprite: a textured rectangle cut from a texture, with a hot spot, flips, per-vertex colour and
// depth and a draw mode, drawn at a point, transformed, stretched or through four free corners.
#include "engine/Eng.h"
#include "engine/EngRect.h"

namespace vq::engine {

class TEngSprite;

class IEngSprite : public IInterface {
public:
    virtual void Draw(float x, float y) = 0;
    // A VScale of 0 scales both axes by HScale.
    virtual void DrawTransformed(float x, float y, float rotation, float hscale, float vscale) = 0;
    virtual void DrawStretched(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawFourCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                                 float y3) = 0;
    virtual void AssignTexture(ITexture* texture) = 0;
    virtual void AssignTextureRect(float x, float y, float w, float h, bool adjustSize) = 0;
    // Index -1 sets all four vertices, else vertex 0..3.
    virtual void AssignColor(uint32_t color, int32_t index) = 0;
    virtual void AssignZ(float z, int32_t index) = 0;
    virtual void AssignBlendMode(int32_t mode) = 0;
    virtual void AssignHotSpot(float x, float y) = 0;
    virtual void AssignFlip(bool flipX, bool flipY, bool flipHotSpot) = 0;
    virtual ITexture* QueryTexture() = 0;
    virtual void QueryTextureRect(float& x, float& y, float& w, float& h) = 0;
    virtual uint32_t QueryColor(int32_t index) = 0;
    virtual float QueryZ(int32_t index) = 0;
    virtual int32_t QueryBlendMode() = 0;
    virtual void QueryHotSpot(float& x, float& y) = 0;
    virtual void QueryFlip(bool& flipX, bool& flipY) = 0;
    virtual float QueryWidth() = 0;
    virtual float QueryHeight() = 0;
    virtual TBoundsRect QueryBounds(float x, float y) = 0;
    virtual TBoundsRect QueryBoundsEx(float x, float y, float rotation, float hscale, float vscale) = 0;
    virtual TEngSprite* Implementor() = 0;

protected:
    ~IEngSprite() = default;
};

class TEngSprite final : public TInterfacedObject<IEngSprite> {
public:
    // The rectangle (x, y, w, h) of `texture` (nil: texture sizes 1 x 1); mode 2, white, z 0.5.
    TEngSprite(ITexture* texture, float x, float y, float w, float h);

    void Draw(float x, float y) override;
    void DrawTransformed(float x, float y, float rotation, float hscale, float vscale) override;
    void DrawStretched(float x1, float y1, float x2, float y2) override;
    void DrawFourCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) override;
    void AssignTexture(ITexture* texture) override;
    void AssignTextureRect(float x, float y, float w, float h, bool adjustSize) override;
    void AssignColor(uint32_t color, int32_t index) override;
    void AssignZ(float z, int32_t index) override;
    void AssignBlendMode(int32_t mode) override { Quad.blend = mode; }
    void AssignHotSpot(float x, float y) override;
    void AssignFlip(bool flipX, bool flipY, bool flipHotSpot) override;
    ITexture* QueryTexture() override { return Quad.tex; }
    void QueryTextureRect(float& x, float& y, float& w, float& h) override;
    uint32_t QueryColor(int32_t index) override;
    float QueryZ(int32_t index) override;
    int32_t QueryBlendMode() override { return Quad.blend; }
    void QueryHotSpot(float& x, float& y) override;
    void QueryFlip(bool& flipX, bool& flipY) override;
    float QueryWidth() override { return Width; }
    float QueryHeight() override { return Height; }
    TBoundsRect QueryBounds(float x, float y) override;
    TBoundsRect QueryBoundsEx(float x, float y, float rotation, float hscale, float vscale) override;
    TEngSprite* Implementor() override { return this; }

    float TexX = 0, TexY = 0;            // source rectangle's top-left in texture pixels
    float Width = 0, Height = 0;         // sprite size in pixels
    float TexWidth = 1, TexHeight = 1;   // the texture's surface size
    float HotX = 0, HotY = 0;            // from the sprite's top-left corner
    bool FlipX = false, FlipY = false, FlipHotSpot = false;
    TEngQuad Quad{};                     // top-left, top-right, bottom-right, bottom-left

private:
    // Surface size of `texture`, 1 x 1 for nil.
    void ReadTextureSize(ITexture* texture, float& width, float& height);
    // Texture coordinates of the pixel rectangle (x1, y1)-(x2, y2) in the unflipped corner order.
    void SetTextureCorners(float x1, float y1, float x2, float y2);
    void SwapColumns();  // mirrors the texture left to right
    void SwapRows();     // mirrors it top to bottom
    // Mirrors the hot spot on the axes that are flipped, when the hot spot follows the flips.
    void MirrorHotSpot();
    // The four corners relative to (x, y), rotated when `rotation` is not 0.
    void Corners(float x, float y, float rotation, float hscale, float vscale, TEngPoint out[4]) const;
    void DrawQuad();

    Ref<IEng> engine_;
    Ref<ITexture> texture_;  // keeps the quad's texture alive
};

}  // namespace vq::engine
