/*
 * Encodes a picture into an in-memory BMP or PNG and writes such bytes to disk. Both encoders
 * first check that the size is allowed and the pixel vector matches it, and return an empty vector
 * on refusal. WriteFileBytes treats an empty vector as failure, so an encoder's result can be
 * passed straight to it.
 */
#include "platform/image/PictureWrite.h"

#include <cstdio>
#include <memory>

#include <stb/stb_image_write.h>

#include "platform/bytes/LittleEndian.h"

namespace vq::image {

namespace {

// A negative side becomes a huge unsigned value in the cast and fails the size bound. The count
// match is what keeps the encoders' row indexing inside the vector.
bool Writable(const Picture& picture) {
    return PictureSizeAllowed(static_cast<std::uint64_t>(picture.width), static_cast<std::uint64_t>(picture.height)) &&
           picture.pixels.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture, BmpDepth depth) {
    if (!Writable(picture)) return {};
    constexpr std::uint32_t kHeaders = 14 + 40;
    std::uint32_t bytesPerPixel = depth == BmpDepth::Bits32 ? 4 : 3;
    auto width = static_cast<std::uint32_t>(picture.width);
    auto height = static_cast<std::uint32_t>(picture.height);
    // BMP rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes, stored as
    // 16. The size bounds keep the total well within 32 bits.
    std::uint32_t rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
    std::uint32_t imageBytes = rowBytes * height;

    bytes::ByteWriter out(kHeaders + imageBytes);
    out.U8('B');
    out.U8('M');
    out.U32(kHeaders + imageBytes);  // file size
    out.U32(0);                      // reserved
    out.U32(kHeaders);               // offset of the pixels
    out.U32(40);                     // info header size
    out.U32(width);
    out.U32(height);  // positive: rows bottom-up
    out.U16(1);             // planes
    out.U16(static_cast<std::uint16_t>(bytesPerPixel * 8));
    out.U32(0);  // uncompressed
    out.U32(imageBytes);
    out.U32(2835);  // 72 dpi
    out.U32(2835);
    out.U32(0);  // colours used
    out.U32(0);  // important colours

    // The test runs before the decrement takes effect, so the unsigned counter visits height - 1
    // down to 0 and the body never sees it wrapped.
    for (std::uint32_t row = height; row-- > 0;) {
        const std::uint32_t* source = picture.pixels.data() + static_cast<std::size_t>(row) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint32_t p = source[x];
            if (bytesPerPixel == 4) {
                out.U32(p);
            } else {
                // The low half holds green and blue, so the bytes come out blue, green, red.
                out.U16(static_cast<std::uint16_t>(p));
                out.U8(static_cast<std::uint8_t>(p >> 16));
            }
        }
        out.Zeros(rowBytes - width * bytesPerPixel);
    }
    return out.Take();
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    if (!Writable(picture)) return {};
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (std::uint32_t p : picture.pixels) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    std::vector<std::uint8_t> out;
    // stb may deliver the file in several pieces, so each one is added at the end.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, rgba.data(), picture.width * 4)) {
        return {};
    }
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Refused before opening, because mode "wb" would empty an existing file.
    if (bytes.empty()) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered data can still fail to reach the disk at close, so its result counts too. Releasing
    // the pointer prevents a second close, and closing comes first in the expression so that it
    // also happens after a short write.
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace vq::image
