#pragma once
// The item-cell painter shared by every window that shows items in slots or grids (belt, equipment
// slots, bag, storages, hero bag, deal, wager, shops, stalls): the item's picture centred in the cell,
// the glow of a glowing item, the flash of the flashing pictures, the animation of its item effect line
// and the stack count. Each window says in a TCellLook which of these its cells show and where.
#include <cstdint>
#include <string>

#include "dialogs/FStateCharOverlay.h"
#include "dialogs/TextColours.h"

namespace vq::engine {
class TEngEIImages;
}

namespace vq {

// Where the cell's stack count and its glow, flash and effect pictures stand, relative to the cell.
inline constexpr int32_t kCellCountX = 1, kCellCountY = 24;
inline constexpr int32_t kCellGlowX = -21, kCellGlowY = -23;
inline constexpr int32_t kCellEffectX = -6, kCellEffectY = -8;

// What a window's cells show of their items, and where.
struct TCellLook {
    // The picture's offset from the cell's centre.
    int32_t pictureDx = 0, pictureDy = 0;
    // The glow frames around a glowing item.
    bool glow = false;
    // The flash frames over the flashing pictures (1680..1686), where the effect picture stands.
    bool flash = false;
    // The animation of the item's effect line, at (effectX, effectY) plus the line's own offsets.
    bool effect = false;
    TOverlayFields effectFields = TOverlayFields::AfterName;
    int32_t effectX = kCellEffectX, effectY = kCellEffectY;
    // The stack count: its left edge at countX, or its middle when centred; its colour (ARGB).
    int32_t countX = kCellCountX, countY = kCellCountY;
    uint32_t countColor = argb::kWhite;
    bool countCentred = false;
};

// The equipment slots of the state windows: the picture centred, glow and effect line.
inline constexpr TCellLook kSlotCellLook{.glow = true, .effect = true};
// The bag's cells, also those of the guild storage and the item window: the picture a pixel left of and
// below the centre, glow, effect line and a white count at the cell's left.
inline constexpr TCellLook kBagCellLook{.pictureDx = -1, .pictureDy = 1, .glow = true, .effect = true,
                                        .effectFields = TOverlayFields::Grid, .countX = 0, .countY = 23};
// The deal and wager cells: the picture as in the bag, the count yellow and centred under it.
inline constexpr TCellLook kOfferCellLook{.pictureDx = -1, .pictureDy = 1, .countX = 19, .countY = 25,
                                          .countColor = argb::kYellow, .countCentred = true};
// The NPC storage and stall cells: the offer cells with glow and flash.
inline constexpr TCellLook kStoreCellLook{.pictureDx = -1, .pictureDy = 1, .glow = true, .flash = true,
                                          .countX = 19, .countY = 25, .countColor = argb::kYellow,
                                          .countCentred = true};

// One item in one cell.
struct TItemCell {
    engine::TEngEIImages* picture = nullptr;  // nothing drawn for it when missing
    int32_t left = 0, top = 0, width = 0, height = 0;  // the cell, in the drawing area
    bool glow = false;       // the item glows
    std::string effectName;  // the item whose effect line is looked up; "" for none
    int32_t count = 0;       // the stack count; 0 for none
    int32_t pictureNumber = 0;  // the item's picture number, for the flashing pictures
};

void DrawItemCell(const TItemCell& cell, const TCellLook& look);

}  // namespace vq
