#include "platform/gpu/Texture.h"

#include <cstring>

#include "platform/bytes/LittleEndian.h"

namespace vq::gpu {

std::unique_ptr<Texture> Texture::Create(int width, int height, Format format) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize || BytesPerPixel(format) == 0)
        return nullptr;
    return std::unique_ptr<Texture>(new Texture(width, height, format));
}

Texture::Texture(int width, int height, Format format)
    : width_(width), height_(height), format_(format),
      bits_(std::make_unique<uint8_t[]>(size_t(width) * height * BytesPerPixel(format))) {
    if (BytesPerPixel(format) == 2) Widen();
}

uint8_t* Texture::Lock(int left, int top, int width, int height, bool readOnly) {
    if (locked_) return nullptr;
    if (width == 0 || height == 0) {
        left = top = 0;
        width = width_;
        height = height_;
    }
    if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > width_ || top + height > height_)
        return nullptr;
    locked_ = true;
    lockWrites_ = !readOnly;
    return bits_.get() + size_t(top) * Pitch() + size_t(left) * BytesPerPixel(format_);
}

void Texture::Unlock() {
    if (!locked_) return;
    locked_ = false;
    if (lockWrites_ && BytesPerPixel(format_) == 2) Widen();
}

const uint32_t* Texture::Texels() const {
    if (BytesPerPixel(format_) == 2) return widened_.data();
    return reinterpret_cast<const uint32_t*>(bits_.get());
}

uint32_t* Texture::RenderPixels() {
    if (BytesPerPixel(format_) != 4) return nullptr;
    return reinterpret_cast<uint32_t*>(bits_.get());
}

void Texture::Widen() {
    size_t count = size_t(width_) * height_;
    widened_.resize(count);
    const uint8_t* p = bits_.get();
    for (size_t i = 0; i < count; ++i)
        widened_[i] = Widen16(format_, bytes::LoadU16(p + 2 * i));
}

}  // namespace vq::gpu
