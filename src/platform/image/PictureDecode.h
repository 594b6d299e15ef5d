#pragma once
// Decoding of picture files held in memory. The format is chosen by the data's leading bytes: JPEG 2000
// code stream or JP2 file, DDS, JPEG, PNG, BMP, GIF (first frame), and TGA for anything else.
#include "platform/image/Picture.h"

#include <cstdint>
#include <span>

namespace vq::image {

enum class DecodeFailure {
    None,
    Unreadable,           // not a picture we read, or damaged / truncated
    Jpeg2000Unreadable,   // a JPEG 2000 stream the codec could not decode
    Jpeg2000Unsupported,  // decoded, but not 3 unsigned, unsampled 8-bit sRGB components
};

// The engine's error text for a failure: "Can't create texture", "Cannot load JPEG2000 image",
// "Unsupported  JPEG2000 image"; empty for None.
const char* DecodeFailureText(DecodeFailure failure);

struct DecodeResult {
    Picture picture;
    DecodeFailure failure = DecodeFailure::None;
    bool Ok() const { return failure == DecodeFailure::None; }
};

DecodeResult DecodePicture(std::span<const std::uint8_t> data);

}  // namespace vq::image
