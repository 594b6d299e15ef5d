/*
 * Shows one page of goods beside the special offers and sends page queries and purchases. The
 * state lives in the shared Shop record and Merchant.ShopCategory: clicks change it, and the next
 * paint reads it. PaintSteps turns it into a list of texts, lines and pictures, which
 * DShopDirectPaint carries out in order, while the slot buttons paint their own small pictures.
 * Goods and specials each have a selected index, and a click on one side resets the other to -1.
 * Changing the page or category empties the goods before asking the server for new ones.
 */
#include "dialogs/market/ShopWindow.h"

#include <array>
#include <string>

#include "core/ClMain.h"
#include "core/ClMainStallShop.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngEIImage.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq {
namespace {

using Step = TShopWindow::TDrawStep;

// In this category AddEntry labels the price as points; in the others it is given in yuanbao.
constexpr int32_t kHairCategory = 5;
constexpr size_t kGoodsSlots = 10, kSpecialSlots = 5;
// Tags 0..9 belong to the goods and 10..14 to the special offers, so a special's index is its tag
// less ten.
constexpr int32_t kSpecialTagFirst = 10;
// Painting, relative to the window: the two columns of entries, the rows, the big picture's centre,
// the description, the special offers, the page text and the two amounts.
constexpr int32_t kLeftColumnX = 230, kRightColumnX = 400, kFirstRowY = 54, kRowStep = 54;
constexpr int32_t kBigPictureX = 90, kBigPictureY = 128;
constexpr int32_t kDescriptionX = 20, kSpecialDescriptionX = 25, kDescriptionY = 240, kDescriptionLineStep = 14;
constexpr int32_t kSpecialX = 525, kSpecialNameY = 97, kSpecialPriceY = 109, kSpecialStep = 65;
constexpr int32_t kPageCentreX = 252, kPageY = 349, kGameGoldX = 213, kPointsX = 392, kAmountsY = 332;
// Used in integer division, so a remainder is dropped: a Price of 1250 is shown as 12.
constexpr int32_t kPriceDivisor = 100;
// Per column: the former price, its line and the price below the name line.
struct ColumnOffsets {
    int32_t oldPrice, line, price;
};
// In both columns the line lies 8 below the top of the former price, so it strikes the text
// through, and the present price starts 15 below the former one.
constexpr ColumnOffsets kLeftOffsets{17, 25, 32}, kRightOffsets{15, 23, 30};
// The boxes the slot pictures are centred in.
constexpr int32_t kGoodsBox = 50, kSpecialBoxW = 120, kSpecialBoxH = 30;
constexpr size_t kFourthPointAmount = 3;

// A former price of "*" means there is none: AddEntry then leaves out both the text and its line.
const std::string& NoOldPrice() {
    static const std::string star = "*";
    return star;
}

std::string Yuanbao() { return GbkText(u8"元宝"); }

Step TextStepAt(int32_t x, int32_t y, uint32_t color, std::string text) {
    return {Step::Kind::Text, x, y, 0, color, std::move(text), 0};
}

// The big picture of the selected entry, centred on its point; nothing when the picture is absent.
void AddBigPicture(std::vector<Step>& steps, const TStandardItem& std, int32_t L, int32_t T) {
    const engine::TEngEIImages* picture = ItemPicture(std.Picture());
    // Without a picture no step is made, so the painter looks up only pictures that were there
    // when the list was built.
    if (!picture) return;
    steps.push_back({Step::Kind::Picture, L + kBigPictureX - picture->Width / 2, T + kBigPictureY - picture->Height / 2,
                     0, 0, {}, std.Picture()});
}

// A "|"-divided text as lines 1, 2 ... below (x, y); empty lines take no row.
void AddTextLines(std::vector<Step>& steps, const std::string& text, int32_t x, int32_t y) {
    int32_t line = 0;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t bar = std::min(text.find('|', from), text.size());
        if (bar > from) {
            // The line count rises before the multiplication, so the first line stands 14 below y:
            // a description placed at 240 starts at 254.
            steps.push_back(TextStepAt(x, y + kDescriptionLineStep * ++line, charwin::kWhite,
                                       text.substr(from, bar - from)));
        }
        from = bar + 1;
    }
}

// Even indices fill the left column and odd ones the right: i = 3 gives x 400 and row 1, y 54 + 54
// = 108. A selected entry also brings its big picture and description, the picture ahead of the
// texts so that they are drawn over it.
void AddEntry(std::vector<Step>& steps, const TShopItemInfo& entry, size_t i, bool selected, int32_t L, int32_t T) {
    const bool left = i % 2 == 0;
    const int32_t x = L + (left ? kLeftColumnX : kRightColumnX);
    const int32_t y = T + kFirstRowY + kRowStep * static_cast<int32_t>(i / 2);
    const ColumnOffsets& at = left ? kLeftOffsets : kRightOffsets;
    const uint32_t color = selected ? charwin::kRed : charwin::kWhite;
    if (selected) AddBigPicture(steps, entry.Std(), L, T);
    steps.push_back(TextStepAt(x, y, color, entry.Std().Name()));
    const std::string oldPrice = entry.OldPrice();
    if (oldPrice != NoOldPrice()) {
        steps.push_back(TextStepAt(x, y + at.oldPrice, charwin::kSilver, oldPrice));
        steps.push_back({Step::Kind::Line, x, y + at.line, x + charwin::TextWidth(oldPrice), charwin::kSilver, {}, 0});
    }
    const std::string price = std::to_string(entry.Std().Price() / kPriceDivisor);
    steps.push_back(TextStepAt(x, y + at.price, color,
                             Merchant.ShopCategory == kHairCategory ? GbkText(u8"需要积分:") + price
                                                                    : GbkText(u8"现价:") + price + Yuanbao()));
    if (selected) AddTextLines(steps, entry.Description(), L + kDescriptionX, T + kDescriptionY);
}

// Offer j = 2 is moved down by 130, so its name stands at y 227 and its price at 239. Its picture
// and description use the same places as those of the goods, the description 5 further right,
// which works because the clicks keep only one of the two selections.
void AddSpecial(std::vector<Step>& steps, const TShopItemInfo& offer, size_t j, bool selected, int32_t L, int32_t T) {
    const uint32_t color = selected ? charwin::kRed : charwin::kWhite;
    const int32_t step = kSpecialStep * static_cast<int32_t>(j);
    steps.push_back(TextStepAt(L + kSpecialX, T + kSpecialNameY + step, color, offer.Std().Name()));
    steps.push_back(TextStepAt(L + kSpecialX, T + kSpecialPriceY + step, color,
                             std::to_string(offer.Std().Price() / kPriceDivisor) + Yuanbao()));
    if (!selected) return;
    AddTextLines(steps, offer.Description(), L + kSpecialDescriptionX, T + kDescriptionY);
    AddBigPicture(steps, offer.Std(), L, T);
}

// Turns -1, or an index past a short page, into null. The pointer leads into the list itself and
// is valid only until that list changes.
const TShopItemInfo* EntryOf(const std::vector<TShopItemInfo>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// A slot's entry picture centred in its box at the button's corner.
void PaintSlot(const engine::TEngDConTrol& button, const TShopItemInfo* entry, int32_t boxW, int32_t boxH) {
    engine::TEngEIImages* picture = entry ? ItemPicture(entry->Std().Picture()) : nullptr;
    if (!picture) return;
    charwin::DrawPicture(picture, button.AbsoluteX(button.Left) + (boxW - picture->Width) / 2,
                         button.AbsoluteY(button.Top) + (boxH - picture->Height) / 2);
}

}  // namespace

void TShopWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DShop, Centred(628), Centred(541)},
        {f.DShopClose, 600, 8},
        {f.DShopImgLogo, 20, 20},
        // the category tabs: two rows of three under the logo, left of the goods
        {f.DShopDecorate, 20, 52, 50, 24},
        {f.DShopSupplies, 70, 52, 50, 24},
        {f.DshopStrengthen, 120, 52, 50, 24},
        {f.DShopFriend, 20, 78, 50, 24},
        {f.DShopCapacity, 70, 78, 50, 24},
        // the buttons in one row at y 480, the window's lowest: the mouse cell's read-out, which the
        // screen layer writes at (110, 556) over every window, can show under the window's lower left
        {f.DShopPrev, 150, 480},
        {f.DShopNext, 250, 480},
        {f.DShopBuy, 450, 480},
        {f.DShopPresent, 520, 480},
        {f.DShopClose1, 540, 480, 60, 24},
        // the goods slots: each picture's box beside its entry's name and price, which stand in two
        // columns at x 230 and 400, rows 54 apart from y 54; the slot spans the name column too
        {f.DShopImg1, 174, 51, 160, 54},
        {f.DShopImg2, 344, 51, 160, 54},
        {f.DShopImg3, 174, 105, 160, 54},
        {f.DShopImg4, 344, 105, 160, 54},
        {f.DShopImg5, 174, 159, 160, 54},
        {f.DShopImg6, 344, 159, 160, 54},
        {f.DShopImg7, 174, 213, 160, 54},
        {f.DShopImg8, 344, 213, 160, 54},
        {f.DShopImg9, 174, 267, 160, 54},
        {f.DShopImg10, 344, 267, 160, 54},
        // the special offers' slots: each picture's box above its offer's name and price, which stand
        // at x 525 from y 97, 65 apart; the slot spans the two lines too
        {f.DShopSpeciallyImg1, 505, 65, 120, 62},
        {f.DShopSpeciallyImg2, 505, 130, 120, 62},
        {f.DShopSpeciallyImg3, 505, 195, 120, 62},
        {f.DShopSpeciallyImg4, 505, 260, 120, 62},
        {f.DShopSpeciallyImg5, 505, 325, 120, 62},
        {f.DGameGirdExchange, 30, 480},
        {f.DShopHair, 120, 78, 50, 24},
    });
    // clang-format on
}

void TShopWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DShop, P3, 298),
        ImageOf(f.DShop, S, 114),
    });
}

void TShopWindow::Bind() {
    TFrmDlg& f = form_;
    f.DShop->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DShopDirectPaint(); };
    const auto tabs = f.ShopCategoryTabs();
    // The tab's place in ShopCategoryTabs is the category number sent to the server, so reordering
    // that array changes what each tab asks for.
    for (size_t c = 0; c < tabs.size(); ++c)
        tabs[c]->OnClick = [this, c](engine::TEngDConTrol*, int, int) { DShopDecorateClick(static_cast<int32_t>(c)); };
    f.DShopPrev->OnClick = [this](engine::TEngDConTrol*, int, int) { DShopNextClick(false); };
    f.DShopNext->OnClick = [this](engine::TEngDConTrol*, int, int) { DShopNextClick(true); };
    f.DShopBuy->OnClick = [this](engine::TEngDConTrol*, int, int) { DShopBuyClick(); };
    f.DShopClose1->OnClick = [this](engine::TEngDConTrol*, int, int) { DShopCloseClick(); };
    // The exchange button has nothing to do: it stays hidden.
    f.DGameGirdExchange->Visible = false;
    // The place in this array is the index into Shop.ShopGoods, so the order has to match the
    // left-right layout AddEntry uses for the texts: DShopImg1 and DShopImg2 are the two slots of
    // the top row.
    const std::array<engine::TEngDButton*, kGoodsSlots> goods{f.DShopImg1, f.DShopImg2, f.DShopImg3, f.DShopImg4,
                                                              f.DShopImg5, f.DShopImg6, f.DShopImg7, f.DShopImg8,
                                                              f.DShopImg9, f.DShopImg10};
    for (size_t i = 0; i < goods.size(); ++i) {
        const auto tag = static_cast<int32_t>(i);
        goods[i]->Tag = tag;
        goods[i]->OnClick = [this, tag](engine::TEngDConTrol*, int, int) { DShopImg1Click(tag); };
        goods[i]->OnDirectPaint = [this, tag](engine::TEngDConTrol* b, int32_t) { DShopImg1DirectPaint(*b, tag); };
    }
    const std::array<engine::TEngDButton*, kSpecialSlots> specials{f.DShopSpeciallyImg1, f.DShopSpeciallyImg2,
                                                                   f.DShopSpeciallyImg3, f.DShopSpeciallyImg4,
                                                                   f.DShopSpeciallyImg5};
    for (size_t j = 0; j < specials.size(); ++j) {
        const auto tag = kSpecialTagFirst + static_cast<int32_t>(j);
        specials[j]->Tag = tag;
        specials[j]->OnClick = [this, tag](engine::TEngDConTrol*, int, int) { DShopSpeciallyImg1Click(tag); };
        specials[j]->OnDirectPaint = [this, tag](engine::TEngDConTrol* b, int32_t) {
            DShopSpeciallyImg1DirectPaint(*b, tag);
        };
    }
    f.UsePressedFace({{f.DShopPrev, u8"上一页"}, {f.DShopNext, u8"下一页"}, {f.DShopBuy, u8"购买"},
                      {f.DShopClose1, u8"关闭"}});
    // A tab is drawn down while its category (its tag - 1) is the current one.
    for (size_t c = 0; c < tabs.size(); ++c) {
        tabs[c]->Tag = static_cast<int32_t>(c) + 1;
        f.UsePressedFace({tabs[c]});
    }
}

void TShopWindow::Close() { form_.DShop->SetVisible(false); }

bool TShopWindow::Shown() const { return form_.DShop->Visible; }

void TShopWindow::ResetSelection() {
    Shop.ShopSelected = -1;
    Shop.ShopSpecialSelected = -1;
}

// Goods come first; an offer counts only when the goods index leads to no entry. Null means there
// is nothing to buy.
const TShopItemInfo* TShopWindow::Selected() const {
    if (const TShopItemInfo* entry = EntryOf(Shop.ShopGoods, Shop.ShopSelected)) return entry;
    return EntryOf(Shop.ShopSpecials, Shop.ShopSpecialSelected);
}

// Builds the list without drawing. Positions are absolute, as L and T are added to each one, and
// list order is draw order.
std::vector<TShopWindow::TDrawStep> TShopWindow::PaintSteps(int32_t L, int32_t T) {
    std::vector<Step> steps;
    for (size_t i = 0; i < Shop.ShopGoods.size(); ++i)
        AddEntry(steps, Shop.ShopGoods[i], i, static_cast<int32_t>(i) == Shop.ShopSelected, L, T);
    for (size_t j = 0; j < Shop.ShopSpecials.size(); ++j)
        AddSpecial(steps, Shop.ShopSpecials[j], j, static_cast<int32_t>(j) == Shop.ShopSpecialSelected, L, T);
    // ShopPage counts from 0, so the first of three pages reads 1/3.
    const std::string page = std::to_string(Shop.ShopPage + 1) + "/" + std::to_string(Shop.ShopPageCount);
    steps.push_back(TextStepAt(L + kPageCentreX - charwin::TextWidth(page) / 2, T + kPageY, charwin::kWhite, page));
    const auto& amounts = Character.CurrencyAmounts;
    steps.push_back(TextStepAt(L + kGameGoldX, T + kAmountsY, charwin::kWhite, GroupDigits(ShownGameGold())));
    steps.push_back(TextStepAt(L + kPointsX, T + kAmountsY, charwin::kWhite, GroupDigits(amounts[kFourthPointAmount])));
    return steps;
}

uint32_t TShopWindow::ShownGameGold() { return Character.CurrencyAmounts[TCharacterState::kGameGoldAmount]; }

void TShopWindow::DShopDirectPaint() {
    const engine::TEngDWindow* w = form_.DShop;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    for (const Step& step : PaintSteps(L, T)) {
        switch (step.kind) {
            case Step::Kind::Picture: charwin::DrawPicture(ItemPicture(step.picture), step.x, step.y); break;
            case Step::Kind::Text: charwin::DrawPlainText(step.x, step.y, step.color, step.text); break;
            case Step::Kind::Line:
                // DrawLine takes unsigned coordinates, and a window partly off the left or top
                // edge can have negative ones: -5 would turn into 4294967291.
                if (ImageDraw && step.x >= 0 && step.y >= 0)
                    ImageDraw->DrawLine(uint32_t(step.x), uint32_t(step.y), uint32_t(step.x2), uint32_t(step.y), step.color);
                break;
        }
    }
}

// The old goods are dropped at once, so they are not painted with the new category's price label
// while the answer is awaited. The selected special offer is kept. The page restarts at 0,
// matching the query.
void TShopWindow::DShopDecorateClick(int32_t category) {
    Shop.ShopSelected = -1;
    Shop.ShopGoods.clear();
    if (frmMain) frmMain->StallShopArea().SendShopQuery(0, category);
    Merchant.ShopCategory = category;
    Shop.ShopPage = 0;
}

void TShopWindow::DShopNextClick(bool forward) {
    // Stops at both ends: with three pages, forward ends at page 2 and back at page 0. A count of
    // 0 blocks forward too, since 0 >= -1.
    if (forward ? Shop.ShopPage >= Shop.ShopPageCount - 1 : Shop.ShopPage <= 0) return;
    Shop.ShopPage += forward ? 1 : -1;
    Shop.ShopGoods.clear();
    if (frmMain) frmMain->StallShopArea().SendShopQuery(Shop.ShopPage, Merchant.ShopCategory);
}

void TShopWindow::DShopBuyClick() {
    const TShopItemInfo* entry = Selected();
    if (!entry) return;
    // Name and category are copied before the box opens: entry points into a list that a page or
    // category change empties, so it must not be used after the answer.
    const std::string name = entry->Std().Name();
    const int32_t category = Merchant.ShopCategory;
    const int answer = form_.MessageBox().Show(GbkText(u8"是否确认购买 ") + name + GbkText(u8" ？"), mbOK | mbCancel);
    if (answer == mrOk && frmMain) frmMain->StallShopArea().SendShopBuy(category, name);
}

// The tag is stored even for a slot without an entry; EntryOf then yields null, so nothing is
// painted as selected and the buy button does nothing.
void TShopWindow::DShopImg1Click(int32_t tag) {
    Shop.ShopSpecialSelected = -1;
    Shop.ShopSelected = tag;
}

void TShopWindow::DShopSpeciallyImg1Click(int32_t tag) {
    Shop.ShopSelected = -1;
    Shop.ShopSpecialSelected = tag - kSpecialTagFirst;
}

void TShopWindow::DShopImg1DirectPaint(engine::TEngDConTrol& button, int32_t tag) const {
    PaintSlot(button, EntryOf(Shop.ShopGoods, std::max(tag, 0)), kGoodsBox, kGoodsBox);
}

// The tag is turned back into an index, 14 giving the last offer, 4. The box is wide and low, 120
// by 30, and ends just above the offer's name.
void TShopWindow::DShopSpeciallyImg1DirectPaint(engine::TEngDConTrol& button, int32_t tag) const {
    PaintSlot(button, EntryOf(Shop.ShopSpecials, std::max(tag - kSpecialTagFirst, 0)), kSpecialBoxW, kSpecialBoxH);
}

}  // namespace vq
