// The assistant window: its close button hides it through the main form, which saves the settings.
#include "core/ClMain.h"
#include "dialogs/FState.h"

namespace vq {

void TFrmDlg::BindAssistantWindow() {
    DNewKivAssistantClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DNewKivAssistantCloseClick(); };
}

void TFrmDlg::DNewKivAssistantCloseClick() {
    if (frmMain) frmMain->OpenKivAssistant();
}

}  // namespace vq
