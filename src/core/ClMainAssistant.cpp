// The assistant window's toggle: closing it stores the character's assistant settings.
#include "core/ClMainAssistant.h"

#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/FState.h"
#include "dialogs/options/AssistantWindow.h"
#include "world/AssistantFile.h"

namespace vq {

void TAssistantArea::OpenKivAssistant() {
    TFrmDlg* dialogs = Dialogs();
    if (!dialogs) return;
    engine::TEngDWindow* window = dialogs->DWNewKivAssistant;
    if (!window->Visible) {
        dialogs->Assistant().Open();
        return;
    }
    window->SetVisible(false);
    SaveAssistantSettings(form_.CharName, form_.PlayerInput().ActionShortcuts);
    engine::ReleaseControlFocus();
}

}  // namespace vq
