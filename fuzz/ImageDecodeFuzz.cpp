// Feeds arbitrary bytes to the picture decoder: it must fail cleanly or give a picture whose pixel count
// matches its size.
#include "platform/image/PictureDecode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = vq::image::DecodePicture(std::span(data, size));
    if (result.Ok()) {
        const auto& p = result.picture;
        if (!vq::image::PictureSizeAllowed(static_cast<std::uint64_t>(p.width), static_cast<std::uint64_t>(p.height)) ||
            p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
            std::abort();
        }
    } else if (!result.picture.pixels.empty()) {
        std::abort();
    }
    return 0;
}
