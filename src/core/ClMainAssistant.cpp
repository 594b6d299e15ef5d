// The assistant window's toggle: closing it stores the character's assistant settings.
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/FState.h"
#include "dialogs/options/AssistantWindow.h"
#include "world/AssistantFile.h"

namespace vq {

void TfrmMain::OpenKivAssistant() {
    if (!FrmDlg) return;
    engine::TEngDWindow* window = FrmDlg->DWNewKivAssistant;
    if (!window->Visible) {
        FrmDlg->Assistant().Open();
        return;
    }
    window->SetVisible(false);
    SaveAssistantSettings(CharName, playerInput_->ActionShortcuts);
    engine::ReleaseControlFocus();
}

}  // namespace vq
