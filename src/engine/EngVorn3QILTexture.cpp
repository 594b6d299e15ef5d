// A decoded library picture as an engine picture: its pixels copied into a new texture, or its
// image file handed to the texture loader.
#include <bit>

#include "engine/EngVorn3QIL.h"

namespace vq::engine {
namespace {

// 0xAARRGGBB to A1R5G5B5; transparent stays 0.
uint16_t To1555(uint32_t argb) {
    // Zero needs its own case because the next line sets the top bit on everything: opaque black
    // 0xFF000000 becomes 0x8000.
    if (argb == 0) return 0;
    // Keeps the upper five bits of each colour byte. 0xFFFF8000 gives red 31 and green 16,
    // together 0xFE00.
    return static_cast<uint16_t>(0x8000 | ((argb >> 19) & 0x1F) << 10 | ((argb >> 11) & 0x1F) << 5 |
                                 ((argb >> 3) & 0x1F));
}

// Copies the picture's rows into the locked texture, rows `pitch` pixels apart.
template <class Pixel, class Convert>
void CopyRows(const QilPicture& picture, Pixel* out, int32_t pitch, Convert convert) {
    const uint32_t* in = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y, in += picture.width, out += pitch)
        for (int x = 0; x < picture.width; ++x) out[x] = convert(in[x]);
}

Ref<ITexture> PixelTexture(IEng& engine, const QilPicture& picture, bool powerOfTwo) {
    const bool wide = picture.layout == QilPixelLayout::Argb32;
    const uint32_t width = static_cast<uint32_t>(picture.width);
    const uint32_t height = static_cast<uint32_t>(picture.height);
    // With powerOfTwo each side is rounded up separately, so a 100 × 64 picture gets a 128 × 64
    // texture and fills its left part.
    Ref<ITexture> texture =
        engine.Texture_New(static_cast<int32_t>(powerOfTwo ? std::bit_ceil(width) : width),
                           static_cast<int32_t>(powerOfTwo ? std::bit_ceil(height) : height),
                           wide ? 2 : 1);
    if (!texture) return nullptr;
    // The row step comes from the texture, since its width can exceed the picture's after
    // rounding.
    const int32_t pitch = texture->Width(false);
    if (wide) {
        uint32_t* out = texture->LockPixels32(false, 0, 0, 0, 0);
        if (!out) return nullptr;
        CopyRows(picture, out, pitch, [](uint32_t argb) { return argb; });
    } else {
        uint16_t* out = texture->LockPixels16(false, 0, 0, 0, 0);
        if (!out) return nullptr;
        CopyRows(picture, out, pitch, To1555);
    }
    texture->UnlockPixels();
    return texture;
}

}  // namespace

std::unique_ptr<TEngEIImages> MakeLibraryPicture(IEng& engine, const QilPicture& picture,
                                                 bool powerOfTwo) {
    Ref<ITexture> texture;
    if (picture.layout == QilPixelLayout::ImageFile) {
        // The loader gets the file bytes as they are; powerOfTwo has no effect on this path.
        texture = engine.Texture_FromMemory(picture.imageFile.data(),
                                            static_cast<uint32_t>(picture.imageFile.size()), false);
    } else if (picture.width > 0 && picture.height > 0 &&
               picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height) {
        // CopyRows reads width × height pixels without a bounds check and relies on the size
        // comparison above.
        texture = PixelTexture(engine, picture, powerOfTwo);
    }
    if (!texture) return nullptr;
    auto result = std::make_unique<TEngEIImages>();
    // The picture's own size is passed on, not the rounded size of the texture.
    result->SetTexture(texture.get(), picture.width, picture.height);
    result->PixelLayout = picture.layout;
    return result;
}

}  // namespace vq::engine
