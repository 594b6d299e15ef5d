#pragma once
// The slots that hold a bag item on the client alone (the crafting windows', the wine places', the sell
// spot): the star and attribute slots take an item from the bag's slots and give it back onto the mouse,
// reporting each move; the others swap with the mouse. An item a request waiting for its answer names
// stays on the mouse. Painting and hovering a slot's item.
#include <cstdint>

#include "world/MShareItems.h"

namespace vq::engine {
class TEngDButton;
}

namespace vq {

// What a click on a star or attribute slot did: the code to report, 0 for nothing.
struct TCraftSlotCodes {
    int32_t put;        // the carried item went into the empty slot
    int32_t take;       // the slot's item went onto the mouse
    int32_t takeIndex;  // the carried item's source index then
};

// A carried bag item (source 6..51) goes into an empty slot; with nothing carried the slot's item is
// carried. Any other click does nothing (no swap). Answers the code to report, 0 for none.
int32_t CraftSlotClick(TClientItem& slot, const TCraftSlotCodes& codes);

// A slot that swaps: the carried item, when the slot fits it, is laid there and the slot's former item
// (if any) is carried with `index`; with nothing carried the slot's item is carried with `index`. The
// moved item's click sound plays. True when the carried item was laid in the slot.
bool SwapSlotClick(TClientItem& slot, int32_t index, bool carriedFits);

// The slot's item picture with its centre 17 pixels right of and 14 below the button's corner.
void DrawCraftSlotItem(const TClientItem& item, const engine::TEngDButton& button);
// The item picture centred in the button.
void DrawCentredSlotItem(const TClientItem& item, const engine::TEngDButton& button);
// A filled slot becomes the hovered item; an empty one leaves it.
void HoverCraftSlot(const TClientItem& item);
// The mouse over a window's ground: no hovered item, no hint box.
void ClearCraftHover();

}  // namespace vq
