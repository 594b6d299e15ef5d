/*
 * Shows a page of raw lost-item records in a two-column grid and lets the player redeem one or
 * leaf through the pages. Mouse moves decode the record under the pointer into Slots.HoverItem,
 * GoodsHoverIndex and two flags; the right click and the hint's content come from that stored
 * state. Page clicks change Merchant.GoodsPage and ask the server for that page, while painting
 * reads Merchant.LostItems anew each time. The cell arithmetic in DLostItemMouseMove and
 * PaintRecords must agree, or the hint and the request would concern another record than the one
 * drawn.
 */
#include "core/ClMainNpc.h"
#include "dialogs/npc/LostItemWindow.h"

#include <algorithm>
#include <optional>
#include <span>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TextColours.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/npc/NpcMarkup.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/CalendarTime.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

constexpr int32_t kWindowLeft = 33, kWindowTop = 19, kBagLeft = 414, kBagTop = 19;
constexpr int32_t kColumnWidth = 148, kRowHeight = 38, kRowsTop = 51;
constexpr int32_t kLeftColumnFrom = 29, kLeftColumnTo = 170, kRightColumnFrom = 178, kRightColumnTo = 318;
// Up to these x values the pointer counts as over the item's picture; further right in the column
// it is over the name and owner.
constexpr int32_t kLeftPictureTo = 65, kRightPictureTo = 213;
constexpr int32_t kPictureX = 47, kPictureY = 67, kNameX = 74, kNameY = 56, kOwnerRight = 166, kOwnerY = 71;
constexpr int32_t kPageX = 283, kPageY = 292, kNpcNameX = 174, kNpcNameY = 22;
constexpr int32_t kTipX = 17, kTipY = 293, kTip2Y = 309, kItemHintOffset = 10;
constexpr uint32_t kNameColor = 0x00E7F7;  // 0x00BBGGRR
constexpr int64_t kDaySeconds = 86400, kRedeemDays = 60;
// Each offset points at a length byte with the text behind it: the owner takes bytes 48 to 68, the
// finder 69 to 89 and the loss time 90 to 111.
constexpr size_t kOwnerAt = 48, kFinderAt = 69, kLossTimeAt = 90;
constexpr uint8_t kNameField = 20, kLossTimeField = 21;

// A length-prefixed text of a record, its length held inside its field.
std::string RecordText(const TLostItemRecord& record, size_t at, uint8_t capacity) {
    // A length byte above the field's capacity is cut to it, so 200 in a name field reads 20
    // characters and stays out of the next field.
    const size_t length = std::min(record[at], capacity);
    return std::string(reinterpret_cast<const char*>(&record[at + 1]), length);
}

// The item a record stands for: the standard item with the record's added values.
TClientItem RecordItem(const TLostItemRecord& record) {
    TClientItem item;
    const TStandardItem* standard = StdItemByIndex(bytes::LoadU16(&record[4]));
    if (!standard) return item;
    item.Std = *standard;
    ApplyItemAddedValues(std::span(record), item.Std);
    item.SetSerial(bytes::LoadI32(&record[0]));
    item.SetBindFlags(1);
    // Both durabilities come from the same two bytes, so they are equal.
    item.SetDurability(bytes::LoadU16(&record[8]));
    item.SetMaxDurability(bytes::LoadU16(&record[8]));
    // The hint borrows two text fields: the item's own name goes into the owner text, which
    // DeadlineRow looks up among the bound items, and the loss time goes into Text, which
    // DeadlineRow and RansomRow parse.
    item.SetOwnerText(item.Std.Name());
    item.Text = RecordText(record, kLossTimeAt, kLossTimeField);
    return item;
}

std::string PlayerName() { return Actors.PlayerActor ? Actors.PlayerActor->UserName : std::string(); }

}  // namespace

TLostItemWindow::TLostItemWindow(TFrmDlg& form)
    : TDialogWindow(form), Now(sys::LocalCalendarNow), canvas_(&GameNpcCanvas()) {}

void TLostItemWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DLostItem, 642, 642},
        {f.DLostItemPrev, 43, 175, 40, 20},
        {f.DLostItemNext, 90, 175, 40, 20},
        {f.DLostItemBuy, 215, 171},
        {f.DLostItemClose, 260, 8},
    });
    // clang-format on
}

void TLostItemWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DLostItem, S, 144).IfPresent().At(138, 163),
        ImageOf(f.DLostItemClose, S, 109),
    });
}

void TLostItemWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* win = f.DLostItem;
    win->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DLostItemDirectPaint(); };
    win->OnMouseMove = [this, win](engine::TEngDConTrol*, engine::ShiftState, int x, int y) {
        DLostItemMouseMove(win->AbsoluteX(x), win->AbsoluteY(y));
    };
    win->OnMouseDown = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState shift, int, int) {
        DLostItemMouseDown((shift & window::kRightButton) != 0);
    };
    win->OnKeyDown = [this](engine::TEngDConTrol*, uint16_t& key, engine::ShiftState) {
        if (key == window::kVkEscape) DLostItemCloseClick();
    };
    f.DLostItemPrev->OnClick = [this](engine::TEngDConTrol*, int, int) { DLostItemPrevClick(); };
    f.DLostItemNext->OnClick = [this](engine::TEngDConTrol*, int, int) { DLostItemNextClick(); };
    f.DLostItemClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DLostItemCloseClick(); };
    // The button is placed but hidden here; redeeming goes through the right click in
    // DLostItemMouseDown.
    f.DLostItemBuy->Visible = false;
}

// Hides the window directly instead of through Close, so the hero's icon is not touched.
void TLostItemWindow::ResetForPlay() { form_.DLostItem->SetVisible(false); }

void TLostItemWindow::Open() {
    form_.DLostItem->Left = kWindowLeft;
    form_.DLostItem->Top = kWindowTop;
    form_.DItemBag->Left = kBagLeft;
    form_.DItemBag->Top = kBagTop;
    form_.DLostItem->SetVisible(true);
    form_.DItemBag->SetVisible(true);
    // Comes last because it has to work on the places just set for both windows.
    KeepOnScreen({form_.DLostItem, form_.DItemBag});
}

bool TLostItemWindow::Shown() const { return form_.DLostItem->Visible; }

void TLostItemWindow::DLostItemMouseMove(int32_t x, int32_t y) {
    const engine::TEngDWindow* win = form_.DLostItem;
    const int32_t rx = x - win->AbsoluteX(win->Left), ry = y - win->AbsoluteY(win->Top);
    const bool left = rx > kLeftColumnFrom && rx < kLeftColumnTo, right = rx > kRightColumnFrom && rx < kRightColumnTo;
    // Two records share a row, so the point (200, 100) in the window gives row (100 - 51) / 38 =
    // 1, right column, index 3. Above the rows the cast can wrap a negative row to a large number;
    // the ry test below rejects those points.
    const size_t index = 2 * size_t(uint8_t((ry - kRowsTop) / kRowHeight)) + (right ? 1 : 0);
    const std::vector<TLostItemRecord>& list = Merchant.LostItems;
    if ((left || right) && ry > kRowsTop && index < list.size()) {
        const TLostItemRecord& record = list[index];
        Slots.HoverItem = RecordItem(record);
        // Despite its name this holds the record's serial, not its place in the list; the redeem
        // request sends it.
        GoodsHoverIndex = bytes::LoadI32(&record[0]);
        LostItemIsFinder = RecordText(record, kFinderAt, kNameField) == PlayerName();
        LostItemOverPicture = left ? rx <= kLeftPictureTo : rx <= kRightPictureTo;
        return;
    }
    // Off the records, or in the gap between the columns, the hover is emptied so that a right
    // click there redeems nothing.
    Slots.HoverItem = {};
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    GoodsHoverIndex = -1;
    LostItemIsFinder = false;
}

void TLostItemWindow::DLostItemMouseDown(bool rightButton) {
    if (!rightButton || Slots.HoverItem.IsEmpty() || !frmMain) return;
    frmMain->NpcArea().SendLostItemRedeem(Merchant.CurrentNpcId, GoodsHoverIndex, Slots.HoverItem.Std.Name());
}

void TLostItemWindow::DLostItemPrevClick() {
    // Pages count from 1, so the first page has nothing before it.
    if (Merchant.GoodsPage < 2) return;
    --Merchant.GoodsPage;
    if (frmMain) frmMain->NpcArea().SendLostItemPage(Merchant.CurrentNpcId, Merchant.GoodsPage);
}

void TLostItemWindow::DLostItemNextClick() {
    // Also stops when the page count is 0. Otherwise the page number on the window changes at
    // once, while the rows stay as they are in Merchant.LostItems.
    if (Merchant.GoodsPage >= Merchant.GoodsPageCount) return;
    ++Merchant.GoodsPage;
    if (frmMain) frmMain->NpcArea().SendLostItemPage(Merchant.CurrentNpcId, Merchant.GoodsPage);
}

void TLostItemWindow::Close() {
    form_.DLostItem->SetVisible(false);
    form_.HeroIcon().ShowAgain();
}

void TLostItemWindow::DLostItemCloseClick() { Close(); }

void TLostItemWindow::DLostItemDirectPaint() {
    const engine::TEngDWindow* win = form_.DLostItem;
    const int32_t left = win->AbsoluteX(win->Left), top = win->AbsoluteY(win->Top);
    if (win->ImageLibrary) charwin::DrawPicture(win->ImageLibrary->ImageAt(win->ImageIndex), left, top);
    const std::string page = std::to_string(Merchant.GoodsPage) + "/" + std::to_string(Merchant.GoodsPageCount);
    canvas_->Text(left + kPageX - canvas_->TextWidth(page) / 2, top + kPageY, page, bgr::kWhite);
    const TPlayScene* scene = frmMain ? frmMain->PlaySceneIfMade() : nullptr;
    const TActor* npc = scene ? scene->FindActorById(Merchant.CurrentNpcId) : nullptr;
    // The NPC is looked up on each paint, and its name is left out when the scene does not hold
    // it.
    if (npc) {
        canvas_->Text(left + kNpcNameX - canvas_->TextWidth(npc->UserName) / 2, top + kNpcNameY, npc->UserName,
                      bgr::kWhite);
    }
    canvas_->Text(left + kTipX, top + kTipY, GbkText(u8"提示：列表中右键赎回自己的绑定装备"), bgr::kWhite);
    canvas_->Text(left + kTipX, top + kTip2Y, GbkText(u8"背包内鼠标右键提交非自己的绑定装备"), bgr::kWhite);
    PaintRecords(left, top);
    // This window updates its hover only on mouse moves, so painting tests the pointer itself and
    // shows no hint for a hover left over from before the mouse went outside.
    const int32_t mx = Input.MouseX - left, my = Input.MouseY - top;
    if (mx >= 0 && my >= 0 && mx < win->Width && my < win->Height) PaintHint();
}

void TLostItemWindow::PaintRecords(int32_t left, int32_t top) {
    const std::vector<TLostItemRecord>& list = Merchant.LostItems;
    for (size_t i = 0; i < list.size(); ++i) {
        // Record 3 lands in the second column of the second row, 148 right and 38 down from the
        // first.
        const int32_t cx = left + kColumnWidth * int32_t(i % 2), cy = top + kRowHeight * int32_t(i / 2);
        const TStandardItem* standard = StdItemByIndex(bytes::LoadU16(&list[i][4]));
        // An item number missing from the table costs the record its picture and name, but its
        // owner is still drawn.
        if (standard) {
            if (engine::TEngEIImages* picture = ItemPicture(standard->Picture()))
                charwin::DrawPicture(picture, cx + kPictureX - picture->Width / 2, cy + kPictureY - picture->Height / 2);
            canvas_->Text(cx + kNameX, cy + kNameY, standard->Name(), kNameColor);
        }
        const std::string owner = RecordText(list[i], kOwnerAt, kNameField);
        // Subtracting the text's width lines the owners up on their right edge.
        canvas_->Text(cx + kOwnerRight - canvas_->TextWidth(owner), cy + kOwnerY, owner, bgr::kWhite);
    }
}

std::string TLostItemWindow::DeadlineRow() const {
    const std::optional<int64_t> lost = sys::ParseCalendarTime(Slots.HoverItem.Text);
    if (!lost || !frmMain) return {};
    const std::string name = Slots.HoverItem.OwnerText();
    // The deadline appears only for an item whose name starts one of the BindItems lines, up to
    // the comma. It is 60 days after the loss: lost on 1 March, the item can be redeemed until 30
    // April.
    for (const std::string& line : frmMain->BindItems()) {
        std::string field, rest;
        SplitNextField(line, ",", field, rest);
        if (field == name) return GbkText(u8"赎回到期：") + sys::CalendarDateText(*lost + kRedeemDays * kDaySeconds);
    }
    return {};
}

std::string TLostItemWindow::RansomRow() const {
    const std::optional<int64_t> lost = sys::ParseCalendarTime(Slots.HoverItem.Text);
    if (!lost || !LostItemIsFinder) return {};
    // The finder has one day from the loss: 20 hours after it, 14400 seconds remain. Both times
    // must be local calendar seconds, or the difference would be off by the time zone.
    const int64_t left = *lost + kDaySeconds - Now();
    if (left < 0) return {};
    return GbkText(u8"获得赎金：") + sys::ClockTimeText(left);
}

void TLostItemWindow::PaintHint() {
    std::array<std::string, 4> lines;
    bool usable = true;
    form_.BuildItemDescription(1, lines, usable);
    // Without a first line there is no item to describe, so no hint is shown.
    if (lines[0].empty()) return;
    // Over the picture the hint is the full item description; over the text it is the first line
    // with the deadline and ransom rows. A backslash separates the rows and stays even when a row
    // is empty.
    const std::string text = LostItemOverPicture ? JoinItemHint(lines)
                                                 : lines[0] + "\\" + DeadlineRow() + "\\" + RansomRow();
    if (TDrawScreen* screen = charwin::Screen())
        screen->ShowItemHintBox(Input.MouseX + kItemHintOffset, Input.MouseY + kItemHintOffset, text, 0, false, true,
                                {}, {});
}

}  // namespace vq
