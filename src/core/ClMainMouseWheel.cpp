// The mouse wheel scrolls the window under the mouse: the chat board in the bottom bar, the
// enlarged chat board, the pages of the magic window, the guild window's page and the guild storage's
// pages.
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/FState.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "world/MSharePlay.h"

namespace vq {

void TfrmMain::FormMouseWheel(bool down) {
    if (Input.InputFrozen || !FrmDlg) return;
    const int x = Input.MouseX;
    const int y = Input.MouseY;
    const engine::TEngDWindow& bottom = *FrmDlg->DBottom;
    if (MouseInside(bottom, x, y) && y > bottom.AbsoluteY(bottom.Top) && StepChatBoardLine(false, down)) {
        ResetChatItemRects();
    }
    if (MouseInside(*FrmDlg->DTalkFull, x, y) && StepChatBoardLine(true, down) && down) ResetChatItemRects();
    if (MouseInside(*FrmDlg->DWinMagic, x, y)) FrmDlg->DStPageUpClick(down ? FrmDlg->DstPageDown : FrmDlg->DstPageUp);
    if (MouseInside(*FrmDlg->DGuildDlg, x, y)) down ? FrmDlg->Guild().DGDDownClick() : FrmDlg->Guild().DGDUpClick();
    FrmDlg->GuildStorage().MouseWheel(down, x, y);
}

}  // namespace vq
