#pragma once
// Shared pieces of the image-library decoders: the conversion of decoded pixel rows into a picture.
#include <cstddef>
#include <cstdint>

#include "engine/EngVorn3QILFile.h"

namespace vq::engine::qil {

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
