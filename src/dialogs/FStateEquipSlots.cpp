// The equipment slot buttons of the state window: putting the carried item on, and taking an item
// off into the mouse.
#include <array>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "core/ProtocolIds.h"
#include "engine/SoundUtil.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

constexpr int32_t kDealGold = -97, kBagGold = -98;

// The slot a put-on request names when an item whose kind belongs in `target` is dropped on the
// button of slot `buttonSlot`; -1 when the button does not take it.
int32_t SlotSent(int32_t target, int32_t buttonSlot, const TStandardItem& item, uint8_t sex) {
    const uint8_t kind = item.Kind();
    switch (target) {
        case kSlotDress:
            return buttonSlot == kSlotDress && ((sex == 0 && kind == 10) || (sex == 1 && kind == 11)) ? kSlotDress : -1;
        case kSlotArmRingRight:
            return buttonSlot == kSlotArmRingLeft || buttonSlot == kSlotArmRingRight ? buttonSlot : -1;
        case kSlotRingLeft: return buttonSlot == kSlotRingLeft || buttonSlot == kSlotRingRight ? buttonSlot : -1;
        case kSlotAmulet:
            if (buttonSlot == kSlotAmulet && (kind == 25 || (kind == 2 && item.AuxByte() == 21))) return kSlotAmulet;
            return buttonSlot == kSlotArmRingLeft ? kSlotArmRingLeft : -1;
        case kSlotHeadExtra: return buttonSlot == kSlotHelmet ? kSlotHeadExtra : -1;
        case kSlotWeapon:
        case kSlotLight:
        case kSlotNecklace:
        case kSlotHelmet:
        case kSlotBelt:
        case kSlotBoots:
        case kSlotCharm: return buttonSlot == target ? target : -1;
        default: return -1;
    }
}

// The request that combines the carried item with the item on slot 9; 0 when the two do not combine.
// A charm (kind 2 marked 21) takes items of the kind and shape it names, but no weapon, light or dress;
// kind 25 of shape 10 takes kind 43 of shape 1.
uint16_t SlotNineCombination(const TStandardItem& onSlot, const TStandardItem& carried) {
    constexpr uint8_t kCharmKind = 2, kCharmMark = 21, kHolderKind = 25, kHolderShape = 10, kFittingKind = 43;
    const uint8_t kind = carried.Kind();
    const bool refused = kind == 5 || kind == 6 || kind == 10 || kind == 11;
    if (onSlot.Kind() == kCharmKind && onSlot.AuxByte() == kCharmMark && onSlot.Shape() == kind &&
        static_cast<uint8_t>(onSlot.AuxValue()) == carried.Shape() && !refused)
        return reqid::kItemOnCharm;
    if (onSlot.Kind() == kHolderKind && onSlot.Shape() == kHolderShape && kind == kFittingKind && carried.Shape() == 1)
        return reqid::kItemOnEquipped;
    return 0;
}

}  // namespace

void TFrmDlg::BindCarriedItemHandlers() {
    DBackground->OnBackgroundClick = [this](engine::TEngDConTrol* sender) { DBackgroundBackgroundClick(sender); };
    for (engine::TEngDButton* button : {DSWDress, DSWWeapon, DSWLight, DSWNecklace, DSWHelmet, DSWArmRingL, DSWArmRingR,
                                        DSWRingL, DSWRingR, DSWBujuk, DSWBelt, DSWBoots, DSWCharm})
        button->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DSWWeaponClick(sender); };
}

void TFrmDlg::DSWWeaponClick(engine::TEngDConTrol* sender) {
    if (!Actors.PlayerActor || Input.StallOpen) return;
    // The slot buttons in equipment slot order.
    const std::array<engine::TEngDButton*, kEquipSlotCount> buttons = {
        DSWDress, DSWWeapon, DSWLight, DSWNecklace, DSWHelmet, DSWArmRingL, DSWArmRingR,
        DSWRingL, DSWRingR,  DSWBujuk, DSWBelt,  DSWBoots,    DSWCharm};
    const auto found = std::find(buttons.begin(), buttons.end(), sender);
    if (found == buttons.end()) return;
    const int32_t buttonSlot = static_cast<int32_t>(found - buttons.begin());
    TMovingItem& carried = ItemTables.CarriedItem;
    TItemWaits& waits = ItemWaits;
    auto& equip = ItemTables.EquipSlots;

    if (ItemTables.CarriedItemActive || EquipFromBag) {
        if (carried.Index == kDealGold || carried.Index == kBagGold || carried.Item.IsEmpty() ||
            !waits.PendingEquipItem.Item.IsEmpty())
            return;
        auto dropCarried = [&] {
            carried = TMovingItem{};
            ItemTables.CarriedItemActive = false;
            EquipFromBag = false;
        };
        if (carried.Index <= -1 && carried.Index >= -static_cast<int32_t>(kEquipSlotCount)) {
            // Taken off a moment ago: back into its own slot, whichever slot was clicked.
            engine::ItemClickSound(carried.Item.Std.Bytes());
            equip[static_cast<size_t>(-carried.Index - 1)] = carried.Item;
            dropCarried();
            return;
        }
        const uint16_t combination =
            sender == DSWBujuk ? SlotNineCombination(equip[kSlotAmulet].Std, carried.Item.Std) : uint16_t{0};
        if (combination != 0) {
            waits.PendingEquipItem = carried;
            carried = TMovingItem{};
            ItemTables.CarriedItemActive = false;
            if (frmMain) frmMain->SendSlotNineCombination(combination, waits.PendingEquipItem.Item.Serial(),
                                                          waits.PendingEquipItem.Item.Std.Name());
            return;
        }
        const int32_t sent = SlotSent(EquipSlotForKind(carried.Item.Std.Kind()), buttonSlot, carried.Item.Std,
                                      Actors.PlayerActor->Sex);
        if (sent < 0) return;
        engine::ItemClickSound(carried.Item.Std.Bytes());
        waits.PendingEquipItem = TMovingItem{sent, carried.Item};
        waits.EquipPendingFlag = 1;
        if (frmMain) frmMain->SendEquipItem(sent, carried.Item.Std.Name(), carried.Item.Serial());
        dropCarried();
        return;
    }
    if (!carried.Item.IsEmpty() || !waits.PendingEquipItem.Item.IsEmpty()) return;
    TClientItem& slot = equip[static_cast<size_t>(buttonSlot)];
    if (slot.IsEmpty()) return;
    engine::ItemClickSound(slot.Std.Bytes());
    carried = TMovingItem{-1 - buttonSlot, slot};
    slot = TClientItem{};
    ItemTables.CarriedItemActive = true;
}

}  // namespace vq
