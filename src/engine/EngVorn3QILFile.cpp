/*
 * Opens an image library from a game path or from byte sources already at hand, keeps its data
 * source open, and routes each picture request to the decoder of the library's kind. Opening by
 * name picks the kind from the extension, finds the companion files and hands over to the second
 * Open, which runs the kind's own opener to fill the index, picture count and palette. Decode then
 * needs only that state and the data source; the index and colour-table sources opened by name are
 * released when Open returns. Any failed open ends in Close, so a library is either fully open or
 * empty.
 */
#include "engine/EngVorn3QILFile.h"

#include <algorithm>
#include <cctype>

#include "engine/EngVorn3QILPixels.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/fs/FileReader.h"
#include "platform/fs/GamePath.h"

namespace vq::engine {
namespace {

class FileSource final : public QilSource {
public:
    explicit FileSource(std::unique_ptr<fs::FileReader> file) : file_(std::move(file)) {}
    uint64_t Size() const override { return file_->Size(); }
    bool ReadAt(uint64_t offset, void* out, size_t count) const override {
        return file_->ReadAt(offset, out, count);
    }

private:
    std::unique_ptr<fs::FileReader> file_;
};

class MemorySource final : public QilSource {
public:
    explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t offset, void* out, size_t count) const override {
        // Subtracting from the size keeps the test free of overflow for huge offsets. With 10
        // bytes held, offset 8 and count 3 fail because only 2 remain; offset 10 and count 0
        // succeed.
        if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
        std::copy_n(bytes_.data() + offset, count, static_cast<uint8_t*>(out));
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
};

std::string_view ExtensionOf(std::string_view fileName) {
    size_t dot = fileName.find_last_of('.');
    size_t separator = fileName.find_last_of("\\/");
    // A dot before the last separator belongs to a folder: "Data.v2\Items" has no extension, while
    // "Data\Items.qzl" gives ".qzl", dot included.
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator))
        return {};
    return fileName.substr(dot);
}

std::string WithExtension(std::string_view fileName, std::string_view extension) {
    std::string_view current = ExtensionOf(fileName);
    return std::string(fileName.substr(0, fileName.size() - current.size())) +
           std::string(extension);
}

}  // namespace

QilPalette qil::ReadPalette(const QilSource& file, uint64_t offset) {
    uint64_t size = file.Size();
    // At most 256 entries of 4 bytes are read. An offset at or past the end asks for nothing,
    // which leaves an all-black palette instead of an error.
    std::vector<uint8_t> bytes(offset < size ? std::min<uint64_t>(size - offset, 1024) : 0);
    if (!file.ReadAt(offset, bytes.data(), bytes.size())) bytes.clear();
    return QilPaletteFromBytes(bytes);
}

std::unique_ptr<QilSource> QilSource::OpenFile(const std::string& realPath) {
    std::unique_ptr<fs::FileReader> file = fs::FileReader::Open(realPath);
    if (!file) return nullptr;
    return std::make_unique<FileSource>(std::move(file));
}

std::unique_ptr<QilSource> QilSource::FromBytes(std::vector<uint8_t> bytes) {
    return std::make_unique<MemorySource>(std::move(bytes));
}

QilKind QilKindOfFile(std::string_view fileName) {
    std::string extension(ExtensionOf(fileName));
    // The cast to unsigned char is required, since toupper is undefined for negative char values
    // other than EOF.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension.find("QZL") != std::string::npos) return QilKind::Compressed;
    if (extension.find("C3") != std::string::npos) return QilKind::PictureFile;
    if (extension.find("QIS") != std::string::npos) return QilKind::SingleFile;
    return QilKind::Plain;
}

QilPalette QilPaletteFromBytes(std::span<const uint8_t> bytes) {
    QilPalette palette{};
    // The last entry may lack its reserved byte: 7 bytes still give two colours, as 4 * 1 + 3 = 7.
    // Bytes 10 20 30 00 (hex) become 0x00302010.
    for (size_t i = 0; i < palette.size() && 4 * i + 3 <= bytes.size(); ++i) {
        const uint8_t* entry = bytes.data() + 4 * i;
        palette[i] = static_cast<uint32_t>(entry[2]) << 16 | entry[1] << 8 | entry[0];
    }
    return palette;
}

ImageLibraryFile::ImageLibraryFile() = default;
ImageLibraryFile::~ImageLibraryFile() = default;

bool ImageLibraryFile::Open(std::string_view gbkFileName) {
    Close();
    if (gbkFileName.empty()) return false;
    QilKind kind = QilKindOfFile(gbkFileName);
    std::string dataPath = fs::ResolvePath(gbkFileName);
    std::unique_ptr<QilSource> data = QilSource::OpenFile(dataPath);
    if (!data) return false;
    std::string indexPath;
    std::unique_ptr<QilSource> index;
    if (kind == QilKind::Plain || kind == QilKind::Compressed) {
        indexPath =
            fs::ResolvePath(WithExtension(gbkFileName, kind == QilKind::Plain ? ".QIX" : ".QZX"));
        index = QilSource::OpenFile(indexPath);
        // These two kinds find their pictures only through the index file, so without it the open
        // fails.
        if (!index) return false;
    }
    std::unique_ptr<QilSource> colorTable;
    // A missing colour table is no failure here: a null pointer is passed on, and a compressed
    // library then takes the palette from its own data file.
    if (kind == QilKind::Compressed || kind == QilKind::SingleFile)
        colorTable = QilSource::OpenFile(fs::ResolvePath("Vq\\Color.dat"));
    if (!Open(kind, std::move(data), index.get(), colorTable.get())) return false;
    // Stored only now because the inner Open starts with Close, which clears both paths.
    // AppendRecord refuses to work while the data path is empty, as it is for libraries opened
    // from byte sources.
    dataPath_ = std::move(dataPath);
    indexPath_ = std::move(indexPath);
    return true;
}

bool ImageLibraryFile::Open(QilKind kind, std::unique_ptr<QilSource> data, const QilSource* index,
                            const QilSource* colorTable) {
    Close();
    if (!data) return false;
    data_ = std::move(data);
    kind_ = kind;
    bool opened = false;
    switch (kind) {
        case QilKind::Plain: opened = index && OpenPlain(*index); break;
        case QilKind::Compressed: opened = index && OpenCompressed(*index, colorTable); break;
        case QilKind::SingleFile: opened = OpenSingleFile(colorTable); break;
        case QilKind::PictureFile: opened = OpenPictureFile(); break;
        case QilKind::None: break;
    }
    // An opener can fail after setting part of the state, as OpenCompressed sets the picture count
    // before it reads the index header; Close wipes such leftovers.
    if (!opened) Close();
    return opened;
}

void ImageLibraryFile::Close() {
    kind_ = QilKind::None;
    data_.reset();
    dataPath_.clear();
    indexPath_.clear();
    index_.clear();
    imageCount_ = 0;
    palette_ = {};
    bytesPerPixel_ = 0;
    shortHeader_ = false;
    exchanged_ = false;
}

QilIndexEntry ImageLibraryFile::IndexEntry(int n) const {
    return n >= 0 && n < IndexCount() ? index_[n] : QilIndexEntry{};
}

void ImageLibraryFile::ClearIndexEntry(int n) {
    // Only the entry in memory is cleared; the index file keeps its offset, so the picture is
    // tried again after the library is reopened.
    if (n >= 0 && n < IndexCount()) index_[n] = {};
}

// Reads up to `count` int32 offsets at `start`; a table cut short by the file's end keeps what is
// there.
void ImageLibraryFile::ReadIndexTable(const QilSource& file, uint64_t start, int64_t count) {
    uint64_t size = file.Size();
    // Only whole entries count: a table at 48 in a 58-byte file has room for (58 - 48) / 4 = 2,
    // whatever count the header claims.
    uint64_t fits = start < size ? (size - start) / 4 : 0;
    size_t entries = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), fits));
    std::vector<uint8_t> table(entries * 4);
    if (!file.ReadAt(start, table.data(), table.size())) return;
    index_.resize(entries);
    for (size_t i = 0; i < entries; ++i) index_[i].offset = bytes::LoadI32(&table[4 * i]);
}

std::optional<QilPicture> ImageLibraryFile::Decode(int n, bool powerOfTwo) const {
    // The picture count and the index length can differ, since a compressed library reads them
    // from two files, so n must lie within both.
    if (n < 0 || n >= imageCount_ || n >= IndexCount()) return std::nullopt;
    QilIndexEntry entry = index_[n];
    if (entry.offset <= 0) return std::nullopt;
    switch (kind_) {
        case QilKind::Plain: return DecodePlain(entry.offset, powerOfTwo);
        case QilKind::Compressed: return DecodeCompressed(entry.offset, powerOfTwo);
        case QilKind::SingleFile: return DecodeSingleFile(entry, powerOfTwo);
        case QilKind::PictureFile: return DecodePictureFile(entry.offset);
        case QilKind::None: break;
    }
    return std::nullopt;
}

}  // namespace vq::engine
