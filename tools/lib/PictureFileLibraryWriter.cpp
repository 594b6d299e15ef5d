// Picture-file libraries: a 60-byte header, the offset table, records holding image files.
#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/LibraryWriterParts.h"

namespace vq::tools {

// A 32-bit uncompressed BMP, bottom row first.
std::vector<uint8_t> BuildBmpFile(const FixturePicture& picture) {
    // Four bytes per pixel make each row a multiple of four, so BMP's row padding never arises. A
    // 2 by 2 picture has 16 pixel bytes and a file size of 70.
    const int32_t pixelBytes = picture.width * picture.height * 4;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.I32(14 + 40 + pixelBytes);
    out.I32(0);
    out.I32(14 + 40);
    out.I32(40);
    out.I32(picture.width);
    out.I32(picture.height);
    out.U16(1);
    out.U16(32);
    out.I32(0);
    out.I32(pixelBytes);
    out.Zeros(16);
    // The positive height written above declares bottom-up rows, so the last row must go out
    // first.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t argb = picture.argb[static_cast<size_t>(y) * picture.width + x];
            // Low byte first turns ARGB into the blue, green, red, alpha order of a BMP pixel.
            out.U8(static_cast<uint8_t>(argb));
            out.U8(static_cast<uint8_t>(argb >> 8));
            out.U8(static_cast<uint8_t>(argb >> 16));
            out.U8(static_cast<uint8_t>(argb >> 24));
        }
    }
    return out.Take();
}

LibraryFiles BuildPictureFileLibrary(const FixturePictures& pictures) {
    ByteWriter data;
    data.Zeros(48);
    data.I32(static_cast<int32_t>(pictures.size()));
    // The table starts at byte 60: 48 zeros, the count, this field and four more zeros.
    data.I32(60);
    data.Zeros(4);
    const size_t table = data.Size();
    // Reserved as zeros and patched once each record's position is known; a missing picture keeps
    // offset 0.
    data.Zeros(4 * pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i]) continue;
        // Taken before the record is written, so the offset points at the width field, not at the
        // image file behind it.
        data.PatchI32(table + 4 * i, static_cast<int32_t>(data.Size()));
        std::vector<uint8_t> file = BuildBmpFile(*pictures[i]);
        data.I16(static_cast<int16_t>(pictures[i]->width));
        data.I16(static_cast<int16_t>(pictures[i]->height));
        data.I16(pictures[i]->offsetX);
        data.I16(pictures[i]->offsetY);
        data.I32(static_cast<int32_t>(file.size()));
        data.Bytes(file);
    }
    return {data.Take(), {}, {}};
}

}  // namespace vq::tools
