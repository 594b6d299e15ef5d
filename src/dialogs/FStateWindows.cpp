// The registry of the in-game windows: made and bound once from the form's constructor in the order
// below, reset in that order when play ends, the NPC-bound ones closed when the player leaves the NPC.
#include "dialogs/DialogWindow.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/social/UserStateWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealNotice.h"
#include "dialogs/trade/DealWindow.h"

namespace vq {

void TDialogWindows::ResetForPlay() const {
    for (const std::unique_ptr<TDialogWindow>& window : windows_) window->ResetForPlay();
}

void TDialogWindows::CloseNpcBound() const {
    for (const std::unique_ptr<TDialogWindow>& window : windows_)
        if (window->NpcBound()) window->Close();
}

template <class W>
void TFrmDlg::Register(W*& window) {
    window = &windows_.Add(std::make_unique<W>(*this));
}

void TFrmDlg::MakeWindows() {
    Register(userState_);
    Register(itemBag_);
    Register(deal_);
    Register(dealNotice_);
    Register(challenge_);
    Register(challengeNotice_);
}

void TFrmDlg::CloseNpcDialogs() { windows_.CloseNpcBound(); }

}  // namespace vq
