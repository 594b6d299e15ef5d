// Compressed libraries: ".qzl" data with a ".QZX" index; records of zlib-packed (or raw) pixels.
// Downloaded pictures arrive as the same records.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/EngVorn3QILFile.h"
#include "engine/EngVorn3QILPixels.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/fs/FileReader.h"

namespace vq::engine {
namespace {

constexpr size_t kCompressedHeader = 48;
constexpr size_t kCompressedRecordHeader = 16;
constexpr uint16_t kIndexed8 = 0x0103;
constexpr uint16_t kRgb565 = 0x0105;

// Inflates `packed` into `out` and gives the number of bytes made; a stream that holds more than
// `out` is cut there. Nothing when the stream is broken or cut short.
std::optional<size_t> InflateStreaming(std::span<const uint8_t> packed, uint8_t* out, size_t outSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outSize);
    int result = inflate(&stream, Z_FINISH);
    size_t made = outSize - stream.avail_out;
    inflateEnd(&stream);
    bool full = made == outSize && (result == Z_OK || result == Z_BUF_ERROR);
    if (result != Z_STREAM_END && !full) return std::nullopt;
    return made;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The same, whole-buffer: a complete, sound stream that fits is inflated in one call (several times
// faster than streaming); anything else (a stream to cut, or one that is broken or short) goes the
// streaming way, which decides those cases.
std::optional<size_t> InflateInto(std::span<const uint8_t> packed, uint8_t* out, size_t outSize) {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    size_t made = 0;
    if (decompressor && libdeflate_zlib_decompress(decompressor.get(), packed.data(), packed.size(), out, outSize,
                                                   &made) == LIBDEFLATE_SUCCESS)
        return made;
    return InflateStreaming(packed, out, outSize);
}

// The record's length in the data file, or 0 when its header is not sane.
size_t RecordSize(const uint8_t* header) {
    int width = bytes::LoadU16(header + 4);
    int height = bytes::LoadU16(header + 6);
    int32_t packed = bytes::LoadI32(header + 12);
    if (!qil::SideIsSane(width) || !qil::SideIsSane(height)) return 0;
    if (packed < 0 || packed > kQilMaxRecordBytes) return 0;
    return kCompressedRecordHeader + (packed == 0 ? static_cast<size_t>(width) * height : packed);
}

}  // namespace

bool ImageLibraryFile::OpenCompressed(const QilSource& index, const QilSource* colorTable) {
    uint8_t header[kCompressedHeader];
    if (!data_->ReadAt(0, header, sizeof header)) return false;
    int32_t count = bytes::LoadI32(header + 44);
    if (count < 0 || count > kQilMaxPictures) return false;
    imageCount_ = count;
    palette_ = colorTable ? qil::ReadPalette(*colorTable, 0) : qil::ReadPalette(*data_, 56);

    uint8_t head[kCompressedHeader];
    if (!index.ReadAt(0, head, sizeof head)) return false;
    int32_t entries = bytes::LoadI32(head + 44);
    if (entries < 0 || entries > kQilMaxPictures) return false;
    ReadIndexTable(index, kCompressedHeader, entries);
    return true;
}

std::optional<QilPicture> ImageLibraryFile::DecodeCompressed(int32_t offset,
                                                             bool powerOfTwo) const {
    uint8_t header[kCompressedRecordHeader];
    if (!data_->ReadAt(static_cast<uint64_t>(offset), header, sizeof header)) return std::nullopt;
    size_t size = RecordSize(header);
    if (size == 0 || size > data_->Size() - static_cast<uint64_t>(offset)) return std::nullopt;
    std::unique_ptr<uint8_t[]> record(new uint8_t[size]);
    if (!data_->ReadAt(static_cast<uint64_t>(offset), record.get(), size)) return std::nullopt;
    return DecodeCompressedRecord({record.get(), size}, palette_, powerOfTwo);
}

bool ImageLibraryFile::AppendRecord(int n, std::span<const uint8_t> record) {
    if (kind_ != QilKind::Compressed || dataPath_.empty() || n < 0 || n >= IndexCount() ||
        record.empty() || record.size() > static_cast<size_t>(kQilMaxRecordBytes))
        return false;
    std::unique_ptr<fs::FileWriter> dataFile = fs::FileWriter::Open(dataPath_);
    if (!dataFile) return false;
    const uint64_t end = dataFile->Size();
    bool appended = end > 0 && end <= static_cast<uint64_t>(INT32_MAX) && dataFile->WriteAt(end, record) &&
                    dataFile->Sync();  // the record is on disk before the index points at it
    dataFile.reset();
    if (!appended) return false;
    const int32_t offset = static_cast<int32_t>(end);
    index_[n].offset = offset;

    std::unique_ptr<fs::FileWriter> indexFile = fs::FileWriter::Open(indexPath_);
    uint8_t entry[4];
    bytes::StoreI32(entry, offset);
    return indexFile && indexFile->WriteAt(kCompressedHeader + 4 * static_cast<uint64_t>(n), entry);
}

std::optional<QilPicture> DecodeCompressedRecord(std::span<const uint8_t> record,
                                                 const QilPalette& palette, bool powerOfTwo) {
    if (record.size() < kCompressedRecordHeader) return std::nullopt;
    const uint8_t* header = record.data();
    size_t size = RecordSize(header);
    if (size == 0 || size > record.size()) return std::nullopt;
    uint16_t format = bytes::LoadU16(header + 0);
    int width = bytes::LoadU16(header + 4);
    int height = bytes::LoadU16(header + 6);
    int32_t packed = bytes::LoadI32(header + 12);

    // Without packed data the record holds width × height 8-bit pixels.
    int bytesPerPixel = 1;
    if (packed != 0) {
        if (format == kRgb565)
            bytesPerPixel = 2;
        else if (format != kIndexed8)
            return std::nullopt;
    }
    // The pixels fill a bottom-up bitmap with rows padded to 4 bytes; what the data does not reach
    // (the top rows) stays transparent.
    const size_t stride = qil::DibStride(width, bytesPerPixel);
    const size_t bitmapSize = stride * height;
    std::span<const uint8_t> body = record.subspan(kCompressedRecordHeader, size - kCompressedRecordHeader);
    // Unpacked pixels that fill the bitmap are converted where they are.
    const uint8_t* pixels = body.data();
    std::unique_ptr<uint8_t[]> rows;
    if (packed != 0 || body.size() < bitmapSize) {
        rows.reset(new uint8_t[bitmapSize]);
        size_t filled = 0;
        if (packed == 0) {
            filled = body.size();
            std::copy_n(body.data(), filled, rows.get());
        } else {
            std::optional<size_t> made = InflateInto(body, rows.get(), bitmapSize);
            if (!made) return std::nullopt;
            filled = *made;
        }
        std::fill(rows.get() + filled, rows.get() + bitmapSize, 0);
        pixels = rows.get();
    }
    QilPicture picture = qil::PictureFromRows(pixels, width, height, stride, true, bytesPerPixel,
                                              palette, powerOfTwo);
    picture.offsetX = bytes::LoadI16(header + 8);
    picture.offsetY = bytes::LoadI16(header + 10);
    return picture;
}

}  // namespace vq::engine
