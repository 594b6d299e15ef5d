// What the native windows over the picture ask of the drawn dialogs: where the dialog they cover
// stands while it is shown, and the few actions they trigger.
#include <optional>

#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"

namespace vq {

namespace {

// The control's place on the screen while it is shown.
std::optional<forms::Rect> ShownPlace(const engine::TEngDConTrol* control) {
    if (!control->Visible) return std::nullopt;
    return forms::Rect::Sized(control->AbsoluteX(control->Left), control->AbsoluteY(control->Top), control->Width,
                              control->Height);
}

}  // namespace

void TFrmDlg::BindNativeWindowHooks() {
    // The message input follows the box and confirms it with Enter.
    NativeHooks.msgDlg = [this] { return ShownPlace(DMsgDlg); };
    NativeHooks.msgDlgOkClick = [this] { MessageBox().DMsgDlgOkClick(DMsgDlgOk); };
    // The character-name input lies over the create-character window while it is open.
    NativeHooks.createChr = [this] { return ShownPlace(DCreateChr); };
    NativeHooks.sellInput = [this] { return ShownPlace(DWinSellInput); };
    NativeHooks.guildEditNotice = [this] { return ShownPlace(DGuildEditNotice); };
    NativeHooks.hideWhisperPicker = [this] { DwinWisper->SetVisible(false); };
    BindChatLineHooks();
}

void TFrmDlg::UnbindNativeWindowHooks() {
    NativeHooks.msgDlg = nullptr;
    NativeHooks.msgDlgOkClick = nullptr;
    NativeHooks.createChr = nullptr;
    NativeHooks.sellInput = nullptr;
    NativeHooks.guildEditNotice = nullptr;
    NativeHooks.hideWhisperPicker = nullptr;
    UnbindChatLineHooks();
}

}  // namespace vq
