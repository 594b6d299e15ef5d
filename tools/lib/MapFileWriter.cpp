/*
 * Builds a map file in memory and can write it to disk. Chained calls change single cells, and
 * Bytes() then puts a 52-byte header and the cells one after another. Several fields share their
 * top bit with a flag, so the setters mask and combine values instead of simply storing them.
 */
#include "lib/MapFileWriter.h"

#include "lib/ByteWriter.h"
#include "platform/bytes/LittleEndian.h"

namespace vq::tools {
namespace {

constexpr size_t kHeaderSize = 52;
constexpr size_t kMarkerOffset = 20;
// Top bit of the background and front words; the 15 bits below it hold the image number.
constexpr uint16_t kBlocked = 0x8000;
constexpr uint8_t kHigh = 0x80;
constexpr uint8_t kLow = 0x7F;

}  // namespace

MapFixture::MapFixture(int width, int height, size_t cellSize)
    : width_(width), height_(height), cellSize_(cellSize), cells_(static_cast<size_t>(width) * height) {}

MapFixture& MapFixture::Marker(uint8_t marker) {
    marker_ = marker;
    return *this;
}

MapFixture& MapFixture::Tiles(int x, int y, uint16_t background, uint16_t middle) {
    MapFixtureCell& cell = At(x, y);
    // Keeps the flag, so Tiles and BlockGround may come in either order: a blocked cell given
    // background 5 becomes 0x8005.
    cell.background = static_cast<uint16_t>((cell.background & kBlocked) | background);
    cell.middle = middle;
    return *this;
}

MapFixture& MapFixture::BlockGround(int x, int y) {
    At(x, y).background |= kBlocked;
    return *this;
}

MapFixture& MapFixture::BlockObject(int x, int y) {
    At(x, y).front |= kBlocked;
    return *this;
}

MapFixture& MapFixture::Object(int x, int y, uint16_t image, uint8_t area, uint8_t frames, uint8_t pace,
                               bool blended) {
    MapFixtureCell& cell = At(x, y);
    // Keeps the flag set by BlockObject in the same way.
    cell.front = static_cast<uint16_t>((cell.front & kBlocked) | image);
    cell.area = area;
    // Four blended frames give 0x84. Only seven bits are left for the count, so 128 would become
    // 0.
    cell.animation = static_cast<uint8_t>((frames & kLow) | (blended ? kHigh : 0));
    cell.animationPace = pace;
    return *this;
}

MapFixture& MapFixture::Door(int x, int y, uint8_t number, bool open, uint8_t openOffset) {
    MapFixtureCell& cell = At(x, y);
    // The top bit is set for every door, so even door number 0 leaves a byte that is not zero.
    cell.door = static_cast<uint8_t>(kHigh | (number & kLow));
    cell.doorState = static_cast<uint8_t>((open ? kHigh : 0) | (openOffset & kLow));
    return *this;
}

std::vector<uint8_t> MapFixture::Bytes() const { return Bytes(cells_.size()); }

// Fewer cells than the map has give a file cut short, whose header still states the full size; a
// larger number stops at the last cell.
std::vector<uint8_t> MapFixture::Bytes(size_t keepCells) const {
    bytes::ByteWriter out(kHeaderSize + keepCells * cellSize_);
    out.U16(static_cast<uint16_t>(width_));
    out.U16(static_cast<uint16_t>(height_));
    // Width and height took 4 bytes, so 16 zeros bring the marker to offset 20; 31 more after it
    // complete the 52.
    out.Zeros(kMarkerOffset - 4);
    out.U8(marker_);
    out.Zeros(kHeaderSize - kMarkerOffset - 1);
    for (size_t i = 0; i < keepCells && i < cells_.size(); ++i) {
        const MapFixtureCell& c = cells_[i];
        out.U16(c.background);
        out.U16(c.middle);
        out.U16(c.front);
        for (uint8_t byte : {c.door, c.doorState, c.animation, c.animationPace, c.area, c.unused}) out.U8(byte);
        // The fields so far make 12 bytes; a cell size of 14 adds these two, and any other size
        // leaves them out.
        if (cellSize_ == 14) {
            out.U8(c.secondTiles);
            out.U8(c.secondSmall);
        }
    }
    return out.Take();
}

bool WriteMapFile(const std::string& path, const MapFixture& map) { return WriteFileBytes(path, map.Bytes()); }

}  // namespace vq::tools
