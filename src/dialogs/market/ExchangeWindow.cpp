#include "dialogs/market/ExchangeWindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainStallShop.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/ItemCell.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/market/MarketCells.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/trade/DealCells.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int kCols = 5, kRows = 3;
constexpr int32_t kTitleX = 25, kTitleY = 29, kFooterX = 20, kFooterY = 173;

TClientItem* SlotAt(int col, int row) {
    const int cell = row * kCols + col;
    auto& slots = Slots.MItemSlots;
    return cell >= 0 && static_cast<size_t>(cell) < slots.size() ? &slots[static_cast<size_t>(cell)] : nullptr;
}

}  // namespace

void TExchangeWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWinMItem, 648, 584},
        {f.DWinMGrid, 20, 50, 180, 108},
        {f.DbtCloseDWinM, 220, 8},
        {f.DbtDWinMOK, 80, 200},
    });
    // clang-format on
    // The cells share the grid's laid-out size.
    ShapeItemGrid(*f.DWinMGrid, kCols, kRows);
}

void TExchangeWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DWinMItem, DialogLib::S, 145).IfPresent().At(138, 63));
}

void TExchangeWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWinMItem->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinMItemDirectPaint(); };
    f.DWinMItem->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        Slots.HoverItem = TClientItem{};
        if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    };
    f.DWinMGrid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DWinMGridGridSelect(col, row);
    };
    f.DWinMGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DWinMGridGridMouseMove(col, row);
    };
    f.DWinMGrid->OnGridPaint = [this](engine::TEngDConTrol* grid, int col, int row, const engine::TEngIntRect& rect,
                                      engine::TGridDrawState, int32_t) {
        DWinMGridGridPaint(static_cast<engine::TEngDGrid&>(*grid), col, row, rect);
    };
    f.DbtDWinMOK->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtDWinMOKClick(); };
    f.DbtCloseDWinM->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtCloseDWinMClick(); };
}

// Leaving play ends the request waiting for its answer (its item comes back with the bag) and closes
// the window as its close button does. On a move to another game gate the reset runs on the new gate's
// connection before its login line: nothing is sent there, since the window belonged to the old gate.
void TExchangeWindow::ResetForPlay() {
    Stall.ItemWindowWaiting = TStallState::ItemWindowRequest::None;
    Stall.ItemWindowWaitItem = TMovingItem{};
    if (!Conn.GateChangePending) DbtCloseDWinMClick();
    form_.DWinMItem->SetVisible(false);
    Slots.MItemSlots.fill(TClientItem{});
}

bool TExchangeWindow::Shown() const { return form_.DWinMItem->Visible; }

void TExchangeWindow::Open(int32_t x, int32_t y, const std::string& text) {
    const size_t slash = text.find('/');
    Stall.ItemWindowTitle = text.substr(0, slash);
    Stall.ItemWindowFooter = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    ShowWindowAt(*form_.DWinMItem, x, y);
}

void TExchangeWindow::DWinMItemDirectPaint() {
    const engine::TEngDWindow* w = form_.DWinMItem;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    charwin::DrawText(L + kTitleX, T + kTitleY, charwin::kWhite, Stall.ItemWindowTitle);
    charwin::DrawText(L + kFooterX, T + kFooterY, charwin::kWhite, Stall.ItemWindowFooter);
    ShowWindowItemHint(form_, *w, {}, false);
}

void TExchangeWindow::DWinMGridGridSelect(int col, int row) {
    // One request at a time: its answer does not say which item it is for.
    if (Stall.ItemWindowWaits() || !frmMain) return;
    TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive) {
        const bool fromBag = FromBag(carried.Index);
        const auto& slots = Slots.MItemSlots;
        const bool room = std::any_of(slots.begin(), slots.end(), [](const TClientItem& s) { return s.IsEmpty(); });
        // An item another request waits for stays where it is.
        if (!fromBag || !room || TItemsArea::WaitsForAnswer(carried.Item)) return;
        // It waits off the mouse for the answer, so that no other window sends it meanwhile.
        const TMovingItem put = carried;
        ResetCarriedItem();
        frmMain->StallShopArea().SendWinMItemPut(put);
        return;
    }
    TClientItem* slot = SlotAt(col, row);
    if (!slot || slot->IsEmpty()) return;
    // It is the bag's once the answer comes: its own source index, never a previous carry's.
    carried = {kItemWindowSource, *slot};
    ItemTables.CarriedItemActive = true;
    *slot = TClientItem{};
    frmMain->StallShopArea().SendWinMItemTake(carried);
}

void TExchangeWindow::DWinMGridGridMouseMove(int col, int row) {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    if (const TClientItem* slot = SlotAt(col, row)) Slots.HoverItem = *slot;
}

void TExchangeWindow::DWinMGridGridPaint(const engine::TEngDGrid& grid, int col, int row,
                                         const engine::TEngIntRect& rect) const {
    const TClientItem* item = SlotAt(col, row);
    if (!item || item->IsEmpty()) return;
    form_.ItemFlashTime();
    const TItemCell cell = GridItemCell(grid, rect, *item);
    if (cell.glow) form_.ItemLightTimeImg();
    DrawItemCell(cell, kBagCellLook);
}

void TExchangeWindow::DbtDWinMOKClick() {
    if (frmMain) frmMain->StallShopArea().SendWinMItemConfirm();
}

void TExchangeWindow::DbtCloseDWinMClick() {
    form_.DWinMItem->SetVisible(false);
    if (frmMain) frmMain->StallShopArea().SendWinMItemClose();
    Slots.MItemSlots.fill(TClientItem{});
}

}  // namespace vq
