#include "engine/EngVorn3QILPixels.h"

#include <bit>
#include <cstring>

#include "platform/bytes/LittleEndian.h"

namespace vq::engine::qil {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Eight indices are read at once and taken apart by shifts: one load for eight pixels instead of
// eight, the table lookups being what is left of the work.
void ConvertIndexed(const uint8_t* src, uint32_t* dst, int width, const uint32_t* lookup) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint64_t eight = bytes::LoadU64(src + x);
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) dst[x + i] = lookup[(eight >> (8 * i)) & 0xFF];
    }
    for (; x < width; ++x) dst[x] = lookup[src[x]];
}

uint32_t FromRgb565(uint32_t v) {
    uint32_t colour = kOpaque | (v >> 11) << 19 | ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
    return colour & (0u - static_cast<uint32_t>(v != 0));
}

// Eight pixels at a time with vector arithmetic where the host is little-endian.
void ConvertRgb565(const uint8_t* src, uint32_t* dst, int width) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        using U16x8 = uint16_t __attribute__((vector_size(16)));
        using U32x8 = uint32_t __attribute__((vector_size(32)));
        for (; x + 8 <= width; x += 8) {
            U16x8 packed;
            std::memcpy(&packed, src + 2 * x, sizeof packed);
            U32x8 v = __builtin_convertvector(packed, U32x8);
            U32x8 colour = kOpaque | (v >> 11) << 19 | ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
            colour &= reinterpret_cast<U32x8>(v != 0);
            std::memcpy(dst + x, &colour, sizeof colour);
        }
    }
    for (; x < width; ++x) dst[x] = FromRgb565(bytes::LoadU16(src + 2 * x));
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
        dst[x] =
            transparent ? 0 : kOpaque | static_cast<uint32_t>(src[0]) << 16 | src[1] << 8 | src[2];
    }
}

}  // namespace

QilPicture PictureFromRows(const uint8_t* rows, int width, int height, size_t stride, bool bottomUp,
                           int bytesPerPixel, const QilPalette& palette, bool powerOfTwo) {
    QilPicture picture;
    picture.width = powerOfTwo ? width : (width + 3) & ~3;
    picture.height = height;
    picture.layout = bytesPerPixel == 1 ? QilPixelLayout::A1R5G5B5 : QilPixelLayout::Argb32;
    // Rows are converted where they end up; the padding keeps the zeros the sizing gave it.
    picture.pixels.resize(static_cast<size_t>(picture.width) * height);

    uint32_t lookup[256];
    if (bytesPerPixel == 1) {
        lookup[0] = 0;
        for (int i = 1; i < 256; ++i) lookup[i] = kOpaque | palette[i];
    }
    uint32_t* row = picture.pixels.data();
    for (int y = 0; y < height; ++y, row += picture.width) {
        const uint8_t* src = rows + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
        switch (bytesPerPixel) {
            case 1: ConvertIndexed(src, row, width, lookup); break;
            case 2: ConvertRgb565(src, row, width); break;
            case 3: ConvertBgr24(src, row, width); break;
            default: ConvertRgbx32(src, row, width); break;
        }
    }
    return picture;
}

}  // namespace vq::engine::qil
