/*
 * Lets two players stake items, gold and diamonds on a challenge, showing both sides and sending
 * the player's own changes to the server. An item dropped from the bag leaves the mouse and is
 * kept in ChallengeWaitItem until the answer comes, while lifting a stake off the grid is local
 * and sends nothing. ChallengeGuardTick spaces the requests out, and ChallengeConfirmed freezes
 * the player's stakes after OK. Message boxes let other messages run, so state read before one
 * must be checked again after it.
 */
#include "dialogs/trade/ChallengeWindow.h"

#include <algorithm>
#include <optional>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainChallenge.h"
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
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareChallenge.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// How long the guard is held after an item or gold change or a press of OK. Clicks on the grid,
// gold, OK and close are ignored meanwhile.
constexpr uint32_t kWagerLockMs = 4000;
constexpr int32_t kStakeSound = 106;
// One row of five cells: 0 to 3 hold stakes and cell 4 is the diamond field, so the column count
// and kDiamondCell must change together.
constexpr int kCols = 5, kRows = 1, kDiamondCell = 4;
constexpr int kWindowLeft = 544, kBagLeft = -5;
constexpr int32_t kMaxDiamonds = 9999;
// Has to agree with kMaxDiamonds: four digits reach exactly 9999. The length limit also keeps the
// later conversion to a number from overflowing.
constexpr size_t kDiamondDigits = 4;
constexpr uint32_t kGreen = 0xFF00FF00;

// The texts of the window, relative to its corner.
struct Place {
    int x, y;
};
// The player's half repeats the opponent's 101 pixels lower: names at 137 and 36, gold at 202 and
// 101, diamonds at 176 and 75. Move both halves by the same amount to keep them aligned.
constexpr Place kOwnName{30, 137}, kRemoteName{30, 36}, kOwnGold{80, 202}, kRemoteGold{80, 101};
constexpr Place kOwnDiamonds{196, 176}, kRemoteDiamonds{196, 75}, kOwnDiamondName{179, 163}, kRemoteDiamondName{179, 62};
struct RulesLine {
    Place at;
    const char8_t* text;
};
constexpr RulesLine kRules[] = {{{52, 270}, u8"挑战中将已武馆教头的挑战规"},
                                {{28, 284}, u8"则做为评判胜负的标准，如果你同"},
                                {{28, 298}, u8"意就请开始挑战吧。"}};


// Only asks whether the wait is over and starts no new one; the callers start it when they send.
bool GuardOpen() { return ChallengeState.ChallengeGuardTick.Open(sys::TickMs()); }

// Stake indices run downward from kChallengeCarriedFirst, one per cell, so the first is the upper
// bound and the last the lower one.
bool OwnStakeIndex(int32_t index) { return index <= kChallengeCarriedFirst && index >= kChallengeCarriedLast; }

// What is wrong with a typed diamond amount (the last finding wins); empty when it may go.
std::string DiamondInputFault(const std::string& text) {
    // The checks are not exclusive and a later one overwrites the text. "12a45" fails both the
    // digit and the length check and reports the length. An empty text keeps its own message
    // because all_of is true for an empty range. A sign counts as a non-digit, so "-5" is refused.
    std::string fault;
    if (text.empty()) fault = GbkText(u8"内容不能为空！");
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        fault = GbkText(u8"输入的") + Texts.DiamondName() + GbkText(u8"错误");
    if (text.size() > kDiamondDigits) fault = Texts.DiamondName() + GbkText(u8"数量不能超过4位");
    return fault;
}

// Here the place's x is the middle of the text: at 196, a text 28 pixels wide starts at 182.
void DrawCentred(const Place& at, int L, int T, uint32_t color, const std::string& text) {
    charwin::DrawPlainText(L + at.x - charwin::TextWidth(text) / 2, T + at.y, color, text);
}

}  // namespace

// The grids must be placed before they are shaped, as their cells are cut from the grid's size:
// 170 wide over five columns gives 34 for each.
void TChallengeWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWChallenge, 544, 10},
        {f.DChallengeClose, 230, 8, 24, 24},
        {f.DChallengeOK, 175, 230, 60, 24},
        {f.DChallengeCancel, 110, 230, 60, 24},
        {f.DChallengeGrid, 40, 140, 170, 68},
        {f.DChallengeGold, 123, 212, 40, 20},
        {f.DRChallengeGrid, 40, 35, 170, 68},
    });
    // clang-format on
    // Each grid's place in five equal cells: four stakes and the diamond field.
    ShapeItemGrid(*f.DChallengeGrid, kCols, kRows);
    ShapeItemGrid(*f.DRChallengeGrid, kCols, kRows);
}

// The picture is optional, which is why the painter tests the window's ImageLibrary before drawing
// it.
void TChallengeWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWChallenge, P3, 465).IfPresent(),
    });
}

// The opponent's grid gets hover and paint handlers but no select handler, so its stakes can be
// looked at and not picked up.
void TChallengeWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWChallenge->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWChallengeDirectPaint(); };
    f.DWChallenge->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DWChallengeMouseMove(); };
    f.DChallengeGrid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DChallengeGridGridSelect(col, row);
    };
    f.DChallengeGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DChallengeGridGridMouseMove(col, row);
    };
    f.DRChallengeGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DRChallengeGridGridMouseMove(col, row);
    };
    f.DChallengeGrid->OnGridPaint = [this](engine::TEngDConTrol* grid, int col, int row,
                                           const engine::TEngIntRect& rect, engine::TGridDrawState, int32_t) {
        // The painters need the grid type. The downcast holds because this handler is set on a
        // grid and nothing else.
        DChallengeGridGridPaint(static_cast<engine::TEngDGrid&>(*grid), col, row, rect);
    };
    f.DRChallengeGrid->OnGridPaint = [this](engine::TEngDConTrol* grid, int col, int row,
                                            const engine::TEngIntRect& rect, engine::TGridDrawState, int32_t) {
        DRChallengeGridGridPaint(static_cast<engine::TEngDGrid&>(*grid), col, row, rect);
    };
    f.DChallengeGold->OnClick = [this](engine::TEngDConTrol*, int, int) { DChallengeGoldClick(); };
    f.DChallengeOK->OnClick = [this](engine::TEngDConTrol*, int, int) { DChallengeOKClick(); };
    for (engine::TEngDButton* close : {f.DChallengeClose, f.DChallengeCancel})
        close->OnClick = [this](engine::TEngDConTrol*, int, int) { DChallengeCloseClick(); };
    f.UsePressedFace({{f.DChallengeOK, u8"确定"}, {f.DChallengeCancel, u8"取消"}, {f.DChallengeClose, u8"x"}});
}

// Starts a new wager with the bag open beside it. Both windows return to their fixed places each
// time, wherever they were before, and are then kept on the screen.
void TChallengeWindow::ShowChallengeWindow() {
    TFrmDlg& f = form_;
    f.DWChallenge->Left = kWindowLeft;
    f.DWChallenge->Top = 0;
    f.DItemBag->Left = kBagLeft;
    f.DItemBag->Top = 0;
    f.DItemBag->SetVisible(true);
    f.DWChallenge->SetVisible(true);
    KeepOnScreen({f.DItemBag, f.DWChallenge});
    // The slots are emptied, not handed back to the bag, so this must not run while a wager still
    // shows stakes. ChallengeWaitItem is left alone on purpose: a change from the last wager may
    // still be waiting for its answer.
    Slots.ChallengeStakeSlots.fill(TClientItem{});
    Slots.ChallengePeerStakeSlots.fill(TClientItem{});
    TChallengeState& s = ChallengeState;
    s.ChallengeOwnGold = s.ChallengeOwnDiamonds = s.ChallengeRemoteGold = s.ChallengeRemoteDiamonds = 0;
    s.ChallengeConfirmed = false;
    TidyBag();
}

// The bag is tidied after Close because Close may have put a carried item into it.
void TChallengeWindow::HideChallengeWindow() {
    Close();
    TidyBag();
}

// A stake on the mouse was never asked back: the server holds it in the wager until the wager's end
// (20125) gives every stake back to the bag, so it leaves with the window, back into the stake.
void TChallengeWindow::Close() {
    form_.DWChallenge->SetVisible(false);
    PutCarriedStakeBack();
}

// Returns true when a stake was on the mouse and has been put away. False means the mouse was
// empty or held something else, which stays there.
bool TChallengeWindow::PutCarriedStakeBack() {
    // A copy, because ResetCarriedItem clears the record before the item has found its new place.
    const TMovingItem carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive || !OwnStakeIndex(carried.Index)) return false;
    ResetCarriedItem();
    // Turns the carried index back into its cell: kChallengeCarriedFirst - 2 gives cell 2. That
    // cell is tried first, then the first free one, and the bag last, so the item is not dropped
    // when the grid has filled up.
    const size_t own = static_cast<size_t>(kChallengeCarriedFirst - carried.Index);
    if (own < Slots.ChallengeStakeSlots.size() && Slots.ChallengeStakeSlots[own].IsEmpty()) {
        Slots.ChallengeStakeSlots[own] = carried.Item;
    } else if (!PutFirstFree(Slots.ChallengeStakeSlots, carried.Item)) {
        PutBagItemFrom(carried.Item, -1);
    }
    return true;
}

bool TChallengeWindow::Shown() const { return form_.DWChallenge->Visible; }

// False means nothing was sent and nothing changed, so the caller must keep the item where it is.
// That happens after OK and while an earlier change still waits for its answer.
bool TChallengeWindow::TakeBackChallengeItem(const TClientItem& item) {
    if (ChallengeState.ChallengeConfirmed || StakeWaits()) return false;
    // Recorded before the request goes out, so the answer finds the item it belongs to.
    ChallengeState.ChallengeWaitItem = item;
    if (frmMain) frmMain->ChallengeArea().SendDelChallengeItem(item);
    ChallengeState.ChallengeGuardTick.Lock(sys::TickMs(), kWagerLockMs);
    return true;
}

// The one waiting record holds the change sent last until its answer, past the wager's end too: the next
// change waits for it, so that a late answer never settles the next one.
bool TChallengeWindow::StakeWaits() { return ChangeHolds(WagerChange(), sys::TickMs()); }

void TChallengeWindow::DChallengeGridGridSelect(int col, int row) {
    if (ChallengeState.ChallengeConfirmed || !GuardOpen()) return;
    const int cell = row * form_.DChallengeGrid->ColCount + col;
    // A carried item is handled before the cell is looked at, so it may be dropped on any cell,
    // the diamond field included.
    if (ItemTables.CarriedItemActive) {
        DropCarried();
    } else if (cell >= 0 && static_cast<size_t>(cell) < Slots.ChallengeStakeSlots.size()) {
        TClientItem& slot = Slots.ChallengeStakeSlots[static_cast<size_t>(cell)];
        if (!slot.IsEmpty()) {
            // Picked up: nothing is sent; the withdrawal goes out when the bag takes it.
            ItemTables.CarriedItemActive = true;
            // The cell is stored in the index so that PutCarriedStakeBack can find it again. The
            // item has to be copied before the next line empties the slot, because `slot` refers
            // to the grid's own record.
            ItemTables.CarriedItem = {kChallengeCarriedFirst - cell, slot};
            slot = TClientItem{};
            engine::ItemClickSound(ItemTables.CarriedItem.Item.Std.Bytes());
        }
    } else if (cell == kDiamondCell) {
        DiamondPrompt();
    }
    TidyBag();
}

// Sorts the carried item by where it came from: bag or belt items are sent as stakes, an own stake
// goes back without a message, and bag gold opens the gold prompt. Anything else stays on the
// mouse.
void TChallengeWindow::DropCarried() {
    const TMovingItem carried = ItemTables.CarriedItem;
    // A bag list that placed the carried item empties its record and leaves the mouse busy: there is no
    // item to stake, and a stake of none would take the answer of the next.
    if (carried.Item.IsEmpty()) {
        ResetCarriedItem();
        return;
    }
    // An item another request waits for stays on the mouse too.
    if (FromBagOrBelt(carried.Index) && (StakeWaits() || TItemsArea::WaitsForAnswer(carried.Item))) return;
    if (FromBagOrBelt(carried.Index) || OwnStakeIndex(carried.Index)) {
        engine::ItemClickSound(carried.Item.Std.Bytes());
        ResetCarriedItem();
        // Inside this branch a negative index means an own stake. The server still holds it in the
        // wager, so it returns to the grid with no request.
        if (carried.Index < 0) {
            PutChallengeItem(carried.Item);
            return;
        }
        // The mouse is already empty and no slot has been filled, so from here on this record is
        // what keeps the item until the server answers. Losing it would lose the item from view.
        ChallengeState.ChallengeWaitItem = carried.Item;
        if (frmMain) frmMain->ChallengeArea().SendAddChallengeItem(carried.Item);
        ChallengeState.ChallengeGuardTick.Take(sys::TickMs(), kWagerLockMs);
    } else if (carried.Index == kCarriedBagGold) {
        // The mouse is cleared before the prompt opens, since messages run while the box is up.
        ResetCarriedItem();
        DChallengeGoldClick();
    }
}

// Show returns once the box has been closed, and the typed text is then read from the box.
void TChallengeWindow::DiamondPrompt() {
    form_.MessageBox().Show(GbkText(u8"请输入") + Texts.DiamondName() + GbkText(u8"数量，在0-9999之间"), mbOK | mbInput);
    // Copied, because reporting a fault uses the same box again.
    const std::string typed = form_.MessageBox().MsgDlgInput;
    if (const std::string fault = DiamondInputFault(typed); !fault.empty()) {
        form_.MessageBox().Show(fault, mbOK);
        return;
    }
    // Messages ran inside the box: the amount goes out whether the wager is still open or not.
    const int32_t amount = std::stoi(typed);
    // The text check lets "0" through and it ends here without a message. The conversion above
    // cannot fail, as the text is one to four digits by then.
    if (amount < 1 || amount > kMaxDiamonds) return;
    if (frmMain) frmMain->ChallengeArea().SendChangeChallengeDiamond(amount);
}

// Reached from the gold button and from dropping bag gold on the grid. A confirmed wager or a
// closed guard stops it before the box opens.
void TChallengeWindow::DChallengeGoldClick() {
    if (!Actors.PlayerActor || ChallengeState.ChallengeConfirmed || !GuardOpen()) return;
    engine::PlaySound(kStakeSound);
    form_.MessageBox().MsgDlgStyle = 1;
    form_.MessageBox().Show(GbkText(u8"你想抵押多少") + Texts.GoldName() + GbkText(u8"？"), mbOK | mbInput);
    // Messages ran inside the box: the amount is checked against the gold as it is now, and goes out
    // whether the wager is still open or not.
    const std::optional<int32_t> amount = TypedAmount(form_.MessageBox().MsgDlgInput);
    // The player is tested a second time because the actor may have gone while the box was open.
    if (!amount || !Actors.PlayerActor) return;
    if (!GoldStakeAllowed(*amount, ChallengeState.ChallengeOwnGold, Actors.PlayerActor->Gold)) return;
    if (frmMain) frmMain->ChallengeArea().SendChangeChallengeGold(*amount);
    // The wait starts with the sending, not with the opening of the box, so a slow typist does not
    // use it up. A cancelled or refused amount leaves the guard open.
    ChallengeState.ChallengeGuardTick.Lock(sys::TickMs(), kWagerLockMs);
}

// Take both asks and starts the wait, unlike GuardOpen, so a second press within four seconds
// sends nothing.
void TChallengeWindow::DChallengeOKClick() {
    if (!ChallengeState.ChallengeGuardTick.Take(sys::TickMs(), kWagerLockMs)) return;
    if (frmMain) frmMain->ChallengeArea().SendChallengeEnd();
    // Set at once, without waiting for an answer. From now on grid clicks, the gold prompt and
    // TakeBackChallengeItem are refused.
    ChallengeState.ChallengeConfirmed = true;
    // A stake still on the mouse could no longer be withdrawn through the bag after confirming, so
    // it goes back into the grid now.
    PutCarriedStakeBack();
}

// The cancel gives nothing back at once: the stakes stay the server's until its answer (20125).
void TChallengeWindow::DChallengeCloseClick() {
    // Within four seconds of the last change the click does nothing and the window stays open.
    // Confirming does not block it, so the player can still cancel after OK.
    if (!GuardOpen()) return;
    HideChallengeWindow();
    if (frmMain) frmMain->ChallengeArea().SendCancelChallenge();
}

void TChallengeWindow::DChallengeGridGridMouseMove(int col, int row) {
    HoverOfferCell(std::span(Slots.ChallengeStakeSlots), *form_.DChallengeGrid, col, row);
}

void TChallengeWindow::DRChallengeGridGridMouseMove(int col, int row) {
    HoverOfferCell(std::span(Slots.ChallengePeerStakeSlots), *form_.DRChallengeGrid, col, row);
}

void TChallengeWindow::DChallengeGridGridPaint(engine::TEngDGrid& grid, int col, int row,
                                               const engine::TEngIntRect& rect) {
    DrawOfferCell(grid, rect, CellItem(Slots.ChallengeStakeSlots, grid, col, row), false);
}

void TChallengeWindow::DRChallengeGridGridPaint(engine::TEngDGrid& grid, int col, int row,
                                                const engine::TEngIntRect& rect) {
    DrawOfferCell(grid, rect, CellItem(Slots.ChallengePeerStakeSlots, grid, col, row), false);
}

// Draws the background first and the texts over it. The numbers come from ChallengeState on each
// paint, so a changed amount shows without any refresh call.
void TChallengeWindow::DWChallengeDirectPaint() {
    const engine::TEngDWindow& w = *form_.DWChallenge;
    const int L = w.AbsoluteX(w.Left), T = w.AbsoluteY(w.Top);
    if (w.ImageLibrary) charwin::DrawPicture(w.ImageLibrary->ImageAt(w.ImageIndex), L, T);
    const TChallengeState& s = ChallengeState;
    const auto text = [&](const Place& at, uint32_t color, const std::string& gbk) {
        charwin::DrawPlainText(L + at.x, T + at.y, color, gbk);
    };
    // Without the main form the player's name is drawn as an empty text.
    text(kOwnName, charwin::kYellow, frmMain ? frmMain->CharName : std::string());
    text(kRemoteName, charwin::kYellow, s.ChallengeRemoteName);
    text(kOwnGold, kGreen, std::to_string(s.ChallengeOwnGold));
    text(kRemoteGold, kGreen, std::to_string(s.ChallengeRemoteGold));
    // Diamond amounts are centred, so they stay in the middle of their field from one digit to
    // four; the gold amounts start at a fixed left edge.
    DrawCentred(kOwnDiamonds, L, T, kGreen, std::to_string(s.ChallengeOwnDiamonds));
    DrawCentred(kRemoteDiamonds, L, T, kGreen, std::to_string(s.ChallengeRemoteDiamonds));
    text(kOwnDiamondName, charwin::kWhite, Texts.DiamondName());
    text(kRemoteDiamondName, charwin::kWhite, Texts.DiamondName());
    for (const RulesLine& line : kRules) text(line.at, charwin::kWhite, GbkText(line.text));
}

// Reached when the mouse is over the window's bare parts, so a hint from a grid cell does not
// linger after the mouse has left it.
void TChallengeWindow::DWChallengeMouseMove() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

}  // namespace vq
