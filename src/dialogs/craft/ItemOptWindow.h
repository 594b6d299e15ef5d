#pragma once
// The attribute window DwinItemOpt: one slot filled from the bag, each move reported (20174 codes 21
// and 22); OK asks for the attribute operation (code 23). The slot is ItemExtras.OptionItem.
#include "dialogs/DialogWindow.h"

namespace vq {

class TItemOptWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Message 6040: the NPC text window closes, the bag and the window show with an empty slot.
    void Open();
    bool Shown() const;

    void DbtItemOptItemClick();
    // Only with an item: the slot empties and code 23 goes out with the serial it held.
    void DbtItemOptOKClick();
    // Hidden; the slot's item goes back into the bag; nothing is sent.
    void DbtItemOptCloseClick();
    void DwinItemOptDirectPaint();
};

}  // namespace vq
