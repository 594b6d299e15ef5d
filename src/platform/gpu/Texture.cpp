/*
 * Stores a texture's pixels in their own format and keeps what the rasteriser reads in step with
 * them. Callers write between Lock and Unlock; ending a write lock rebuilds the 32-bit copy of a
 * 16-bit texture and works out again whether its alphas are all 0 or 255. Textures with 32-bit
 * pixels have no copy, so Texels and RenderPixels point into the lockable storage itself.
 */
#include "platform/gpu/Texture.h"

#include <bit>
#include <cstring>

#include "platform/bytes/LittleEndian.h"

namespace vq::gpu {
namespace {

// Widen16 for one format known at compile time, written so that it serves one pixel (uint32_t) and
// four at once (a vector of them) alike.
template <Format F, class V>
V WidenAs(V p) {
    // Repeating the top bits at the bottom stretches the range fully: 0 stays 0 and 31 becomes 248
    // | 7 = 255.
    auto five = [](V v) { return (v << 3) | (v >> 2); };
    if constexpr (F == Format::R5G6B5) {
        V g = (p >> 5) & 0x3F;
        // p >> 11 goes unmasked, so p must be a 16-bit value with zeros above it.
        return 0xFF000000u | five(p >> 11) << 16 | ((g << 2) | (g >> 4)) << 8 | five(p & 0x1F);
    } else {
        // Subtracting the top bit from 0 gives 0 or all ones, hence alpha 0 or 255 without a
        // branch.
        V a = F == Format::X1R5G5B5 ? V{} + 0xFF000000u : (0u - (p >> 15)) & 0xFF000000u;
        return a | five((p >> 10) & 0x1F) << 16 | five((p >> 5) & 0x1F) << 8 | five(p & 0x1F);
    }
}

// Four pixels at a time with vector arithmetic where the host is little-endian.
template <Format F>
void WidenAll(const uint8_t* p, uint32_t* out, size_t count) {
    size_t i = 0;
    // The memcpy below reads pixels in host byte order; other hosts leave every pixel to the
    // scalar loop.
    if constexpr (std::endian::native == std::endian::little) {
        using U16x4 = uint16_t __attribute__((vector_size(8)));
        using U32x4 = uint32_t __attribute__((vector_size(16)));
        for (; i + 4 <= count; i += 4) {
            U16x4 packed;
            std::memcpy(&packed, p + 2 * i, sizeof packed);
            U32x4 wide = WidenAs<F>(__builtin_convertvector(packed, U32x4));
            std::memcpy(out + i, &wide, sizeof wide);
        }
    }
    for (; i < count; ++i) out[i] = WidenAs<F, uint32_t>(bytes::LoadU16(p + 2 * i));
}

}  // namespace

std::unique_ptr<Texture> Texture::Create(int width, int height, Format format) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize || BytesPerPixel(format) == 0)
        return nullptr;
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<Texture>(new Texture(width, height, format));
}

Texture::Texture(int width, int height, Format format)
    : width_(width), height_(height), format_(format),
      bits_(std::make_unique<uint8_t[]>(size_t(width) * height * BytesPerPixel(format))) {
    // The new pixels are all zero: every texel widens to the same value.
    if (BytesPerPixel(format) == 2) widened_.assign(size_t(width) * height, Widen16(format, 0));
}

uint8_t* Texture::Lock(int left, int top, int width, int height, bool readOnly) {
    if (locked_) return nullptr;
    // Runs before the range check, so left and top are ignored in this case.
    if (width == 0 || height == 0) {
        left = top = 0;
        width = width_;
        height = height_;
    }
    if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > width_ || top + height > height_)
        return nullptr;
    locked_ = true;
    lockWrites_ = !readOnly;
    if (lockWrites_) binaryAlpha_ = false;
    return bits_.get() + size_t(top) * Pitch() + size_t(left) * BytesPerPixel(format_);
}

void Texture::Unlock() {
    if (!locked_) return;
    locked_ = false;
    if (!lockWrites_) return;
    // The locked rectangle is not remembered, so the whole texture is widened again however small
    // the lock was.
    if (BytesPerPixel(format_) == 2) Widen();
    binaryAlpha_ = ScanBinaryAlpha();
}

bool Texture::ScanBinaryAlpha() const {
    if (format_ != Format::A8R8G8B8) return true;  // opaque, or one bit of alpha widened
    const uint32_t* t = Texels();
    uint32_t mixed = 0;
    // Adding 1 takes 0 to 1 and 255 to 256, both zero under 0xFE, while 128 becomes 129 and leaves
    // a bit set.
    for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i) mixed |= ((t[i] >> 24) + 1) & 0xFE;
    return mixed == 0;
}

const uint32_t* Texture::Texels() const {
    if (BytesPerPixel(format_) == 2) return widened_.data();
    return reinterpret_cast<const uint32_t*>(bits_.get());
}

// Once cleared here, the alpha flag can return to true only when a write lock ends.
uint32_t* Texture::RenderPixels() {
    if (BytesPerPixel(format_) != 4) return nullptr;
    binaryAlpha_ = false;  // drawn into from now on
    return reinterpret_cast<uint32_t*>(bits_.get());
}

void Texture::Widen() {
    const size_t count = size_t(width_) * height_;
    // The constructor already gave the vector this size, so nothing is reallocated and pointers
    // from Texels stay valid.
    widened_.resize(count);
    const uint8_t* p = bits_.get();
    switch (format_) {
        case Format::R5G6B5: WidenAll<Format::R5G6B5>(p, widened_.data(), count); break;
        case Format::X1R5G5B5: WidenAll<Format::X1R5G5B5>(p, widened_.data(), count); break;
        default: WidenAll<Format::A1R5G5B5>(p, widened_.data(), count); break;
    }
}

}  // namespace vq::gpu
