#pragma once
// The two windows of a deal between two players: the own offer (DDealDlg, 10 items, the own gold, OK
// and close) and the other player's (DDealRemoteDlg, 20 items and the other's gold). The server opens
// and ends the deal and confirms every change; the window only proposes items and gold, each proposal
// locking the offer for 4000 ms or until the answer. Its record lives in world/MShareDeal.h.
#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/MShareItems.h"

namespace vq {

class TDealWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Opening (message 673): both windows beside the bag, empty offers, no gold, not confirmed.
    void ShowDealWindows();
    // Hides both windows; the bag stays open.
    void HideDealWindows();
    bool Shown() const;
    // An offered item carried back onto the bag: the withdrawal (1027) waits for its answer.
    void TakeBackDealItem(const TClientItem& item);

    void DDGridGridSelect();
    // Whether the change sent last holds the next one back (the grid then keeps the item on the mouse).
    static bool OfferChangeWaits();
    // The gold prompt: the bag's gold carried onto the own offer asks for the new total (1029).
    void DDGoldClick();
    void DDealOkClick();
    void DDealCloseClick();
    void DDGridGridMouseMove(int col, int row);
    void DDRGridGridMouseMove(int col, int row);
    void DDGridGridPaint(engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect);
    void DDRGridGridPaint(engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect);
    void DDealDlgDirectPaint();
    void DDealRemoteDlgDirectPaint();
};

}  // namespace vq
