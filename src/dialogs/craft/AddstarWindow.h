#pragma once
// The star window DWinAddstar: the equipment, a diamond and a material laid from the bag into three
// slots, every move reported at once (20174); OK asks for a star. The server opens the window, empties
// slots, sets the equipment's star value and closes it. The slots are ItemExtras.AddstarSlots.
#include "dialogs/DialogWindow.h"

namespace vq {

class TAddstarWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Hide(); }

    // Message 6035: shown with the bag; the NPC dialogs close.
    void Open();
    // Message 6038: hidden, the slots as they are.
    void Hide();
    bool Shown() const;

    void DbtAddStarItemClick();
    void DbtAddstarDiamondClick();
    void DbtAddstarClClick();
    // Only with the equipment and a diamond: the diamond leaves its slot, code 20 goes out.
    void DbtAddStarOKClick();
    // Hidden; every filled slot's item goes back into the bag; nothing is sent.
    void DbtCloseAddstarClick();
    void DWinAddstarDirectPaint();
    void DWinAddstarMouseMove();

private:
    void SlotClick(size_t slot);
};

}  // namespace vq
