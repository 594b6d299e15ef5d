#pragma once
// Writing pictures: BMP (24 or 32 bits per pixel, rows bottom-up) and PNG (RGBA).
#include "platform/image/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq::image {

enum class BmpDepth { Bits24, Bits32 };

// The encoded file; empty when the picture's pixel count does not match its size or the size is out of bounds.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture, BmpDepth depth);
std::vector<std::uint8_t> EncodePng(const Picture& picture);

// Writes the bytes to a file (UTF-8 path); false when nothing or not everything was written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace vq::image
