/*
 * Moves items between the mouse and a window's slot, and draws or hovers what a slot holds.
 * ItemTables.CarriedItem and its active flag are the shared state: both kinds of click test the
 * flag first, then change slot, carried item and flag together, so that an item is neither lost
 * nor doubled. Callers bring the slot with its codes or index and send any message themselves.
 */
#include "dialogs/craft/CraftSlots.h"

#include "core/ClMainItems.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/EngVorn3WinCtl.h"
#include "engine/EngEIImage.h"
#include "engine/SoundUtil.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int32_t kSlotCentreX = 17, kSlotCentreY = 14;

// An item a request waiting for its answer names is laid in no slot: it stays on the mouse.
bool CarriedMayLie() { return !TItemsArea::WaitsForAnswer(ItemTables.CarriedItem.Item); }

}  // namespace

// A taken item carries codes.takeIndex, such as 99, which lies outside the bag's 6..51. It
// therefore cannot be laid straight into another slot of this kind but has to go through the bag
// first.
int32_t CraftSlotClick(TClientItem& slot, const TCraftSlotCodes& codes) {
    TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive) {
        if (!slot.IsEmpty() || !FromBag(carried.Index) || !CarriedMayLie()) return 0;
        slot = carried.Item;
        carried.Item.Std.SetName("");
        ItemTables.CarriedItemActive = false;
        return codes.put;
    }
    if (slot.IsEmpty()) return 0;
    ItemTables.CarriedItemActive = true;
    // The copy comes before the name is cleared, because clearing the name is what empties the
    // slot.
    carried = {codes.takeIndex, slot};
    // The emptied slot keeps the serial that the report carries.
    slot.Std.SetName("");
    return codes.take;
}

bool SwapSlotClick(TClientItem& slot, int32_t index, bool carriedFits) {
    TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive) {
        if (!carriedFits || !CarriedMayLie()) return false;
        engine::ItemClickSound(carried.Item.Std.Bytes());
        // Kept aside since the slot is overwritten next; it also tells a swap from a plain lay.
        const TClientItem former = slot;
        slot = carried.Item;
        if (!former.IsEmpty()) {
            carried = {index, former};
            return true;
        }
        carried = TMovingItem{};
        ItemTables.CarriedItemActive = false;
        return true;
    }
    if (slot.IsEmpty()) return false;
    engine::ItemClickSound(slot.Std.Bytes());
    carried = {index, slot};
    ItemTables.CarriedItemActive = true;
    slot = TClientItem{};
    // The slot has changed here too, but true is kept for a laid item.
    return false;
}

void DrawCraftSlotItem(const TClientItem& item, const engine::TEngDButton& button) {
    if (item.IsEmpty()) return;
    engine::TEngEIImages* picture = ItemPicture(item.Std.Picture());
    if (!picture) return;
    // The centre is fixed whatever the button's size: a 30 by 20 picture on a button at 100, 33 is
    // drawn at 102, 37.
    charwin::DrawPicture(picture, button.AbsoluteX(button.Left) + kSlotCentreX - picture->Width / 2,
                         button.AbsoluteY(button.Top) + kSlotCentreY - picture->Height / 2);
}

void DrawCentredSlotItem(const TClientItem& item, const engine::TEngDButton& button) {
    if (item.IsEmpty()) return;
    engine::TEngEIImages* picture = ItemPicture(item.Std.Picture());
    if (!picture) return;
    // A picture larger than the button overhangs evenly: 40 pixels on a width of 34 start 3 pixels
    // left of it.
    charwin::DrawPicture(picture, button.AbsoluteX(button.Left) + (button.Width - picture->Width) / 2,
                         button.AbsoluteY(button.Top) + (button.Height - picture->Height) / 2);
}

void HoverCraftSlot(const TClientItem& item) {
    if (!item.IsEmpty()) Slots.HoverItem = item;
}

void ClearCraftHover() {
    Slots.HoverItem.Std.SetName("");
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

}  // namespace vq
