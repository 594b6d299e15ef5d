// The belt: six quick-use slots (bag slots 0..5) in a small floating window. A click picks a slot's
// item up with the mouse or puts the carried item down, a double click uses the item.
#include "dialogs/hud/BeltWindow.h"

#include <array>
#include <string>
#include <utility>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "dialogs/ControlTables.h"
#include "dialogs/FState.h"
#include "dialogs/ItemCell.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "engine/SoundUtil.h"
#include "world/ImageLibraries.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

constexpr int32_t kBeltSlots = 6;
constexpr int kSlotSize = 36;
// The window's place, where leaving play puts it back.
constexpr int kBeltLeft = 290, kBeltTop = 424;
// Item pictures from this number on are in the second item library.
constexpr uint16_t kSecondItemLibraryFirst = 5000;
// Kinds up to kLastUsableKind, and kScrollKind, are used from the belt.
constexpr uint8_t kLastUsableKind = 4, kScrollKind = 31;

// The belt slot of a belt button; -1 for another control.
int32_t BeltSlot(const engine::TEngDConTrol* sender) {
    return sender && sender->Tag >= 0 && sender->Tag < kBeltSlots ? sender->Tag : -1;
}

// The belt buttons, slot by slot.
std::array<engine::TEngDButton*, kBeltSlots> BeltButtons(const TFrmDlg& f) {
    return {f.DBelt1, f.DBelt2, f.DBelt3, f.DBelt4, f.DBelt5, f.DBelt6};
}

bool TakesBelt(const TMovingItem& carried) {
    // Only the bag's and the belt's own items: carried gold and other windows' items never go on it; an
    // item a waiting request sent stays on the mouse until the answer.
    return FromBagOrBelt(carried.Index) && IsBeltItem(carried.Item) && !CarriedWaitsForAnswer();
}

}  // namespace

engine::TEngEIImages* ItemPicture(uint16_t picture) {
    engine::TEngZvImages* library =
        ImageLibrary(picture < kSecondItemLibraryFirst ? LibSlot::VqItems : LibSlot::Items);
    const int index = picture < kSecondItemLibraryFirst ? picture : picture - kSecondItemLibraryFirst;
    return library ? library->ImageAt(index) : nullptr;
}

void TBeltWindow::Bind() {
    int32_t slot = 0;
    for (engine::TEngDButton* belt : BeltButtons(form_)) {
        belt->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DBelt1DirectPaint(sender); };
        belt->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DBelt1Click(sender); };
        belt->OnDblClick = [this](engine::TEngDConTrol* sender) { DBelt1DblClick(sender); };
        belt->Tag = slot++;
    }
}

void TBeltWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // The belt buttons are declared in the bottom bar and live in the belt window.
    for (engine::TEngDButton* belt : BeltButtons(f)) {
        f.DBeltDlg->AttachChild(belt);
        f.DBottom->DetachChild(belt);
        belt->DParent = f.DBeltDlg;
    }
    // clang-format off
    ApplyPlaces({
        {f.DBeltDlg, kBeltLeft, kBeltTop},
        {f.DBelt1, 8, 8, kSlotSize, kSlotSize},
        {f.DBelt2, 49, 8, kSlotSize, kSlotSize},
        {f.DBelt3, 92, 8, kSlotSize, kSlotSize},
        {f.DBelt4, 135, 8, kSlotSize, kSlotSize},
        {f.DBelt5, 178, 8, kSlotSize, kSlotSize},
        {f.DBelt6, 221, 8, kSlotSize, kSlotSize},
        {f.EngDButton4, 236, 8},
    });
    // clang-format on
}

void TBeltWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DBeltDlg, DialogLib::S, 3));
}

void TBeltWindow::ResetForPlay() {
    form_.DBeltDlg->Left = kBeltLeft;
    form_.DBeltDlg->Top = kBeltTop;
}

void TBeltWindow::DBelt1DirectPaint(engine::TEngDConTrol* sender) {
    const int32_t t = BeltSlot(sender);
    if (t < 0 || !ImageDraw) return;
    const TClientItem& item = ItemTables.BagSlots[size_t(t)];
    if (item.IsEmpty()) return;
    const uint16_t count = uint16_t(item.ItemValue(1) & 0xFFFF);
    // The belt shows the picture and the count: neither glow nor item effect.
    DrawItemCell({ItemPicture(item.Std.Picture()), sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top),
                  kSlotSize, kSlotSize, false, "", item.Std.StackLimit() != 0 ? count : 0},
                 TCellLook{});
}

void TBeltWindow::DBelt1Click(engine::TEngDConTrol* sender) {
    const int32_t t = BeltSlot(sender);
    const bool mouseFree = MouseShowsNothing();
    ClickSlot(t, sender->DoublePress);
    liftedSlot_ = mouseFree && LiftedFromTakenSlot(t) ? t : -1;
}

void TBeltWindow::ClickSlot(int32_t t, bool doublePress) {
    if (std::exchange(liftedSlotTaken_, -1) == t && doublePress) return;
    if (t < 0) return;
    TClientItem& slot = ItemTables.BagSlots[size_t(t)];
    TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive) {
        if (!TakesBelt(carried)) return;
        if (!slot.IsEmpty()) {
            // The two change places: the mouse goes on carrying the former belt item. A carried record a
            // bag list emptied puts nothing down: the slot frees as a pick-up frees it.
            TClientItem former = slot;
            slot = carried.Item;
            carried = TMovingItem{t, former};
            if (slot.IsEmpty()) TakeInBeyondSlots();
        } else {
            slot = carried.Item;
            carried = TMovingItem{};
            ItemTables.CarriedItemActive = false;
        }
        return;
    }
    if (ItemExtras.HeroCarriedActive || slot.IsEmpty()) return;
    engine::ItemClickSound(slot.Std.Bytes());
    ItemTables.CarriedItemActive = true;
    carried = TMovingItem{t, slot};
    slot = TClientItem{};
    // The freed slot takes in a belt item the full bag keeps beyond its slots.
    TakeInBeyondSlots();
}

void TBeltWindow::DBelt1DblClick(engine::TEngDConTrol* sender) {
    const int32_t t = BeltSlot(sender);
    if (t < 0 || !frmMain) return;
    const TClientItem& slot = ItemTables.BagSlots[size_t(t)];
    const TMovingItem& carried = ItemTables.CarriedItem;
    // The first press, begun with the mouse showing nothing, lifted the slot's item and a belt item kept
    // beyond the full bag's slots took the slot: the double click acts on the lifted item as on a free
    // slot, and its second press, which would take up the kept item, does nothing. A first press that
    // swapped the carried item in leaves an item carried over a full slot: nothing is done.
    const bool liftedHere = std::exchange(liftedSlot_, -1) == t && LiftedFromTakenSlot(t);
    liftedSlotTaken_ = liftedHere ? t : -1;
    if (!slot.IsEmpty() && !liftedHere) {
        const uint8_t kind = slot.Std.Kind();
        if (ItemTables.CarriedItemActive || (kind > kLastUsableKind && kind != kScrollKind)) return;
        frmMain->ItemsArea().UseBagItem(t);
        return;
    }
    // The first click of a double click has picked the slot's item up: it is used from the mouse, and
    // the slot is refilled from the bag once the server confirms. Only a bag or belt item is used so: one
    // carried out of a storage or another window is not the player's to use.
    if (!ItemTables.CarriedItemActive || !FromBagOrBelt(carried.Index)) return;
    const uint8_t kind = carried.Item.Std.Kind();
    const bool justPicked = ItemTables.CarriedItemActive && carried.Index == t && kind <= kLastUsableKind;
    if (!justPicked && kind != kScrollKind) return;
    ItemWaits.BeltUseSlot = uint8_t(t);
    frmMain->ItemsArea().UseBagItem(-1);
}

}  // namespace vq
