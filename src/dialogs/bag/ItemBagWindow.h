#pragma once
// The bag window DItemBag: the 8 x 5 grid over bag slots 6..45, the gold and game gold, and the item
// moves of the carried item: pick up, put down, swap, merge and split stacks, drop items carried out
// of other windows back where they belong, the right click's hand-in, sale, storing and putting on,
// and the double click's use, belt move and putting on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class TActor;
class TClientItem;

// The grid's 40 cells show bag slots 6..45.
inline constexpr int32_t kFirstBagGridSlot = 6, kBagGridCells = 40;

// A stack's count: the low 16 bits of its first value.
uint16_t StackCount(const TClientItem& item);
// Nothing is carried any more: the flag drops and the carried record loses its name.
void ClearCarriedItem();
// Nothing is carried and the carried record is emptied whole.
void ResetCarriedItem();

class TItemBagWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void Close() override;

    void DItemBagDirectPaint();
    void DItemBagKeyDown(uint16_t key);
    void DItemBagMouseMove();
    void DCloseBagClick();
    void DCloseBagDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DGoldClick();
    void DGoldDirectPaint(engine::TEngDConTrol* sender);
    void DItemGridGridSelect(int col, int row, engine::ShiftState shift);
    void DItemGridDblClick();
    void DItemGridGridMouseMove(int col, int row, engine::ShiftState shift);
    void DItemGridGridPaint(int col, int row, const engine::TEngIntRect& rect);

    // The gold and the game gold (元宝) as the window writes them under the grid.
    static std::array<std::string, 2> AmountTexts(const TActor& player);
    // The sell price the hint shows while the goods menu is open: half the price, halves to even.
    static int64_t SellPrice(int32_t price);
    // The carried item's source index of the bag's gold.
    static constexpr int32_t kGoldIndex = -98;

private:
    // Bag slot of a grid cell; -1 outside the 40 cells.
    int32_t SlotOfCell(int col, int row) const;
    // The select's item moves on bag slot `slot` (-1 outside the grid's cells).
    void Select(int32_t slot, engine::ShiftState shift);
    void DropCarried(size_t slot);
    void PutDown(size_t slot);
    void PickUp(size_t slot);
    // The right-click rules; false when none applies.
    bool RightClick(size_t slot);
    // Asks an OK/Cancel question about the item in the slot. The box runs frames, so the item is found
    // again after OK by its name and serial: nullptr when the answer was not OK or the item is gone.
    const TClientItem* ConfirmFor(size_t slot, const std::string& question);
    void Split(size_t slot);
    // The hint of the item under the mouse, with the sell price while the goods menu is open.
    void ShowBagHint();

    // The slot whose double click found it taken, since its first press lifted the slot's item, by the
    // item kept beyond the bag's slots; -1 for none. The double click's second press does nothing there.
    int32_t liftedSlotTaken_ = -1;
    // The slot whose item the last select took up with the mouse showing nothing, which the item kept
    // beyond the bag's slots took at once; -1 after any other select. Only such a double click acts on
    // the lifted item.
    int32_t liftedSlot_ = -1;
};

}  // namespace vq
