// Plain libraries: ".qil"/".qiz" data with a ".QIX" index; 8-, 16-, 24- or 32-bit pixels.
#include <utility>

#include "engine/EngVorn3QILFile.h"
#include "engine/EngVorn3QILPixels.h"
#include "platform/bytes/LittleEndian.h"

namespace vq::engine {
namespace {

constexpr size_t kDataHeader = 60;
constexpr int32_t kExchangedMark = -1;

// Bytes per pixel from the header's colour count; 0 for a count that names no depth.
int BytesPerPixelOf(int32_t colourCount) {
    if (colourCount == 256) return 1;
    if (colourCount == 65536) return 2;
    if (colourCount == 16777216) return 3;
    if (colourCount > 16777216) return 4;
    return 0;
}

}  // namespace

bool ImageLibraryFile::OpenPlain(const QilSource& index) {
    uint8_t header[kDataHeader];
    if (!data_->ReadAt(0, header, sizeof header)) return false;
    exchanged_ = bytes::LoadI32(header + 40) == kExchangedMark;
    int32_t count = bytes::LoadI32(header + 44);
    bytesPerPixel_ = BytesPerPixelOf(bytes::LoadI32(header + 48));
    // A zero at +56 is already the palette's first entry: the header is 56 bytes long.
    shortHeader_ = bytes::LoadI32(header + 56) == 0;
    if (count < 0 || count > kQilMaxPictures || bytesPerPixel_ == 0) return false;
    imageCount_ = count;
    palette_ = qil::ReadPalette(*data_, shortHeader_ ? 56 : 60);

    const size_t indexHeader = shortHeader_ ? 48 : 52;
    uint8_t head[52];
    if (!index.ReadAt(0, head, indexHeader)) return false;
    int32_t entries = bytes::LoadI32(head + 44);
    if (entries < 0 || entries > kQilMaxPictures) return false;
    ReadIndexTable(index, indexHeader, entries);
    return true;
}

std::optional<QilPicture> ImageLibraryFile::DecodePlain(int32_t offset, bool powerOfTwo) const {
    uint8_t header[12];
    const size_t headerSize = shortHeader_ ? 8 : 12;
    if (!data_->ReadAt(static_cast<uint64_t>(offset), header, headerSize)) return std::nullopt;
    int16_t width = bytes::LoadI16(header + 0);
    int height = bytes::LoadI16(header + 2);
    int16_t offsetX = bytes::LoadI16(header + 4);
    int16_t offsetY = bytes::LoadI16(header + 6);
    if (exchanged_) std::swap(width, offsetX);
    if (!qil::SideIsSane(width) || !qil::SideIsSane(height)) return std::nullopt;

    // The pixel bytes fill a bottom-up bitmap whose rows are padded to 4 bytes; exactly
    // width × height × depth bytes are read, so padding leaves the end of the top rows empty.
    const size_t stride = qil::DibStride(width, bytesPerPixel_);
    std::vector<uint8_t> rows(stride * height, 0);
    const size_t count = static_cast<size_t>(width) * height * bytesPerPixel_;
    if (!data_->ReadAt(static_cast<uint64_t>(offset) + headerSize, rows.data(), count))
        return std::nullopt;
    QilPicture picture = qil::PictureFromRows(rows.data(), width, height, stride, true,
                                              bytesPerPixel_, palette_, powerOfTwo);
    picture.offsetX = offsetX;
    picture.offsetY = offsetY;
    return picture;
}

}  // namespace vq::engine
