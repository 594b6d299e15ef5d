#pragma once
// The goods menu DMenuDlg: one page of an NPC's goods (Merchant.MerchantGoods) in two columns of six,
// each with its picture, name and price; a right click buys one piece, a left click on stacking goods
// asks for a quantity; the page buttons ask the NPC for the next or previous page.
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

struct TMerchantGoodsEntry;

class TGoodsMenuWindow : public TDialogWindow {
public:
    explicit TGoodsMenuWindow(TFrmDlg& form) : TDialogWindow(form, NpcBinding::Bound) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    // Its X, Esc and every window that closes it: hidden, and the hero's icon, hidden by the say text
    // the menu took the place of, shows again.
    void Close() override;
    // Shows the menu at its opening place unless it is shown already; answers whether it was placed.
    bool Open();

    void DMenuDlgDirectPaint();
    // The mouse at (x, y) in the window's parent: the goods entry under it becomes the hover item.
    void DMenuDlgMouseMove(int x, int y);
    void DMenuDlgMouseDown(engine::MouseButton button);
    void DMenuDlgMouseUp(engine::MouseButton button);
    void DMenuDlgKeyDown(uint16_t& key);
    void DMenuPrevClick();
    void DMenuNextClick();

    // The entry under the mouse; -1 for none.
    int32_t GoodsHoverIndex = -1;

private:
    // The hovered entry, when it is still one of the list.
    const TMerchantGoodsEntry* HoveredEntry() const;
    // Buys `count` pieces of the hovered entry (a make list makes it).
    void Buy(const TMerchantGoodsEntry& entry, int32_t count) const;
    // The quantity typed into the box: digits only, 1..65535; nullopt when the player gave up.
    std::optional<int32_t> AskQuantity() const;
    void PaintEntry(const TMerchantGoodsEntry& entry, size_t i, int L, int T) const;
};

}  // namespace vq
