// Compressed libraries: a 48-byte header, the palette at 56, zlib-packed records; ".qzx".
#include <zlib.h>

#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/LibraryWriterParts.h"

namespace vq::tools {

std::vector<uint8_t> BuildCompressedRecord(const FixturePicture& picture,
                                           const FixturePalette& palette,
                                           const CompressedLibraryOptions& options) {
    // A raw record holds one byte per pixel whatever the options ask for.
    int bytesPerPixel = options.raw ? 1 : options.bytesPerPixel;
    std::vector<uint8_t> pixels =
        EncodePixels(picture, palette, bytesPerPixel, RowOrder::BottomUpPadded);
    std::vector<uint8_t> body;
    if (options.raw) {
        body.assign(pixels.begin(),
                    pixels.begin() + static_cast<long>(picture.width) * picture.height);
    } else {
        // `packed` goes in as the room available and comes back as the bytes used. The body is
        // therefore sized for the worst case first and trimmed after the call; without the trim
        // the record would end in unused bytes and state too great a length.
        uLongf packed = compressBound(static_cast<uLong>(pixels.size()));
        body.resize(packed);
        compress2(body.data(), &packed, pixels.data(), static_cast<uLong>(pixels.size()), 6);
        body.resize(packed);
    }
    ByteWriter record;
    record.U16(bytesPerPixel == 2 ? 0x0105 : 0x0103);
    record.U16(0);
    record.U16(static_cast<uint16_t>(picture.width));
    record.U16(static_cast<uint16_t>(picture.height));
    record.I16(picture.offsetX);
    record.I16(picture.offsetY);
    // A raw body is stored with length 0, so its size follows from width and height alone.
    record.I32(options.raw ? 0 : static_cast<int32_t>(body.size()));
    record.Bytes(body);
    return record.Take();
}

LibraryFiles BuildCompressedLibrary(const FixturePictures& pictures, const FixturePalette& palette,
                                    const CompressedLibraryOptions& options) {
    ByteWriter data;
    // The count lands at byte 44 and ends the 48-byte header; 8 more zeros bring the palette to
    // 56.
    data.Zeros(44);
    data.I32(static_cast<int32_t>(pictures.size()));
    data.Zeros(8);
    data.Bytes(BuildColorTable(palette));
    std::vector<int32_t> offsets;
    for (const auto& picture : pictures) {
        // The offset must be taken before the record is appended. An absent picture gets 0, which
        // no record can have because the header lies there.
        offsets.push_back(picture ? static_cast<int32_t>(data.Size()) : 0);
        if (picture) data.Bytes(BuildCompressedRecord(*picture, palette, options));
    }
    return {data.Take(), BuildOffsetIndex(48, offsets), ".qzx"};
}

}  // namespace vq::tools
