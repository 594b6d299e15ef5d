// The message area of the star and attribute windows (6035..6040): the server opens them, empties
// their slots, sets the star value of the equipment and closes the star window.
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

void ClearCraftSlot(int32_t code) {
    auto& star = ItemExtras.AddstarSlots;
    if (code >= 1 && code <= int32_t(star.size())) star[size_t(code - 1)].Std.SetName("");
    if (code == kOptionSlotCodeA || code == kOptionSlotCodeB) ItemExtras.OptionItem.Std.SetName("");
}

}  // namespace

void TfrmMain::ClientCraftMessage(const TMessageHeader& msg, const std::string&) {
    auto& star = ItemExtras.AddstarSlots;
    switch (msg.Ident) {
        case msgid::kAddstarOpen:
            for (TClientItem& slot : star) slot.Std.SetName("");
            if (FrmDlg) FrmDlg->Addstar().Open();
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
            if (FrmDlg) FrmDlg->Addstar().Hide();
            SendRequest(reqid::kClearPending, 0, 0, 0, 0);
            return;
        case msgid::kAddstarValueCut:
            star[0].SetItemValue(1, star[0].ItemValue(1) & 0xFFFF);
            return;
        case msgid::kItemOptionOpen:
            ItemExtras.OptionItem.Std.SetName("");
            if (FrmDlg) FrmDlg->ItemOpt().Open();
            return;
        default:
            LogUnhandledMessage(msg);
            return;
    }
}

}  // namespace vq
