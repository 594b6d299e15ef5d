#pragma once
// The per-format decoders behind DecodePicture. Each fills the picture only on success.
#include "platform/image/PictureDecode.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vq::image {

using Bytes = std::span<const std::uint8_t>;

// JPEG 2000: a bare code stream or a JP2 file.
DecodeFailure DecodeJpeg2000(Bytes data, bool codeStream, Picture& out);
bool DecodeDds(Bytes data, Picture& out);
bool DecodeJpeg(Bytes data, Picture& out);
// PNG, BMP, GIF and TGA.
bool DecodeCommon(Bytes data, Picture& out);

// Sizes the pixel vector for a width x height picture already checked by PictureSizeAllowed.
inline void ShapePicture(Picture& out, int width, int height) {
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

}  // namespace vq::image
