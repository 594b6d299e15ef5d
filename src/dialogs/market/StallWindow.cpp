/*
 * Runs one window over two lists of goods: Stall.OtherStallShown decides whether painting, hints
 * and clicks use another player's goods or the player's own. An own stall goes from set-up
 * (Input.StallSetUp) to open (Input.StallOpen) once OK is pressed, a name is settled and goods are
 * listed. A bag item dropped on the grid gets a price, moves to Stall.PendingStallItem and is sent
 * to the server; a click on another stall's goods asks first, then sends a purchase. Message boxes
 * process messages while they wait, so whatever is needed after one is copied before it or checked
 * again.
 */
#include "dialogs/market/StallWindow.h"

#include <array>
#include <limits>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainStallShop.h"
#include "dialogs/FState.h"
#include "dialogs/NpcBound.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/ItemCell.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/market/MarketCells.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/DealCells.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int kStallCols = 5, kStallRows = 2;
// The own stall opens beside the bag: the two windows' sizes, and the stall's place from the bag's corner.
constexpr int32_t kBagWidth = 356, kStallWidth = 252, kBagHeight = 276, kStallHeight = 187;
constexpr int32_t kStallFromBagX = 356, kStallFromBagY = 38;
constexpr int32_t kNameX = 25, kNameY = 29;
// Sixteen bytes hold eight double-byte characters, the limit the prompts state. Ten digits are
// enough for 2147483647, the highest price.
constexpr size_t kStallNameMax = 16, kPriceDigitsMax = 10;

bool CarriedFromBag() { return ItemTables.CarriedItemActive && FromBag(ItemTables.CarriedItem.Index); }

// The goods the window shows: another player's stall on view, else the own stall's.
const std::vector<TClientItem>& ShownGoods() { return Stall.OtherStallShown ? Stall.ViewedStallItems : ItemExtras.StallItems; }

// Whether the player's own stall is set up or open.
bool OwnStallActive() { return Input.StallSetUp || Input.StallOpen; }

// The pointer reaches into the shown list and holds only until that list changes. Cells are
// numbered row by row: row 1, column 2 is cell 7, which gives nullptr when seven or fewer goods
// are shown.
const TClientItem* StallItemAt(int32_t cell) {
    const auto& items = ShownGoods();
    return cell >= 0 && static_cast<size_t>(cell) < items.size() ? &items[static_cast<size_t>(cell)] : nullptr;
}

}  // namespace

// ApplyPlaces has to run first: both the shaping of the grid and the place of the price window
// start from the positions and sizes it sets.
void TStallWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DwinSell, Centred(208), Centred(262)},
        {f.DSellGrid, 12, 40, 180, 66},
        {f.DbtDwinSellClose, 182, 8},
        {f.DbtBuyOk, 60, 220},
        {f.DbtBaiTanCancle, 120, 220},
        // the price window
        {f.DbtDwinSellInputclose, 180, 8},
        {f.DbtGold, 30, 60},
        {f.DbtGameGold, 100, 60},
        {f.DbtSellOK, 60, 120},
        {f.EngDButton2, 120, 120},
    });
    // clang-format on
    // The cells share the grid's laid-out size.
    ShapeItemGrid(*f.DSellGrid, kStallCols, kStallRows);
    // The price window stands beside the stall window.
    f.DWinSellInput->Left = f.DwinSell->Left + 220;
    f.DWinSellInput->Top = f.DwinSell->Top;
}

void TStallWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DwinSell, G, 317).IfPresent(), ImageOf(f.DWinSellInput, G, 316),
        ImageOf(f.DwinSell, S, 132).IfPresent(), ImageOf(f.DWinSellInput, S, 351),
        ImageOf(f.DbtDwinSellClose, S, 109),
    });
}

// The handlers capture this, so the window object must live as long as the controls can call them.
void TStallWindow::Bind() {
    TFrmDlg& f = form_;
    f.DwinSell->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DwinSellDirectPaint(); };
    f.DwinSell->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    };
    f.DSellGrid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DSellGridGridSelect(col, row);
    };
    f.DSellGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DSellGridGridMouseMove(col, row);
    };
    f.DSellGrid->OnGridPaint = [this](engine::TEngDConTrol* grid, int col, int row, const engine::TEngIntRect& rect,
                                      engine::TGridDrawState, int32_t) {
        // This handler is set on DSellGrid alone, so the sender can be cast to a grid without a
        // check.
        DSellGridGridPaint(static_cast<engine::TEngDGrid&>(*grid), col, row, rect);
    };
    f.DbtBuyOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtBuyOkClick(); };
    // The cancel button under the grid closes the stall as its x does.
    for (engine::TEngDButton* close : {f.DbtDwinSellClose, f.DbtBaiTanCancle})
        close->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtDwinSellCloseClick(); };
    f.UsePressedFace({{f.DbtDwinSellClose, u8"x"}});
}

// Leaves the set-up and open flags alone; callers that end a stall clear them. The OK button's
// visibility also serves as state, since DSellGridGridSelect buys nothing while it shows.
void TStallWindow::Hide() {
    form_.DbtBuyOk->Visible = false;
    form_.DwinSell->SetVisible(false);
}

bool TStallWindow::Shown() const { return form_.DwinSell->Visible; }

void TStallWindow::ResetForPlay() {
    Hide();
    Input.StallOpen = false;
    Input.StallSetUp = false;
    ItemExtras.StallItems.clear();
    Stall.PendingStallItem = TClientItem{};
    Stall.PendingStallTaken = false;
    Stall.ViewedStallItems.clear();
    Stall.OtherStallShown = false;
}

void TStallWindow::OpenOwnStall() {
    TFrmDlg& f = form_;
    ItemExtras.StallItems.clear();
    Stall.ViewedStallItems.clear();
    Stall.OtherStallShown = false;
    // The bag and the stall are centred as one block. On a 1024 by 768 screen the bag lands at
    // (1024 - 608) / 2 = 208 and (768 - 463) / 2 = 152, and the stall at 564, 190.
    f.DItemBag->Left = (Screen.ScreenWidth - kBagWidth - kStallWidth) / 2;
    f.DItemBag->Top = (Screen.ScreenHeight - kBagHeight - kStallHeight) / 2;
    f.DItemBag->SetVisible(true);
    f.DwinSell->Left = f.DItemBag->Left + kStallFromBagX;
    f.DwinSell->Top = f.DItemBag->Top + kStallFromBagY;
    f.DwinSell->SetVisible(true);
    KeepOnScreen({f.DItemBag, f.DwinSell});
    f.DbtBuyOk->Visible = true;
    // A stall set up anew is not open for buyers, whatever stall it follows: its OK opens it.
    Input.StallOpen = false;
    Input.StallSetUp = true;
}

// Only drops the flags and sends nothing, unlike CloseOwnStallAndSend. Another player's stall on
// view stays, because the same window is showing it.
void TStallWindow::CloseOwnStall() {
    Input.StallOpen = false;
    Input.StallSetUp = false;
    if (!Stall.OtherStallShown) Hide();
}

// Does not fill Stall.ViewedStallItems itself. Hiding OK is what lets grid clicks buy, and the own
// stall's flags and goods are kept so that EndOtherStall can bring it back.
void TStallWindow::ShowOtherStall() {
    TFrmDlg& f = form_;
    Stall.OtherStallShown = true;
    f.DbtBuyOk->Visible = false;
    f.DwinSell->SetVisible(true);
    f.DBackground->ChildToFront(f.DwinSell);
    RecordNpcCell();
}

void TStallWindow::DwinSellDirectPaint() {
    const engine::TEngDWindow* w = form_.DwinSell;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    if (!Bar.OwnStallName.empty() && !Stall.OtherStallShown)
        charwin::DrawText(L + kNameX, T + kNameY, charwin::kWhite, Bar.OwnStallName);
    // For stall goods the special value is the price: OfferCarried writes it into the offered item
    // and BuyAt sends it with the purchase.
    ShowWindowItemHint(form_, *w, "\\" + GbkText(u8"出售价格: ") + GroupDigits(Slots.HoverItem.SpecialValue()), true);
}

// Leading zeros do not count towards the length: "007" gives 7, while "000" leaves no digits and
// is refused. A sign, space or decimal point fails the digit test.
std::optional<int32_t> TStallWindow::StallPrice(std::string_view typed) {
    if (typed.empty() || typed.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // For a text of zeros only, the search returns npos, and substr would throw on it; min turns
    // it into the length, which yields an empty view.
    const std::string_view digits = typed.substr(std::min(typed.find_first_not_of('0'), typed.size()));
    if (digits.empty() || digits.size() > kPriceDigitsMax) return std::nullopt;
    // With at most ten digits stoll cannot overflow. 2147483648 also has ten digits, so the
    // comparison with the int32_t maximum is still needed.
    const int64_t value = std::stoll(std::string(digits));
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string TStallWindow::DefaultStallName(const std::string& playerName) {
    return playerName + GbkText(u8" 的摊位");
}

// Asks for a price, checks that the same item is still carried, then moves it from the mouse to
// the pending offer and sends its serial and price. The early returns send nothing and do not
// clear the mouse.
void TStallWindow::OfferCarried() {
    // The server's answers name no item: while one offer waits, the next stays on the mouse.
    if (Stall.OfferWaits() || TItemsArea::WaitsForAnswer(ItemTables.CarriedItem.Item)) return;
    const TClientItem offered = ItemTables.CarriedItem.Item;
    form_.MessageBox().Show(GbkText(u8"请输入出售价格："), mbOK | mbInput);
    const std::optional<int32_t> price = StallPrice(form_.MessageBox().MsgDlgInput);
    if (!price) {
        form_.MessageBox().Show(GbkText(u8"请输入正确的价格。"), mbOK);
        return;
    }
    // Messages ran inside the box: only the item still carried is offered.
    if (!CarriedFromBag() || !SameItem(ItemTables.CarriedItem.Item, offered)) return;
    Stall.PendingStallItem = offered;
    Stall.PendingStallItem.SetSpecialValue(*price);
    if (frmMain) frmMain->StallShopArea().SendStallAddItem(offered.Serial(), *price);
    ClearCarriedItem();
}

void TStallWindow::BuyAt(int32_t cell) {
    const TClientItem* item = StallItemAt(cell);
    if (!item) return;
    // A copy, because the list may be replaced while the question is open and the pointer would
    // then dangle. It also makes the request carry the price that stood there at the click.
    const TClientItem wanted = *item;
    const int answer = form_.MessageBox().Show(GbkText(u8"你确定要购买「") + wanted.Std.Name() + GbkText(u8"」吗?"),
                                            mbOK | mbCancel);
    if (answer == mrOk && frmMain) frmMain->StallShopArea().SendStallBuy(wanted.Serial(), wanted.SpecialValue());
}

void TStallWindow::DSellGridGridSelect(int col, int row) {
    if (CarriedFromBag()) OfferCarried();
    // An item still on the mouse, refused or not from the bag, ends the click here, so a failed
    // drop never turns into a purchase.
    if (ItemTables.CarriedItemActive || form_.DbtBuyOk->Visible) return;
    BuyAt(row * kStallCols + col);
}

// Only records the item under the mouse; DwinSellDirectPaint builds the hint from it when the
// window is painted.
void TStallWindow::DSellGridGridMouseMove(int col, int row) {
    if (const TClientItem* item = StallItemAt(row * kStallCols + col)) {
        Slots.HoverItem = *item;
        return;
    }
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

void TStallWindow::DSellGridGridPaint(const engine::TEngDGrid& grid, int col, int row,
                                      const engine::TEngIntRect& rect) const {
    const TClientItem* item = StallItemAt(row * kStallCols + col);
    // Cells beyond the last item draw nothing, so the window's picture shows through.
    if (!item || item->IsEmpty()) return;
    form_.ItemFlashTime();
    const TItemCell cell = GridItemCell(grid, rect, *item);
    if (cell.glow) form_.ItemLightTimeImg();
    DrawItemCell(cell, kStoreCellLook);
}

// An empty string is a valid answer, which DbtBuyOkClick replaces with the default name; nullopt
// means the box was not answered with OK. The length is counted in bytes, so nine double-byte
// characters (18) are asked for again.
std::optional<std::string> TStallWindow::AskStallName() {
    for (;;) {
        if (form_.MessageBox().Show(GbkText(u8"请输入摊位名称(最多8个字)："), mbOK | mbInput) != mrOk) return std::nullopt;
        const std::string typed = form_.MessageBox().MsgDlgInput;
        if (typed.size() <= kStallNameMax) return typed;
        form_.MessageBox().Show(GbkText(u8"摊位名称超长，最多8个字！"), mbOK);
    }
}

void TStallWindow::DbtBuyOkClick() {
    if (Input.StallOpen) return;
    std::optional<std::string> name = AskStallName();
    if (!name) return;
    if (name->empty()) name = DefaultStallName(Actors.PlayerActor ? Actors.PlayerActor->UserName : std::string());
    if (frmMain) frmMain->StallShopArea().SendStallName(*name);
    // Without goods the stall does not open: the name has been sent, but the set-up flag and the
    // bag stay as they are, so goods can be added and OK pressed again.
    if (ItemExtras.StallItems.empty()) return;
    Input.StallOpen = true;
    Bar.OwnStallName = *name;
    form_.DItemBag->SetVisible(false);
    Input.StallSetUp = false;
}

void TStallWindow::EndOtherStall() {
    // Cleared before the test, so viewed goods are dropped even when no other stall is on view.
    Stall.ViewedStallItems.clear();
    if (!Stall.OtherStallShown) return;
    Stall.OtherStallShown = false;
    // The own stall shows again as it was; without one the window goes.
    form_.DbtBuyOk->Visible = Input.StallSetUp;
    if (!OwnStallActive()) form_.DwinSell->SetVisible(false);
}

// Goods and flags of the own stall are cleared whichever stall is on view, but the window is
// hidden only when it is not showing another player's.
void TStallWindow::CloseOwnStallAndSend() {
    if (!Stall.OtherStallShown) form_.DwinSell->SetVisible(false);
    if (frmMain) frmMain->StallShopArea().SendStallClose();
    Input.StallOpen = false;
    ItemExtras.StallItems.clear();
    Input.StallSetUp = false;
}

void TStallWindow::DbtDwinSellCloseClick() {
    // The x of another player's stall ends only that view: the own stall stays as it is.
    if (Stall.OtherStallShown) EndOtherStall();
    else CloseOwnStallAndSend();
}

}  // namespace vq
