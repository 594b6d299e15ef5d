#pragma once
// The ".map" file: a 52-byte header (width and height as uint16 at 0 and 2, a cell-size marker at 20)
// followed by width × height cells stored column by column, each 12 or 14 bytes. The file does not say
// its cell size (but for map "3"): it follows from where the file was found.
//
// Both the map window and the whole-map grid find, open and read map files through this unit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bytes/LittleEndian.h"
#include "platform/fs/FileReader.h"

namespace vq {

inline constexpr size_t kMapHeaderSize = 52;
inline constexpr size_t kNarrowCellSize = 12;
inline constexpr size_t kWideCellSize = 14;
// Larger maps are refused as damaged.
inline constexpr int kMaxMapSide = 2048;
// The first map folder; the second is searched when a map is not there.
inline constexpr std::string_view kMapFolder = ".\\Map\\";
inline constexpr std::string_view kSecondMapFolder = ".\\Vq\\Map\\";

// Bits of a cell's words and bytes.
inline constexpr uint16_t kCellBlocked = 0x8000;  // background and front words
inline constexpr uint16_t kImageMask = 0x7FFF;
inline constexpr uint8_t kHighBit = 0x80;         // door cell, door open, blended object
inline constexpr uint8_t kLowBits = 0x7F;

// One cell as the drawing, the creatures and the path finder read it.
struct TMapCell {
    uint16_t Background = 0;        // bit 15 blocked; bits 0-14 large-tile image from 1 (0 none)
    uint16_t Middle = 0;            // small-tile image from 1 (0 none)
    uint16_t Front = 0;             // bit 15 blocked; bits 0-14 object image from 1 (0 none)
    uint8_t Door = 0;               // bit 7 a door cell; bits 0-6 the door number
    uint8_t DoorState = 0;          // bit 7 open; bits 0-6 added to the object image while open
    uint8_t Animation = 0;          // bit 7 drawn blended (a light); bits 0-6 frame count
    uint8_t AnimationPace = 0;      // one frame every (pace + 1) steps
    uint8_t Area = 0;               // object library number
    uint8_t SecondTileLibrary = 0;  // 14-byte cells: large and small tiles from the second libraries
    uint8_t SecondSmallLibrary = 0; // 14-byte cells: small tiles from the second library

    // A cell's fields from its bytes (cellSize of them at p).
    static TMapCell FromBytes(const uint8_t* p, size_t cellSize);

    uint16_t BackgroundImage() const { return Background & kImageMask; }
    uint16_t FrontImage() const { return Front & kImageMask; }
    bool IsDoor() const { return (Door & kHighBit) != 0; }
    uint8_t DoorNumber() const { return Door & kLowBits; }
    bool DoorOpen() const { return (DoorState & kHighBit) != 0; }
    bool Blended() const { return (Animation & kHighBit) != 0; }
    uint8_t FrameCount() const { return Animation & kLowBits; }
};

// Walkable: neither word blocked, and a door cell only while its door is open.
inline bool CellWalkable(uint16_t background, uint16_t front, uint8_t door, uint8_t doorState) {
    if ((background & kCellBlocked) || (front & kCellBlocked)) return false;
    return !(door & kHighBit) || (doorState & kHighBit);
}

// The game path of a map's file: the folder first, then ".\Vq\Map\"; map "3" is always read from the
// second folder. The server's map name is reduced to a safe base name first; "" when nothing of it
// is usable.
std::string MapFilePath(std::string_view folder, std::string_view mapName);

// True for the maps whose tiles above 10294 come from the extended tile library.
bool MapHasExtendedTiles(std::string_view path);

// An opened map file with a checked header.
class TMapFile {
public:
    enum class OpenStatus { Opened, Missing, Refused };

    // Opens the map file at path. Refused (logged under label) when the header is damaged: the file
    // does not hold the header and one whole column, or a side is 0 or above kMaxMapSide.
    OpenStatus Open(const std::string& path, std::string_view label);

    uint16_t Width() const { return width_; }
    uint16_t Height() const { return height_; }
    size_t CellSize() const { return cellSize_; }
    bool WideCells() const { return cellSize_ == kWideCellSize; }

    // Reads count cells from the cell numbered first (cell (x, y) is number x × Height() + y) into out
    // (count × CellSize() bytes). Cells the file lacks (a truncated file) are written as blocked.
    void ReadCells(uint64_t first, size_t count, uint8_t* out) const;

private:
    std::unique_ptr<fs::FileReader> file_;
    uint64_t fileSize_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    size_t cellSize_ = kNarrowCellSize;
};

}  // namespace vq
