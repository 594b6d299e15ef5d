#pragma once
// The notebook DLieDragon: a five-page picture book whose last page offers to send the player on
// ("@goHero1"); and its NPC window DLieDragonNpc, one of five NPC pictures. Both are opened by the
// server (message 20034); their pictures are the interface pictures of the main form.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

class TNotebookWindow : public TDialogWindow {
public:
    static constexpr int32_t kLastPage = 4;

    explicit TNotebookWindow(TFrmDlg& form) : TDialogWindow(form) {}

    void Bind() override;
    void PlaceControls() override;
    void ResetForPlay() override;

    // The notebook at its first page.
    void Open();
    // The NPC window with picture 1..5.
    void ShowNpc(int32_t picture);

    void DLieDragonDirectPaint();
    void DLieDragonNpcDirectPaint();
    // The page buttons share one handler, told apart by the sender.
    void DLieDragonNextPageClick(bool next);
    void DGoToLieDragonClick();
    void DLieDragonCloseClick();
    void DLieDragonNpcCloseClick();
};

}  // namespace vq
