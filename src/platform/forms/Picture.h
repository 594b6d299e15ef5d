#pragma once
// A picture for the image control: 0xAARRGGBB pixels, rows of `width`, top row first; and the JPEG
// decoder the windows' background pictures come through.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq::forms {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Pictures beyond this many pixels are refused rather than allocated.
constexpr size_t kMaxPicturePixels = size_t(1) << 24;

// Decodes a JPEG file held in memory (greyscale or colour). False, with `out` empty, for data that is
// not a whole, decodable JPEG picture of at most kMaxPicturePixels.
bool DecodeJpeg(const uint8_t* data, size_t size, Picture& out);

}  // namespace vq::forms
