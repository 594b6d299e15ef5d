// Compressed libraries: ".qzl" data with a ".QZX" index; records of zlib-packed (or raw) pixels.
// Downloaded pictures arrive as the same records.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/EngVorn3QILFile.h"
#include "engine/EngVorn3QILPixels.h"

namespace vq::engine {
namespace {

constexpr size_t kHeader = 48;
constexpr size_t kRecordHeader = 16;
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
    int width = qil::ReadU16(header + 4);
    int height = qil::ReadU16(header + 6);
    int32_t packed = qil::ReadI32(header + 12);
    if (!qil::SideIsSane(width) || !qil::SideIsSane(height)) return 0;
    if (packed < 0 || packed > kQilMaxRecordBytes) return 0;
    return kRecordHeader + (packed == 0 ? static_cast<size_t>(width) * height : packed);
}

// Writes all of `bytes` at `offset`.
bool WriteAll(int fd, const uint8_t* bytes, size_t count, uint64_t offset) {
    while (count > 0) {
        ssize_t put = ::pwrite(fd, bytes, count, static_cast<off_t>(offset));
        if (put <= 0) return false;
        bytes += put;
        offset += static_cast<uint64_t>(put);
        count -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

bool ImageLibraryFile::OpenCompressed(const QilSource& index, const QilSource* colorTable) {
    uint8_t header[kHeader];
    if (!data_->ReadAt(0, header, sizeof header)) return false;
    int32_t count = qil::ReadI32(header + 44);
    if (count < 0 || count > kQilMaxPictures) return false;
    imageCount_ = count;
    palette_ = colorTable ? qil::ReadPalette(*colorTable, 0) : qil::ReadPalette(*data_, 56);

    uint8_t head[kHeader];
    if (!index.ReadAt(0, head, sizeof head)) return false;
    int32_t entries = qil::ReadI32(head + 44);
    if (entries < 0 || entries > kQilMaxPictures) return false;
    ReadIndexTable(index, kHeader, entries);
    return true;
}

std::optional<QilPicture> ImageLibraryFile::DecodeCompressed(int32_t offset,
                                                             bool powerOfTwo) const {
    uint8_t header[kRecordHeader];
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
    int dataFd = ::open(dataPath_.c_str(), O_RDWR | O_CLOEXEC);
    if (dataFd < 0) return false;
    struct stat st;
    bool appended =
        ::fstat(dataFd, &st) == 0 && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) <= static_cast<uint64_t>(INT32_MAX) &&
        WriteAll(dataFd, record.data(), record.size(), static_cast<uint64_t>(st.st_size)) &&
        ::fdatasync(dataFd) == 0;  // the record is on disk before the index points at it
    ::close(dataFd);
    if (!appended) return false;
    const int32_t offset = static_cast<int32_t>(st.st_size);
    index_[n].offset = offset;

    int indexFd = ::open(indexPath_.c_str(), O_WRONLY | O_CLOEXEC);
    if (indexFd < 0) return false;
    const uint8_t entry[4] = {static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8),
                              static_cast<uint8_t>(offset >> 16),
                              static_cast<uint8_t>(offset >> 24)};
    bool patched = WriteAll(indexFd, entry, sizeof entry, kHeader + 4 * static_cast<uint64_t>(n));
    ::close(indexFd);
    return patched;
}

std::optional<QilPicture> DecodeCompressedRecord(std::span<const uint8_t> record,
                                                 const QilPalette& palette, bool powerOfTwo) {
    if (record.size() < kRecordHeader) return std::nullopt;
    const uint8_t* header = record.data();
    size_t size = RecordSize(header);
    if (size == 0 || size > record.size()) return std::nullopt;
    uint16_t format = qil::ReadU16(header + 0);
    int width = qil::ReadU16(header + 4);
    int height = qil::ReadU16(header + 6);
    int32_t packed = qil::ReadI32(header + 12);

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
    std::span<const uint8_t> body = record.subspan(kRecordHeader, size - kRecordHeader);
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
    picture.offsetX = qil::ReadI16(header + 8);
    picture.offsetY = qil::ReadI16(header + 10);
    return picture;
}

}  // namespace vq::engine
