// The player's keys on the game window: what every key meets first (the logo, screenshots, the drawn
// windows, the selection screen's Enter, the message box, full screen), then the play screen's key
// commands (ClMainKeys.cpp).
#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/NativeForms.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "platform/window/VirtualKey.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

void TfrmMain::FormKeyDown(uint16_t& key, window::ShiftState shift) {
    // F10 is the window's hot key while it is in front: the state window.
    if (key == window::kVkF1 + 9 && shift == 0 && HotKeyRegistered) {
        if (FrmDlg) FrmDlg->BottomBar().DMyStateClick();
        return;
    }
    const auto modalKeyDown = [&](engine::TEngDWinManager& windows) {
        if (!windows.RouteKeyDown(key, shift)) MessageBoxKeyDown(key, shift);
    };
    if (playerInput_->HeldByFreeze(modalKeyDown)) return;
    // A shortcut action takes its key before anything else sees it.
    if (playerInput_->RunShortcutAction(key, shift)) {
        key = 0;
        return;
    }
    if (FrmDlg && FrmDlg->DLOGO->Visible) FrmDlg->DLOGOClick();
    if (key == window::kVkPause) {
        key = 0;
        SaveScreenshot();
        return;
    }
    if (winManager_.RouteKeyDown(key, shift)) return;
    const bool enter = key == window::kVkReturn;
    if (enter && FrmDlg && FrmDlg->DSelectChr->Visible && selectChrScene_) selectChrScene_->StartGame();
    MessageBoxKeyDown(key, shift);
    if (enter && (shift & window::kAlt) != 0) {
        fullScreen_ = !fullScreen_;
        window_->SetFullScreen(fullScreen_);
    }
    if (!Actors.PlayerActor || !playScene_ || drawScreen_->CurrentScene() != playScene_.get()) return;
    if (playerInput_->PlayKeyDown(key, shift)) playerInput_->ScrollKeyDown(key);
}

// Enter and Esc go to a shown message box.
void TfrmMain::MessageBoxKeyDown(uint16_t& key, window::ShiftState shift) {
    const bool answerKey = key == window::kVkReturn || key == window::kVkEscape;
    if (answerKey && FrmDlg && FrmDlg->DMsgDlg->Visible) FrmDlg->MessageBox().DMsgDlgKeyDown(key, shift);
}

}  // namespace vq
