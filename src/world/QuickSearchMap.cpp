/*
 * Loads a whole map file into a compact grid and answers whether a cell can be walked on. Reload
 * clears the size first and sets it again after the last chunk, so IsWalkable refuses all cells if
 * the file fails to open.
 */
#include "world/QuickSearchMap.h"

#include <algorithm>

namespace vq {
namespace {

// Cells read from the file at a time.
constexpr size_t kChunkCells = 16384;

}  // namespace

void TQuickSearchMap::Reload(int32_t /*x*/, int32_t /*y*/) {
    Width = Height = 0;
    OriginX = OriginY = 0;

    TMapFile file;
    if (file.Open(MapFilePath(MapDir, MapName), "TQuickSearchMap.Reload") != TMapFile::OpenStatus::Opened) return;
    const size_t total = size_t{file.Width()} * file.Height();
    const size_t cellSize = file.CellSize();
    // A grid of the right size is reused; otherwise the old one is freed before the new
    // allocation, keeping peak memory down.
    if (total != gridCells_) {
        grid_.reset();
        grid_ = std::make_unique_for_overwrite<TQuickSearchCell[]>(total);
        gridCells_ = total;
    }
    std::vector<uint8_t> chunk(kChunkCells * cellSize);
    for (size_t first = 0; first < total; first += kChunkCells) {
        const size_t count = std::min(kChunkCells, total - first);
        file.ReadCells(first, count, chunk.data());
        const uint8_t* p = chunk.data();
        TQuickSearchCell* cell = grid_.get() + first;
        for (size_t i = 0; i < count; ++i, p += cellSize) {
            cell[i] = {bytes::LoadU16(p), bytes::LoadU16(p + 4), p[6], p[7]};
        }
    }
    Width = file.Width();
    Height = file.Height();
}

bool TQuickSearchMap::IsWalkable(int32_t x, int32_t y) const {
    const int64_t gx = int64_t{x} - OriginX;
    const int64_t gy = int64_t{y} - OriginY;
    if (gx < 0 || gy < 0 || gx >= Width || gy >= Height) return false;
    // Cells lie column by column: with Height 100, (3, 5) is entry 305.
    const TQuickSearchCell& cell = grid_[static_cast<size_t>(gx * Height + gy)];
    return CellWalkable(cell.Background, cell.Front, cell.Door, cell.DoorState);
}

}  // namespace vq
