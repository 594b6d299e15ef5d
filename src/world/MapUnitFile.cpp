/*
 * Finds map files in the two map folders, checks their headers and turns their bytes into cells.
 * MapFilePath builds the path, and TMapFile::Open derives the cell size from that path, with the
 * header marker consulted for map "3" alone. Open must succeed before ReadCells can deliver real
 * cells; whatever cannot be read comes out blocked, so damaged parts of a map cannot be walked on.
 */
#include "world/MapUnitFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/DebugLog.h"
#include "platform/fs/GamePath.h"
#include "platform/fs/SafeName.h"
#include "platform/text/Gbk.h"

namespace vq {
namespace {

// Map "3" is read from the second folder; its header marker tells its cell size.
constexpr std::string_view kMapThreeFirst = ".\\MAP\\3.MAP";
// Upper case, like the other full paths and names listed here, because paths are converted to
// upper case before they are compared.
constexpr std::string_view kMapThreeSecond = ".\\VQ\\MAP\\3.MAP";
constexpr size_t kMarkerOffset = 20;
constexpr uint8_t kWideMarkers[] = {0xA9, 0xA1};

// Maps of the first folder that have 14-byte cells.
constexpr std::array<std::string_view, 10> kWideCellPaths = {
    ".\\MAP\\NEW0150.MAP", ".\\MAP\\NEW0151.MAP", ".\\MAP\\NEW0152.MAP",  ".\\MAP\\NEW0153.MAP",
    ".\\MAP\\NEW0154.MAP", ".\\MAP\\NEW0155.MAP", ".\\MAP\\NEW0156.MAP",  ".\\MAP\\NEW01571.MAP",
    ".\\MAP\\NEW01581.MAP", ".\\MAP\\FOX02.MAP",
};

// Maps of the second folder whose high tile numbers come from the extended tile library.
constexpr std::array<std::string_view, 31> kExtendedTileMaps = {
    "90",  "91",  "TX302", "TX1", "TX0", "TX1LOVE", "TX301", "TX303", "TX304", "TX305", "TX306A",
    "TX306B", "TX307", "Q_03", "Q_05", "93", "DHA", "DHB", "DHC", "DHD", "DHE", "BWLT",
    "JT1", "BWDH", "MG23_2", "BY1", "BY2", "BY3", "BY4", "BYOK", "BY",
};

template <size_t N>
bool Listed(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool SameFile(std::string_view path, std::string_view upperPath) {
    return text::UpperCaseAscii(path) == upperPath;
}

std::string Joined(std::string_view folder, std::string_view name) {
    return std::string(folder) + std::string(name) + ".map";
}

}  // namespace

// Byte 11 is not read. Bytes 12 and 13 exist only in wide cells; for narrow ones they would belong
// to the next cell, so both fields stay 0.
TMapCell TMapCell::FromBytes(const uint8_t* p, size_t cellSize) {
    TMapCell cell;
    cell.Background = bytes::LoadU16(p);
    cell.Middle = bytes::LoadU16(p + 2);
    cell.Front = bytes::LoadU16(p + 4);
    cell.Door = p[6];
    cell.DoorState = p[7];
    cell.Animation = p[8];
    cell.AnimationPace = p[9];
    cell.Area = p[10];
    if (cellSize == kWideCellSize) {
        cell.SecondTileLibrary = p[12];
        cell.SecondSmallLibrary = p[13];
    }
    return cell;
}

std::string MapFilePath(std::string_view folder, std::string_view mapName) {
    std::string name = fs::SafeBaseName(mapName);
    if (name.empty()) return {};
    std::string path = Joined(folder, name);
    // The second folder's path is returned even when the file is not there either, so the caller
    // has to check; the map window asks for its download under that path.
    if (!fs::FileExists(path)) path = Joined(kSecondMapFolder, name);
    if (SameFile(path, kMapThreeFirst)) path = Joined(kSecondMapFolder, name);
    return path;
}

bool MapHasExtendedTiles(std::string_view path) {
    std::string upper = text::UpperCaseAscii(path);
    std::string folder = text::UpperCaseAscii(kSecondMapFolder);
    if (!upper.starts_with(folder) || !upper.ends_with(".MAP")) return false;
    std::string_view name(upper);
    // Cuts off the folder and the four characters of the extension: ".\VQ\MAP\TX1.MAP" has 16
    // characters, and 16 - 9 - 4 leaves the 3 of "TX1".
    name = name.substr(folder.size(), name.size() - folder.size() - 4);
    return Listed(kExtendedTileMaps, name);
}

TMapFile::OpenStatus TMapFile::Open(const std::string& path, std::string_view label) {
    // A failed Open thus leaves a size of 0 × 0, not that of a file opened earlier.
    width_ = height_ = 0;
    file_ = path.empty() ? nullptr : fs::FileReader::Open(fs::ResolvePath(path));
    if (!file_) return OpenStatus::Missing;
    fileSize_ = file_->Size();

    uint8_t header[kMapHeaderSize] = {};
    const bool haveHeader = file_->ReadAt(0, header, sizeof header);
    const uint16_t width = bytes::LoadU16(header);
    const uint16_t height = bytes::LoadU16(header + 2);

    const std::string upper = text::UpperCaseAscii(path);
    const bool markedWide = std::find(std::begin(kWideMarkers), std::end(kWideMarkers), header[kMarkerOffset]) !=
                            std::end(kWideMarkers);
    // The path alone decides for the listed maps; the marker byte of any file other than map "3"
    // has no effect.
    const bool wide = (upper == kMapThreeSecond && markedWide) || Listed(kWideCellPaths, upper);
    cellSize_ = wide ? kWideCellSize : kNarrowCellSize;

    // A real map cut short still holds its first column; a header that claims more is damaged.
    const bool fits = haveHeader && fileSize_ >= kMapHeaderSize + uint64_t{height} * cellSize_;
    // With narrow cells and a height of 300 the file needs at least 52 + 300 × 12 = 3652 bytes.
    if (!fits || width == 0 || height == 0 || width > kMaxMapSide || height > kMaxMapSide) {
        WriteDebugLog(std::string(label) + ": map header refused: " + path + " " + std::to_string(width) + "x" +
                      std::to_string(height) + " in " + std::to_string(fileSize_) + " bytes");
        // ReadCells tests the pointer, so after a refusal it writes blocked cells although
        // fileSize_ is still set.
        file_.reset();
        return OpenStatus::Refused;
    }
    width_ = width;
    height_ = height;
    return OpenStatus::Opened;
}

void TMapFile::ReadCells(uint64_t first, size_t count, uint8_t* out) const {
    // Whole cells only: a cell cut by the end of the file counts as missing.
    const uint64_t at = kMapHeaderSize + first * cellSize_;
    // A file of 100 bytes with narrow cells holds (100 - 52) / 12 = 4 cells, so a read of 10 from
    // cell 0 takes 4 and blocks the other 6. A start past the end gives 0 rather than a wrapped
    // difference.
    const uint64_t inFile = at < fileSize_ ? (fileSize_ - at) / cellSize_ : 0;
    size_t have = static_cast<size_t>(std::min<uint64_t>(count, inFile));
    // When the read fails none of its bytes are kept: the loop below then overwrites all count
    // cells.
    if (have && (!file_ || !file_->ReadAt(at, out, have * cellSize_))) have = 0;
    for (size_t cell = have; cell < count; ++cell) {
        uint8_t* p = out + cell * cellSize_;
        std::memset(p, 0, cellSize_);
        bytes::StoreU16(p, kCellBlocked);
    }
}

}  // namespace vq
