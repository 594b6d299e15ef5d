#pragma once
// A texture of the software device: one level of pixels in one of the device formats, locked by
// rectangle for the caller to read or write. 32-bit textures can also be drawn into (render targets).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/Format.h"

namespace vq::gpu {

class Texture {
public:
    static constexpr int kMaxSize = 8192;

    // nullptr for a size outside 1..kMaxSize or a format without pixels.
    static std::unique_ptr<Texture> Create(int width, int height, Format format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format PixelFormat() const { return format_; }
    // Bytes from one row to the next.
    int Pitch() const { return width_ * BytesPerPixel(format_); }

    // Locks a rectangle (the whole texture when width or height is 0) and gives its first pixel, or
    // nullptr when the rectangle leaves the texture or a lock is already held.
    uint8_t* Lock(int left, int top, int width, int height, bool readOnly);
    void Unlock();
    bool IsLocked() const { return locked_; }

    // What the rasteriser reads: 0xAARRGGBB texels, row after row (X8R8G8B8 and 16-bit formats
    // come with their alpha already filled in).
    const uint32_t* Texels() const;
    // 32-bit storage to draw into; nullptr for 16-bit textures.
    uint32_t* RenderPixels();
    // A texture whose stored alpha must be read as opaque.
    bool OpaqueAlpha() const { return format_ == Format::X8R8G8B8; }
    // Every texel's alpha, as the rasteriser reads it, is 0 or 255 (known at the last unlock; false
    // while the pixels may be changing).
    bool BinaryAlpha() const { return binaryAlpha_; }

private:
    Texture(int width, int height, Format format);
    void Widen();
    bool ScanBinaryAlpha() const;

    int width_, height_;
    Format format_;
    std::unique_ptr<uint8_t[]> bits_;
    std::vector<uint32_t> widened_;  // 16-bit formats only
    bool locked_ = false;
    bool lockWrites_ = false;
    bool binaryAlpha_ = true;
};

}  // namespace vq::gpu
