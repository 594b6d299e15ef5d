#pragma once
// The NPC storage window DStorage beside the centred bag: a 7 x 6 grid of the items the NPC keeps
// (Merchant.StorageItems). A click on a stored item asks for it back; a bag item dropped on the grid is
// handed over for storing.
#include "dialogs/DialogWindow.h"

namespace vq {

class TStorageWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    // Its X, Esc, walking away and a change of map: hidden, and the hero's icon shows again.
    void Close() override;
    // Centres the bag, shows it and the storage beside it; a new list also hides the NPC text windows.
    void Open(bool hideNpcText);

    void DStorageDirectPaint();
    void DStorageGridGridPaint(int col, int row, int left, int top);
    void DStorageGridGridMouseMove(int col, int row);
    void DStorageGridGridSelect(int col, int row);
    // Hides the window; the hero's icon comes back when the hero is out.
    void DbtCloseStorageClick();
};

}  // namespace vq
