#pragma once
// The belt window DBeltDlg: six quick-use slots (bag slots 0..5), whose buttons the layout moves out
// of the bottom bar into it. A click picks a slot's item up with the mouse or puts the carried item
// down, a double click uses the item.
#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class TBeltWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    // Leaving play puts it back in its place.
    void ResetForPlay() override;

    // The belt buttons (Tag = belt slot 0..5): the slot's item and its stack count; a click picks the
    // item up or puts the carried one down (swapping them); a double click uses it.
    void DBelt1DirectPaint(engine::TEngDConTrol* sender);
    void DBelt1Click(engine::TEngDConTrol* sender);
    void DBelt1DblClick(engine::TEngDConTrol* sender);

private:
    // A click's item moves on belt slot t (-1 for another control); `doublePress`: the double click's
    // second press.
    void ClickSlot(int32_t t, bool doublePress);

    // The belt slot whose double click found it taken, since its first press lifted the slot's item, by
    // the item kept beyond the bag's slots; -1 for none. The double click's second press does nothing there.
    int32_t liftedSlotTaken_ = -1;
    // The belt slot whose item the last click took up with the mouse showing nothing, which a belt item
    // kept beyond the bag's slots took at once; -1 after any other click. Only such a double click acts
    // on the lifted item.
    int32_t liftedSlot_ = -1;
};

}  // namespace vq
