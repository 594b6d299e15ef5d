// The message area of the star and attribute windows (6035..6040): the server opens them, empties
// their slots, sets the star value of the equipment and closes the star window.
#include "core/ClMainCraft.h"

#include <span>
#include <string>
#include <vector>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// Codes of 6036: 1..3 the star slots (2 the diamond's, which also refuses a star OK); 4 and 10 the
// attribute slot.
constexpr int32_t kDiamondSlotCode = 2, kOptionSlotCodeA = 4, kOptionSlotCodeB = 10;

// The slots hold items the server keeps in the bag: an item the server refuses goes back there.
void GiveBack(TClientItem& slot) {
    if (!slot.IsEmpty()) PutBagItemFrom(slot, -1);
    slot = TClientItem{};
}

// A slot refused (6036): while an OK of its window waits, this is that OK's answer, which gives back
// only an item the OK named (since a close the window may hold others).
void RefuseSlot(TClientItem& slot, TCraftRequests& requests) {
    const bool waited = !requests.Waiting.empty();
    const std::vector<TClientItem> named = requests.Answered();
    if (!waited || HoldsSent(std::span(&slot, 1), named)) GiveBack(slot);
}

// A star slot's report refused (6036 with 1 or 3; a refused OK names the diamond): its item goes back
// into the bag. Answers come in order, so the report went out before the oldest waiting OK, which then
// named that material (an OK names its slots' items in order: the material third); the server never
// laid it, and the OK's answer will not spend it.
void RefuseReport(TClientItem& slot, size_t index, TCraftRequests& requests) {
    constexpr size_t kMaterial = 2;
    if (index == kMaterial && !requests.Waiting.empty()) {
        std::vector<TClientItem>& sent = requests.Waiting.front();
        if (sent.size() > kMaterial) sent.erase(sent.begin() + kMaterial);
    }
    GiveBack(slot);
}

// The star OK's equipment takes its new star value wherever it shows now (its slot, the bag, the mouse).
void SetStarValue(TItemExtras& extras, const TClientItem& equipment, int32_t value) {
    const auto set = [&](TClientItem& item) {
        if (!item.IsEmpty() && SameItem(item, equipment)) item.SetItemValue(1, value);
    };
    set(extras.AddstarSlots[0]);
    for (TClientItem& slot : ItemTables.BagSlots) set(slot);
    if (ItemTables.CarriedItemActive) set(ItemTables.CarriedItem.Item);
}

}  // namespace

void TCraftArea::ClearCraftSlot(int32_t code) {
    auto& star = items_.AddstarSlots;
    // The star slots' codes are 1 to their count; the server's word is read only in that range.
    if (code >= 1 && static_cast<size_t>(code) <= star.size()) {
        const size_t slot = static_cast<size_t>(code) - 1;
        if (code == kDiamondSlotCode) RefuseSlot(star[slot], items_.AddstarSent);
        else RefuseReport(star[slot], slot, items_.AddstarSent);
    }
    if (code == kOptionSlotCodeA || code == kOptionSlotCodeB) RefuseSlot(items_.OptionItem, items_.OptionSent);
}

// The star OK's answer (6037): the diamond and the material it sent are the server's now (the equipment,
// sent first, stays the player's), in their slots or wherever a close or a bag list since showed them
// (the bag, the mouse). With no OK waiting, the equipment slot takes the value.
void TCraftArea::StarAnswered(int32_t value) {
    const std::vector<TClientItem> sent = items_.AddstarSent.Answered();
    if (sent.empty()) return items_.AddstarSlots[0].SetItemValue(1, value);
    SetStarValue(items_, sent[0], value);
    form_.ItemsArea().ForgetSpent(std::span<const TClientItem>(sent).subspan(1));
}

void TCraftArea::ClientCraftMessage(const TMessageHeader& msg, const std::string&) {
    auto& star = items_.AddstarSlots;
    switch (msg.Ident) {
        case msgid::kAddstarOpen:
            // Opened with empty slots: what lies there goes back into the bag, a waiting OK's items too
            // (its record waits for the answer).
            items_.AddstarSent.Release();
            ReturnToBag(star);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Open();
            return;
        case msgid::kAddstarSlotCleared:
            ClearCraftSlot(msg.Recog);
            return;
        case msgid::kAddstarValue:
            StarAnswered(msg.Recog);
            return;
        case msgid::kAddstarClose:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Close();
            link_.SendRequest(reqid::kClearPending, 0, 0, 0, 0);
            return;
        case msgid::kAddstarValueCut:
            star[0].SetItemValue(1, star[0].ItemValue(1) & 0xFFFF);
            return;
        case msgid::kItemOptionOpen:
            // Opened with an empty slot; the attribute OK's answer: its item stays the bag's.
            GiveBack(items_.OptionItem);
            items_.OptionSent.Answered();
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ItemOpt().Open();
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

}  // namespace vq
