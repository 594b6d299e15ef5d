// Plain libraries: a 56- or 60-byte header, the palette, pictures as bottom-up bitmaps; ".qix".
#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/LibraryWriterParts.h"

namespace vq::tools {
namespace {

int32_t ColourCountOf(int bytesPerPixel) {
    switch (bytesPerPixel) {
        case 1: return 256;
        case 2: return 65536;
        case 3: return 16777216;
        default: return 16777216 * 2;  // anything above 24 bits means 32-bit pixels
    }
}

}  // namespace

LibraryFiles BuildPlainLibrary(const FixturePictures& pictures, const FixturePalette& palette,
                               const PlainLibraryOptions& options) {
    ByteWriter data;
    data.Zeros(40);
    data.I32(options.exchanged ? -1 : 0);
    data.I32(static_cast<int32_t>(pictures.size()));
    data.I32(ColourCountOf(options.bytesPerPixel));
    data.I32(0);
    // In the short form the palette's first entry (zero) takes the place of the field at +56.
    FixturePalette written = palette;
    if (options.shortHeader)
        written[0] = 0;
    else
        data.I32(1);
    data.Bytes(BuildColorTable(written));

    std::vector<int32_t> offsets;
    for (const auto& picture : pictures) {
        if (!picture) {
            offsets.push_back(0);
            continue;
        }
        offsets.push_back(static_cast<int32_t>(data.Size()));
        int16_t width = static_cast<int16_t>(picture->width);
        int16_t offsetX = picture->offsetX;
        data.I16(options.exchanged ? offsetX : width);
        data.I16(static_cast<int16_t>(picture->height));
        data.I16(options.exchanged ? width : offsetX);
        data.I16(picture->offsetY);
        if (!options.shortHeader) data.I32(0);
        data.Bytes(
            EncodePixels(*picture, palette, options.bytesPerPixel, RowOrder::BottomUpPadded));
    }
    return {data.Take(), BuildOffsetIndex(options.shortHeader ? 48 : 52, offsets), ".qix"};
}

}  // namespace vq::tools
