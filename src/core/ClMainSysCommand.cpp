// The window's system commands: full screen on maximise, and the native windows over the picture
// hidden while the window is minimised and brought back on restore where their dialog still stands.
#include "core/ClMain.h"
#include "core/EdChat.h"
#include "core/IdPassWin1.h"
#include "core/MsgEdit.h"
#include "core/xh.h"
#include "dialogs/FState.h"
#include "platform/window/WindowEvent.h"

namespace vq {

void TfrmMain::WMSysCommand(uint32_t command) {
    switch (command) {
        case window::kSysMinimise:
            if (Form4) Form4->Hide();
            if (Form7) Form7->Hide();
            // Kept until the restore shows it: the minimised window hides it again and again.
            if (Form6 && Form6->Visible()) msgInputHidden_ = true;
            if (Form6) Form6->Hide();
            if (Form5) Form5->Hide();
            break;
        case window::kSysMaximise:
            // Full screen keeps the 800 × 600 picture, scaled by the window.
            window_->SetFullScreen(true);
            fullScreen_ = true;
            break;
        case window::kSysRestore:
            if (!FrmDlg) break;
            if (Form7 && FrmDlg->DLogIn->Visible) Form7->Show();
            if (Form6 && FrmDlg->DMsgDlg->Visible && msgInputHidden_) Form6->Show();
            msgInputHidden_ = false;
            if (Form5 && FrmDlg->DGuildEditNotice->Visible) Form5->Show();
            break;
        default:
            break;
    }
}

}  // namespace vq
