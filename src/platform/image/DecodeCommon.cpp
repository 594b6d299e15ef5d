// PNG, BMP, GIF (first frame) and TGA through stb_image. stb_image reads past the end of short data as
// zeros for the uncompressed formats, so their sizes are checked against the data here first: a
// truncated file fails instead of showing a black tail.
#include "platform/image/Decoders.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>

#include <stb/stb_image.h>

#include "platform/bytes/LittleEndian.h"

namespace vq::image {

namespace {

bool StartsWith(Bytes data, std::string_view magic) {
    auto same = [](char m, std::uint8_t d) { return static_cast<std::uint8_t>(m) == d; };
    return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin(), same);
}

// Uncompressed BMP: the rows must fit inside the data after the pixel offset. Other compressions are
// left to the decoder, which refuses what it cannot read.
bool BmpComplete(Bytes data) {
    if (data.size() < 18) return false;
    std::uint32_t headerSize = bytes::LoadU32(&data[14]);
    std::uint64_t width = 0, height = 0, bits = 0, compression = 0;
    if (headerSize == 12) {
        if (data.size() < 26) return false;
        width = bytes::LoadU16(&data[18]);
        height = bytes::LoadU16(&data[20]);
        bits = bytes::LoadU16(&data[24]);
    } else {
        if (data.size() < 34) return false;
        width = bytes::LoadU32(&data[18]);
        auto signedHeight = static_cast<std::int32_t>(bytes::LoadU32(&data[22]));
        height = signedHeight < 0 ? -static_cast<std::int64_t>(signedHeight) : signedHeight;
        bits = bytes::LoadU16(&data[28]);
        compression = bytes::LoadU32(&data[30]);
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) return false;
    if (compression != 0 && compression != 3) return true;
    std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    return std::uint64_t{bytes::LoadU32(&data[10])} + rowBytes * height <= data.size();
}

// TGA: a valid header, and the pixel data (raw or run-length packets) complete inside the data.
bool TgaComplete(Bytes data) {
    if (data.size() < 18) return false;
    std::uint32_t type = data[2];
    bool runLength = type >= 9;
    bool knownType = (type >= 1 && type <= 3) || (type >= 9 && type <= 11);
    if (data[1] > 1 || !knownType) return false;
    std::uint64_t mapBytes = data[1] ? std::uint64_t{bytes::LoadU16(&data[5])} * ((data[7] + 7u) / 8) : 0;
    std::uint64_t pixels = std::uint64_t{bytes::LoadU16(&data[12])} * bytes::LoadU16(&data[14]);
    std::uint64_t pixelBytes = (data[16] + 7u) / 8;
    std::uint64_t at = 18 + std::uint64_t{data[0]} + mapBytes;
    if (!runLength) return at + pixels * pixelBytes <= data.size();
    for (std::uint64_t done = 0; done < pixels;) {
        if (at >= data.size()) return false;
        std::uint8_t packet = data[at++];
        std::uint64_t count = (packet & 0x7Fu) + 1;
        at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
        done += count;
    }
    return at <= data.size();
}

// GIF: every block up to the end of the first picture's image data lies inside the data.
bool GifComplete(Bytes data) {
    std::size_t at = 13;
    if (data.size() < at) return false;
    auto colourTable = [](std::uint8_t flags) -> std::size_t { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; };
    at += colourTable(data[10]);
    auto skipSubBlocks = [&] {
        while (at < data.size()) {
            std::size_t length = data[at++];
            if (length == 0) return true;
            at += length;
        }
        return false;
    };
    while (at < data.size()) {
        std::uint8_t kind = data[at++];
        if (kind == 0x21) {
            if (at >= data.size()) return false;
            ++at;  // label
            if (!skipSubBlocks()) return false;
        } else if (kind == 0x2C) {
            if (data.size() - at < 10) return false;
            at += 9 + colourTable(data[at + 8]);
            if (at >= data.size()) return false;
            ++at;  // LZW minimum code size
            return skipSubBlocks();
        } else {
            return false;
        }
    }
    return false;
}

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

bool DecodeCommon(Bytes data, Picture& out) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) return false;
    bool complete = StartsWith(data, "\x89PNG\r\n\x1a\n") ? true
                    : StartsWith(data, "BM")              ? BmpComplete(data)
                    : StartsWith(data, "GIF8")            ? GifComplete(data)
                                                          : TgaComplete(data);
    if (!complete) return false;
    int size = static_cast<int>(data.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data.data(), size, &width, &height, &channels)) return false;
    if (!PictureSizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) return false;
    std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(data.data(), size, &width, &height, &channels, 4));
    if (!rgba || !PictureSizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return false;
    }
    ShapePicture(out, width, height);
    const stbi_uc* p = rgba.get();
    for (std::uint32_t& pixel : out.pixels) {
        pixel = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        p += 4;
    }
    out.hasAlpha = channels == 2 || channels == 4;
    out.fileLayout = PixelLayout::A8R8G8B8;
    return true;
}

}  // namespace vq::image
