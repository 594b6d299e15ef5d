// What the bar's chat rows and the enlarged chat share: a carried bag item dropped on either goes back
// to the bag, the hover over an item link, the chat line a press opens; and the chat line's view of
// the chat windows (the channel, the board it scrolls).
#include <string>

#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/EdChat.h"
#include "core/HUtil32.h"
#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "dialogs/chat/ChannelPickerWindow.h"
#include "dialogs/chat/ChatDrawing.h"
#include "platform/sys/Clock.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {

void OpenChatLineWith(const std::string& text) {
    NativeInput.ChatLineTick = sys::TickMs();
    if (!Form4) return;
    Form4->Show();
    Form4->EdChat.SetText(text);
    Form4->EdChat.Select(text.size(), 0);
}

std::string ExtractSenderName(const std::string& line) {
    std::string field, rest, name;
    SplitNextField(line, "(!*/)", field, rest);
    SplitNextField(field, " =:[", name, rest);
    return name;
}

bool TFrmDlg::ReturnCarriedItemFromChat() {
    if (!ItemTables.CarriedItemActive) return false;
    // A bag item dropped on the chat goes back to the bag; belt, equipment, storage and window items
    // stay on the mouse.
    TMovingItem& carried = ItemTables.CarriedItem;
    if (!FromBag(carried.Index)) return true;
    if (frmMain) frmMain->ChatArea().SendChatItem(carried.Item.Serial());
    const TClientItem item = carried.Item;
    ItemTables.CarriedItemActive = false;
    carried = TMovingItem{};
    PutBagItemFrom(item, -1);
    return true;
}

void TFrmDlg::ChatLinkHover(int x, int y) {
    if (ItemTables.CarriedItemActive || ItemExtras.ChatItemLinks.empty()) return;
    for (const TChatItem& link : ItemExtras.ChatItemLinks) {
        if (x > link.Left && x < link.Right && y > link.Top && y < link.Bottom) {
            Slots.HoverItem = link.Item;
            return;
        }
    }
    Slots.HoverItem = TClientItem{};
    chat::HideHintBox();
}

void TFrmDlg::BindChatLineHooks() {
    NativeHooks.chatChannel = [this] { return int(ChannelPicker().ChatChannel); };
    ChatBoardPager& board = NativeHooks.chatBoard;
    board.fullShown = [this] { return DTalkFull->Visible; };
    board.topLine = [this](bool full) -> int& {
        if (!frmMain) return detachedChatTop_;
        TDrawScreen& screen = frmMain->DrawScreen();
        return full ? screen.ChatTopLarge : screen.ChatTopSmall;
    };
    board.lineCount = [](bool) { return frmMain ? int(frmMain->DrawScreen().ChatLines.size()) : 0; };
    board.resetChatItemRects = [] { ResetChatItemRects(); };
}

void TFrmDlg::UnbindChatLineHooks() {
    NativeHooks.chatChannel = nullptr;
    NativeHooks.chatBoard = {};
}

}  // namespace vq
