#pragma once
// The item cells of the deal and wager grids: cell c = row x columns + col, its item drawn through the
// shared item-cell painter.
#include <cstdint>
#include <span>

#include "engine/EngVorn3WinCtl.h"
#include "world/MShareItems.h"

namespace vq {

// Gives a grid its columns and rows, the cells sharing its width and height.
void ShapeItemGrid(engine::TEngDGrid& grid, int cols, int rows);
// The slot of the cell, or nullptr beyond the slots.
const TClientItem* CellItem(std::span<const TClientItem> slots, const engine::TEngDGrid& grid, int col, int row);
// Draws the cell's item as the offer grids do, with its stack count when asked.
void DrawOfferCell(const engine::TEngDGrid& grid, const engine::TEngIntRect& rect, const TClientItem* item,
                   bool withCount);
// The item of the cell becomes the hovered item, whose hint the bottom bar draws.
void HoverOfferCell(std::span<const TClientItem> slots, const engine::TEngDGrid& grid, int col, int row);

}  // namespace vq
