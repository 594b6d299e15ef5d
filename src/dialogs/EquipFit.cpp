/*
 * Matches items to equipment slots in two directions. EquipButtonSlot goes from an item to the
 * button to press, and EquipTargetSlot goes from a pressed button to the slot the request names.
 * The two numbers can differ, as for kSlotHeadExtra items, which use the helmet button. The only
 * state is the caller's pair of side flags.
 */
#include "dialogs/EquipFit.h"

#include "world/Directions.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

constexpr uint8_t kKindConsumable = 2, kKindAmulet = 25, kAmuletMark = 21;

bool DressFits(const TStandardItem& item, uint8_t sex) {
    const uint8_t kind = item.Kind();
    return (sex == 0 && kind == 10) || (sex == 1 && kind == 11);
}

// The right side when it is free, else the left when free, else by the side flag, which turns over.
int32_t PickSide(std::span<const TClientItem> equip, int32_t right, int32_t left, uint8_t& side) {
    // A free side leaves the flag alone; it turns only when both are worn. With side 0 and both
    // worn, the first call gives right and sets 1, the next gives left and sets 0. The span must
    // reach both indexes, as nothing checks its size.
    if (equip[static_cast<size_t>(right)].IsEmpty()) return right;
    if (equip[static_cast<size_t>(left)].IsEmpty()) return left;
    const int32_t chosen = side == 0 ? right : left;
    side ^= 1;
    return chosen;
}

}  // namespace

int32_t EquipTargetSlot(int32_t kindSlot, int32_t buttonSlot, const TStandardItem& item, uint8_t sex,
                        AmuletRule amulets) {
    switch (kindSlot) {
        case kSlotDress: return buttonSlot == kSlotDress && DressFits(item, sex) ? kSlotDress : -1;
        case kSlotArmRingRight:
            return buttonSlot == kSlotArmRingLeft || buttonSlot == kSlotArmRingRight ? buttonSlot : -1;
        case kSlotRingLeft: return buttonSlot == kSlotRingLeft || buttonSlot == kSlotRingRight ? buttonSlot : -1;
        case kSlotAmulet: {
            // The check guards the amulet button only. An item that fails it, say kind 2 with
            // another AuxByte, is still taken by the left arm ring button below.
            const bool amulet = amulets == AmuletRule::AnyOfSlot || item.Kind() == kKindAmulet ||
                                (item.Kind() == kKindConsumable && item.AuxByte() == kAmuletMark);
            if (buttonSlot == kSlotAmulet && amulet) return kSlotAmulet;
            return buttonSlot == kSlotArmRingLeft ? kSlotArmRingLeft : -1;
        }
        // The helmet button stands in for this slot, but the request names kSlotHeadExtra, so the
        // result differs from the button.
        case kSlotHeadExtra: return buttonSlot == kSlotHelmet ? kSlotHeadExtra : -1;
        case kSlotWeapon:
        case kSlotLight:
        case kSlotNecklace:
        case kSlotHelmet:
        case kSlotBelt:
        case kSlotBoots:
        case kSlotCharm: return buttonSlot == kindSlot ? kindSlot : -1;
        default: return -1;
    }
}

int32_t EquipButtonSlot(const TStandardItem& item, uint8_t sex, std::span<const TClientItem> equip,
                        uint8_t& armRingSide, uint8_t& ringSide) {
    const int32_t slot = EquipSlotForKind(item.Kind());
    switch (slot) {
        case kSlotDress: return DressFits(item, sex) ? kSlotDress : -1;
        case kSlotHelmet:
        // Both kinds share one button; EquipTargetSlot tells them apart again by kindSlot.
        case kSlotHeadExtra: return kSlotHelmet;
        case kSlotArmRingLeft:
        case kSlotArmRingRight: return PickSide(equip, kSlotArmRingRight, kSlotArmRingLeft, armRingSide);
        case kSlotRingLeft:
        case kSlotRingRight: return PickSide(equip, kSlotRingRight, kSlotRingLeft, ringSide);
        case kSlotWeapon:
        case kSlotLight:
        case kSlotNecklace:
        case kSlotAmulet:
        case kSlotBelt:
        case kSlotBoots:
        case kSlotCharm: return slot;
        default: return -1;
    }
}

}  // namespace vq
