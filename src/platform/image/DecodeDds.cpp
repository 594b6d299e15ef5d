// DDS pictures: the first surface of uncompressed RGB files (16, 24 or 32 bits per pixel, any channel
// masks) and of DXT1, DXT3 and DXT5 block-compressed files.
#include "platform/image/Decoders.h"

#include <array>
#include <bit>

#include "platform/bytes/LittleEndian.h"

namespace vq::image {

namespace {

constexpr std::size_t kHeaderEnd = 128;  // "DDS " + the 124-byte header
constexpr std::uint32_t kPixelFormatAlpha = 0x1;
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;

// The first character goes in the lowest byte, so the result compares directly with a field read
// by LoadU32: 'D','X','T','1' gives 0x31545844.
constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
           static_cast<std::uint32_t>(d) << 24;
}

struct Header {
    int width = 0;
    int height = 0;
    std::uint32_t formatFlags = 0;
    std::uint32_t fourCc = 0;
    std::uint32_t bitCount = 0;
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
};

// Offsets count from the start of the file, with the four magic bytes included; the magic itself
// was matched by DecodePicture and is not tested again. Success guarantees at least kHeaderEnd
// bytes and an allowed size, and both pixel decoders rely on that when they subtract kHeaderEnd
// from the data size.
bool ReadHeader(Bytes data, Header& header) {
    if (data.size() < kHeaderEnd || bytes::LoadU32(&data[4]) != 124 || bytes::LoadU32(&data[76]) != 32) return false;
    std::uint32_t height = bytes::LoadU32(&data[12]);
    std::uint32_t width = bytes::LoadU32(&data[16]);
    if (!PictureSizeAllowed(width, height)) return false;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.formatFlags = bytes::LoadU32(&data[80]);
    header.fourCc = bytes::LoadU32(&data[84]);
    header.bitCount = bytes::LoadU32(&data[88]);
    for (std::size_t i = 0; i < 4; ++i) header.masks[i] = bytes::LoadU32(&data[92 + 4 * i]);
    return true;
}

// One channel of a packed pixel scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // The members initialise in declaration order, so shift must stay declared before max, which
    // uses it. Mask 0x7E0 gives shift 5 and max 63. A zero mask is given shift 0 because
    // countr_zero would return 32, too far to shift a 32-bit value.
    explicit Channel(std::uint32_t m) : mask(m), shift(m ? std::countr_zero(m) : 0), max(m >> shift) {}
    std::uint32_t Extract(std::uint32_t value) const {
        // A channel without a mask reads as 0, and the division below never sees a zero divisor.
        if (max == 0) return 0;
        // A wide mask times 255 does not fit in 32 bits, hence the 64-bit value.
        std::uint64_t v = (value & mask) >> shift;
        // Adding half of max rounds to nearest: 16 out of 31 becomes (4080 + 15) / 31 = 132.
        return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
    }
};

// Only labels the picture with the layout its file used; the pixels are already 32-bit by then.
// Mask sets that match no case, and 24-bit files, fall back to an 8-bit-per-channel layout with or
// without alpha.
PixelLayout LayoutOf(const Header& h, bool alpha) {
    const auto& m = h.masks;
    if (h.bitCount == 32 && m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF) {
        if (!alpha) return PixelLayout::X8R8G8B8;
        if (m[3] == 0xFF000000u) return PixelLayout::A8R8G8B8;
    }
    if (h.bitCount == 16 && !alpha && m[0] == 0xF800 && m[1] == 0x7E0 && m[2] == 0x1F) return PixelLayout::R5G6B5;
    if (h.bitCount == 16 && alpha && m[0] == 0x7C00 && m[1] == 0x3E0 && m[2] == 0x1F && m[3] == 0x8000) {
        return PixelLayout::A1R5G5B5;
    }
    return alpha ? PixelLayout::A8R8G8B8 : PixelLayout::X8R8G8B8;
}

bool DecodeUncompressed(Bytes data, const Header& h, Picture& out) {
    if (h.bitCount != 16 && h.bitCount != 24 && h.bitCount != 32) return false;
    std::size_t bytesPerPixel = h.bitCount / 8;
    std::size_t count = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    // The pixel count is at most kMaxPicturePixels, so the product cannot overflow. Rows are read
    // back to back, without padding between them.
    if (data.size() - kHeaderEnd < count * bytesPerPixel) return false;
    // Alpha counts only when the flag is set and the mask is not empty; otherwise each pixel is
    // made opaque.
    bool alpha = (h.formatFlags & kPixelFormatAlpha) && h.masks[3] != 0;
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alphaChannel(alpha ? h.masks[3] : 0);
    ShapePicture(out, h.width, h.height);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = kHeaderEnd + i * bytesPerPixel;
        std::uint32_t v = 0;
        // Assembles the pixel lowest byte first, the order the masks assume; a 24-bit pixel leaves
        // the top byte zero.
        for (std::size_t b = 0; b < bytesPerPixel; ++b) v |= static_cast<std::uint32_t>(data[at + b]) << (8 * b);
        std::uint32_t a = alpha ? alphaChannel.Extract(v) : 0xFF;
        out.pixels[i] = a << 24 | red.Extract(v) << 16 | green.Extract(v) << 8 | blue.Extract(v);
    }
    out.hasAlpha = alpha;
    out.fileLayout = LayoutOf(h, alpha);
    return true;
}

// Repeats the high bits of each channel in the low bits, so the full range is reached: 31 becomes
// 255, 0 stays 0, and 16 becomes 128 | 4 = 132.
std::uint32_t Expand565(std::uint16_t c) {
    std::uint32_t r = c >> 11 & 0x1F, g = c >> 5 & 0x3F, b = c & 0x1F;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Weighted average of each colour channel, rounded down: 255 and 0 with weights 2 and 1 give 170.
// The top byte is left zero, so the caller must add alpha.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa, std::uint32_t wb) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t mixed = ((a >> shift & 0xFF) * wa + (b >> shift & 0xFF) * wb) / (wa + wb);
        result |= mixed << shift;
    }
    return result;
}

// The four colours (RGB only, alpha 0xFF except the transparent entry) of a colour block at `at`.
std::array<std::uint32_t, 4> BlockColours(Bytes data, std::size_t at, bool allowTransparent) {
    std::uint16_t c0 = bytes::LoadU16(&data[at]), c1 = bytes::LoadU16(&data[at + 2]);
    std::uint32_t p0 = Expand565(c0), p1 = Expand565(c1);
    constexpr std::uint32_t opaque = 0xFF000000u;
    // The order of the two stored colours selects the mode. Only DXT1 may use the three-colour
    // mode with a transparent fourth entry; DXT3 and DXT5 take four colours whatever the order.
    if (c0 > c1 || !allowTransparent) {
        return {opaque | p0, opaque | p1, opaque | Mix(p0, p1, 2, 1), opaque | Mix(p0, p1, 1, 2)};
    }
    return {opaque | p0, opaque | p1, opaque | Mix(p0, p1, 1, 1), 0};
}

// The sixteen alphas of a DXT3 (explicit) or DXT5 (interpolated) alpha block at `at`.
std::array<std::uint32_t, 16> BlockAlphas(Bytes data, std::size_t at, bool interpolated) {
    std::array<std::uint32_t, 16> alphas{};
    if (!interpolated) {
        for (std::size_t i = 0; i < 16; ++i) {
            // Two pixels share a byte, low half first: pixel 5 is the high half of byte 2.
            std::uint32_t nibble = data[at + i / 2] >> (4 * (i % 2)) & 0xF;
            // Multiplying by 17 maps 0..15 onto 0..255 exactly, so 8 becomes 136.
            alphas[i] = nibble * 17;
        }
        return alphas;
    }
    std::uint32_t a0 = data[at], a1 = data[at + 1];
    std::array<std::uint32_t, 8> levels{a0, a1};
    // The order of the end points selects the mode: six steps between them, or four steps plus
    // fixed 0 and 255. With a0 = 210 and a1 = 0, levels[2] is 6 * 210 / 7 = 180.
    if (a0 > a1) {
        for (std::uint32_t k = 1; k <= 6; ++k) levels[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    } else {
        for (std::uint32_t k = 1; k <= 4; ++k) levels[k + 1] = ((5 - k) * a0 + k * a1) / 5;
        levels[6] = 0;
        levels[7] = 255;
    }
    std::uint64_t bits = 0;
    // The sixteen 3-bit indices fill 48 bits and cross byte borders, so they are gathered into one
    // integer first.
    for (std::size_t b = 0; b < 6; ++b) bits |= static_cast<std::uint64_t>(data[at + 2 + b]) << (8 * b);
    for (std::size_t i = 0; i < 16; ++i) alphas[i] = levels[bits >> (3 * i) & 7];
    return alphas;
}

bool DecodeBlocks(Bytes data, const Header& h, Picture& out) {
    int kind = h.fourCc == FourCc('D', 'X', 'T', '1')   ? 1
               : h.fourCc == FourCc('D', 'X', 'T', '3') ? 3
               : h.fourCc == FourCc('D', 'X', 'T', '5') ? 5
                                                        : 0;
    if (kind == 0) return false;
    std::size_t blockBytes = kind == 1 ? 8 : 16;
    // Partial blocks at the edges are stored whole, so the counts round up: a width of 5 takes 2
    // blocks.
    std::size_t across = (static_cast<std::size_t>(h.width) + 3) / 4;
    std::size_t down = (static_cast<std::size_t>(h.height) + 3) / 4;
    if (data.size() - kHeaderEnd < across * down * blockBytes) return false;
    ShapePicture(out, h.width, h.height);
    for (std::size_t by = 0; by < down; ++by) {
        for (std::size_t bx = 0; bx < across; ++bx) {
            std::size_t at = kHeaderEnd + (by * across + bx) * blockBytes;
            // DXT3 and DXT5 put eight bytes of alpha before the colour half.
            std::size_t colourAt = kind == 1 ? at : at + 8;
            auto colours = BlockColours(data, colourAt, kind == 1);
            std::array<std::uint32_t, 16> alphas{};
            if (kind != 1) alphas = BlockAlphas(data, at, kind == 5);
            std::uint32_t indices = bytes::LoadU32(&data[colourAt + 4]);
            for (std::size_t i = 0; i < 16; ++i) {
                std::size_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Drops the part of an edge block that overhangs the picture; without this the
                // write would land in the next row or past the vector.
                if (x >= static_cast<std::size_t>(h.width) || y >= static_cast<std::size_t>(h.height)) continue;
                std::uint32_t pixel = colours[indices >> (2 * i) & 3];
                if (kind != 1) pixel = (pixel & 0x00FFFFFF) | alphas[i] << 24;
                out.pixels[y * static_cast<std::size_t>(h.width) + x] = pixel;
            }
        }
    }
    // Set for every block format, even when all the decoded pixels are opaque.
    out.hasAlpha = true;
    out.fileLayout = PixelLayout::A8R8G8B8;
    return true;
}

}  // namespace

// The four-character code wins when both format flags are set; a file with neither flag is
// refused.
bool DecodeDds(Bytes data, Picture& out) {
    Header header;
    if (!ReadHeader(data, header)) return false;
    if (header.formatFlags & kPixelFormatFourCc) return DecodeBlocks(data, header, out);
    if (header.formatFlags & kPixelFormatRgb) return DecodeUncompressed(data, header, out);
    return false;
}

}  // namespace vq::image
