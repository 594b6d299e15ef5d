// Single-file libraries (".qis"): records, then an index of 12-byte entries that runs to the end
// of the file and whose last entry is the trailer naming where the index starts.
#include <algorithm>

#include "engine/EngVorn3QILFile.h"
#include "engine/EngVorn3QILPixels.h"
#include "platform/bytes/LittleEndian.h"

namespace vq::engine {
namespace {

constexpr size_t kEntry = 12;
constexpr size_t kRecordHeader = 12;
constexpr uint8_t kRunLength = 1;

// Expands run-length codes into `out`: n ≠ 0, v = v repeated n times; 0, L, L bytes = those
// bytes. Codes past the end of `out` are ignored; what the codes do not reach stays 0.
void ExpandRuns(std::span<const uint8_t> codes, std::span<uint8_t> out) {
    size_t at = 0;
    size_t i = 0;
    while (at < out.size() && i + 1 < codes.size()) {
        uint8_t n = codes[i++];
        uint8_t v = codes[i++];
        if (n != 0) {
            size_t run = std::min<size_t>(n, out.size() - at);
            std::fill_n(out.data() + at, run, v);
            at += run;
        } else {
            size_t run = std::min({static_cast<size_t>(v), out.size() - at, codes.size() - i});
            std::copy_n(codes.data() + i, run, out.data() + at);
            at += run;
            i += v;
        }
    }
}

}  // namespace

bool ImageLibraryFile::OpenSingleFile(const QilSource* colorTable) {
    const uint64_t size = data_->Size();
    uint8_t trailer[kEntry];
    if (size < kEntry || !data_->ReadAt(size - kEntry, trailer, sizeof trailer)) return false;
    const int64_t start = static_cast<int64_t>(bytes::LoadI32(trailer)) + bytes::LoadI32(trailer + 4);
    if (start <= 0 || static_cast<uint64_t>(start) > size - kEntry) return false;
    const uint64_t entries = (size - static_cast<uint64_t>(start)) / kEntry;
    const uint64_t pictures = entries - 1;  // the trailer is read as the last entry
    if (pictures > static_cast<uint64_t>(kQilMaxPictures)) return false;

    palette_ = colorTable ? qil::ReadPalette(*colorTable, 0) : qil::ReadPalette(*data_, 56);
    std::vector<uint8_t> table(pictures * kEntry);
    if (!data_->ReadAt(static_cast<uint64_t>(start), table.data(), table.size())) return false;
    index_.resize(pictures);
    for (size_t i = 0; i < pictures; ++i) {
        index_[i].offset = bytes::LoadI32(&table[kEntry * i]);
        index_[i].length = bytes::LoadI32(&table[kEntry * i + 4]);
    }
    imageCount_ = static_cast<int>(pictures);
    return true;
}

std::optional<QilPicture> ImageLibraryFile::DecodeSingleFile(QilIndexEntry entry,
                                                             bool powerOfTwo) const {
    const uint64_t offset = static_cast<uint64_t>(entry.offset);
    uint8_t header[kRecordHeader];
    if (!data_->ReadAt(offset, header, sizeof header)) return std::nullopt;
    const int width = bytes::LoadI16(header + 4);
    const int height = bytes::LoadI16(header + 6);
    if (!qil::SideIsSane(width) || !qil::SideIsSane(height)) return std::nullopt;

    // Rows from the top, each exactly width bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height, 0);
    if (header[0] == kRunLength) {
        if (entry.length < static_cast<int32_t>(kRecordHeader) ||
            static_cast<uint64_t>(entry.length) > data_->Size() - offset)
            return std::nullopt;
        std::vector<uint8_t> codes(static_cast<size_t>(entry.length) - kRecordHeader);
        if (!data_->ReadAt(offset + kRecordHeader, codes.data(), codes.size())) return std::nullopt;
        ExpandRuns(codes, rows);
    } else if (!data_->ReadAt(offset + kRecordHeader, rows.data(), rows.size())) {
        return std::nullopt;
    }
    QilPicture picture =
        qil::PictureFromRows(rows.data(), width, height, width, false, 1, palette_, powerOfTwo);
    picture.offsetX = bytes::LoadI16(header + 8);
    picture.offsetY = bytes::LoadI16(header + 10);
    return picture;
}

}  // namespace vq::engine
