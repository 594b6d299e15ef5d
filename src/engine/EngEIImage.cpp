/*
 * Holds a picture on an engine texture together with the quad that draws it. A picture comes
 * either from a bitmap, copied into a new power-of-two texture, or from a texture that already
 * exists. Both ways end in SetupQuad, which must run again whenever the texture or a size changes.
 * The picture size and the texture size are separate: the first bounds what is drawn, the second
 * is the row stride for reading pixels in MakeGreyCopy and PixelAt.
 */
#include "engine/EngEIImage.h"

#include <algorithm>

namespace vq::engine {

namespace {

// The smallest power of two not below n (n >= 1).
int32_t PowerOfTwoAbove(int32_t n) {
    // Gives 128 for 100 and 64 for 64. The cap at 1 << 30 keeps the shift from overflowing.
    int32_t p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

constexpr uint8_t kFormat32 = 2;
constexpr uint8_t kFormat16 = 1;

}  // namespace

TEngEIImages::TEngEIImages() : engine_(GetEngineInterface(kEngineVersion)) {}

void TEngEIImages::SetupQuad() {
    Quad.tex = Texture.get();
    // Limits drawing to the used corner of the texture: a picture 100 wide on a 128 texture ends
    // at 0.78125. Without a texture the size is 0, and the test avoids dividing by it.
    float u = TextureWidth > 0 ? float(Width) / float(TextureWidth) : 0;
    float v = TextureHeight > 0 ? float(Height) / float(TextureHeight) : 0;
    const float tx[4] = {0, u, u, 0}, ty[4] = {0, 0, v, v};
    for (int i = 0; i < 4; ++i) {
        Quad.v[i].tx = tx[i];
        Quad.v[i].ty = ty[i];
        Quad.v[i].color = 0xFFFFFFFF;
    }
    Quad.blend = kModeBlend;
    ClientRect = {0, 0, Width, Height};
}

void TEngEIImages::LoadFromBitmap(int32_t width, int32_t height, std::span<const uint32_t> pixels,
                                  bool transparentBlack) {
    Texture = nullptr;
    Width = width;
    Height = height;
    TextureWidth = TextureHeight = 0;
    // Dividing the pixel count avoids a product of width and height that could overflow. When this
    // check or the texture fails, the picture keeps its size but has no texture.
    if (engine_ && width > 0 && height > 0 && pixels.size() / size_t(width) >= size_t(height)) {
        int32_t tw = PowerOfTwoAbove(Width), th = PowerOfTwoAbove(Height);
        Ref<ITexture> texture = engine_->Texture_New(tw, th, kFormat32);
        if (uint32_t* rows = texture ? texture->LockPixels32(false, 0, 0, 0, 0) : nullptr) {
            const uint32_t* source = pixels.data();
            for (int32_t y = 0; y < Height; ++y)
                for (int32_t x = 0; x < Width; ++x) {
                    uint32_t bgr = source[size_t(y) * Width + x] & 0xFFFFFF;
                    // Swaps the outer colour bytes and makes the pixel opaque: 0x0000FF becomes
                    // 0xFFFF0000. The source's top byte was already masked off.
                    uint32_t argb = 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
                    rows[size_t(y) * tw + x] = transparentBlack && bgr == 0 ? 0 : argb;
                }
            texture->UnlockPixels();
            Texture = texture;
            TextureWidth = tw;
            TextureHeight = th;
        }
    }
    SetupQuad();
}

void TEngEIImages::SetTexture(ITexture* texture, int32_t width, int32_t height) {
    Texture = Ref<ITexture>(texture);
    TextureWidth = texture ? texture->Width(false) : 0;
    TextureHeight = texture ? texture->Height(false) : 0;
    Width = width;
    Height = height;
    SetupQuad();
}

Ref<ITexture> TEngEIImages::MakeGreyCopy() {
    if (!Texture || !engine_ || PixelLayout == QilPixelLayout::ImageFile) return nullptr;
    bool wide = PixelLayout == QilPixelLayout::Argb32;
    Ref<ITexture> copy = engine_->Texture_New(TextureWidth, TextureHeight, wide ? kFormat32 : kFormat16);
    if (!copy) return nullptr;
    // Only the part of the picture that lies on the surface is copied.
    int32_t columns = std::min(Width, TextureWidth), rows = std::min(Height, TextureHeight);
    bool done = false;
    if (wide) {
        const uint32_t* src = Texture->LockPixels32(true, 0, 0, 0, 0);
        uint32_t* dst = src ? copy->LockPixels32(false, 0, 0, 0, 0) : nullptr;
        if (dst) {
            for (int32_t y = 0; y < rows; ++y)
                for (int32_t x = 0; x < columns; ++x) {
                    size_t i = size_t(y) * TextureWidth + x;
                    // Green alone serves as the grey level: 0xFF204060 becomes 0xFF404040. Pixels
                    // that are wholly 0 are skipped, so they are not turned into opaque black.
                    if (uint32_t g = (src[i] >> 8) & 0xFF; src[i] != 0)
                        dst[i] = 0xFF000000u | g << 16 | g << 8 | g;
                }
            copy->UnlockPixels();
            done = true;
        }
        // Tied to the source lock alone, so the source is also unlocked when locking the copy
        // failed.
        if (src) Texture->UnlockPixels();
    } else {
        const uint16_t* src = Texture->LockPixels16(true, 0, 0, 0, 0);
        uint16_t* dst = src ? copy->LockPixels16(false, 0, 0, 0, 0) : nullptr;
        if (dst) {
            for (int32_t y = 0; y < rows; ++y)
                for (int32_t x = 0; x < columns; ++x) {
                    size_t i = size_t(y) * TextureWidth + x;
                    // The same with five bits a colour: 0x8140 has green 10 and becomes 0xA94A.
                    if (uint16_t g = (src[i] >> 5) & 0x1F; src[i] != 0)
                        dst[i] = uint16_t(0x8000 | g << 10 | g << 5 | g);
                }
            copy->UnlockPixels();
            done = true;
        }
        if (src) Texture->UnlockPixels();
    }
    return done ? copy : nullptr;
}

uint32_t TEngEIImages::PixelAt(int32_t x, int32_t y) {
    // A result of 0 can mean outside the picture, a failed lock or a pixel that really is 0.
    if (!Texture || x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    // A picture wider than its surface has nothing to read there.
    if (x >= TextureWidth || y >= TextureHeight) return 0;
    size_t i = size_t(y) * TextureWidth + x;
    uint32_t value = 0;
    if (PixelLayout == QilPixelLayout::Argb32) {
        // Locks and unlocks for a single pixel, so reading many this way is costly.
        if (const uint32_t* p = Texture->LockPixels32(true, 0, 0, 0, 0)) {
            value = p[i];
            Texture->UnlockPixels();
        }
    } else if (PixelLayout == QilPixelLayout::A1R5G5B5) {
        if (const uint16_t* p = Texture->LockPixels16(true, 0, 0, 0, 0)) {
            value = p[i];
            Texture->UnlockPixels();
        }
    }
    return value;
}

}  // namespace vq::engine
