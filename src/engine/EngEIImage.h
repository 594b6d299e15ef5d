#pragma once
// One picture as the engine draws it: a texture (power-of-two or the device's size), the picture's
// own size inside it and a ready quad whose texture coordinates cover exactly the picture. It also
// answers pixel reads for hit tests and makes grey copies of itself.
#include <cstdint>
#include <span>

#include "engine/Eng.h"
#include "engine/EngVorn3QILFile.h"

namespace vq::engine {

struct TEngIntRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TEngEIImages {
public:
    TEngEIImages();
    TEngEIImages(const TEngEIImages&) = delete;
    TEngEIImages& operator=(const TEngEIImages&) = delete;

    // Builds the picture from a width x height bitmap (colours 0x00BBGGRR, rows top first, as a text
    // canvas holds them) in the smallest power-of-two 32-bit texture that holds it; with
    // `transparentBlack` pure black becomes fully transparent, every other colour is opaque. On
    // failure (or with fewer pixels than the size needs) the picture has no texture.
    void LoadFromBitmap(int32_t width, int32_t height, std::span<const uint32_t> pixels, bool transparentBlack);
    // Adopts `texture` (may be nil) as a picture of width x height.
    void SetTexture(ITexture* texture, int32_t width, int32_t height);
    // A new texture with a grey copy of the picture (made anew on each call, the caller's to keep);
    // nil without a texture or for a picture made from an image file.
    Ref<ITexture> MakeGreyCopy();
    // The raw pixel at picture coordinates (x, y): the ARGB value, the 16-bit value zero-extended, or 0
    // outside the picture, without a texture and for a picture made from an image file.
    uint32_t PixelAt(int32_t x, int32_t y);

    Ref<ITexture> Texture;
    TEngQuad Quad{};  // top-left, top-right, bottom-right, bottom-left
    int32_t Width = 0, Height = 0;
    int32_t TextureWidth = 0, TextureHeight = 0;  // the surface size: row pitch of the pixels, in pixels
    TEngIntRect ClientRect;                       // (0, 0, Width, Height)
    QilPixelLayout PixelLayout = QilPixelLayout::Argb32;  // set by the maker of the picture

private:
    // Texture coordinates, colours and mode of the quad for the current texture and sizes.
    void SetupQuad();

    Ref<IEng> engine_;
};

}  // namespace vq::engine
