#include "engine/EngVorn3QILPixels.h"

namespace vq::engine::qil {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

void ConvertIndexed(const uint8_t* src, uint32_t* dst, int width, const uint32_t* lookup) {
    for (int x = 0; x < width; ++x) dst[x] = lookup[src[x]];
}

void ConvertRgb565(const uint8_t* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) {
        uint32_t v = ReadU16(src + 2 * x);
        dst[x] = v == 0 ? 0
                        : kOpaque | (v >> 11) << 19 | ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
    }
}

void ConvertBgr24(const uint8_t* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x, src += 3) {
        uint32_t rgb = static_cast<uint32_t>(src[2]) << 16 | src[1] << 8 | src[0];
        dst[x] = rgb == 0 ? 0 : kOpaque | rgb;
    }
}

// The fourth byte only decides transparency.
void ConvertRgbx32(const uint8_t* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x, src += 4) {
        bool transparent = (src[0] | src[1] | src[2] | src[3]) == 0;
        dst[x] = transparent ? 0
                             : kOpaque | static_cast<uint32_t>(src[0]) << 16 | src[1] << 8 | src[2];
    }
}

}  // namespace

QilPicture PictureFromRows(const uint8_t* rows, int width, int height, size_t stride, bool bottomUp,
                           int bytesPerPixel, const QilPalette& palette, bool powerOfTwo) {
    QilPicture picture;
    picture.width = powerOfTwo ? width : (width + 3) & ~3;
    picture.height = height;
    picture.layout = bytesPerPixel == 1 ? QilPixelLayout::A1R5G5B5 : QilPixelLayout::Argb32;
    picture.pixels.assign(static_cast<size_t>(picture.width) * height, 0);

    uint32_t lookup[256];
    if (bytesPerPixel == 1) {
        lookup[0] = 0;
        for (int i = 1; i < 256; ++i) lookup[i] = kOpaque | palette[i];
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rows + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
        uint32_t* dst = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        switch (bytesPerPixel) {
            case 1: ConvertIndexed(src, dst, width, lookup); break;
            case 2: ConvertRgb565(src, dst, width); break;
            case 3: ConvertBgr24(src, dst, width); break;
            default: ConvertRgbx32(src, dst, width); break;
        }
    }
    return picture;
}

}  // namespace vq::engine::qil
