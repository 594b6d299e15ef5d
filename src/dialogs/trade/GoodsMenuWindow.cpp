/*
 * Shows a page of an NPC's goods in two columns and sends the player's purchases and page changes.
 * Mouse movement turns the pointer's position into GoodsHoverIndex, and the mouse buttons then act
 * on the entry at that index. A right press buys one piece at once, a left release on a stackable
 * entry asks for a quantity first, and both end in Buy. The goods, the page and the NPC's id live
 * in the shared Merchant record, which can change while a message box is open, so the entry is
 * looked up again afterwards.
 */
#include "core/ClMainNpc.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"

#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "engine/DrawEIImages.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/Directions.h"
#include "world/DrawScrn.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

constexpr int kMenuLeft = 33, kMenuTop = 19;
constexpr int kMenuBagLeft = 414, kMenuBagTop = 19;
constexpr size_t kPageSize = 12;
// Painting, relative to the window: the page indicator, the NPC's name, the tip, and per entry of
// column c and row r the picture's centre, the name and the right end of the price.
constexpr int kPageCentreX = 283, kPageY = 292, kNpcNameCentreX = 174, kNpcNameY = 22, kTipX = 17, kTipY = 289;
// Painting and the hit test share kRowStep, but the hit test has its own column bounds and
// kRowsTop: moving the painted entries means moving those as well.
constexpr int kColumnStep = 148, kRowStep = 38;
constexpr int kPictureX = 47, kPictureY = 67, kNameX = 74, kMenuNameY = 56, kPriceRight = 166, kPriceY = 71;
constexpr uint32_t kNameColor = 0xFFF7E700;
constexpr int kHintOffset = 10;
// Hit areas, relative to the window: the two columns (exclusive bounds) and the first row's top.
constexpr int kLeftColumnFrom = 29, kLeftColumnTo = 170, kRightColumnFrom = 178, kRightColumnTo = 318, kRowsTop = 51;
// The largest quantity AskQuantity accepts. It has five digits, so longer input is refused without
// being converted.
constexpr int32_t kMaxQuantity = 65535;

void DrawCentredText(const std::string& text, int centreX, int y) {
    charwin::DrawPlainText(centreX - charwin::TextWidth(text) / 2, y, charwin::kWhite, text);
}

// The item the hint shows for a goods entry: its standard record, its durability the book level.
TClientItem HoverItemOf(const TMerchantGoodsEntry& entry) {
    TClientItem item;
    item.Std = entry.Std;
    item.SetDurability(entry.Std.BookLevel());
    item.SetMaxDurability(entry.Std.BookLevel());
    item.SetOwnerText(entry.Std.Name());
    return item;
}

// Gives nullptr for -1 (nothing hovered), for an index past the goods and for one past the page's
// twelve. The pointer leads into Merchant.MerchantGoods, so it must not be used after that list
// may have changed.
const TMerchantGoodsEntry* EntryAt(int32_t index) {
    const auto& goods = Merchant.MerchantGoods;
    return index >= 0 && static_cast<size_t>(index) < goods.size() && static_cast<size_t>(index) < kPageSize
               ? &goods[static_cast<size_t>(index)]
               : nullptr;
}

}  // namespace

void TGoodsMenuWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DMenuDlg, 138, 163},
        {f.DMenuPrev, 43, 175, 40, 20},
        {f.DMenuNext, 90, 175, 40, 20},
        {f.DMenuBuy, 215, 171},
        {f.DMenuClose, 260, 8},
    });
    // clang-format on
}

void TGoodsMenuWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DMenuDlg, P, 385).IfPresent(),
        ImageOf(f.DMenuDlg, S, 144).IfPresent(),
        ImageOf(f.DMenuClose, S, 109),
    });
}

void TGoodsMenuWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* menu = f.DMenuDlg;
    menu->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DMenuDlgDirectPaint(); };
    menu->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int x, int y) { DMenuDlgMouseMove(x, y); };
    menu->OnMouseDown = [this](engine::TEngDConTrol*, engine::MouseButton button, engine::ShiftState, int, int) {
        DMenuDlgMouseDown(button);
    };
    menu->OnMouseUp = [this](engine::TEngDConTrol*, engine::MouseButton button, engine::ShiftState, int, int) {
        DMenuDlgMouseUp(button);
    };
    menu->OnKeyDown = [this](engine::TEngDConTrol*, uint16_t& key, engine::ShiftState) { DMenuDlgKeyDown(key); };
    f.DMenuPrev->OnClick = [this](engine::TEngDConTrol*, int, int) { DMenuPrevClick(); };
    f.DMenuNext->OnClick = [this](engine::TEngDConTrol*, int, int) { DMenuNextClick(); };
    f.DMenuClose->OnClick = [this](engine::TEngDConTrol*, int, int) { Close(); };
    f.UsePressedFace({f.DMenuClose});
    // No routine selects a goods line, so the buy button has nothing to buy.
    f.DMenuBuy->Visible = false;
}

// Only hides the window; unlike Close it does not call the hero icon back.
void TGoodsMenuWindow::ResetForPlay() { form_.DMenuDlg->SetVisible(false); }

void TGoodsMenuWindow::Close() {
    form_.DMenuDlg->SetVisible(false);
    form_.HeroIcon().ShowAgain();
}

// Returns false and moves nothing when the menu is already shown. Otherwise the menu and the bag
// get their opening places, and KeepOnScreen runs last because it works on those new positions.
bool TGoodsMenuWindow::Open() {
    TFrmDlg& f = form_;
    if (f.DMenuDlg->Visible) return false;
    f.DMenuDlg->Left = kMenuLeft;
    f.DMenuDlg->Top = kMenuTop;
    f.DMenuDlg->SetVisible(true);
    f.DItemBag->Left = kMenuBagLeft;
    f.DItemBag->Top = kMenuBagTop;
    f.DItemBag->SetVisible(true);
    KeepOnScreen({f.DMenuDlg, f.DItemBag});
    return true;
}

void TGoodsMenuWindow::DMenuDlgDirectPaint() {
    const engine::TEngDWindow* w = form_.DMenuDlg;
    const int L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    DrawCentredText(std::to_string(Merchant.GoodsPage) + "/" + std::to_string(Merchant.GoodsPageCount),
                    L + kPageCentreX, T + kPageY);
    // The name is left out when there is no play scene or the NPC is not found in it.
    TPlayScene* scene = frmMain ? frmMain->PlaySceneIfMade() : nullptr;
    if (const TActor* npc = scene ? scene->FindActorById(Merchant.CurrentNpcId) : nullptr)
        DrawCentredText(npc->UserName, L + kNpcNameCentreX, T + kNpcNameY);
    charwin::DrawPlainText(L + kTipX, T + kTipY, charwin::kWhite, GbkText(u8"提示：背包内鼠标右键卖出此物品"));
    const auto& goods = Merchant.MerchantGoods;
    for (size_t i = 0; i < goods.size() && i < kPageSize; ++i) PaintEntry(goods[i], i, L, T);

    const int mx = Input.MouseX, my = Input.MouseY;
    TDrawScreen* screen = charwin::Screen();
    // L and T are absolute like the mouse position, so the hint is drawn only while the pointer is
    // inside the window.
    if (!screen || mx < L || my < T || mx >= L + w->Width || my >= T + w->Height) return;
    std::array<std::string, 4> lines;
    bool usable = false;
    form_.BuildItemDescription(1, lines, usable);
    // An empty first line means that there is nothing to describe, so no box appears.
    if (!lines[0].empty())
        screen->ShowItemHintBox(mx + kHintOffset, my + kHintOffset, JoinItemHint(lines), 0, false, true, {}, {});
}

void TGoodsMenuWindow::PaintEntry(const TMerchantGoodsEntry& entry, size_t i, int L, int T) const {
    // Entries fill the rows from left to right: entry 5 is column 1, row 2, so it is shifted by
    // 148 and 76 and its name stands at 222, 132 within the window.
    const int c = static_cast<int>(i % 2), r = static_cast<int>(i / 2);
    const int dx = kColumnStep * c, dy = kRowStep * r;
    charwin::DrawPlainText(L + kNameX + dx, T + kMenuNameY + dy, kNameColor, entry.Std.Name());
    // A goods line has neither picture nor price of its own.
    if (entry.IsLine) return;
    if (engine::TEngEIImages* picture = ItemPicture(entry.Std.Picture()))
        charwin::DrawPicture(picture, L + kPictureX + dx - picture->Width / 2, T + kPictureY + dy - picture->Height / 2);
    const std::string price = GroupDigits(entry.Std.Price());
    // The text's width is subtracted so that prices of different lengths end at the same right
    // edge.
    charwin::DrawPlainText(L + kPriceRight + dx - charwin::TextWidth(price), T + kPriceY + dy, charwin::kWhite, price);
}

// Makes the entry under the pointer the hovered one. Outside the columns, above the rows or on a
// place without an entry, the hover item, the hint and the index are all cleared together, so that
// no later click acts on an old entry.
void TGoodsMenuWindow::DMenuDlgMouseMove(int x, int y) {
    const engine::TEngDWindow* w = form_.DMenuDlg;
    const int rx = x - w->Left, ry = y - w->Top;
    const bool left = rx > kLeftColumnFrom && rx < kLeftColumnTo;
    const bool right = rx > kRightColumnFrom && rx < kRightColumnTo;
    // At 200, 130 within the window the pointer is in the right column and (130 - 51) / 38 gives
    // row 2, hence index 5.
    const int32_t row = ry > kRowsTop ? static_cast<uint8_t>((ry - kRowsTop) / kRowStep) : 0;
    const int32_t index = row * 2 + (right ? 1 : 0);
    const TMerchantGoodsEntry* entry = (left || right) && ry > kRowsTop ? EntryAt(index) : nullptr;
    if (entry) {
        Slots.HoverItem = HoverItemOf(*entry);
        GoodsHoverIndex = index;
        return;
    }
    Slots.HoverItem = TClientItem{};
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    GoodsHoverIndex = -1;
}

const TMerchantGoodsEntry* TGoodsMenuWindow::HoveredEntry() const { return EntryAt(GoodsHoverIndex); }

// Depends on GoodsHoverIndex besides its arguments: the index must still be that of the entry
// passed in, since it goes into the number sent for an undetailed list.
void TGoodsMenuWindow::Buy(const TMerchantGoodsEntry& entry, int32_t count) const {
    if (!frmMain) return;
    const int32_t npc = Merchant.CurrentNpcId;
    const std::string name = entry.Std.Name();
    // A making request carries only the NPC and the item's name; the count is not sent.
    if (Merchant.GoodsMake) {
        frmMain->NpcArea().SendItemMake(npc, name);
        return;
    }
    // A detailed list's line is bought by its item's serial, anything else by its place in the goods.
    const int32_t number = Merchant.GoodsDetail ? entry.Numbers[2]
                                        : static_cast<int32_t>(Merchant.GoodsPage) * static_cast<int32_t>(kPageSize) +
                                              GoodsHoverIndex;
    frmMain->NpcArea().SendItemBuy(npc, name, number, count);
}

void TGoodsMenuWindow::DMenuDlgMouseDown(engine::MouseButton button) {
    const TMerchantGoodsEntry* entry = HoveredEntry();
    if (entry && button == engine::MouseButton::Right) Buy(*entry, 1);
}

// Asks until the answer is usable or the player gives up. Cancelling, an empty field or anything
// but digits ends it with nothing, while zero or a number above 65535 shows the error and asks
// again.
std::optional<int32_t> TGoodsMenuWindow::AskQuantity() const {
    for (;;) {
        if (form_.MessageBox().Show(GbkText(u8"请输入购买数量："), mbOK | mbInput) != mrOk) return std::nullopt;
        const std::string typed = form_.MessageBox().MsgDlgInput;
        if (typed.empty() || !IsAllDigits(typed)) return std::nullopt;
        // Leading zeros count for nothing: "000010" is 10.
        const std::string_view digits = std::string_view(typed).substr(std::min(typed.find_first_not_of('0'), typed.size()));
        // Six or more significant digits become 0 and fail the range check like a typed zero;
        // 65536 is converted and then fails the upper bound.
        const int32_t count = digits.size() <= 5 ? StrToIntSafe(digits, 0) : 0;
        if (count > 0 && count <= kMaxQuantity) return count;
        form_.MessageBox().Show(GbkText(u8"请输入正确的数量！"), mbOK);
    }
}

void TGoodsMenuWindow::DMenuDlgMouseUp(engine::MouseButton button) {
    const TMerchantGoodsEntry* entry = HoveredEntry();
    // Entries without a stack limit have no quantity to ask for; they are bought by the right
    // button alone.
    if (button != engine::MouseButton::Left || !entry || entry->Std.StackLimit() == 0) return;
    // The index and a copy of the name are taken before the box opens, because the hover index can
    // move and the entry pointer can go stale while it is shown.
    const int32_t index = GoodsHoverIndex;
    const std::string name = entry->Std.Name();
    const std::optional<int32_t> count = AskQuantity();
    // The list may have changed while the box was open: buy only what is still in the same place.
    const TMerchantGoodsEntry* still = EntryAt(index);
    if (!count || !still || still->Std.Name() != name) return;
    // Put back because Buy reads it, and the pointer may have hovered elsewhere while the box was
    // open.
    GoodsHoverIndex = index;
    Buy(*still, *count);
}

void TGoodsMenuWindow::DMenuDlgKeyDown(uint16_t& key) {
    if (key == window::kVkEscape) Close();
}

// Stops at page 1. The page is changed before the query so that the request carries the new
// number; DMenuNextClick does the same up to GoodsPageCount.
void TGoodsMenuWindow::DMenuPrevClick() {
    if (Merchant.GoodsPage <= 1 || !frmMain) return;
    --Merchant.GoodsPage;
    frmMain->NpcArea().SendItemListQuery(Merchant.CurrentNpcId, Merchant.GoodsPage);
}

void TGoodsMenuWindow::DMenuNextClick() {
    if (Merchant.GoodsPage >= Merchant.GoodsPageCount || !frmMain) return;
    ++Merchant.GoodsPage;
    frmMain->NpcArea().SendItemListQuery(Merchant.CurrentNpcId, Merchant.GoodsPage);
}

}  // namespace vq
