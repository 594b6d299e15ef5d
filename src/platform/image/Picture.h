#pragma once
// A decoded picture: 32-bit 0xAARRGGBB pixels in tight rows, top row first.
#include <cstdint>
#include <vector>

namespace vq::image {

// Pixel layouts a texture can keep. A DDS file reports the layout it stores so that the device can keep
// it; every other source decodes as A8R8G8B8.
enum class PixelLayout { A8R8G8B8, X8R8G8B8, R5G6B5, A1R5G5B5 };

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height entries
    bool hasAlpha = false;              // the source carried its own alpha channel
    PixelLayout fileLayout = PixelLayout::A8R8G8B8;
};

// Bounds on what a decoder accepts, so that a hostile header cannot ask for an absurd allocation.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 24;

// True when a width x height picture is non-empty and within the bounds above.
inline bool PictureSizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

}  // namespace vq::image
