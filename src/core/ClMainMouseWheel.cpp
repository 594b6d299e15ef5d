// The mouse wheel scrolls the window under the mouse: the chat board in the bottom bar, the
// enlarged chat board, the pages of the magic window, the guild window's page and the guild storage's
// pages.
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/FState.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "dialogs/state/MagicWindow.h"
#include "world/MSharePlay.h"

namespace vq {

void TPlayerInput::FormMouseWheel(bool down) {
    if (InputFrozen() || !Dialogs()) return;
    const int x = Input.MouseX;
    const int y = Input.MouseY;
    const engine::TEngDWindow& bottom = *Dialogs()->DBottom;
    if (MouseInside(bottom, x, y) && y > bottom.AbsoluteY(bottom.Top) && StepChatBoardLine(false, down)) {
        ResetChatItemRects();
    }
    if (MouseInside(*Dialogs()->DTalkFull, x, y) && StepChatBoardLine(true, down) && down) ResetChatItemRects();
    if (MouseInside(*Dialogs()->DWinMagic, x, y))
        Dialogs()->MagicWindow().DStPageUpClick(down ? Dialogs()->DstPageDown : Dialogs()->DstPageUp);
    if (MouseInside(*Dialogs()->DGuildDlg, x, y)) down ? Dialogs()->Guild().DGDDownClick() : Dialogs()->Guild().DGDUpClick();
    Dialogs()->GuildStorage().MouseWheel(down, x, y);
}

}  // namespace vq
