#pragma once
// The wager window DWChallenge: the opponent's stake above, the own below (four items each, gold and
// diamonds), the rules text at the bottom. The server opens and closes the wager and confirms every
// change; the window proposes items and amounts, each proposal locking it for 4000 ms or until the
// answer. A stake picked up goes back to the bag through the bag, which asks for the withdrawal.
// Its record lives in world/MShareChallenge.h.
#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/MShareItems.h"

namespace vq {

// The carried item's index of own stake slot s (0..3) is kChallengeCarriedFirst - s.
inline constexpr int32_t kChallengeCarriedFirst = -57, kChallengeCarriedLast = -62;

class TChallengeWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    // Hides the window (message 20135, the own close, the wager's end); an own stake on the mouse goes
    // back into the stake, which the wager's end (20125) gives back to the bag.
    void Close() override;

    // Opening (message 20114): the window beside the bag, empty stakes, no amounts, not confirmed.
    void ShowChallengeWindow();
    // Hides the window; the bag stays open.
    void HideChallengeWindow();
    bool Shown() const;
    // An own stake carried onto the bag: the withdrawal (20120) waits for its answer while the bag
    // keeps the item. Nothing is asked once the own side has confirmed or while another change waits
    // for its answer: false, and the stake stays on the mouse.
    bool TakeBackChallengeItem(const TClientItem& item);
    // An own stake on the mouse goes back into its own slot, or the first free one should a late answer
    // have taken it (the server holds it in the wager); into the bag only when none is free. False when
    // no stake is carried.
    static bool PutCarriedStakeBack();

    void DChallengeGridGridSelect(int col, int row);
    void DChallengeGridGridMouseMove(int col, int row);
    void DRChallengeGridGridMouseMove(int col, int row);
    void DChallengeGridGridPaint(engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect);
    void DRChallengeGridGridPaint(engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect);
    // The gold prompt (20126) and the diamond prompt of the own grid's fifth cell (20130).
    void DChallengeGoldClick();
    void DiamondPrompt();
    void DChallengeOKClick();
    void DChallengeCloseClick();
    // Whether the change sent last holds the next one back (the grid and the bag then keep the item).
    static bool StakeWaits();
    void DWChallengeDirectPaint();
    void DWChallengeMouseMove();

private:
    // The carried item dropped on the own stake.
    void DropCarried();
};

}  // namespace vq
