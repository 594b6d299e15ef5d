#pragma once
// The sell, repair and wine window DSellDlg: one item spot, filled from the bag; half a second after the spot
// changes the receive timer asks the NPC its price or repair cost, which the window's line shows; OK
// hands the item to the NPC (in wine mode, 3, as a wine offered). Its state lives in Merchant
// (world/MShareItems.h).
#include "dialogs/DialogWindow.h"

namespace vq::engine {
class TEngDConTrol;
}

namespace vq {

class TClientItem;

class TSellWindow : public TDialogWindow {
public:
    explicit TSellWindow(TFrmDlg& form) : TDialogWindow(form, NpcBinding::Bound) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Close(); }
    // Hides the window and returns the spot's item to the bag.
    void Close() override;
    // Beside the bag, the goods menu hidden, the price line empty; OK is locked until this tick passes.
    void Open();
    // The spot's item goes back into the bag and the spot is emptied (nothing when it is empty).
    void ReturnSpotItem();
    // The server took the item out of the bag (202, 709): the spot lets go of its copy, and so does the
    // mouse when the player picked it up off the spot.
    void ForgetSpotItem(const TClientItem& item);
    // An item carried off the spot and given back by the mouse goes back onto the spot while the window
    // shows it empty, else into the bag; false for an item from anywhere else.
    bool PutBack(int32_t source, const TClientItem& item);

    void DSellDlgDirectPaint();
    void DSellDlgMouseMove();
    void DSellDlgSpotDirectPaint();
    void DSellDlgSpotMouseMove();
    // Takes the carried item into the spot (swapping with the spot's item) or the spot's item onto the
    // mouse; a change of the spot asks the price again.
    void DSellDlgSpotClick();
    // Sells or repairs the spot's item: needs a filled spot and the 5 s lock passed.
    void DSellDlgOkClick();
};

}  // namespace vq
