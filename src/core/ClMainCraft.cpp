// The message area of the star and attribute windows (6035..6040): the server opens them, empties
// their slots, sets the star value of the equipment and closes the star window.
#include "core/ClMainCraft.h"

#include <span>
#include <string>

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

// Codes of 6036: 1..3 the star slots; 4 and 10 the attribute slot.
constexpr int32_t kOptionSlotCodeA = 4, kOptionSlotCodeB = 10;

// The slots hold items the server keeps in the bag: an item the server refuses goes back there.
void GiveBack(TClientItem& slot) {
    if (!slot.IsEmpty()) PutBagItemFrom(slot, -1);
    slot = TClientItem{};
}

}  // namespace

// 6036: the server refuses the item in a slot, which goes back into the bag; a waiting OK of that
// window has its answer.
void TCraftArea::ClearCraftSlot(int32_t code) {
    auto& star = items_.AddstarSlots;
    if (code >= 1 && code <= int32_t(star.size())) {
        GiveBack(star[size_t(code - 1)]);
        if (!items_.AddstarSent.empty()) EndStarHold();
    }
    if (code == kOptionSlotCodeA || code == kOptionSlotCodeB) {
        GiveBack(items_.OptionItem);
        items_.OptionSent.clear();
    }
}

void TCraftArea::EndStarHold() {
    items_.AddstarSent.clear();
    const TFrmDlg* dialogs = Dialogs();
    if (!dialogs || !dialogs->Addstar().Shown()) ReturnUnsent(items_.AddstarSlots, items_.AddstarSent);
}

void TCraftArea::ClientCraftMessage(const TMessageHeader& msg, const std::string&) {
    auto& star = items_.AddstarSlots;
    switch (msg.Ident) {
        case msgid::kAddstarOpen:
            // Opened with empty slots: what lies there goes back into the bag but for what a waiting OK
            // holds.
            ReturnUnsent(star, items_.AddstarSent);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Open();
            return;
        case msgid::kAddstarSlotCleared:
            ClearCraftSlot(msg.Recog);
            return;
        case msgid::kAddstarValue:
            // The star OK's answer: the diamond and the material it sent are the server's now (the
            // equipment, sent first, stays the player's), in their slots or wherever a bag list since
            // showed them (the bag, the mouse).
            star[0].SetItemValue(1, msg.Recog);
            if (!items_.AddstarSent.empty())
                form_.ItemsArea().ForgetSpent(std::span<const TClientItem>(items_.AddstarSent).subspan(1));
            EndStarHold();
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
            items_.OptionSent.clear();
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ItemOpt().Open();
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

}  // namespace vq
