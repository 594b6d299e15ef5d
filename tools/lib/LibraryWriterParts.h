#pragma once
// Pieces shared by the library writers: pixel encoding and offset indexes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

enum class RowOrder {
    BottomUpPadded,  // a device-independent bitmap: bottom row first, rows padded to 4 bytes
    TopDownTight,    // top row first, each row exactly width pixels
};

// Pixels as 1 (nearest palette index, 0 for transparent), 2 (5-6-5), 3 (blue, green, red) or
// 4 (red, green, blue, 0xFF) bytes; transparent pixels are all-zero bytes.
std::vector<uint8_t> EncodePixels(const FixturePicture& picture, const FixturePalette& palette,
                                  int bytesPerPixel, RowOrder order);

// An index file: `headerSize` bytes with the entry count at +44, then one int32 offset per entry.
std::vector<uint8_t> BuildOffsetIndex(size_t headerSize, const std::vector<int32_t>& offsets);

}  // namespace vq::tools
