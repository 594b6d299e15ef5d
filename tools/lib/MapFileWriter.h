#pragma once
// Writes ".map" files for tests, benchmarks and the demo folder: any size, 12- or 14-byte cells, with
// tiles, objects, blocked cells and doors placed cell by cell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::tools {

// Every byte of one cell (bytes 12 and 13 are written only in 14-byte cells).
struct MapFixtureCell {
    uint16_t background = 0;  // bit 15 blocked, bits 0-14 large tile from 1
    uint16_t middle = 0;      // small tile from 1
    uint16_t front = 0;       // bit 15 blocked, bits 0-14 object from 1
    uint8_t door = 0;         // bit 7 door cell, bits 0-6 door number
    uint8_t doorState = 0;    // bit 7 open, bits 0-6 added to the object while open
    uint8_t animation = 0;    // bit 7 blended (a light), bits 0-6 frame count
    uint8_t animationPace = 0;
    uint8_t area = 0;         // object library
    uint8_t unused = 0;       // byte 11
    uint8_t secondTiles = 0;  // byte 12
    uint8_t secondSmall = 0;  // byte 13
};

class MapFixture {
public:
    // A map of width × height empty cells; cellSize 12 or 14.
    MapFixture(int width, int height, size_t cellSize = 12);

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t CellSize() const { return cellSize_; }
    MapFixtureCell& At(int x, int y) { return cells_[static_cast<size_t>(x) * height_ + y]; }
    const MapFixtureCell& At(int x, int y) const { return cells_[static_cast<size_t>(x) * height_ + y]; }

    // Header byte 20 (map "3" reads its cell size from it: 0xA9 or 0xA1 mean 14-byte cells).
    MapFixture& Marker(uint8_t marker);
    MapFixture& Tiles(int x, int y, uint16_t background, uint16_t middle);
    // Blocks through the background word (the ground) or the front word (an object).
    MapFixture& BlockGround(int x, int y);
    MapFixture& BlockObject(int x, int y);
    MapFixture& Object(int x, int y, uint16_t image, uint8_t area, uint8_t frames = 0, uint8_t pace = 0,
                       bool blended = false);
    // A cell of door `number`, open or closed, whose object shows `openOffset` pictures later when open.
    MapFixture& Door(int x, int y, uint8_t number, bool open, uint8_t openOffset = 0);

    // The file's bytes; keepCells below Width() × Height() cuts the file after that many cells.
    std::vector<uint8_t> Bytes() const;
    std::vector<uint8_t> Bytes(size_t keepCells) const;

private:
    int width_;
    int height_;
    size_t cellSize_;
    uint8_t marker_ = 0;
    std::vector<MapFixtureCell> cells_;
};

// Writes the map file (creating its folders); false when it cannot.
bool WriteMapFile(const std::string& path, const MapFixture& map);

}  // namespace vq::tools
