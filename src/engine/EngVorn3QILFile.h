#pragma once
// The files of the image libraries: opening each kind (plain ".qil"/".qiz" with a ".QIX" index,
// compressed ".qzl" with a ".QZX" index, single-file ".qis", picture-file ".c3"), reading the
// index, and decoding one picture into plain 32-bit pixels that the texture layer turns into a
// picture. Every count, offset and length comes from a game-folder file and is checked against the
// file's size; a picture that does not decode is simply absent.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq::engine {

enum class QilKind : uint8_t { None, Plain, SingleFile, PictureFile, Compressed };

// The kind named by a data file's extension ("QZL", else "C3", else "QIS" anywhere in it, upper
// case; anything else is a plain library).
QilKind QilKindOfFile(std::string_view fileName);

// 256 colours of 8-bit pictures as 0x00RRGGBB (the files hold blue, green, red, reserved).
using QilPalette = std::array<uint32_t, 256>;
QilPalette QilPaletteFromBytes(std::span<const uint8_t> bytes);  // missing entries are black

// Pictures larger than this on either side, or the libraries with more pictures, are refused.
inline constexpr int kQilMaxSide = 4096;
inline constexpr int kQilMaxPictures = 1 << 20;
inline constexpr int32_t kQilMaxRecordBytes = 64 << 20;

// Read-only random access to the bytes of one file (kept open while the library is open).
class QilSource {
public:
    virtual ~QilSource() = default;
    virtual uint64_t Size() const = 0;
    // True only when all `count` bytes at `offset` were read.
    virtual bool ReadAt(uint64_t offset, void* out, size_t count) const = 0;

    static std::unique_ptr<QilSource> OpenFile(const std::string& realPath);
    static std::unique_ptr<QilSource> FromBytes(std::vector<uint8_t> bytes);
};

// What the texture layer builds its texture from.
enum class QilPixelLayout : uint8_t {
    Argb32 = 0,     // 32-bit texture
    A1R5G5B5 = 1,   // 16-bit texture; the pixels hold the palette's full colours
    ImageFile = 2,  // `imageFile` goes to the texture loader; `pixels` is empty
};

struct QilPicture {
    int width = 0;  // with the power-of-two rule off: rounded up to a multiple of 4
    int height = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    QilPixelLayout layout = QilPixelLayout::Argb32;
    std::vector<uint32_t> pixels;    // width × height 0xAARRGGBB, top row first; 0 = transparent
    std::vector<uint8_t> imageFile;  // picture-file records only
};

// One entry of the index: the picture's file offset (0 = none) and, in a single-file library, the
// length of its record.
struct QilIndexEntry {
    int32_t offset = 0;
    int32_t length = 0;
};

class ImageLibraryFile {
public:
    ImageLibraryFile();
    ~ImageLibraryFile();
    ImageLibraryFile(const ImageLibraryFile&) = delete;
    ImageLibraryFile& operator=(const ImageLibraryFile&) = delete;

    // Opens the library whose data file is the game path `gbkFileName`: its index beside it, and
    // "Vq\Color.dat" for the kinds that take their palette from there. False, with no pictures,
    // when it cannot be read.
    bool Open(std::string_view gbkFileName);
    // The same over bytes already at hand (`index` for plain and compressed libraries,
    // `colorTable` when a colour table exists).
    bool Open(QilKind kind, std::unique_ptr<QilSource> data, const QilSource* index,
              const QilSource* colorTable);
    void Close();

    QilKind Kind() const { return kind_; }
    int ImageCount() const { return imageCount_; }
    int IndexCount() const { return static_cast<int>(index_.size()); }
    // Entry n, or an empty one outside the index.
    QilIndexEntry IndexEntry(int n) const;
    // Marks picture n as absent, so a picture that failed to decode is not read again.
    void ClearIndexEntry(int n);
    // Appends a compressed record (a downloaded picture) to the data file of a compressed library
    // opened by name and points index entry n, in memory and in the ".QZX" file, at it. The
    // caller checks first that the record decodes. False when nothing could be stored.
    bool AppendRecord(int n, std::span<const uint8_t> record);
    const QilPalette& Palette() const { return palette_; }
    int PlainBytesPerPixel() const { return bytesPerPixel_; }

    // Picture n, or nothing when it is absent or does not decode. `powerOfTwo` is the device's
    // texture-size rule: when off, the width is rounded up to a multiple of 4 with transparent
    // columns at the right.
    std::optional<QilPicture> Decode(int n, bool powerOfTwo) const;

private:
    bool OpenPlain(const QilSource& index);
    bool OpenCompressed(const QilSource& index, const QilSource* colorTable);
    bool OpenSingleFile(const QilSource* colorTable);
    bool OpenPictureFile();
    void ReadIndexTable(const QilSource& file, uint64_t start, int64_t count);
    std::optional<QilPicture> DecodePlain(int32_t offset, bool powerOfTwo) const;
    std::optional<QilPicture> DecodeCompressed(int32_t offset, bool powerOfTwo) const;
    std::optional<QilPicture> DecodeSingleFile(QilIndexEntry entry, bool powerOfTwo) const;
    std::optional<QilPicture> DecodePictureFile(int32_t offset) const;

    QilKind kind_ = QilKind::None;
    std::unique_ptr<QilSource> data_;
    std::string dataPath_;  // real paths, when opened by name
    std::string indexPath_;
    std::vector<QilIndexEntry> index_;
    int imageCount_ = 0;
    QilPalette palette_{};
    int bytesPerPixel_ = 0;     // plain libraries
    bool shortHeader_ = false;  // plain: 56-byte header, 8-byte picture headers
    bool exchanged_ = false;    // plain: width and x-offset exchanged in picture headers
};

// Decodes one compressed-library record held in memory (as the data file holds it, or as a
// downloaded picture arrives).
std::optional<QilPicture> DecodeCompressedRecord(std::span<const uint8_t> record,
                                                 const QilPalette& palette, bool powerOfTwo);

}  // namespace vq::engine
