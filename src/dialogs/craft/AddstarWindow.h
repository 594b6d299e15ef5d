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
    // Leaving play: hidden, and the slots emptied with the OK's hold (the server sends the bag anew).
    void ResetForPlay() override;

    // Message 6035: shown with the bag; the NPC dialogs close.
    void Open();
    // Message 6038 and the close button: hidden; every slot's item the waiting OK did not send goes back
    // into the bag, the sent ones stay until its answer.
    void Close() override;
    bool Shown() const;

    // A slot's click; nothing while the slots hold what a waiting OK sent.
    void DbtAddStarItemClick();
    void DbtAddstarDiamondClick();
    void DbtAddstarClClick();
    // Only with the equipment and a diamond and no OK waiting: code 20 goes out, or once the placements
    // are settled; the slots keep their items until the answer.
    void DbtAddStarOKClick();
    // Close(); nothing is sent.
    void DbtCloseAddstarClick();
    void DWinAddstarDirectPaint();
    void DWinAddstarMouseMove();

private:
    void SlotClick(size_t slot);
};

}  // namespace vq
