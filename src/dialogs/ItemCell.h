#pragma once
// The item-cell painter shared by every window that shows items in slots or grids (belt, equipment
// slots, bag, storages, hero bag, deal, wager, shops, stalls): the item's picture centred in the cell,
// the glow of a glowing item, the animation of its item effect line and the stack count.
#include <cstdint>
#include <string>

#include "dialogs/FStateCharOverlay.h"

namespace vq::engine {
class TEngEIImages;
}

namespace vq {

// Where the cell's stack count and its glow and effect pictures stand, relative to the cell.
inline constexpr int32_t kCellCountX = 1, kCellCountY = 24;
inline constexpr int32_t kCellGlowX = -21, kCellGlowY = -23;
inline constexpr int32_t kCellEffectX = -6, kCellEffectY = -8;

struct TItemCell {
    engine::TEngEIImages* picture = nullptr;  // nothing drawn for it when missing
    int32_t left = 0, top = 0, width = 0, height = 0;  // the cell, in the drawing area
    bool glow = false;       // the glow frames around the cell
    std::string effectName;  // the item whose effect line is drawn; "" for none
    int32_t count = 0;       // the stack count written in the cell's corner; 0 for none
    // Grids set the picture off the cell's centre and the count elsewhere in the cell.
    int32_t pictureDx = 0, pictureDy = 0;
    int32_t countX = kCellCountX, countY = kCellCountY;
    // The count's colour (ARGB); a centred count stands with its middle at countX.
    uint32_t countColor = 0xFFFFFFFF;
    bool countCentred = false;
    // Where the effect picture stands, relative to the cell (its own offsets added).
    int32_t effectX = kCellEffectX, effectY = kCellEffectY;
    // Which fields of the effect line the window reads.
    TOverlayFields effectFields = TOverlayFields::AfterName;
};

void DrawItemCell(const TItemCell& cell);

}  // namespace vq
