// The in-game shop from the wire: pages of 371-byte records with their descriptions and former
// prices, the painter's texts and places, the page buttons, the selection and Buy, and the bar's toggle.
#include <gtest/gtest.h>

#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/market/MarketFixture.h"
#include "dialogs/market/ShopWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq::test {
namespace {

using Step = TShopWindow::TDrawStep;
// Alpha sits in the top byte and red in the next, so red here is 0xFFFF0000, not the 0x0000FF that
// the consignment listing's rows use.
constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGrey = 0xFFC0C0C0;

// Adds shop records and expected paint steps to the market fixture. Steps are compared as whole
// values, so the fields a kind does not use must match too.
class ShopWindowTest : public MarketFixture {
protected:
    static std::string ShopRecord(const std::string& name, int32_t price, const std::string& description,
                                  const std::string& oldPrice, size_t oldPriceLength) {
        std::string r = StdRecord(name, 0, price);
        // The record must grow to its full size before the former price goes in: its length byte
        // is at 350 and its text fills 351 to 370, past the 135 bytes of the standard item.
        r.resize(371, '\0');
        r.replace(135, description.size(), description);
        // The length byte is written as given, even when it disagrees with the text, which lets a
        // test claim 40 bytes. A text over 20 bytes makes the record longer than 371.
        PutShort(r, 350, oldPrice, oldPriceLength);
        return r;
    }
    TShopWindow& Shop() { return dlg.ShopWindow(); }
    static Step Text(int32_t x, int32_t y, uint32_t color, const std::string& text) {
        return {Step::Kind::Text, x, y, 0, color, text, 0};
    }
    static Step Line(int32_t x, int32_t y) { return {Step::Kind::Line, x, y, x, kGrey, {}, 0}; }
};

TEST_F(ShopWindowTest, APageFromTheWireIsPaintedInItsColumnsWithItsSelectionAndFormerPrices) {
    // A description of 201 bytes with no zero byte runs into the record's unread bytes; a former-price
    // length of 40 reads 20 bytes.
    const std::string longDescription(201, 'd');
    ListMessage(9001,
                {ShopRecord("Sword", 12345, "sharp|keen||edge", "150", 3),
                 ShopRecord("Helm", 800, longDescription, std::string(20, 'p') + "XYZ", 40),
                 ShopRecord("Ring", 100, "", "*", 1)},
                3);
    // The fixture's own Shop() hides the global of that name, hence the vq:: qualifier.
    ASSERT_EQ(vq::Shop.ShopGoods.size(), 3u);
    EXPECT_EQ(vq::Shop.ShopPageCount, 3);
    EXPECT_EQ(vq::Shop.ShopGoods[1].Description(), longDescription);
    EXPECT_EQ(vq::Shop.ShopGoods[1].OldPrice(), std::string(20, 'p'));
    Character.CurrencyAmounts = {123456, 0, 0, 7};

    Shop().DShopImg1Click(0);
    const std::vector<Step> steps = Shop().PaintSteps(100, 50);
    const std::string now = GbkText(u8"现价:"), yuan = GbkText(u8"元宝");
    // Order counts as well as content. Prices show in hundreds, rounded down: 12345 gives 123. The
    // selected Sword is red and its lower lines sit 2 pixels further down than the Helm's. Only
    // its description is drawn, split at each bar with the empty piece dropped, 14 pixels a line.
    // A former price of "*" draws neither text nor line, and 123456 is grouped by four digits.
    const std::vector<Step> expected{
        Text(330, 104, kRed, "Sword"),
        Text(330, 121, kGrey, "150"),
        Line(330, 129),
        Text(330, 136, kRed, now + "123" + yuan),
        Text(120, 304, kWhite, "sharp"),
        Text(120, 318, kWhite, "keen"),
        Text(120, 332, kWhite, "edge"),
        Text(500, 104, kWhite, "Helm"),
        Text(500, 119, kGrey, std::string(20, 'p')),
        Line(500, 127),
        Text(500, 134, kWhite, now + "8" + yuan),
        Text(330, 158, kWhite, "Ring"),
        Text(330, 190, kWhite, now + "1" + yuan),
        Text(352, 399, kWhite, "1/3"),
        Text(313, 382, kWhite, "12,3456"),
        Text(492, 382, kWhite, "7"),
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(ShopWindowTest, TheHairCategoryAsksForPointsAndSpecialOffersShowTheirOwnSelection) {
    dlg.DShopHair->OnClick(dlg.DShopHair, 0, 0);
    EXPECT_EQ(Merchant.ShopCategory, 5);
    ListMessage(9001, {ShopRecord("Wig", 500, "", "*", 1)}, 1);
    ListMessage(9005, {ShopRecord("Gift", 900, "nice", "*", 1)});
    // Index 10 selects the first special offer, which arrived in its own list (9005).
    Shop().DShopSpeciallyImg1Click(10);
    const std::vector<Step> steps = Shop().PaintSteps(0, 0);
    EXPECT_EQ(steps[1], Text(230, 86, kWhite, GbkText(u8"需要积分:") + "5"));
    EXPECT_EQ(steps[2], Text(525, 97, kRed, "Gift"));
    // Special offers keep their yuanbao price even while the hair category asks for points.
    EXPECT_EQ(steps[3], Text(525, 109, kRed, "9" + GbkText(u8"元宝")));
    EXPECT_EQ(steps[4], Text(25, 254, kWhite, "nice"));
}

TEST_F(ShopWindowTest, PagesAskTheServerOnlyWithinThePageCount) {
    // Before any reply the page count is 0, so neither direction has a page to ask for.
    const std::vector<Step> before = Shop().PaintSteps(0, 0);
    EXPECT_EQ(before[0].text, "1/0");
    Shop().DShopNextClick(true);
    Shop().DShopNextClick(false);
    ExpectNothingSent();

    dlg.DShopSupplies->OnClick(dlg.DShopSupplies, 0, 0);
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 9000);
    EXPECT_EQ(sent[0].header.tag, 1);
    ListMessage(9001, {ShopRecord("Axe", 100, "", "*", 1)}, 2);
    Shop().DShopNextClick(true);
    const std::vector<SentRequest> next = TakeSent();
    ASSERT_EQ(next.size(), 1u);
    // The page number is sent counting from 0, so 1 asks for the second page; the tag still
    // carries the category.
    EXPECT_EQ(next[0].header.param, 1);
    EXPECT_EQ(next[0].header.tag, 1);
    EXPECT_TRUE(vq::Shop.ShopGoods.empty()) << "the page stays empty until its reply";
    // The second of two pages is already the current one.
    Shop().DShopNextClick(true);
    ExpectNothingSent();
}

TEST_F(ShopWindowTest, BuyAsksForAndBuysOnlyTheEntrySelectedAndShown) {
    dlg.DShopFriend->OnClick(dlg.DShopFriend, 0, 0);
    // Drops the page request the category click sent, so that the purchase is counted alone below.
    TakeSent();
    ListMessage(9001, {ShopRecord("Sword", 100, "", "*", 1)}, 1);
    Shop().DShopImg1Click(0);
    Shop().DShopBuyClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], GbkText(u8"是否确认购买 Sword ？"));
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 9002);
    EXPECT_EQ(sent[0].header.recog, 3);
    EXPECT_EQ(sent[0].header.param, 3);
    EXPECT_EQ(sent[0].header.tag, 3);
    EXPECT_EQ(sent[0].header.series, 3);
    EXPECT_EQ(sent[0].body, "Sword");

    // Slot 4 lies beyond the single entry. The click must also replace the earlier selection, or
    // Buy would offer the Sword again.
    Shop().DShopImg1Click(4);
    Shop().DShopBuyClick();
    EXPECT_EQ(boxes_.size(), 1u) << "an empty slot selects nothing to buy";
    ExpectNothingSent();
}

TEST_F(ShopWindowTest, TheBarToggleIsGuardedFor1000MsAndClearsTheSelection) {
    Message(6059);
    EXPECT_TRUE(dlg.DShop->Visible);
    EXPECT_FALSE(dlg.DGameGirdExchange->Visible) << "the exchange button has nothing to do";
    ExpectSent(9000);
    Shop().DShopImg1Click(2);
    clock_.Advance(500);
    dlg.BottomBar().DBotMemoClick();
    EXPECT_TRUE(dlg.DShop->Visible) << "a second toggle within 1000 ms is ignored";
    EXPECT_EQ(vq::Shop.ShopSelected, 2);
    // This is 1100 ms after the opening but only 600 ms after the ignored click, so an ignored
    // click must not restart the guard.
    clock_.Advance(600);
    dlg.BottomBar().DBotMemoClick();
    EXPECT_FALSE(dlg.DShop->Visible);
    EXPECT_EQ(vq::Shop.ShopSelected, -1);
    ExpectNothingSent();
}

}  // namespace
}  // namespace vq::test
