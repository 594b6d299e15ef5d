// Picture-file libraries (".c3"): an offset table, and records that each hold a whole image file
// for the texture loader.
#include "engine/EngVorn3QILFile.h"
#include "engine/EngVorn3QILPixels.h"
#include "platform/bytes/LittleEndian.h"

namespace vq::engine {
namespace {

// Opening takes the picture count and the table position from a 60-byte file header and loads the
// offset table. Decoding then starts from one offset, reads the 12-byte record header there and
// copies the image bytes behind it without parsing them. Size and placement come from the record
// header, not from the image.
constexpr size_t kHeader = 60;
constexpr size_t kRecordHeader = 12;

}  // namespace

bool ImageLibraryFile::OpenPictureFile() {
    uint8_t header[kHeader];
    if (!data_->ReadAt(0, header, sizeof header)) return false;
    int32_t count = bytes::LoadI32(header + 48);
    int32_t table = bytes::LoadI32(header + 52);
    // Negative values are refused while still signed; widened to unsigned, -1 would become a huge
    // file position.
    if (count < 0 || count > kQilMaxPictures || table < 0) return false;
    imageCount_ = count;
    ReadIndexTable(*data_, static_cast<uint64_t>(table), count);
    return true;
}

std::optional<QilPicture> ImageLibraryFile::DecodePictureFile(int32_t offset) const {
    uint8_t header[kRecordHeader];
    if (!data_->ReadAt(static_cast<uint64_t>(offset), header, sizeof header)) return std::nullopt;
    QilPicture picture;
    picture.width = bytes::LoadI16(header + 0);
    picture.height = bytes::LoadI16(header + 2);
    picture.offsetX = bytes::LoadI16(header + 4);
    picture.offsetY = bytes::LoadI16(header + 6);
    picture.layout = QilPixelLayout::ImageFile;
    const int32_t length = bytes::LoadI32(header + 8);
    const uint64_t start = static_cast<uint64_t>(offset) + kRecordHeader;
    if (!qil::SideIsSane(picture.width) || !qil::SideIsSane(picture.height)) return std::nullopt;
    // Checked before the buffer is sized. With offset 100 and length 50, the data starts at 112
    // and the file must hold at least 162 bytes.
    if (length <= 0 || length > kQilMaxRecordBytes ||
        start + static_cast<uint64_t>(length) > data_->Size())
        return std::nullopt;
    picture.imageFile.resize(static_cast<size_t>(length));
    if (!data_->ReadAt(start, picture.imageFile.data(), picture.imageFile.size()))
        return std::nullopt;
    return picture;
}

}  // namespace vq::engine
