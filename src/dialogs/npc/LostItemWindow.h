#pragma once
// The lost-item window DLostItem: one page of the bound equipment an NPC keeps for the players who
// lost it (Merchant.LostItems, the player's own records first), two records a row with the item's
// picture, name and owner. The hint adds the redemption deadline and, for the finder, the time left
// to earn the ransom. A right click asks to redeem the record under the mouse (request 1068); the
// arrows page through the list (request 1069).
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

class TNpcTextCanvas;

class TLostItemWindow : public TDialogWindow {
public:
    explicit TLostItemWindow(TFrmDlg& form);

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    // Its X, Esc and walking away: hidden, and the hero's icon, hidden by the say text the window
    // took the place of, shows again.
    void Close() override;

    // `TFrmDlg.OpenLostItemWindow`: the window at (33, 19), the bag beside it at (414, 19).
    void Open();
    bool Shown() const;
    // Where the texts are written (the game's canvas unless a test records it).
    void UseCanvas(TNpcTextCanvas& canvas) { canvas_ = &canvas; }

    void DLostItemDirectPaint();
    // The mouse at a point of the drawing area.
    void DLostItemMouseMove(int32_t x, int32_t y);
    void DLostItemMouseDown(bool rightButton);
    void DLostItemPrevClick();
    void DLostItemNextClick();
    void DLostItemCloseClick();

    // The hint's deadline and ransom rows of the hovered record ("" for none).
    std::string DeadlineRow() const;
    std::string RansomRow() const;

    // The serial of the hovered record, -1 for none.
    int32_t GoodsHoverIndex = -1;
    bool LostItemIsFinder = false;
    bool LostItemOverPicture = false;
    // The local time now, as seconds of the calendar (tests set it).
    std::function<int64_t()> Now;

private:
    void PaintRecords(int32_t left, int32_t top);
    void PaintHint();

    TNpcTextCanvas* canvas_;
};

}  // namespace vq
