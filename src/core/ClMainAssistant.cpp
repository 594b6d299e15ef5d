// The assistant window's toggle: closing it stores the character's assistant settings.
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "world/AssistantFile.h"

namespace vq {

void TfrmMain::OpenKivAssistant() {
    if (!FrmDlg) return;
    engine::TEngDWindow* window = FrmDlg->DWNewKivAssistant;
    window->SetVisible(!window->Visible);
    if (window->Visible) return;
    SaveAssistantSettings(CharName, ActionShortcuts);
    engine::ReleaseControlFocus();
}

}  // namespace vq
