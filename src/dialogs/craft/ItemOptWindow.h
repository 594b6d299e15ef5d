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
    // Leaving play: the slot emptied with the OK's hold (the server sends the bag anew).
    void ResetForPlay() override;

    // Message 6040 (its area has emptied the slot): the NPC text window closes, the bag and the window
    // show.
    void Open();
    bool Shown() const;

    // Nothing while the slot holds what a waiting OK sent.
    void DbtItemOptItemClick();
    // Only with an item and no OK waiting: code 23 goes out with its serial; the slot keeps the item
    // until the answer.
    void DbtItemOptOKClick();
    // Hidden; the slot's item goes back into the bag unless a waiting OK sent it; nothing is sent.
    void DbtItemOptCloseClick();
    void DwinItemOptDirectPaint();
};

}  // namespace vq
