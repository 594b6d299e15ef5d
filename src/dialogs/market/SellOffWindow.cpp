/*
 * Collects an offer on the client while the server keeps the say over which items are on it. An
 * item dropped from the bag is parked in SellOff.SellOffWaitItem and sent, and goes into no slot
 * here; an item already on the offer moves between grid and mouse without a message. The source
 * index of the carried item tells the two apart. Amounts and the buyer's name come from message
 * boxes into the shared SellOff record, and the buttons then send the confirmation or the cancel.
 */
#include "dialogs/market/SellOffWindow.h"

#include <string>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainStallShop.h"
#include "dialogs/FState.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/trade/DealCells.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int kSellOffCols = 5, kSellOffRows = 2;
constexpr int32_t kDiamondCell = 9;
// Cell 0 maps to -30 and cell 8 to -38; -39 would be the diamond cell, which holds no item to pick
// up.
constexpr int32_t kFirstOfferSource = -39, kLastOfferSource = -30;
constexpr size_t kDiamondDigits = 4, kGameGoldDigits = 5, kBuyerNameLimit = 15;
enum Finding { kFine = 0, kEmpty = 1, kNotDigit = 2, kTooLong = 3 };


bool FromOffer(int32_t index) { return index >= kFirstOfferSource && index <= kLastOfferSource; }

}  // namespace

// Separate tests rather than else-if, so the last match decides: with four digits allowed, "12a"
// gives 2, but "12a45" gives 3. A result of 0 therefore promises one to maxDigits digits, which
// AskAmount relies on.
int TSellOffWindow::AmountFinding(std::string_view typed, size_t maxDigits) {
    int finding = kFine;
    if (typed.empty()) finding = kEmpty;
    if (typed.find_first_not_of("0123456789") != std::string_view::npos) finding = kNotDigit;
    if (typed.size() > maxDigits) finding = kTooLong;
    return finding;
}

void TSellOffWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWSellOff, 592, 0},
        {f.DSellOffClose, 230, 8},
        {f.DSellOffOk, 60, 230},
        {f.DSellOffCancel, 150, 230},
        {f.DSellOffItemGrid, 40, 48, 180, 66},
        {f.DEditSellOffName, 70, 120, 150, 16},
        {f.DEditSellOffNum, 70, 150, 150, 16},
    });
    // clang-format on
    // The cells share the grid's laid-out size.
    ShapeItemGrid(*f.DSellOffItemGrid, kSellOffCols, kSellOffRows);
}

void TSellOffWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DWSellOff, DialogLib::P3, 209).IfPresent());
}

void TSellOffWindow::Bind() {
    TFrmDlg& f = form_;
    f.DSellOffItemGrid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DSellOffItemGridGridSelect(col, row);
    };
    f.DSellOffItemGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DSellOffItemGridGridMouseMove(col, row);
    };
    // The window, its grid and its two inputs draw nothing: only the buttons show.
    f.DWSellOff->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {};
    f.DSellOffItemGrid->OnGridPaint = [](engine::TEngDConTrol*, int, int, const engine::TEngIntRect&,
                                         engine::TGridDrawState, int32_t) {};
    f.DEditSellOffName->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {};
    f.DEditSellOffNum->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {};
    f.DEditSellOffName->OnClick = [this](engine::TEngDConTrol*, int, int) { DEditSellOffNameClick(); };
    f.DEditSellOffNum->OnClick = [this](engine::TEngDConTrol*, int, int) { DEditSellOffNumClick(); };
    f.DSellOffOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellOffOkClick(); };
    f.DSellOffCancel->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellOffCancelClick(); };
    f.DSellOffClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellOffCloseClick(); };
}

void TSellOffWindow::Hide() { form_.DWSellOff->SetVisible(false); }

bool TSellOffWindow::Shown() const { return form_.DWSellOff->Visible; }

// Guarded because DSellOffCloseClick sends a cancel: a window that is already hidden must not send
// one.
void TSellOffWindow::Close() {
    if (Shown()) DSellOffCloseClick();
}

void TSellOffWindow::ClearInputs() {
    SellOff.SellOffBuyerName.clear();
    SellOff.SellOffGameGold = 0;
    SellOff.SellOffDiamonds = 0;
}

void TSellOffWindow::ShowSellOffDlg() {
    TFrmDlg& f = form_;
    f.DWSellOff->SetVisible(true);
    f.GoodsMenu().Close();
    f.DItemBag->SetVisible(true);
    KeepOnScreen({f.DWSellOff, f.DItemBag});
    Merchant.NpcReplyTick.Release(sys::TickMs());
    Merchant.SellPriceText.clear();
    // Each opening starts without a name or amounts from the previous offer; the offer slots are
    // left alone.
    ClearInputs();
}

bool TSellOffWindow::OfferItemWaits() { return ChangeHolds(SellOffChange(), sys::TickMs()); }

bool TSellOffWindow::TakeBackSellOffItem(const TClientItem& item) {
    // One wait slot serves adding and taking back alike, so a second item would overwrite the
    // first and its answer could no longer be matched.
    if (OfferItemWaits()) return false;
    SellOff.SellOffWaitItem = item;
    if (frmMain) frmMain->StallShopArea().SendSellOffRemoveItem(item);
    return true;
}

bool TSellOffWindow::PutBack(int32_t source, const TClientItem& item) {
    if (!FromOffer(source)) return false;
    // The server keeps it on the offer until the offer's answer, also when the NPC windows closed
    // without a cancel: back into the offer's slots, shown or not.
    if (!PutFirstFree(SellOff.SellOffSlots, item)) PutBagItemFrom(item, -1);
    return true;
}

void TSellOffWindow::EndCarriedOfferItem(bool givenBack) {
    // A copy, not a reference: the shared record is cleared before the item goes into the bag.
    const TMovingItem carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive || !FromOffer(carried.Index)) return;
    ClearCarriedItem();
    if (givenBack) PutBagItemFrom(carried.Item, -1);
}

// Three cases, by whether the mouse carries something and which cell was hit: drop on a slot, pick
// up from a slot, ask for diamonds. Column 3 of row 1 is 1 * 5 + 3 = 8, the last slot; column 4 is
// 9, the diamond cell. The early returns leave the item on the mouse and skip TidyBag.
void TSellOffWindow::DSellOffItemGridGridSelect(int col, int row) {
    const int32_t cell = row * kSellOffCols + col;
    TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive && cell >= 0 && cell < kDiamondCell &&
        (FromBagOrBelt(carried.Index) || FromOffer(carried.Index))) {
        // The server's answers name no item: while one waits, a bag item stays on the mouse. A record a
        // tidy emptied names no item to offer either.
        if (carried.Item.IsEmpty()) return;
        if (!FromOffer(carried.Index) && (OfferItemWaits() || TItemsArea::WaitsForAnswer(carried.Item))) return;
        engine::ItemClickSound(carried.Item.Std.Bytes());
        ItemTables.CarriedItemActive = false;
        // An item that came off the offer needs no message, as the server still counts it there;
        // one from the bag is only marked as waiting. The clicked cell is not passed on in either
        // case, so it does not decide the slot.
        if (FromOffer(carried.Index)) {
            PutSellOffItem(carried.Item);
        } else {
            SellOff.SellOffWaitItem = carried.Item;
            if (frmMain) frmMain->StallShopArea().SendSellOffAddItem(carried.Item);
        }
        carried.Item = TClientItem{};
    } else if (!ItemTables.CarriedItemActive && cell >= 0 && cell < kDiamondCell) {
        TClientItem& slot = SellOff.SellOffSlots[static_cast<size_t>(cell)];
        if (!slot.IsEmpty()) {
            // The slot is copied to the mouse before it is emptied, and the sound then reads the
            // copy.
            carried = {kLastOfferSource - cell, slot};
            ItemTables.CarriedItemActive = true;
            slot = TClientItem{};
            engine::ItemClickSound(carried.Item.Std.Bytes());
        }
    } else if (!ItemTables.CarriedItemActive && cell == kDiamondCell) {
        AskAmount(GbkText(u8"请输入") + Texts.DiamondName() + GbkText(u8"数量，在0-9999之间"), Texts.DiamondName(),
                  kDiamondDigits, SellOff.SellOffDiamonds);
    }
    TidyBag();
}

void TSellOffWindow::DSellOffItemGridGridMouseMove(int col, int row) {
    const int32_t cell = row * kSellOffCols + col;
    if (cell >= 0 && cell < kDiamondCell) Slots.HoverItem = SellOff.SellOffSlots[static_cast<size_t>(cell)];
}

void TSellOffWindow::AskAmount(const std::string& question, const std::string& currency, size_t maxDigits,
                               int32_t& amount) {
    form_.MessageBox().Show(question, mbOK | mbInput);
    // Copied at once, because the messages below open the same box again.
    const std::string typed = form_.MessageBox().MsgDlgInput;
    switch (AmountFinding(typed, maxDigits)) {
        case kEmpty: form_.MessageBox().Show(GbkText(u8"内容不能为空！"), mbOK); break;
        case kNotDigit: form_.MessageBox().Show(GbkText(u8"输入的") + currency + GbkText(u8"错误"), mbOK); break;
        case kTooLong:
            form_.MessageBox().Show(currency + GbkText(u8"数量不能超过") + std::to_string(maxDigits) + GbkText(u8"位"), mbOK);
            break;
        // stoi cannot throw here: the finding leaves only digits, at most five, so the largest
        // value is 99999. Leading zeros are accepted, "0012" storing 12.
        default: amount = std::stoi(typed); break;
    }
}

void TSellOffWindow::DEditSellOffNumClick() {
    AskAmount(GbkText(u8"请输入") + Texts.GameGoldName() + GbkText(u8"数量,最多5位数。"), Texts.GameGoldName(), kGameGoldDigits,
              SellOff.SellOffGameGold);
}

void TSellOffWindow::DEditSellOffNameClick() {
    form_.MessageBox().Show(GbkText(u8"请输入对方的名字"), mbOK | mbInput);
    const std::string typed = form_.MessageBox().MsgDlgInput;
    // Length is counted in bytes: 14 pass, 15 are refused, and the stored name stays as it was
    // after either message.
    if (typed.empty()) form_.MessageBox().Show(GbkText(u8"内容不能为空！"), mbOK);
    else if (typed.size() >= kBuyerNameLimit) form_.MessageBox().Show(GbkText(u8"输入的对方名字错误"), mbOK);
    else SellOff.SellOffBuyerName = typed;
}

void TSellOffWindow::DSellOffOkClick() {
    if (frmMain) frmMain->StallShopArea().SendSellOffConfirm();
    // Only an item on the mouse goes back: leaving play drops the mouse's item but keeps its record.
    const TMovingItem& carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive || !FromOffer(carried.Index) || carried.Item.IsEmpty()) return;
    // `carried` refers to the shared record, so the item is put on the offer before that record is
    // cleared.
    PutSellOffItem(carried.Item);
    ClearCarriedItem();
}

// Leaves the window open and moves no offered item itself. DSellOffCloseClick adds the hiding,
// while Hide alone sends nothing.
void TSellOffWindow::DSellOffCancelClick() {
    if (frmMain) frmMain->StallShopArea().SendSellOffCancel();
    ClearInputs();
    TidyBag();
}

void TSellOffWindow::DSellOffCloseClick() {
    DSellOffCancelClick();
    Hide();
}

}  // namespace vq
