#pragma once
// Which equipment slot an item goes into, shared by the player's and the hero's equipment pages: the
// slot a put-on request names for a slot button pressed with the item, and the slot button that a
// put-on by double click presses.
#include <cstdint>
#include <span>

namespace vq {

class TClientItem;
class TStandardItem;

// The player's amulet button takes only amulets and kind-2 items marked as amulets; the hero's takes
// every item of the amulet slot's kinds.
enum class AmuletRule : uint8_t { KindChecked, AnyOfSlot };

// The slot a put-on names when an item whose kind belongs in `kindSlot` (EquipSlotForKind) is
// dropped on the button of slot `buttonSlot` of a wearer of `sex`; -1 when the button does not take it.
int32_t EquipTargetSlot(int32_t kindSlot, int32_t buttonSlot, const TStandardItem& item, uint8_t sex,
                        AmuletRule amulets);

// The slot button (0..12) a put-on by double click presses for the item, given the wearer's sex and
// worn items: rings and arm rings take the free side first (the right one before the left), then
// alternate by their side flag (0 right, then 1 left). -1 when none fits.
int32_t EquipButtonSlot(const TStandardItem& item, uint8_t sex, std::span<const TClientItem> equip,
                        uint8_t& armRingSide, uint8_t& ringSide);

}  // namespace vq
