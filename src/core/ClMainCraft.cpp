// The message area of the star and attribute windows (6035..6040): the server opens them, empties
// their slots, sets the star value of the equipment and closes the star window.
#include "core/ClMainCraft.h"

#include <string>

#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// Codes of 6036: 1..3 the star slots; 4 and 10 the attribute slot.
constexpr int32_t kOptionSlotCodeA = 4, kOptionSlotCodeB = 10;

}  // namespace

void TCraftArea::ClearCraftSlot(int32_t code) {
    auto& star = items_.AddstarSlots;
    if (code >= 1 && code <= int32_t(star.size())) star[size_t(code - 1)].Std.SetName("");
    if (code == kOptionSlotCodeA || code == kOptionSlotCodeB) items_.OptionItem.Std.SetName("");
}

void TCraftArea::ClientCraftMessage(const TMessageHeader& msg, const std::string&) {
    auto& star = items_.AddstarSlots;
    switch (msg.Ident) {
        case msgid::kAddstarOpen:
            for (TClientItem& slot : star) slot.Std.SetName("");
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Open();
            return;
        case msgid::kAddstarSlotCleared:
            ClearCraftSlot(msg.Recog);
            return;
        case msgid::kAddstarValue:
            star[0].SetItemValue(1, msg.Recog);
            star[1].Std.SetName("");
            star[2].Std.SetName("");
            return;
        case msgid::kAddstarClose:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Hide();
            link_.SendRequest(reqid::kClearPending, 0, 0, 0, 0);
            return;
        case msgid::kAddstarValueCut:
            star[0].SetItemValue(1, star[0].ItemValue(1) & 0xFFFF);
            return;
        case msgid::kItemOptionOpen:
            items_.OptionItem.Std.SetName("");
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ItemOpt().Open();
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

}  // namespace vq
