/*
 * Maps a grid's column and row to one slot index, and draws or hovers the item found there.
 * ShapeItemGrid has to run first, because CellItem takes its row length from ColCount. CellItem
 * answers nullptr beyond the slots, which DrawOfferCell accepts as nothing to draw.
 */
#include "dialogs/trade/DealCells.h"

#include "dialogs/FState.h"
#include "dialogs/ItemCell.h"
#include "world/MShareTables.h"

namespace vq {

void ShapeItemGrid(engine::TEngDGrid& grid, int cols, int rows) {
    grid.ColCount = cols;
    grid.RowCount = rows;
    // Whole pixels: 170 across 5 columns gives cells of 34, and a remainder would stay unused at
    // the edge.
    grid.ColWidth = grid.Width / cols;
    grid.RowHeight = grid.Height / rows;
}

const TClientItem* CellItem(std::span<const TClientItem> slots, const engine::TEngDGrid& grid, int col, int row) {
    const int cell = row * grid.ColCount + col;
    return cell >= 0 && static_cast<size_t>(cell) < slots.size() ? &slots[static_cast<size_t>(cell)] : nullptr;
}

void DrawOfferCell(const engine::TEngDGrid& grid, const engine::TEngIntRect& rect, const TClientItem* item,
                   bool withCount) {
    if (!item || item->IsEmpty()) return;
    const int32_t count = item->ItemValue(1) & 0xFFFF;
    const bool counted = withCount && count > 1 && item->Std.StackLimit() != 0;
    DrawItemCell({ItemPicture(item->Std.Picture()), grid.AbsoluteX(rect.Left), grid.AbsoluteY(rect.Top), grid.ColWidth,
                  grid.RowHeight, false, "", counted ? count : 0},
                 kOfferCellLook);
}

void HoverOfferCell(std::span<const TClientItem> slots, const engine::TEngDGrid& grid, int col, int row) {
    // A cell beyond the slots keeps the previous hovered item, while an empty slot replaces it
    // with an empty record.
    if (const TClientItem* item = CellItem(slots, grid, col, row)) Slots.HoverItem = *item;
}

}  // namespace vq
