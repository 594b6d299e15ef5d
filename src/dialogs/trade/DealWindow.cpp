#include "dialogs/trade/DealWindow.h"

#include <optional>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainDeal.h"
#include "core/ClMainItems.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TickGuard.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/trade/DealCells.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareDeal.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr uint32_t kDealLockMs = 4000;
constexpr int kOwnCols = 5, kOwnRows = 2;
// Where the windows open: both at the right edge, the own offer under the other's.
constexpr int kFromRight = 336, kRemoteTop = 3, kOwnOverlap = 15, kDealBagTop = 3;
// The texts of both windows, relative to the window: the gold, and the name centred in its field.
constexpr int kGoldX = 52, kGoldY = 124, kNameFieldX = 59, kDealNameY = 3;
constexpr int kOwnNameField = 108, kRemoteNameField = 106;

void PaintDealWindow(const engine::TEngDWindow& window, int32_t gold, const std::string& name, int nameField) {
    const int L = window.AbsoluteX(window.Left), T = window.AbsoluteY(window.Top);
    if (window.ImageLibrary) charwin::DrawPicture(window.ImageLibrary->ImageAt(window.ImageIndex), L, T);
    charwin::DrawPlainText(L + kGoldX, T + kGoldY, charwin::kWhite, GroupDigits(gold));
    charwin::DrawPlainText(L + kNameFieldX + (nameField - charwin::TextWidth(name)) / 2, T + kDealNameY,
                           charwin::kWhite, name);
}

// Drops the carried item or gold: the carried flag and name are cleared.
}  // namespace

void TDealWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DDealRemoteDlg, 344, 0},
        {f.DDealDlg, 564, 0},
        // DDealRemoteDlg
        {f.DDRGrid, 40, 35, 170, 68},
        {f.DDRGold, 123, 117},
        // DDealDlg
        {f.DDGrid, 40, 35, 170, 68},
        {f.DDealOk, 175, 121},
        {f.DDealClose, 212, 8},
        {f.DDGold, 123, 117},
    });
    // clang-format on
    // The cells share the grid's laid-out size.
    ShapeItemGrid(*f.DDGrid, kOwnCols, kOwnRows);
    ShapeItemGrid(*f.DDRGrid, kOwnCols, kOwnRows);
}

void TDealWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DDealRemoteDlg, P, 390).IfPresent(),
        ImageOf(f.DDealDlg, P, 389).IfPresent(),
        ImageOf(f.DDealOk, P, 391), ImageOf(f.DDGold, P, 28), ImageOf(f.DDRGold, P, 28),
        // the own deal window first: the other party's stands left of it
        ImageOf(f.DDealDlg, S, 389).IfPresent().Placed(ImageWhere::RightEdge),
        ImageOf(f.DDealRemoteDlg, S, 390).IfPresent().Placed(ImageWhere::LeftOfDeal),
        ImageOf(f.DDealOk, S, 106), ImageOf(f.DDGold, S, 28), ImageOf(f.DDRGold, S, 28),
        ImageOf(f.DDealClose, S, 109),
    });
}

void TDealWindow::Bind() {
    TFrmDlg& f = form_;
    f.DDealDlg->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DDealDlgDirectPaint(); };
    f.DDealRemoteDlg->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DDealRemoteDlgDirectPaint(); };
    f.DDGrid->OnGridSelect = [this](engine::TEngDConTrol*, int, int, engine::ShiftState) { DDGridGridSelect(); };
    f.DDGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DDGridGridMouseMove(col, row);
    };
    f.DDRGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DDRGridGridMouseMove(col, row);
    };
    f.DDGrid->OnGridPaint = [this](engine::TEngDConTrol* grid, int col, int row, const engine::TEngIntRect& rect,
                                   engine::TGridDrawState, int32_t) {
        DDGridGridPaint(static_cast<engine::TEngDGrid&>(*grid), col, row, rect);
    };
    f.DDRGrid->OnGridPaint = [this](engine::TEngDConTrol* grid, int col, int row, const engine::TEngIntRect& rect,
                                    engine::TGridDrawState, int32_t) {
        DDRGridGridPaint(static_cast<engine::TEngDGrid&>(*grid), col, row, rect);
    };
    f.DDealOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DDealOkClick(); };
    f.DDealClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DDealCloseClick(); };
    f.DDGold->OnClick = [this](engine::TEngDConTrol*, int, int) { DDGoldClick(); };
    // The window's picture shows both faces; the buttons' own pictures show only while pressed.
    f.UsePressedFace({{f.DDealOk, u8"交易"}, {f.DDealClose, u8"x"}});
}

void TDealWindow::ShowDealWindows() {
    TFrmDlg& f = form_;
    f.DDealRemoteDlg->Left = Screen.ScreenWidth - kFromRight;
    f.DDealRemoteDlg->Top = kRemoteTop;
    f.DDealDlg->Left = Screen.ScreenWidth - kFromRight;
    f.DDealDlg->Top = f.DDealRemoteDlg->Height - kOwnOverlap;
    f.DItemBag->Left = 0;
    f.DItemBag->Top = kDealBagTop;
    f.DItemBag->SetVisible(true);
    f.DDealDlg->SetVisible(true);
    f.DDealRemoteDlg->SetVisible(true);
    KeepOnScreen({f.DItemBag, f.DDealDlg, f.DDealRemoteDlg});
    Slots.DealOfferSlots.fill(TClientItem{});
    Slots.DealPeerSlots.fill(TClientItem{});
    DealState.DealOwnGold = 0;
    DealState.DealRemoteGold = 0;
    DealState.DealConfirmed = false;
    TidyBag();
}

void TDealWindow::HideDealWindows() {
    form_.DDealDlg->SetVisible(false);
    form_.DDealRemoteDlg->SetVisible(false);
    TidyBag();
}

bool TDealWindow::Shown() const { return form_.DDealDlg->Visible; }

void TDealWindow::TakeBackDealItem(const TClientItem& item) {
    if (DealState.DealConfirmed || !DealState.DealGuardTick.Take(sys::TickMs(), kDealLockMs)) return;
    DealState.DealWaitItem = item;
    if (frmMain) frmMain->DealArea().SendDealRemoveItem(item);
}

bool TDealWindow::OfferChangeWaits() { return ChangeHolds(DealChange(), sys::TickMs()); }

void TDealWindow::DDGridGridSelect() {
    if (DealState.DealConfirmed) return;
    if (!DealState.DealGuardTick.Open(sys::TickMs()) || !ItemTables.CarriedItemActive) return;
    const TMovingItem carried = ItemTables.CarriedItem;
    // A bag list that placed the carried item empties its record and leaves the mouse busy: there is no
    // item to offer, and an offer of none would take the answer of the next.
    if (FromBagOrBelt(carried.Index) && carried.Item.IsEmpty()) {
        ResetCarriedItem();
        return;
    }
    // The one waiting record holds the item sent last until its answer, past the deal's end too: the next
    // item waits on the mouse, so that a late answer never settles the next one.
    // Nor is an item another request waits for offered.
    if (FromBagOrBelt(carried.Index) &&
        (OfferChangeWaits() || TItemsArea::WaitsForAnswer(carried.Item)))
        return;
    if (FromBagOrBelt(carried.Index)) {
        engine::ItemClickSound(carried.Item.Std.Bytes());
        ResetCarriedItem();
        DealState.DealWaitItem = carried.Item;
        if (frmMain) frmMain->DealArea().SendDealAddItem(carried.Item);
        DealState.DealGuardTick.Take(sys::TickMs(), kDealLockMs);
    } else if (carried.Index == kCarriedBagGold) {
        DDGoldClick();
    }
    TidyBag();
}

void TDealWindow::DDGoldClick() {
    if (!Actors.PlayerActor || DealState.DealConfirmed || !DealState.DealGuardTick.Open(sys::TickMs()) ||
        !ItemTables.CarriedItemActive || ItemTables.CarriedItem.Index != kCarriedBagGold)
        return;
    const bool goldCarried = ItemTables.CarriedItem.Item.Std.Name() == Texts.GoldName();
    // The gold returns to the bag's count, which never changed.
    ResetCarriedItem();
    if (!goldCarried) return;
    form_.MessageBox().MsgDlgStyle = 1;
    form_.MessageBox().Show(GbkText(u8"请输入 ") + Texts.GoldName() + GbkText(u8" 数量"), mbOK | mbInput);
    // Messages ran inside the box: the amount is checked against the gold as it is now, and goes out
    // whether the deal is still open or not (the server reads it against the deal it has, if any).
    const std::optional<int32_t> amount = TypedAmount(form_.MessageBox().MsgDlgInput);
    if (!amount || !Actors.PlayerActor) return;
    if (!GoldStakeAllowed(*amount, DealState.DealOwnGold, Actors.PlayerActor->Gold)) return;
    if (frmMain) frmMain->DealArea().SendDealGold(*amount);
    DealState.DealGuardTick.Lock(sys::TickMs(), kDealLockMs);
}

void TDealWindow::DDealOkClick() {
    if (!DealState.DealGuardTick.Take(sys::TickMs(), kDealLockMs)) return;
    if (frmMain) frmMain->DealArea().SendDealConfirm();
    DealState.DealConfirmed = true;
}

void TDealWindow::DDealCloseClick() {
    if (!DealState.DealGuardTick.Open(sys::TickMs())) return;
    HideDealWindows();
    if (frmMain) frmMain->DealArea().SendDealCancel();
}

void TDealWindow::DDGridGridMouseMove(int col, int row) { HoverOfferCell(Slots.DealOfferSlots, *form_.DDGrid, col, row); }

void TDealWindow::DDRGridGridMouseMove(int col, int row) { HoverOfferCell(Slots.DealPeerSlots, *form_.DDRGrid, col, row); }

void TDealWindow::DDGridGridPaint(engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect) {
    DrawOfferCell(grid, rect, CellItem(Slots.DealOfferSlots, grid, col, row), true);
}

void TDealWindow::DDRGridGridPaint(engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect) {
    DrawOfferCell(grid, rect, CellItem(Slots.DealPeerSlots, grid, col, row), true);
}

void TDealWindow::DDealDlgDirectPaint() {
    PaintDealWindow(*form_.DDealDlg, DealState.DealOwnGold, frmMain ? frmMain->CharName : std::string(), kOwnNameField);
}

void TDealWindow::DDealRemoteDlgDirectPaint() {
    PaintDealWindow(*form_.DDealRemoteDlg, DealState.DealRemoteGold, DealState.DealRemoteName, kRemoteNameField);
}

}  // namespace vq
