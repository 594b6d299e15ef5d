// Textures: the texture object and the engine's texture operations, loaders included.
#include <algorithm>
#include <span>

#include "engine/EngImpl.h"
#include "engine/TTexture.h"
#include "platform/image/PictureDecode.h"

namespace vq::engine {

namespace {

// A JPEG 2000 code stream (start of code stream, then the image size marker) or a JP2 file.
bool IsJpeg2000(std::span<const uint8_t> data) {
    static constexpr uint8_t kCodeStream[] = {0xFF, 0x4F, 0xFF, 0x51};
    static constexpr uint8_t kJp2[] = {0, 0, 0, 12, 'j', 'P', ' ', ' '};
    // The length is tested first, so empty or very short data matches neither signature and is not
    // read past its end.
    auto startsWith = [&](std::span<const uint8_t> magic) {
        return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin());
    };
    return startsWith(kCodeStream) || startsWith(kJp2);
}

gpu::Format FormatOf(image::PixelLayout layout) {
    switch (layout) {
        case image::PixelLayout::X8R8G8B8: return gpu::Format::X8R8G8B8;
        case image::PixelLayout::R5G6B5: return gpu::Format::R5G6B5;
        case image::PixelLayout::A1R5G5B5: return gpu::Format::A1R5G5B5;
        case image::PixelLayout::A8R8G8B8: break;
    }
    // Also the answer for a layout not listed above.
    return gpu::Format::A8R8G8B8;
}

// Gives the smallest power of two not below n: 100 becomes 128, 128 stays 128, and 0 or less gives
// 1. The loop stops at the first power beyond kMaxSize, so a huge n cannot keep it shifting.
int32_t PowerOfTwoAbove(int32_t n) {
    int32_t p = 1;
    while (p < n && p <= gpu::Texture::kMaxSize) p <<= 1;
    return p;
}

// Keeps the top bits of each channel. 0xFFFF8040 gives 0xFC08 as R5G6B5 and 0xFE08 as A1R5G5B5,
// where alpha shrinks to one bit that is set from 0x80 upwards.
uint16_t Pack16(gpu::Format format, uint32_t argb) {
    uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (format == gpu::Format::R5G6B5) return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    return uint16_t((argb >= 0x80000000u ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
}

// A surface of `format` holding the picture at its top-left; with `powerOfTwo` its sides are rounded
// up to powers of two and the rest stays zero. nullptr when no such surface can be made.
std::unique_ptr<gpu::Texture> SurfaceOf(const image::Picture& picture, gpu::Format format, bool powerOfTwo) {
    int32_t w = powerOfTwo ? PowerOfTwoAbove(picture.width) : picture.width;
    int32_t h = powerOfTwo ? PowerOfTwoAbove(picture.height) : picture.height;
    auto surface = gpu::Texture::Create(w, h, format);
    uint8_t* bits = surface ? surface->Lock(0, 0, 0, 0, false) : nullptr;
    if (!bits) return nullptr;
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint32_t* src = picture.pixels.data() + size_t(y) * picture.width;
        // The pitch is in bytes and may be wider than the picture, while the source rows are
        // packed at picture.width pixels.
        uint8_t* row = bits + size_t(y) * surface->Pitch();
        // The picture's pixels are already 32-bit values, so these rows are copied unchanged;
        // 16-bit formats are packed pixel by pixel.
        if (BytesPerPixel(format) == 4) {
            std::copy(src, src + picture.width, reinterpret_cast<uint32_t*>(row));
        } else {
            auto* dst = reinterpret_cast<uint16_t*>(row);
            for (int32_t x = 0; x < picture.width; ++x) dst[x] = Pack16(format, src[x]);
        }
    }
    surface->Unlock();
    return surface;
}

}  // namespace

// Takes over the surface. The original size is kept apart from it because the surface may have
// been rounded up beyond the picture.
TTexture::TTexture(std::unique_ptr<gpu::Texture> texture, int32_t originalWidth, int32_t originalHeight)
    : texture_(std::move(texture)), originalWidth_(originalWidth), originalHeight_(originalHeight) {}

int32_t TTexture::PatternCount() {
    // Counting also changes state: a negative current pattern becomes 0, even when the count
    // returned is 0.
    if (currentPattern_ < 0) currentPattern_ = 0;
    // A pattern size never set counts no patterns.
    if (patternWidth_ <= 0 || patternHeight_ <= 0) return 0;
    // Only whole patterns count, measured on the original size: 100 x 64 with 32 x 32 patterns
    // gives 3 * 2 = 6.
    return (originalWidth_ / patternWidth_) * (originalHeight_ / patternHeight_);
}

int32_t TTexture::Width(bool original) {
    if (original) return originalWidth_;
    return texture_ ? texture_->Width() : 0;
}

int32_t TTexture::Height(bool original) {
    if (original) return originalHeight_;
    return texture_ ? texture_->Height() : 0;
}

// A wide lock needs a 32-bit surface and a narrow one A1R5G5B5, so an R5G6B5 surface can be locked
// neither way. A format that does not fit gives nullptr without an error message; only a failed
// lock posts one. After a successful lock the caller has to call UnlockPixels.
uint8_t* TTexture::Lock(bool wide, bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (!texture_) return nullptr;
    gpu::Format format = texture_->PixelFormat();
    bool fits = wide ? (format == gpu::Format::A8R8G8B8 || format == gpu::Format::X8R8G8B8)
                     : format == gpu::Format::A1R5G5B5;
    if (!fits) return nullptr;
    uint8_t* bits = texture_->Lock(left, top, width, height, readOnly);
    if (!bits)
        if (TEngImpl* engine = TEngImpl::Instance()) engine->PostError("Can't lock texture");
    return bits;
}

uint32_t* TTexture::LockPixels32(bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) {
    return reinterpret_cast<uint32_t*>(Lock(true, readOnly, left, top, width, height));
}

uint16_t* TTexture::LockPixels16(bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) {
    return reinterpret_cast<uint16_t*>(Lock(false, readOnly, left, top, width, height));
}

void TTexture::UnlockPixels() {
    if (texture_) texture_->Unlock();
}

// Format 2 asks for 32 bits with alpha; any other value gives A1R5G5B5.
Ref<ITexture> TEngImpl::Texture_New(int32_t width, int32_t height, uint8_t format) {
    auto texture = gpu::Texture::Create(width, height, format == 2 ? gpu::Format::A8R8G8B8 : gpu::Format::A1R5G5B5);
    if (!texture) {
        PostError("Can't create texture");
        return nullptr;
    }
    return Ref<ITexture>(new TTexture(std::move(texture), width, height));
}

// Callers in the engine treat the result as zero or not zero; without a device it is 0.
int32_t TEngImpl::Gfx_PowerOfTwoOnly() { return device_ && device_->PowerOfTwoOnly() ? 2 : 0; }

int32_t TEngImpl::Texture_Width(ITexture* texture, bool original) {
    return texture ? texture->Width(original) : 0;
}

int32_t TEngImpl::Texture_Height(ITexture* texture, bool original) {
    return texture ? texture->Height(original) : 0;
}

uint32_t* TEngImpl::Texture_LockRect(ITexture* texture, bool readOnly, int32_t left, int32_t top, int32_t width,
                                     int32_t height) {
    return texture ? texture->LockPixels32(readOnly, left, top, width, height) : nullptr;
}

void TEngImpl::Texture_UnlockRect(ITexture* texture) {
    if (texture) texture->UnlockPixels();
}

// The software device keeps one level: asking for mipmaps changes nothing.
Ref<ITexture> TEngImpl::Texture_FromMemory(const void* data, uint32_t size, bool) {
    return TextureFromBytes(data, size, false);
}

Ref<ITexture> TEngImpl::TextureFromBytes(const void* data, uint32_t size, bool argb) {
    // Null data becomes an empty span whatever size was passed, so the decoder is never given a
    // length without bytes.
    std::span<const uint8_t> bytes(static_cast<const uint8_t*>(data), data ? size : 0);
    image::DecodeResult decoded = image::DecodePicture(bytes);
    if (!decoded.Ok()) {
        PostError(image::DecodeFailureText(decoded.failure));
        return nullptr;
    }
    const image::Picture& picture = decoded.picture;
    // A JPEG 2000 picture gets a surface of exactly its size, which is also its original size; other
    // files follow the device's size rule and keep the picture's size as the original one. A DDS file
    // keeps its own pixel format.
    bool jpeg2000 = IsJpeg2000(bytes);
    gpu::Format format = argb || jpeg2000 ? gpu::Format::A8R8G8B8 : FormatOf(picture.fileLayout);
    // On a device limited to powers of two, a 100 x 60 picture gets a 128 x 64 surface and keeps
    // 100 x 60 as its original size; as JPEG 2000 it gets a 100 x 60 surface.
    auto surface = SurfaceOf(picture, format, !jpeg2000 && Gfx_PowerOfTwoOnly() != 0);
    if (!surface) {
        PostError("Can't create texture");
        return nullptr;
    }
    // Both sizes are read before the surface is moved into the texture below.
    int32_t width = jpeg2000 ? surface->Width() : picture.width;
    int32_t height = jpeg2000 ? surface->Height() : picture.height;
    return Ref<ITexture>(new TTexture(std::move(surface), width, height));
}

Ref<ITexture> TEngImpl::Texture_FromFile(const std::string& name, bool mipmaps) {
    Ref<IResource> file = Resource_Read(name.c_str(), nullptr);
    if (!file) return nullptr;
    return Texture_FromMemory(file->Data(), file->Size(), mipmaps);
}

// Both pictures are combined as A8R8G8B8, whatever format their files hold.
Ref<ITexture> TEngImpl::Texture_FromMemoryWithAlpha(const void* colorData, uint32_t colorSize, const void* alphaData,
                                                    uint32_t alphaSize, bool) {
    // Asking for A8R8G8B8 makes LockPixels32 usable on both textures, which it would not be on a
    // 16-bit surface.
    Ref<ITexture> color = TextureFromBytes(colorData, colorSize, true);
    if (!color) return nullptr;
    Ref<ITexture> alpha = TextureFromBytes(alphaData, alphaSize, true);
    if (!alpha) return nullptr;
    // Rows are stepped by the surface width in pixels, not the original width, because a
    // rounded-up surface has longer rows.
    int32_t colorPitch = color->Width(false), alphaPitch = alpha->Width(false);
    // Only the area both surfaces share is combined; colour pixels outside it keep the alpha they
    // had.
    int32_t w = std::min(colorPitch, alphaPitch), h = std::min(color->Height(false), alpha->Height(false));
    uint32_t* dst = color->LockPixels32(false, 0, 0, 0, 0);
    if (!dst) return nullptr;
    const uint32_t* src = alpha->LockPixels32(true, 0, 0, 0, 0);
    if (!src) {
        // The colour surface is already locked here, so it has to be released before giving up.
        color->UnlockPixels();
        return nullptr;
    }
    // An alpha picture with an alpha channel of its own gives that; otherwise its green channel is the
    // alpha. Only the picture is looked at, not a rounded-up surface's empty rest.
    bool ownAlpha = false;
    // One pixel with alpha below 0xFF settles the question. The break leaves only the current row;
    // the test of ownAlpha in this loop ends the search.
    for (int32_t y = 0; y < alpha->Height(true) && !ownAlpha; ++y)
        for (int32_t x = 0; x < alpha->Width(true); ++x)
            if (src[size_t(y) * alphaPitch + x] < 0xFF000000u) {
                ownAlpha = true;
                break;
            }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t a = src[size_t(y) * alphaPitch + x];
            // Without its own alpha, a pixel 0xFF336699 has green 0x66, which moves up to
            // 0x66000000. The colour pixel's own alpha is replaced, not blended.
            uint32_t bits = ownAlpha ? a & 0xFF000000u : (a & 0xFF00) << 16;
            uint32_t& c = dst[size_t(y) * colorPitch + x];
            c = bits | (c & 0x00FFFFFF);
        }
    alpha->UnlockPixels();
    color->UnlockPixels();
    return color;
}

Ref<ITexture> TEngImpl::Texture_FromFilesWithAlpha(const std::string& colorFile, const std::string& alphaFile,
                                                   bool mipmaps) {
    // Both references are held until the call below returns, so the bytes it reads stay alive. If
    // either file is missing there is no texture, not even a plain colour one.
    Ref<IResource> color = Resource_Read(colorFile.c_str(), nullptr);
    Ref<IResource> alpha = Resource_Read(alphaFile.c_str(), nullptr);
    if (!color || !alpha) return nullptr;
    return Texture_FromMemoryWithAlpha(color->Data(), color->Size(), alpha->Data(), alpha->Size(), mipmaps);
}

}  // namespace vq::engine
