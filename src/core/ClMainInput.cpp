// The player's keys on the game window.
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "platform/window/VirtualKey.h"

namespace vq {

void TfrmMain::FormKeyDown(uint16_t& key, window::ShiftState shift) {
    if (winManager_.RouteKeyDown(key, shift)) return;
    const bool answerKey = key == window::kVkReturn || key == window::kVkEscape;
    if (answerKey && FrmDlg && FrmDlg->DMsgDlg->Visible) FrmDlg->DMsgDlgKeyDown(key, shift);
}

}  // namespace vq
