/*
 * Keeps a window of the current map's cells in a fixed store and answers walk, door and drawing
 * questions from it by map cell. A switch or a move sets the origin first, then loads the window
 * if the block changed: the store is cleared, the file is read whole if that is still to be done,
 * and the window is copied out of it. Door changes and walk marks go into the store alone, so the
 * next load drops them.
 */
#include "world/MapUnit.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "core/DebugLog.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"

namespace vq {
namespace {

struct FixedCell {
    int32_t x;
    int32_t y;
};

// Cells of map "3" that its file marks blocked but that are walkable, by the map's cell size.
constexpr std::string_view kFixedMapName = "3";
constexpr FixedCell kWideMapFixes[] = {{609, 271}, {613, 272}, {620, 265}, {564, 287},
                                       {564, 286}, {661, 277}, {578, 296}};
constexpr FixedCell kNarrowMapFixes[] = {{624, 278}, {627, 278}, {634, 271}, {564, 287},
                                         {564, 286}, {661, 277}, {578, 296}};

// The squares a door opens and closes over, as cells before and after the given one.
constexpr int32_t kOpenBefore = 10;
constexpr int32_t kOpenAfter = 10;
constexpr int32_t kCloseBefore = 8;
constexpr int32_t kCloseAfter = 10;

// Division drops the fraction: cell 100 lies in block 2, and cells -39 to -1 count as block 0.
int32_t BlockOf(int32_t cell) { return cell / TMap::kBlockSide; }

// First cell of the window for a block: one block before it, not below 0.
int64_t WindowStart(int32_t block) { return std::max<int64_t>(0, (int64_t{block} - 1) * TMap::kBlockSide); }
// One past the last cell of the window. Block 2 gives 40 to 160, which is 120 cells; block 0 has
// no block before it and gives 0 to 80.
int64_t WindowEnd(int32_t block) { return (int64_t{block} + 2) * TMap::kBlockSide; }

// Runs an operation; a failure is logged under its name and the program carries on.
template <typename Operation>
void Guarded(std::string_view name, Operation&& operation) {
    // What the operation changed before it threw stays changed, and the caller goes on with its
    // next statement.
    try {
        operation();
    } catch (const std::exception&) {
        WriteDebugLog(name);
    }
}

}  // namespace

TMap::TMap() = default;

void TMap::SwitchMap(const std::string& name, int32_t x, int32_t y) {
    // Without this LoadMapArr would copy the old map's cells under the new name. The block of -1
    // keeps UpdateMapSquare from returning early when the new position falls in the same block as
    // the old one.
    mapRead_ = false;
    BlockX = -1;
    BlockY = -1;
    MapName = name;
    UpdateMapPos(x, y, false);
    PrevMapName = name;
}

void TMap::UpdateMapPos(int32_t x, int32_t y, bool force) {
    Guarded("TMap.UpdateMapPos", [&] {
        int32_t blockX = BlockOf(x);
        int32_t blockY = BlockOf(y);
        // The origin must be in place before the load, because ApplyMapFixes finds its cells
        // through it. For x = 100 the block is 2 and the origin 40.
        OriginX = static_cast<int32_t>(WindowStart(blockX));
        OriginY = static_cast<int32_t>(WindowStart(blockY));
        UpdateMapSquare(blockX, blockY, force);
        lastOriginX_ = OriginX;
        lastOriginY_ = OriginY;
    });
}

void TMap::UpdateMapSquare(int32_t blockX, int32_t blockY, bool force) {
    if (!force && blockX == BlockX && blockY == BlockY) return;
    if (force) mapRead_ = false;
    LoadMapArr(blockX, blockY);
    // Recorded even when the load found no file, so the next try comes with another block, a
    // forced reload or a map switch.
    BlockX = blockX;
    BlockY = blockY;
}

void TMap::LoadMapArr(int32_t blockX, int32_t blockY) {
    ++WindowLoads;
    Guarded("TMap.LoadMapArr", [&] {
        // Must come before ReadMapFile, which can change WideCells: the old cells have to be wiped
        // with the cell size they were written in.
        ClearStore();
        if (!mapRead_ && !ReadMapFile()) return;
        CopyWindow(blockX, blockY);
        if (MapName == kFixedMapName) ApplyMapFixes(blockX, blockY);
    });
}

bool TMap::ReadMapFile() {
    std::string path = MapFilePath(MapDir, MapName);
    if (path.empty()) return false;  // no usable file name in what the server sent
    if (!fs::FileExists(path)) {
        RequestMissingMap(path);
        return false;
    }
    {
        // The file has arrived, so its request is no longer pending. The guard ends with this
        // scope, before the file is read.
        TGList<TMapDown>& pending = MapState.PendingMapDownloads;
        TGList<TMapDown>::Guard guard(pending);
        for (size_t i = 0; i < pending.Count(); ++i) {
            if (pending[i].MapName == MapName) {
                pending.Delete(i);
                break;
            }
        }
    }
    TMapFile file;
    // On failure the size and cell format stay those of the map read before, and mapRead_ stays
    // false.
    if (file.Open(path, "TMap.LoadMapArr") != TMapFile::OpenStatus::Opened) return false;
    WideCells = file.WideCells();
    ExtendedTiles = MapHasExtendedTiles(path);
    // Fits the signed type, since Open refuses sides above kMaxMapSide (2048).
    Width = static_cast<int16_t>(file.Width());
    Height = file.Height();
    const size_t cells = size_t{file.Width()} * file.Height();
    mapCells_.resize(cells * file.CellSize());
    file.ReadCells(0, cells, mapCells_.data());
    // Set last, so that the flag stands only once the size, the format and the cells all belong to
    // this file.
    mapRead_ = true;
    return true;
}

// Copies column by column, because columns lie Height cells apart in mapCells_ but kStoreSide
// cells apart in the store. The window is cut at the map's edge: block 2 on a map 100 cells wide
// copies columns 40 to 99, so 60 of them.
void TMap::CopyWindow(int32_t blockX, int32_t blockY) {
    const int64_t xs = WindowStart(blockX);
    const int64_t xe = std::min<int64_t>(WindowEnd(blockX), Width);
    const int64_t ys = WindowStart(blockY);
    const int64_t ye = std::min<int64_t>(WindowEnd(blockY), Height);
    // A block wholly past the map's edge leaves the store cleared.
    if (xe <= xs || ye <= ys) return;
    const size_t cellSize = CellSize();
    const size_t columnBytes = static_cast<size_t>(ye - ys) * cellSize;
    for (int64_t x = xs; x < xe; ++x) {
        const size_t from = (static_cast<size_t>(x) * Height + static_cast<size_t>(ys)) * cellSize;
        std::memcpy(store_.data() + static_cast<size_t>(x - xs) * kStoreSide * cellSize, mapCells_.data() + from,
                    columnBytes);
    }
    usedColumns_ = static_cast<int32_t>(xe - xs);
    usedRows_ = static_cast<int32_t>(ye - ys);
}

// Wipes just the used columns and rows instead of the whole store, so any code that writes to the
// store must keep both counts large enough.
void TMap::ClearStore() {
    const size_t cellSize = CellSize();
    for (int32_t c = 0; c < usedColumns_; ++c) {
        std::memset(store_.data() + static_cast<size_t>(c) * kStoreSide * cellSize, 0,
                    static_cast<size_t>(usedRows_) * cellSize);
    }
    usedColumns_ = 0;
    usedRows_ = 0;
}

void TMap::ApplyMapFixes(int32_t blockX, int32_t blockY) {
    auto fix = [&](const FixedCell& cell) {
        // Only cells of the centre block are changed, not those of its neighbours in the window:
        // (609, 271) is in block (15, 6) and is freed when that block is loaded.
        if (BlockOf(cell.x) != blockX || BlockOf(cell.y) != blockY) return;
        if (uint8_t* p = CellBytes(cell.x, cell.y)) {
            // Clears the blocked bit of the background and front words and keeps their image
            // numbers.
            bytes::StoreU16(p, bytes::LoadU16(p) & kImageMask);
            bytes::StoreU16(p + 4, bytes::LoadU16(p + 4) & kImageMask);
        }
    };
    if (WideCells) {
        for (const FixedCell& cell : kWideMapFixes) fix(cell);
    } else {
        for (const FixedCell& cell : kNarrowMapFixes) fix(cell);
    }
}

void TMap::RequestMissingMap(const std::string& path) {
    const uint32_t now = sys::TickMs();
    const bool connected = hooks_.linkConnected && hooks_.linkConnected();
    auto request = [&] {
        if (hooks_.requestDownload) hooks_.requestDownload(path);
    };
    auto reconnect = [&] {
        if (hooks_.requestReconnect) hooks_.requestReconnect();
    };

    TGList<TMapDown>& list = MapState.PendingMapDownloads;
    TGList<TMapDown>::Guard guard(list);
    // A file already asked for has its entry here, so it is not added twice. The unsigned
    // difference of ticks stays right when the tick counter wraps.
    for (TMapDown& pending : list) {
        if (pending.Path != path) continue;
        if (!connected) {
            reconnect();
        } else if (now - pending.Tick > kRequestRepeatMs) {
            pending.Tick = now;
            request();
        }
        return;
    }
    if (connected) {
        list.Add({path, MapName, now});
        request();
        return;
    }
    reconnect();
    // The first map asked for while the link is down goes out as soon as the link is back.
    uint32_t tick = list.Empty() ? now - kRequestRepeatMs : now;
    // With now = 12000 and an empty list the tick is 7000, so a call at 12001 with the link up
    // finds 5001 ms passed and sends the request.
    list.Add({path, MapName, tick});
}

uint8_t* TMap::CellBytes(int32_t x, int32_t y) {
    return const_cast<uint8_t*>(std::as_const(*this).CellBytes(x, y));
}

// The store is column-major: with origin (40, 40), cell (45, 42) is column 5, row 2, so cell 5 ×
// 313 + 2 = 1567 of the store. The 64-bit differences cannot overflow for extreme coordinates.
const uint8_t* TMap::CellBytes(int32_t x, int32_t y) const {
    const int64_t column = int64_t{x} - OriginX;
    const int64_t row = int64_t{y} - OriginY;
    if (column < 0 || row < 0 || column >= kStoreSide || row >= kStoreSide) return nullptr;
    return store_.data() + static_cast<size_t>(column * kStoreSide + row) * CellSize();
}

bool TMap::CanMove(int32_t x, int32_t y) const {
    const uint8_t* p = CellBytes(x, y);
    if (!p) return int64_t{x} >= OriginX && int64_t{y} >= OriginY;  // beyond the store: an empty cell
    // A zeroed cell passes this test, so cells past the map's edge, or of a map whose file has not
    // been read, are walkable while they lie in the store.
    return CellWalkable(bytes::LoadU16(p), bytes::LoadU16(p + 4), p[6], p[7]);
}

// The result 0 means no door, but also a door whose number is 0.
int32_t TMap::GetDoor(int32_t x, int32_t y) const {
    const uint8_t* p = CellBytes(x, y);
    return p && (p[6] & kHighBit) ? p[6] & kLowBits : 0;
}

bool TMap::IsDoorOpen(int32_t x, int32_t y) const {
    const uint8_t* p = CellBytes(x, y);
    return p && (p[6] & kHighBit) && (p[7] & kHighBit);
}

void TMap::OpenDoor(int32_t x, int32_t y) { SetDoorOpen(x, y, kOpenBefore, kOpenAfter, true); }

void TMap::CloseDoor(int32_t x, int32_t y) { SetDoorOpen(x, y, kCloseBefore, kCloseAfter, false); }

void TMap::SetDoorOpen(int32_t x, int32_t y, int32_t before, int32_t after, bool open) {
    const uint8_t* door = CellBytes(x, y);
    if (!door || !(door[6] & kHighBit)) return;
    // The cells of one door share this number, which is how the rest of the door is found in the
    // square.
    const uint8_t number = door[6] & kLowBits;
    for (int64_t cx = int64_t{x} - before; cx <= int64_t{x} + after; ++cx) {
        for (int64_t cy = int64_t{y} - before; cy <= int64_t{y} + after; ++cy) {
            // Keeps the casts below in range when the given cell is near the limits of int32_t.
            if (cx < INT32_MIN || cx > INT32_MAX || cy < INT32_MIN || cy > INT32_MAX) continue;
            uint8_t* p = CellBytes(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
            if (!p || (p[6] & kLowBits) != number) continue;
            // Only the open bit changes; the low bits, the image offset of the open door, are
            // kept.
            p[7] = open ? (p[7] | kHighBit) : (p[7] & kLowBits);
        }
    }
}

void TMap::MarkCanWalk(int32_t x, int32_t y, bool canWalk) {
    uint8_t* p = CellBytes(x, y);
    if (!p) return;
    // The background word is left alone, so a cell blocked there stays blocked even with canWalk
    // true.
    uint16_t front = bytes::LoadU16(p + 4);
    bytes::StoreU16(p + 4, canWalk ? (front & kImageMask) : (front | kCellBlocked));
    // A mark may lie in the store but outside the copied window. With origin 40, x = 200 raises
    // the used columns to 161, so that ClearStore wipes the mark too.
    const int32_t column = x - OriginX + 1;
    const int32_t row = y - OriginY + 1;
    usedColumns_ = std::max(usedColumns_, column);
    usedRows_ = std::max(usedRows_, row);
}

TMapCell TMap::CellAt(int32_t x, int32_t y) const {
    const uint8_t* p = CellBytes(x, y);
    return p ? TMapCell::FromBytes(p, CellSize()) : TMapCell{};
}

}  // namespace vq
