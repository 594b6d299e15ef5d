#pragma once
// The refine window DItemsUp: three slots filled and swapped on the client only; OK sends the three
// serials (20058) and the server's 20059 replaces the slots. The slots are ItemExtras.RefineSlots;
// an item carried out of slot k has the source index -41 - k.
#include <cstddef>

#include "dialogs/DialogWindow.h"

namespace vq {

class TItemsUpWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;

    // Message 20057: shown, the slots as they were.
    void Open();
    bool Shown() const;

    // The slot of the button's Tag: takes the carried item (swapping with a filled slot) or gives its
    // item onto the mouse. Nothing while the slots hold what a waiting 20058 sent.
    void DItemsUpBelt1Click(size_t slot);
    // Only with all three slots filled and no 20058 held: request 20058; the slots stay until the
    // answer.
    void DItemsUpOkClick();
    // Hidden; the slots' items go back into the bag in slot order, also those a waiting 20058 sent,
    // whose answer still spends them there; nothing is sent, and the window may send again.
    void DItemsUpCloseClick();
};

}  // namespace vq
