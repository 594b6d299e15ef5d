/*
 * Lays out, paints and answers a single offer, all of it read from the shared
 * SellOff.SellOffListing. ShowSellOffListDlg opens the window and picks the buttons by whose offer
 * it is. Bind ties each row button to one index of OfferItems, and that index selects the picture,
 * the name and the hint of a click. The painter places the window afresh before it draws.
 * Withdrawing or refusing sends the answer, hides the window and empties the listing, while buying
 * only sends.
 */
#include "dialogs/market/SellOffListWindow.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ClMain.h"
#include "core/ClMainStallShop.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/npc/MerchantWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngEIImage.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

using TextStep = TSellOffListWindow::TTextStep;

constexpr int32_t kListTop = 176, kBagLeft = 440;
constexpr int32_t kFromMerchantX = 40, kFromMerchantY = 46;
constexpr int32_t kValueX = 78, kGoldY = 72;
// GDI order, red in the low byte: 0x0000FF is red here but blue in the ARGB values that charwin
// takes, so the two sets must not be swapped.
constexpr uint32_t kGdiWhite = 0xFFFFFF, kGdiLime = 0x00FF00, kGdiRed = 0x0000FF;
constexpr int32_t kRowNameX = 17, kRowNameY = 2, kHintFromRowX = 115;
constexpr uint8_t kFontSize = 9;
constexpr uint16_t kPseudoMark = 0xFFFF;
constexpr double kDaysTo1970 = 25569.0;
constexpr int kFirstYear = 1900, kLastYear = 2100;

const char* const kFontName = "\xCB\xCE\xCC\xE5";  // 宋体

// State 1 and any value above 3 give an empty text, which the painter skips, so the state line
// keeps its label with nothing beside it.
std::string StateText(uint8_t state) {
    switch (state) {
        case 0: return GbkText(u8"正常");
        case 2: return GbkText(u8"完成");
        case 3: return GbkText(u8"对方取消收购");
        default: return {};
    }
}

// All three marks and the name must match; one field at 0xFFFF is not enough. Such a record stands
// for an amount of the currency, and its Price holds the count, as the row click reads it.
bool IsDiamondItem(const TClientItem& item) {
    return item.Durability() == kPseudoMark && item.Std.Picture() == kPseudoMark && item.Std.BookLevel() == kPseudoMark &&
           item.Std.Name().find(Texts.CurrencyNames[3]) != std::string::npos;
}

void DrawGdiText(int32_t x, int32_t y, uint32_t color, const std::string& text) {
    if (ImageDraw) ImageDraw->DrawCachedText(x, y, color, 0, 0, text, 0, false, 1, kFontSize, kFontName);
}

}  // namespace

void TSellOffListWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWSellOffList, 138, 163},
        {f.DSellOffListColse, 260, 8},
        {f.DSellOffItem1, 20, 40, 250, 20},
        {f.DSellOffItem2, 20, 62, 250, 20},
        {f.DSellOffItem3, 20, 84, 250, 20},
        {f.DSellOffItem4, 20, 106, 250, 20},
        {f.DSellOffItem5, 20, 128, 250, 20},
        {f.DSellOffItem6, 20, 150, 250, 20},
        {f.DSellOffItem7, 20, 172, 250, 20},
        {f.DSellOffItem8, 20, 194, 250, 20},
        {f.DSellOffItem9, 20, 216, 250, 20},
        {f.DSellOffItem0, 20, 238, 250, 20},
        {f.DSellOffListCancel, 40, 270},
        {f.DSellOffBuyCancel, 120, 270},
        {f.DSellOffBuy, 200, 270},
    });
    // clang-format on
}

void TSellOffListWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DWSellOffList, DialogLib::P3, 277));
}

void TSellOffListWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWSellOffList->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWSellOffListDirectPaint(); };
    // The place in this array is the index into OfferItems. DSellOffItem0 comes first here but is
    // laid out lowest, at y 238, so item 0 shows in the bottom row and item 1 in the top one.
    const std::array<engine::TEngDButton*, kDealOffItemCount> rows{f.DSellOffItem0, f.DSellOffItem1, f.DSellOffItem2,
                                                                    f.DSellOffItem3, f.DSellOffItem4, f.DSellOffItem5,
                                                                    f.DSellOffItem6, f.DSellOffItem7, f.DSellOffItem8,
                                                                    f.DSellOffItem9};
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto tag = static_cast<int32_t>(k);
        rows[k]->Tag = tag;
        rows[k]->OnDirectPaint = [this, tag](engine::TEngDConTrol* row, int32_t) { DSellOffItem0DirectPaint(*row, tag); };
        rows[k]->OnClick = [this, tag](engine::TEngDConTrol* row, int, int) { DSellOffItem0Click(*row, tag); };
    }
    f.DSellOffListColse->OnClick = [this](engine::TEngDConTrol*, int, int) { Hide(); };
    f.DSellOffListCancel->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellOffListCancelClick(); };
    f.DSellOffBuyCancel->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellOffBuyCancelClick(); };
    f.DSellOffBuy->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellOffBuyClick(); };
}

void TSellOffListWindow::Hide() { form_.DWSellOffList->SetVisible(false); }

bool TSellOffListWindow::Shown() const { return form_.DWSellOffList->Visible; }

void TSellOffListWindow::ShowSellOffListDlg(bool ownOffer) {
    TFrmDlg& f = form_;
    f.DMerchantDlg->Left = 0;
    f.DMerchantDlg->Top = 0;
    f.DMerchantDlg->SetVisible(true);
    f.MerchantDlg().ReleaseLink();
    f.DWSellOffList->Left = 0;
    f.DWSellOffList->Top = kListTop;
    f.DWSellOffList->SetVisible(true);
    f.DSellOffListCancel->Visible = ownOffer;
    f.DSellOffBuyCancel->Visible = !ownOffer;
    f.DSellOffBuy->Visible = !ownOffer;
    f.DItemBag->Left = kBagLeft;
    f.DItemBag->Top = 0;
    f.DItemBag->SetVisible(true);
    KeepOnScreen({f.DMerchantDlg, f.DWSellOffList, f.DItemBag});
    Merchant.NpcReplyTick.Release(sys::TickMs());
}

// Worked example: 45292.5 less 25569 is 19723.5 days, or 1704110400 seconds, which gives
// 2024-01-01. The time of day is dropped, and UTC is used so that the player's time zone cannot
// move the date.
std::string TSellOffListWindow::SubmitDate(double dayCount) {
    // Must come first: NaN would pass both range comparisons below, and converting it to time_t is
    // undefined.
    if (!std::isfinite(dayCount)) return {};
    // floor, not a plain cast, because days before 1970 are negative: half a second before that
    // midnight becomes -1 and stays in 1969, where truncating would give 0 and the next day.
    const double seconds = std::floor((dayCount - kDaysTo1970) * 86400.0);
    // Years 1900..2100 lie well within these bounds; anything further shows no date.
    if (seconds < -2.5e9 || seconds > 4.2e9) return {};
    const time_t t = static_cast<time_t>(seconds);
    std::tm parts{};
    if (!gmtime_r(&t, &parts)) return {};
    const int year = parts.tm_year + 1900;
    if (year < kFirstYear || year > kLastYear) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

// The cast sends negative amounts to the top range: 9 is white, 10 and 999 are yellow, 1000 is
// magenta, and so is -1, read as 4294967295.
uint32_t TSellOffListWindow::AmountColor(int32_t amount) {
    const auto value = static_cast<uint32_t>(amount);
    if (value < 10) return charwin::kWhite;
    return value < 1000 ? charwin::kYellow : 0xFFFF00FF;
}

uint32_t TSellOffListWindow::RowNameColor(int32_t k) { return k == SellOff.SellOffListRow ? kGdiRed : kGdiWhite; }

// The amount's label is in this list but its value is not: it needs the ARGB colour of AmountColor
// and another draw call, so DWSellOffListDirectPaint adds it. Empty names, dates or states stay in
// the list; the painter passes over them.
std::vector<TextStep> TSellOffListWindow::ListingTexts() {
    const TClientDealOffInfo& info = SellOff.SellOffListing;
    std::vector<TextStep> steps{
        {18, 12, kGdiWhite, GbkText(u8"交易明细")},   {180, 12, kGdiWhite, GbkText(u8"物品列表")},
        {18, 32, kGdiWhite, GbkText(u8"卖方角色：")}, {18, 52, kGdiWhite, GbkText(u8"买方角色：")},
        {18, 72, kGdiWhite, GbkText(u8"元宝数量：")}, {18, 92, kGdiWhite, GbkText(u8"提交日期：")},
        {18, 112, kGdiWhite, GbkText(u8"交易状态：")},
        {kValueX, 32, kGdiLime, info.SellerName},     {kValueX, 52, kGdiLime, info.BuyerName},
        {kValueX, 92, kGdiWhite, SubmitDate(info.SubmitTime)},
        {kValueX, 112, kGdiWhite, StateText(info.OfferState)},
    };
    return steps;
}

void TSellOffListWindow::DWSellOffListDirectPaint() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* w = f.DWSellOffList;
    // Moved at every paint, so the window follows DMerchantDlg1, and a position set elsewhere
    // lasts only until the next paint. This has to come before L and T are taken, or the texts
    // would lag behind by a frame.
    w->Left = f.DMerchantDlg1->Left + kFromMerchantX;
    w->Top = f.DMerchantDlg1->Top + kFromMerchantY;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    for (const TextStep& step : ListingTexts())
        if (!step.text.empty()) DrawGdiText(L + step.x, T + step.y, step.color, step.text);
    const int32_t amount = SellOff.SellOffListing.GameGoldAmount;
    charwin::DrawText(L + kValueX, T + kGoldY, AmountColor(amount), std::to_string(amount), 1);
}

void TSellOffListWindow::DSellOffItem0DirectPaint(engine::TEngDConTrol& row, int32_t k) const {
    const TClientItem& item = SellOff.SellOffListing.OfferItems[static_cast<size_t>(k)];
    if (item.IsEmpty()) return;
    const int32_t x = row.AbsoluteX(row.Left), y = row.AbsoluteY(row.Top);
    if (ImageDraw) {
        if (engine::TEngEIImages* picture = ItemPicture(item.Std.Picture()))
            ImageDraw->DrawImageScaled(picture, x, y, 0.5f, 0.5f, charwin::kBlend, 255);
    }
    DrawGdiText(x + kRowNameX, y + kRowNameY, RowNameColor(k), item.Std.Name());
}

void TSellOffListWindow::DSellOffItem0Click(engine::TEngDConTrol& row, int32_t k) {
    // The row is recorded before any check, so clicking an empty row still takes the red mark off
    // the former row, though it shows no hint.
    SellOff.SellOffListRow = static_cast<uint8_t>(k);
    const TClientItem& item = SellOff.SellOffListing.OfferItems[static_cast<size_t>(k)];
    TDrawScreen* screen = charwin::Screen();
    if (!screen || item.IsEmpty()) return;
    const int32_t x = row.AbsoluteX(row.Left) + kHintFromRowX, y = row.AbsoluteY(row.Top);
    if (IsDiamondItem(item)) {
        if (item.Std.Price() > 0)
            screen->ShowHintBox(x, y,
                                Texts.CurrencyNames[3] + GbkText(u8" 数量 ") + std::to_string(item.Std.Price()) +
                                    GbkText(u8" 颗"),
                                charwin::kWhite, false);
        return;
    }
    // BuildItemDescription is given no item, so the clicked one is passed through the shared
    // Slots.HoverItem, replacing what was there. Only its name is reset after the hint is made.
    Slots.HoverItem = item;
    std::array<std::string, 4> lines;
    bool usable = false;
    form_.BuildItemDescription(1, lines, usable);
    screen->ShowHintBox(x, y, JoinItemHint(lines), charwin::kWhite, false);
    Slots.HoverItem.Std.SetName("");
}

void TSellOffListWindow::DSellOffListCancelClick() {
    if (frmMain) frmMain->StallShopArea().SendSellOffListCancel();
    TidyBag();
    Hide();
    SellOff.SellOffListing = TClientDealOffInfo{};
}

void TSellOffListWindow::DSellOffBuyCancelClick() {
    if (frmMain) frmMain->StallShopArea().SendSellOffBuyCancel();
    Hide();
    SellOff.SellOffListing = TClientDealOffInfo{};
}

// Neither hides the window nor empties the listing: both stay as they are after the click, unlike
// with the other two answers.
void TSellOffListWindow::DSellOffBuyClick() {
    if (frmMain) frmMain->StallShopArea().SendSellOffBuy();
}

}  // namespace vq
