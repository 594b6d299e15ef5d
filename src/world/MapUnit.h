#pragma once
// The map window: the part of the current map around the player, at most 120 × 120 cells, read from
// the map's file in blocks of 40 × 40 cells. It answers walkability and door questions, opens and
// closes doors when the server says so, lets castle gates and walls block cells, and asks the
// resource server for a map file that is missing.
//
// The current map's file is read whole when the map is switched to or a reload is forced (or, while
// it is missing, at every load until it has arrived); moving into another block copies the new window
// from those cells, so a walk across a map reads its file once.
//
// One instance (Map in world/MShare.h), made by the main form; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/MapUnitFile.h"

namespace vq {

// How the map window reaches the map download link; the main form installs these.
struct MapDownloadHooks {
    std::function<bool()> linkConnected;
    // Sends the download request for a map file's game path.
    std::function<void(const std::string& path)> requestDownload;
    // Asks for the link to be connected again.
    std::function<void()> requestReconnect;
};

// One map file asked for and not yet arrived: its game path, the map name and the tick of the last
// request.
struct TMapDown {
    std::string Path;
    std::string MapName;
    uint32_t Tick = 0;
};

struct TViewRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

class TMap {
public:
    // Side of a block read at a time, and the cells of the window store.
    static constexpr int kBlockSide = 40;
    static constexpr int kStoreSide = 313;
    // A map file is asked for again after this long.
    static constexpr uint32_t kRequestRepeatMs = 5000;

    TMap();

    // A new map: forgets the block, takes the name and loads the window around (x, y).
    void SwitchMap(const std::string& name, int32_t x, int32_t y);
    // Keeps the window around map cell (x, y); force reloads even when the block is unchanged.
    void UpdateMapPos(int32_t x, int32_t y, bool force);
    // Loads the window for a block when it is not the loaded one or force is set.
    void UpdateMapSquare(int32_t blockX, int32_t blockY, bool force);
    // Reads the window of a block from the map's file, or asks for the file when it is missing.
    void LoadMapArr(int32_t blockX, int32_t blockY);

    // Queries and changes at map cells; cells outside the store answer as empty cells.
    bool CanMove(int32_t x, int32_t y) const;
    int32_t GetDoor(int32_t x, int32_t y) const;
    bool IsDoorOpen(int32_t x, int32_t y) const;
    void OpenDoor(int32_t x, int32_t y);
    void CloseDoor(int32_t x, int32_t y);
    // Blocks (canWalk false) or frees a cell through its front word, until the window reloads.
    void MarkCanWalk(int32_t x, int32_t y, bool canWalk);
    // The cell's fields for drawing; an empty cell outside the store.
    TMapCell CellAt(int32_t x, int32_t y) const;

    void SetDownloadHooks(MapDownloadHooks hooks) { hooks_ = std::move(hooks); }
    // Whether the current map's file has been read (Width and Height are its size only then).
    bool FileRead() const { return mapRead_; }

    const std::string MapDir{kMapFolder};
    TViewRect ViewRect;
    int32_t OriginX = -1;
    int32_t OriginY = -1;
    std::string PrevMapName;
    int32_t BlockX = -1;
    int32_t BlockY = -1;
    std::string MapName;
    int16_t Width = 0;
    uint16_t Height = 0;
    bool WideCells = false;
    bool ExtendedTiles = false;

    // ---- Marks of castle gates and walls ----
    // Counts every load of the window (a new block or a forced reload); a load drops every mark, so
    // whoever marked cells marks them again when the count has changed.
    uint32_t WindowLoads = 0;

private:
    // The cell bytes at a map cell, or nullptr when it lies outside the store (left of or above the
    // window, or beyond its 313 cells).
    uint8_t* CellBytes(int32_t x, int32_t y);
    const uint8_t* CellBytes(int32_t x, int32_t y) const;
    void ClearStore();
    // Reads the current map's file into mapCells_; false when it is missing, does not open or is
    // refused.
    bool ReadMapFile();
    void CopyWindow(int32_t blockX, int32_t blockY);
    // Makes the listed cells of map "3" walkable when they lie in the block.
    void ApplyMapFixes(int32_t blockX, int32_t blockY);
    // Sets or clears the open bit of every cell of the door at (x, y) within the square.
    void SetDoorOpen(int32_t x, int32_t y, int32_t before, int32_t after, bool open);
    // The map file is missing: ask for it (at most every kRequestRepeatMs).
    void RequestMissingMap(const std::string& path);
    size_t CellSize() const { return WideCells ? kWideCellSize : kNarrowCellSize; }

    MapDownloadHooks hooks_;
    int32_t lastOriginX_ = -1;
    int32_t lastOriginY_ = -1;
    // The store holds cells of the current cell size at (column × kStoreSide + row) × size; only the
    // first columns and rows written since the last clear may be non-zero.
    std::array<uint8_t, size_t{kStoreSide} * kStoreSide * kWideCellSize> store_{};
    int32_t usedColumns_ = 0;
    int32_t usedRows_ = 0;
    // Every cell of the current map as its file holds them (cell (x, y) at (x × Height + y) × size),
    // valid while mapRead_ is set.
    std::vector<uint8_t> mapCells_;
    bool mapRead_ = false;
};

}  // namespace vq
