#pragma once
// The walkability grid of a whole map for the path finder, which plans walks to targets outside the
// map window. Read once from the map's file; it does not follow door changes or cells marked blocked
// later.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/MapUnitFile.h"

namespace vq {

// What the grid keeps of a map cell (left uninitialised until the load writes it).
struct TQuickSearchCell {
    uint16_t Background;
    uint16_t Front;
    uint8_t Door;
    uint8_t DoorState;
};

class TQuickSearchMap {
public:
    // Loads the whole map named by MapName from MapDir (found as the map window finds it); the origin
    // becomes (0, 0). x and y are not used. A missing, unreadable or refused file leaves an empty grid.
    void Reload(int32_t x, int32_t y);
    // The map window's rule; false outside the grid.
    bool IsWalkable(int32_t x, int32_t y) const;

    std::string MapDir{kMapFolder};
    std::string MapName;
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t OriginX = -1;
    int32_t OriginY = -1;
    // The path finder's per-cell costs: it sizes, fills and reads them.
    std::vector<uint32_t> CostTable;

private:
    // Cell (x, y) at x × Height + y; the memory is kept for a next map of as many cells.
    std::unique_ptr<TQuickSearchCell[]> grid_;
    size_t gridCells_ = 0;
};

}  // namespace vq
