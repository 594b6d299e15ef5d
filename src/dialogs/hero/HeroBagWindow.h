#pragma once
// The hero bag window DHeroItemBag: the grid over the hero bag's usable slots, sized by the bag's
// count; picking up, swapping and placing hero items, taking worn hero items off into it, receiving
// the player's carried item, the double click's use and putting on, and the right-button drag that
// moves hero items into the player's bag.
#include <cstdint>

#include "dialogs/DialogWindow.h"
#include "dialogs/TickGuard.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

// The player's carried item dropped on the hero's side (bag grid or icon): a bag or belt item goes to
// the hero bag (request 5014) and leaves the mouse; any other carried item goes back where it came
// from. Nothing while another hero item request waits. False when nothing was carried.
bool GiveCarriedItemToHero(TFrmDlg& form);

// Empties the item the hero's side carries on the mouse.
void DropHeroCarried();

class THeroBagWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    // Guard of the right-button quick move: one move per this many milliseconds.
    static constexpr uint32_t kQuickMoveMs = 700;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void Close() override;
    // The opened hero bag takes the size its bag count gives, whole on the screen.
    void FitOnScreen();

    void DHeroItemBagDirectPaint();
    void DHeroItemBagMouseMove();
    void DHeroItemGridGridPaint(int col, int row, const engine::TEngIntRect& rect);
    void DHeroItemGridGridMouseMove(int col, int row, engine::ShiftState shift);
    void DHeroItemGridGridSelect(int col, int row);
    void DHeroItemGridDblClick();
    void DHeroItemGridCloseClick();
    void DHeroItemGridCloseDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    // Moves the hero bag item of the cell into the player's bag (request 5013).
    void QuickMoveHeroItem(int col, int row);

private:
    // Hero bag slot of a grid cell; -1 when the cell holds no usable slot.
    int32_t SlotOfCell(int col, int row) const;
    // The window's picture and grid rows follow the hero bag's count.
    void FitToBagCount();
    void ShowHeroBagHint();
    void PickUp(size_t slot);
    void PutDown(size_t slot);
    void TakeOffInto();
    // The double click's use or store on the slot's item, or on the carried one over an empty slot.
    void UseOrStore(size_t slot);
    void DoubleClickEmpty(size_t slot);

    TickGuard quickMoveGuard_;
    // The slot a double click's use filled with another item shown again (a use past its time-out); -1
    // for none. The double click's second press does nothing there.
    int32_t givenBackSlot_ = -1;
};

}  // namespace vq
