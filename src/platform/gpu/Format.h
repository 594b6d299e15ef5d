#pragma once
// Pixel formats of the software device's surfaces and textures.
#include <cstdint>

namespace vq::gpu {

enum class Format : uint8_t { Unknown, A8R8G8B8, X8R8G8B8, A1R5G5B5, X1R5G5B5, R5G6B5 };

inline int BytesPerPixel(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8: return 4;
        case Format::A1R5G5B5:
        case Format::X1R5G5B5:
        case Format::R5G6B5: return 2;
        case Format::Unknown: break;
    }
    return 0;
}

// One 8-bit channel of a 0xAARRGGBB pixel (shift 0 blue, 8 green, 16 red, 24 alpha).
inline uint32_t ChannelOf(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// One 16-bit pixel widened to 0xAARRGGBB (5- and 6-bit fields repeat their top bits).
inline uint32_t Widen16(Format format, uint16_t p) {
    auto five = [](uint32_t v) { return (v << 3) | (v >> 2); };
    if (format == Format::R5G6B5) {
        uint32_t g = (p >> 5) & 0x3F;
        return 0xFF000000u | (five(p >> 11) << 16) | (((g << 2) | (g >> 4)) << 8) | five(p & 0x1F);
    }
    uint32_t a = format == Format::X1R5G5B5 || (p & 0x8000) ? 0xFF000000u : 0;
    return a | (five((p >> 10) & 0x1F) << 16) | (five((p >> 5) & 0x1F) << 8) | five(p & 0x1F);
}

}  // namespace vq::gpu
