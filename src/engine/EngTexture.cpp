// Textures: the texture object and the engine's texture operations.
#include "engine/EngImpl.h"
#include "engine/TTexture.h"

namespace vq::engine {

TTexture::TTexture(std::unique_ptr<gpu::Texture> texture, int32_t originalWidth, int32_t originalHeight)
    : texture_(std::move(texture)), originalWidth_(originalWidth), originalHeight_(originalHeight) {}

int32_t TTexture::PatternCount() {
    if (currentPattern_ < 0) currentPattern_ = 0;
    // A pattern size never set counts no patterns.
    if (patternWidth_ <= 0 || patternHeight_ <= 0) return 0;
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

Ref<ITexture> TEngImpl::Texture_New(int32_t width, int32_t height, uint8_t format) {
    auto texture = gpu::Texture::Create(width, height, format == 2 ? gpu::Format::A8R8G8B8 : gpu::Format::A1R5G5B5);
    if (!texture) {
        PostError("Can't create texture");
        return nullptr;
    }
    return Ref<ITexture>(new TTexture(std::move(texture), width, height));
}

// The software device takes textures of any size.
int32_t TEngImpl::Gfx_PowerOfTwoOnly() { return 0; }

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

// Loaders and render targets are not built yet.
Ref<ITexture> TEngImpl::Texture_FromMemory(const void*, uint32_t, bool) { return nullptr; }
Ref<ITexture> TEngImpl::Texture_FromFile(const std::string&, bool) { return nullptr; }
Ref<ITexture> TEngImpl::Texture_FromMemoryWithAlpha(const void*, uint32_t, const void*, uint32_t, bool) {
    return nullptr;
}
Ref<ITexture> TEngImpl::Texture_FromFilesWithAlpha(const std::string&, const std::string&, bool) { return nullptr; }
Ref<ITarget> TEngImpl::Target_New(int32_t, int32_t, bool) { return nullptr; }
Ref<ITexture> TEngImpl::Target_Texture(ITarget* target) { return target ? target->Texture() : nullptr; }

}  // namespace vq::engine
