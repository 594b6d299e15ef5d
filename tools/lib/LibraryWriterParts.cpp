/*
 * Turns ARGB pictures into the pixel bytes of a library record and builds the offset table that
 * goes with a data file. One-byte pixels pass through a palette search whose results are
 * remembered for the length of one EncodePixels call. Both functions only build bytes in memory.
 */
#include "lib/LibraryWriterParts.h"

#include <unordered_map>

#include "lib/ByteWriter.h"

namespace vq::tools {
namespace {

// Keeps a reference to the palette, which must outlive it and stay unchanged, since cached answers
// are not searched again.
class NearestIndex {
public:
    explicit NearestIndex(const FixturePalette& palette) : palette_(palette) {}

    uint8_t operator()(uint32_t rgb) {
        // One lookup both finds a known colour and reserves the place for a new one; `added` tells
        // whether the search is still due.
        auto [it, added] = cache_.try_emplace(rgb, 0);
        if (added) it->second = Search(rgb);
        return it->second;
    }

private:
    static int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

    uint8_t Search(uint32_t rgb) const {
        int best = 1;
        long bestDistance = -1;
        // Starts at 1 because index 0 means transparent: an opaque black pixel gets the nearest
        // other entry, even where entry 0 is black too.
        for (int i = 1; i < 256; ++i) {
            long distance = 0;
            for (int shift : {0, 8, 16}) {
                long d = Channel(rgb, shift) - Channel(palette_[i], shift);
                distance += d * d;
            }
            // A negative distance means that nothing has been compared yet. With equal distances
            // the lower index stays.
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return static_cast<uint8_t>(best);
    }

    const FixturePalette& palette_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

}  // namespace

std::vector<uint8_t> EncodePixels(const FixturePicture& picture, const FixturePalette& palette,
                                  int bytesPerPixel, RowOrder order) {
    const size_t rowBytes = static_cast<size_t>(picture.width) * bytesPerPixel;
    // Rounds up to a multiple of 4: five pixels of 3 bytes take 15 bytes and get a stride of 16.
    const size_t stride =
        order == RowOrder::BottomUpPadded ? (rowBytes + 3) & ~size_t{3} : rowBytes;
    std::vector<uint8_t> out(stride * picture.height, 0);
    NearestIndex nearest(palette);
    for (int y = 0; y < picture.height; ++y) {
        int row = order == RowOrder::BottomUpPadded ? picture.height - 1 - y : y;
        uint8_t* dst = out.data() + static_cast<size_t>(row) * stride;
        for (int x = 0; x < picture.width; ++x, dst += bytesPerPixel) {
            // The picture must hold width × height pixels; this is not checked here.
            uint32_t argb = picture.argb[static_cast<size_t>(y) * picture.width + x];
            // The buffer is zeroed already, so skipping is enough; the loop header still moves
            // `dst` on. Any other alpha counts as opaque.
            if ((argb >> 24) == 0) continue;
            uint8_t r = static_cast<uint8_t>(argb >> 16), g = static_cast<uint8_t>(argb >> 8),
                    b = static_cast<uint8_t>(argb);
            switch (bytesPerPixel) {
                case 1: dst[0] = nearest(argb & 0xFFFFFF); break;
                case 2: {
                    // Red 0xFF, green 0x80, blue 0x40 become 31, 32 and 8, together 0xFC08, stored
                    // as 08 FC.
                    uint16_t v = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
                    dst[0] = static_cast<uint8_t>(v);
                    dst[1] = static_cast<uint8_t>(v >> 8);
                    break;
                }
                case 3: dst[0] = b, dst[1] = g, dst[2] = r; break;
                default: dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = 0xFF; break;
            }
        }
    }
    return out;
}

std::vector<uint8_t> BuildOffsetIndex(size_t headerSize, const std::vector<int32_t>& offsets) {
    ByteWriter out;
    out.Zeros(headerSize);
    // The count takes bytes 44 to 47, so the header must have at least 48.
    out.PatchI32(44, static_cast<int32_t>(offsets.size()));
    for (int32_t offset : offsets) out.I32(offset);
    return out.Take();
}

}  // namespace vq::tools
