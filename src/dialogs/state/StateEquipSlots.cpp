// The equipment slot buttons of the state window: putting the carried item on or combining it with
// the amulet slot's item, taking an item off into the mouse, the slot pictures with their glow and
// overlays, and the hover that feeds the item hint.
#include <algorithm>
#include <array>
#include <optional>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainCharRequests.h"
#include "core/ClMainItems.h"
#include "core/ClMainSelectImages.h"
#include "core/HUtil32.h"
#include "dialogs/EquipFit.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/FStateCharOverlay.h"
#include "dialogs/state/StateWindow.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "world/Directions.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

// The weapon whose picture carries an eight-frame flash.
constexpr int32_t kFlashingWeaponPicture = 6880;
// Item kinds and shapes of the amulet slot's combinations.
constexpr uint8_t kKindConsumable = 2, kKindAmulet = 25, kKindCharmStone = 43;
constexpr uint8_t kAmuletCombinable = 21, kAmuletShapeHolder = 10, kCharmStoneShape = 1;

// The request that combines the carried item with the amulet slot's item, when the two combine.
enum class Combination { None, Merge, LayOn };
Combination CombinationOf(const TStandardItem& amulet, const TStandardItem& carried) {
    const uint8_t kind = carried.Kind();
    if (amulet.Kind() == kKindConsumable && amulet.AuxByte() == kAmuletCombinable && amulet.Shape() == kind &&
        static_cast<uint8_t>(amulet.AuxValue()) == carried.Shape() && kind != 5 && kind != 6 && kind != 10 &&
        kind != 11)
        return Combination::Merge;
    if (amulet.Kind() == kKindAmulet && amulet.Shape() == kAmuletShapeHolder && kind == kKindCharmStone &&
        carried.Shape() == kCharmStoneShape)
        return Combination::LayOn;
    return Combination::None;
}

// The slot an item carried from the equipment came from; -1 for any other source.
int32_t TakenOffSlot(const TMovingItem& carried) {
    return carried.Index <= -1 && carried.Index >= -static_cast<int32_t>(kEquipSlotCount) ? -carried.Index - 1 : -1;
}

}  // namespace

static_assert(TStateWindow::kSlotButtons == kEquipSlotCount);

std::array<engine::TEngDButton*, TStateWindow::kSlotButtons> TStateWindow::EquipSlotButtons() const {
    const TFrmDlg& f = form_;
    return {f.DSWDress, f.DSWWeapon, f.DSWLight, f.DSWNecklace, f.DSWHelmet, f.DSWArmRingL, f.DSWArmRingR,
            f.DSWRingL, f.DSWRingR,  f.DSWBujuk, f.DSWBelt,     f.DSWBoots,  f.DSWCharm};
}

int32_t TStateWindow::EquipSlotOf(const engine::TEngDConTrol* button) const {
    const auto buttons = EquipSlotButtons();
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    return found == buttons.end() ? -1 : static_cast<int32_t>(found - buttons.begin());
}

void TStateWindow::ReturnTakenOffItem() {
    TMovingItem& carried = ItemTables.CarriedItem;
    const int32_t slot = TakenOffSlot(carried);
    if (slot < 0) return;
    engine::ItemClickSound(carried.Item.Std.Bytes());
    // The right click's way back: the bag takes it when another item holds the slot.
    form_.ReturnCarriedItem();
    equipFromBag_ = false;
}

void TStateWindow::DSWWeaponClick(engine::TEngDConTrol* sender) {
    if (!Actors.PlayerActor || Input.StallOpen) return;
    const int32_t buttonSlot = EquipSlotOf(sender);
    if (buttonSlot < 0) return;
    TMovingItem& carried = ItemTables.CarriedItem;
    TItemWaits& waits = ItemWaits;
    auto& equip = ItemTables.EquipSlots;

    if (ItemTables.CarriedItemActive || equipFromBag_) {
        if (carried.Item.IsEmpty() || waits.EquipRequestWaits()) return;
        auto dropCarried = [&] {
            carried = TMovingItem{};
            ItemTables.CarriedItemActive = false;
            equipFromBag_ = false;
        };
        if (TakenOffSlot(carried) >= 0) {
            // Taken off a moment ago: back into its own slot, whichever slot was clicked.
            ReturnTakenOffItem();
            return;
        }
        // Only a bag or belt item is put on: gold, other windows' items and an item another request
        // waits for stay on the mouse.
        if (!FromBagOrBelt(carried.Index) || TItemsArea::WaitsForAnswer(carried.Item)) return;
        if (buttonSlot == kSlotAmulet) {
            const Combination combination = CombinationOf(equip[kSlotAmulet].Std, carried.Item.Std);
            if (combination != Combination::None) {
                waits.PendingEquipItem = carried;
                const TClientItem item = carried.Item;
                dropCarried();
                if (frmMain && combination == Combination::Merge)
                    frmMain->CharRequestsArea().SendItemCombine(item.Std.Name(), item.Serial());
                if (frmMain && combination == Combination::LayOn)
                    frmMain->CharRequestsArea().SendItemOnEquipped(item.Std.Name(), item.Serial());
                return;
            }
        }
        const int32_t sent = EquipTargetSlot(EquipSlotForKind(carried.Item.Std.Kind()), buttonSlot, carried.Item.Std,
                                             Actors.PlayerActor->Sex, AmuletRule::KindChecked);
        if (sent < 0) return;
        engine::ItemClickSound(carried.Item.Std.Bytes());
        waits.PendingEquipItem = TMovingItem{sent, carried.Item};
        waits.EquipPendingFlag = 1;
        if (frmMain) frmMain->ItemsArea().SendEquipItem(sent, carried.Item.Std.Name(), carried.Item.Serial());
        dropCarried();
        return;
    }
    if (!carried.Item.IsEmpty() || waits.EquipRequestWaits()) return;
    TClientItem& slot = equip[static_cast<size_t>(buttonSlot)];
    if (slot.IsEmpty()) return;
    engine::ItemClickSound(slot.Std.Bytes());
    carried = TMovingItem{-1 - buttonSlot, slot};
    slot = TClientItem{};
    Character.EquipHoverItem = TClientItem{};
    ItemTables.CarriedItemActive = true;
}

void TStateWindow::DStateWinClick() {
    if (ItemTables.CarriedItemActive) ReturnTakenOffItem();
}

void TStateWindow::PressSlot(int32_t slot) {
    equipFromBag_ = true;
    DSWWeaponClick(EquipSlotButtons()[static_cast<size_t>(slot)]);
    equipFromBag_ = false;
}

void TStateWindow::DSWWeaponMouseMove(engine::TEngDConTrol* sender) {
    const int32_t slot = EquipSlotOf(sender);
    if (slot >= 0 && !ItemTables.EquipSlots[static_cast<size_t>(slot)].IsEmpty())
        Character.EquipHoverItem = ItemTables.EquipSlots[static_cast<size_t>(slot)];
    ItemExtras.ItemHintOwner = 1;
}

void TStateWindow::DSWHLightDirectPaint(engine::TEngDConTrol* sender) {
    TFrmDlg& f = form_;
    f.ItemLightTimeImg();
    f.ItemFlashTime();
    const int32_t slot = EquipSlotOf(sender);
    if (slot < 0 || StateTabGroup != 0 || StatePage != 0) return;
    const TClientItem& item = ItemTables.EquipSlots[static_cast<size_t>(slot)];
    if (item.IsEmpty()) return;
    const int32_t picture = item.Std.Picture();
    const int L = f.DStateWin->AbsoluteX(f.DStateWin->Left), T = f.DStateWin->AbsoluteY(f.DStateWin->Top);

    if (slot == kSlotWeapon) {
        int px = 0, py = 0;
        engine::TEngEIImages* image = SelectStateItemImageXY(picture, px, py);
        charwin::DrawPicture(image, L + 24 + px, T + 72 + py);
        if (picture == kFlashingWeaponPicture) {
            int fx = 0, fy = 0;
            engine::TEngEIImages* flash = SelectStateItemImageXY(picture + ItemAnim.ItemFlash8 + 10, fx, fy);
            charwin::DrawPicture(flash, L + 31 + fx, T + 96 + fy, charwin::kAdd);
        }
        if (const std::optional<TItemOverlay> overlay = FindItemOverlay(item.Std.Name()))
            DrawItemOverlayXY(*overlay, L + 24 + px, T + 72 + py);
        return;
    }
    if (slot == kSlotDress || slot == kSlotHelmet) return;  // the page's figure shows them

    charwin::DrawSmallSlotItem(item.Std, slot == kSlotAmulet, sender->AbsoluteX(sender->Left),
                               sender->AbsoluteY(sender->Top), sender->Width, sender->Height);
}

}  // namespace vq
