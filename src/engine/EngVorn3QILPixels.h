#pragma once
// Shared pieces of the image-library decoders: little-endian fields and the conversion of decoded
// pixel rows into a picture.
#include <cstddef>
#include <cstdint>

#include "engine/EngVorn3QILFile.h"

namespace vq::engine::qil {

inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(ReadU16(p)); }
inline int32_t ReadI32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

inline bool SideIsSane(int side) { return side >= 1 && side <= kQilMaxSide; }

// Rows of a device-independent bitmap are padded to a multiple of 4 bytes.
inline size_t DibStride(int width, int bytesPerPixel) {
    return (static_cast<size_t>(width) * bytesPerPixel + 3) & ~static_cast<size_t>(3);
}

// The 1024-byte palette at `offset`; entries past the file's end are black.
QilPalette ReadPalette(const QilSource& file, uint64_t offset);

// Builds a picture from `height` rows of `width` pixels of `bytesPerPixel` bytes each (1 palette
// index, 2 5-6-5 colour, 3 blue-green-red, 4 red-green-blue-x), `stride` bytes apart, the bottom
// row first when `bottomUp`. Offsets are left to the caller.
QilPicture PictureFromRows(const uint8_t* rows, int width, int height, size_t stride, bool bottomUp,
                           int bytesPerPixel, const QilPalette& palette, bool powerOfTwo);

}  // namespace vq::engine::qil
