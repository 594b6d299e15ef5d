// The stalls from the wire: the own stall set up beside the bag, an item offered at a typed price and
// accepted or refused, the stall named and opened, closed; another player's stall with its prices,
// bought from, and a list that stops at an unknown item.
#include <gtest/gtest.h>

#include <optional>

#include "dialogs/market/MarketFixture.h"
#include "dialogs/market/StallWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"

namespace vq::test {
namespace {

class StallWindowTest : public MarketFixture {
protected:
    StallWindowTest() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        ItemTables.BagSlots[8] = Item("Ring", 72, 22);
        player_.UserName = GbkText(u8"张三丰大侠");
    }
    TStallWindow& Stall() { return dlg.StallWindow(); }
    // The item message of a stall item: standard item n, a serial, and the price at byte 52.
    static std::string StallRecord(uint16_t stdIndex, int32_t serial, int32_t price) {
        std::string r = ItemRecord(stdIndex, serial);
        PutI32(r, 52, price);
        return r;
    }
    // Picked up out of whichever bag slot holds it.
    void PickUp(const std::string& name, int32_t serial) {
        for (size_t slot = 0; slot < ItemTables.BagSlots.size(); ++slot) {
            TClientItem& item = ItemTables.BagSlots[slot];
            if (item.Std.Name() != name || item.Serial() != serial) continue;
            Carry(int32_t(slot), item);
            item = TClientItem{};
            return;
        }
        ADD_FAILURE() << name << " is not in the bag";
    }
    void Offer(const std::string& name, const std::string& price) {
        CarryFromBag(name);
        typedInTurn_ = {price};
        Stall().DSellGridGridSelect(0, 0);
    }
    // The stall set up, the blade offered and the stall opened; the ring offered, and the blade sold while
    // the ring's offer waits.
    void SellOutWhileTheRingsOfferWaits() {
        Message(5065, 1);
        Offer("Blade", "12");
        Message(5065, 0);
        typedInTurn_ = {"MyStall"};
        Stall().DbtBuyOkClick();
        ASSERT_TRUE(Input.StallOpen);
        Offer("Ring", "9");
        TakeSent();
        Message(202, 0, 0, 0, ItemRecord(1, 71));
    }
};

TEST(StallPriceTest, OnlyDigitsFrom1To2147483647AreAPrice) {
    const struct {
        const char* typed;
        std::optional<int32_t> price;
    } cases[] = {
        {"0", std::nullopt},        {"00012", 12},           {"2147483647", 2147483647}, {"2147483648", std::nullopt},
        {"", std::nullopt},         {"12a", std::nullopt},   {"-5", std::nullopt},       {"000", std::nullopt},
        {"00000000000000000007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(TStallWindow::StallPrice(c.typed), c.price) << c.typed;
}

TEST_F(StallWindowTest, TheOwnStallIsSetUpOfferedNamedOpenedAndClosed) {
    Message(5065, 1);
    EXPECT_TRUE(dlg.DwinSell->Visible && dlg.DbtBuyOk->Visible && dlg.DItemBag->Visible);
    EXPECT_TRUE(Input.StallSetUp);
    EXPECT_EQ(dlg.DItemBag->Left, (800 - 608) / 2);
    EXPECT_EQ(dlg.DItemBag->Top, (600 - 463) / 2);
    EXPECT_EQ(dlg.DwinSell->Left, dlg.DItemBag->Left + 356);
    EXPECT_EQ(dlg.DwinSell->Top, dlg.DItemBag->Top + 38);

    Offer("Blade", "0");
    EXPECT_EQ(boxes_.back(), GbkText(u8"请输入正确的价格。"));
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a refused price leaves the item on the mouse";
    ExpectNothingSent();
    ItemTables.CarriedItemActive = false;
    ItemTables.BagSlots[7] = ItemTables.CarriedItem.Item;

    Offer("Blade", "00012");
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 5064);
    EXPECT_EQ(sent[0].header.recog, 71);
    EXPECT_EQ(sent[0].header.tag, 12);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    Message(5065, 0);
    ASSERT_EQ(ItemExtras.StallItems.size(), 1u);
    EXPECT_EQ(ItemExtras.StallItems[0].SpecialValue(), 12);

    Offer("Ring", "9");
    TakeSent();
    Message(5072);
    EXPECT_TRUE(InBag("Ring", 72)) << "a refused offer goes back to the bag";

    // A 17-byte name is refused and asked again; the 16-byte one opens the stall.
    typedInTurn_ = {GbkText(u8"一二三四五六七八") + "x", "", GbkText(u8"一二三四五六七八")};
    Stall().DbtBuyOkClick();
    EXPECT_EQ(boxes_[boxes_.size() - 2], GbkText(u8"摊位名称超长，最多8个字！"));
    ExpectSent(5064, 0, GbkText(u8"一二三四五六七八"));
    EXPECT_TRUE(Input.StallOpen);
    EXPECT_FALSE(Input.StallSetUp);
    EXPECT_EQ(Bar.OwnStallName, GbkText(u8"一二三四五六七八"));
    EXPECT_FALSE(dlg.DItemBag->Visible);

    Message(5066, 0);
    ExpectSent(5069);
    EXPECT_FALSE(dlg.DwinSell->Visible || Input.StallOpen || Input.StallSetUp);
    EXPECT_TRUE(ItemExtras.StallItems.empty());
}

// The server's answers name no item, so one offer waits for its word at a time: a second one asks no
// price, sends nothing and stays on the mouse until the answer.
TEST_F(StallWindowTest, WhileOneOfferWaitsForTheServersWordTheNextStaysOnTheMouse) {
    Message(5065, 1);
    Offer("Blade", "12");
    ExpectSent(5064, 71);
    const size_t asked = boxes_.size();
    Offer("Ring", "9");
    ExpectNothingSent();
    EXPECT_EQ(boxes_.size(), asked) << "no price is asked";
    // Clearing the carried item keeps its serial: the ring shows on the mouse only while it is carried
    // whole.
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the ring stays on the mouse";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), "Ring");
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 72);
    Message(5065, 0);
    ASSERT_EQ(ItemExtras.StallItems.size(), 1u);
    EXPECT_EQ(ItemExtras.StallItems[0].Serial(), 71) << "the blade, not the ring, is on the stall";

    typedInTurn_ = {"9"};
    Stall().DSellGridGridSelect(0, 0);
    ExpectSent(5064, 72);
    Message(5072);
    EXPECT_TRUE(InBag("Ring", 72));
}

// An offer's answer settles the blade wherever it shows: a bag list sent before the server read the
// offer shows it in the bag again, where the player may pick it up. Accepted, it leaves the bag or the
// mouse for the stall; refused, it stays where it shows, once.
TEST_F(StallWindowTest, AnOffersAnswerSettlesItsItemWhereverItShows) {
    for (const bool accepted : {true, false}) {
        for (const bool pickedUp : {false, true}) {
            SCOPED_TRACE(std::string(accepted ? "accepted" : "refused") + (pickedUp ? ", on the mouse" : ", in the bag"));
            ItemTables.BagSlots[7] = Item("Blade", 71, 5);
            ItemExtras.StallItems.clear();
            Message(5065, 1);
            Offer("Blade", "12");
            ExpectSent(5064, 71);
            ListMessage(201, {ItemRecord(1, 71)});
            ASSERT_TRUE(InBag("Blade", 71));
            if (pickedUp) PickUp("Blade", 71);
            Message(accepted ? 5065 : 5072);
            const bool onMouse = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == 71;
            EXPECT_EQ(ItemExtras.StallItems.size(), accepted ? 1u : 0u);
            EXPECT_EQ(onMouse, pickedUp && !accepted);
            EXPECT_EQ(InBag("Blade", 71), !pickedUp && !accepted);
            ItemTables.CarriedItemActive = false;
        }
    }
}

// The server takes the offered item before it answers the offer (202): the refusal that follows gives
// nothing back, and the offer waits for it, so the next one stays on the mouse until then.
TEST_F(StallWindowTest, ARefusalAfterTheServerTookTheItemGivesNothingBack) {
    Message(5065, 1);
    Offer("Blade", "12");
    ExpectSent(5064, 71);
    Message(202, 0, 0, 0, ItemRecord(1, 71));
    Offer("Ring", "9");
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the taken item's offer still waits";
    Message(5072);
    EXPECT_FALSE(InBag("Blade", 71)) << "the server has it";
    EXPECT_TRUE(ItemExtras.StallItems.empty());
    typedInTurn_ = {"9"};
    Stall().DSellGridGridSelect(0, 0);
    ExpectSent(5064, 72);
}

// The open stall's last goods sell while an offer carried onto it waits: the stall stays open for the
// offer's answer, since the server may have put that item on it already. Accepted, the item is on
// sale; refused, it goes back to the bag and the empty stall closes.
TEST_F(StallWindowTest, TheLastSaleWhileAnOfferWaitsLeavesTheStallToTheOffersAnswer) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        ItemTables.BagSlots[8] = Item("Ring", 72, 22);
        SellOutWhileTheRingsOfferWaits();
        EXPECT_TRUE(Input.StallOpen) << "the ring's offer may have put it on the stall";
        Message(accepted ? 5065 : 5072);
        EXPECT_EQ(Input.StallOpen, accepted);
        EXPECT_EQ(ItemExtras.StallItems.size(), accepted ? 1u : 0u);
        EXPECT_EQ(InBag("Ring", 72), !accepted);
        Message(5066, 1);
    }
}

// The open stall's last goods sell while an offer waits, and the server sets up a new stall (5065,
// Recog 1): the new stall is in setup, not open. The waiting offer's refusal leaves it set up, the next
// offer goes onto it, and its OK opens it.
TEST_F(StallWindowTest, AStallSetUpAfterTheLastSaleIsInSetupAndKeepsTheNextOffer) {
    SellOutWhileTheRingsOfferWaits();
    Message(5065, 1);
    EXPECT_TRUE(Input.StallSetUp && !Input.StallOpen && dlg.DbtBuyOk->Visible);
    Message(5072);
    ASSERT_TRUE(InBag("Ring", 72));
    EXPECT_TRUE(Input.StallSetUp && dlg.DwinSell->Visible) << "the refusal leaves the new stall set up";
    Offer("Ring", "9");
    ExpectSent(5064, 72);
    Message(5065, 0);
    EXPECT_EQ(ItemExtras.StallItems.size(), 1u);
    typedInTurn_ = {"MyStall"};
    Stall().DbtBuyOkClick();
    EXPECT_TRUE(Input.StallOpen && !Input.StallSetUp);
}

// Both the x and the cancel button under the grid close the own stall, in setup and once open: the
// window goes, the gate hears it, and the player may move again.
TEST_F(StallWindowTest, TheCancelButtonClosesTheStallAsItsXDoes) {
    for (engine::TEngDButton* button : {dlg.DbtDwinSellClose, dlg.DbtBaiTanCancle}) {
        for (bool open : {false, true}) {
            SCOPED_TRACE(std::string(button == dlg.DbtBaiTanCancle ? "cancel" : "x") + (open ? ", open" : ", setup"));
            Message(5065, 1);
            ItemExtras.StallItems.push_back(Item("Blade", 71));
            if (open) {
                typedInTurn_ = {"stall"};
                Stall().DbtBuyOkClick();
                TakeSent();
                ASSERT_TRUE(Input.StallOpen);
            }
            ASSERT_TRUE(button->OnClick) << "the button does something";
            button->OnClick(button, 0, 0);
            ExpectSent(5069);
            EXPECT_FALSE(dlg.DwinSell->Visible || Input.StallOpen || Input.StallSetUp);
            EXPECT_TRUE(ItemExtras.StallItems.empty());
        }
    }
}

// An offer accepted after the stall's close went out, on the stall opened again: the close gave the item
// back, so the bag list the server sends before the close's answer shows it in the bag alone.
TEST_F(StallWindowTest, ABagListTakesAnItemTheClosedStallGaveBackOffTheStall) {
    Message(5065, 1);
    Offer("Blade", "12");
    ExpectSent(5064, 71);
    dlg.DbtDwinSellClose->OnClick(dlg.DbtDwinSellClose, 0, 0);
    ExpectSent(5069);
    Message(5065, 1);
    Message(5065, 0);
    ASSERT_EQ(ItemExtras.StallItems.size(), 1u);
    ListMessage(201, {ItemRecord(1, 71), ItemRecord(2, 72)});
    EXPECT_TRUE(ItemExtras.StallItems.empty());
    EXPECT_TRUE(InBag("Blade", 71));
}

// The default name is not held to the typed name's 16 bytes: here it has 20.
TEST_F(StallWindowTest, AnEmptyNameSendsThePlayersNameWhole) {
    Message(5065, 1);
    ItemExtras.StallItems.push_back(Item("Blade", 71));
    typedInTurn_ = {""};
    Stall().DbtBuyOkClick();
    ExpectSent(5064, 0, GbkText(u8"张三丰大侠 的摊位"));
    EXPECT_EQ(Bar.OwnStallName, GbkText(u8"张三丰大侠 的摊位"));
}

TEST_F(StallWindowTest, AnotherPlayersStallShowsItsPricesAndBuysWhatIsClicked) {
    ListMessage(5067, {StallRecord(1, 501, 3000), StallRecord(2, 502, 45)});
    ASSERT_EQ(vq::Stall.ViewedStallItems.size(), 2u);
    EXPECT_EQ(vq::Stall.ViewedStallItems[1].SpecialValue(), 45);
    EXPECT_TRUE(dlg.DwinSell->Visible);
    EXPECT_FALSE(dlg.DbtBuyOk->Visible);

    Stall().DSellGridGridSelect(1, 0);
    EXPECT_EQ(boxes_.back(), GbkText(u8"你确定要购买「Ring」吗?"));
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 5068);
    EXPECT_EQ(sent[0].header.recog, 502);
    EXPECT_EQ(sent[0].header.tag, 45);
    Stall().DSellGridGridSelect(2, 0);
    ExpectNothingSent();

    ListMessage(5067, {});
    EXPECT_FALSE(dlg.DwinSell->Visible) << "an empty stall hides the window";
}

TEST_F(StallWindowTest, AnUnknownSecondItemKeepsTheFirstAndLeavesTheWindowAsItWas) {
    ListMessage(5067, {StallRecord(1, 501, 3000), StallRecord(99, 502, 45)});
    ASSERT_EQ(vq::Stall.ViewedStallItems.size(), 1u);
    EXPECT_EQ(vq::Stall.ViewedStallItems[0].Serial(), 501);
    EXPECT_FALSE(dlg.DwinSell->Visible);
}

// Another player's stall viewed while the own one is set up or open shows in the window without
// touching the own goods; its x (and an empty list) ends the view alone: nothing goes to the gate and
// the own stall shows again, still set up or open. The own stall's close ends it as before.
TEST_F(StallWindowTest, AnotherPlayersStallNeverOverwritesOrClosesTheOwn) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "open" : "in setup");
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        Message(5065, 1);
        Offer("Blade", "12");
        TakeSent();
        Message(5065, 0);
        if (opened) {
            typedInTurn_ = {"Mine"};
            Stall().DbtBuyOkClick();
            TakeSent();
            ASSERT_TRUE(Input.StallOpen);
        }
        for (const bool byX : {true, false}) {
            ListMessage(5067, {StallRecord(1, 501, 3000)});
            ASSERT_EQ(ItemExtras.StallItems.size(), 1u) << "the own goods are kept";
            EXPECT_EQ(ItemExtras.StallItems[0].Serial(), 71);
            EXPECT_FALSE(dlg.DbtBuyOk->Visible);
            if (byX) Stall().DbtDwinSellCloseClick();
            else ListMessage(5067, {});
            ExpectNothingSent();
            EXPECT_TRUE(dlg.DwinSell->Visible) << "the own stall shows again";
            EXPECT_EQ(dlg.DbtBuyOk->Visible, !opened);
            EXPECT_EQ(Input.StallSetUp, !opened);
            EXPECT_EQ(Input.StallOpen, opened);
            ASSERT_EQ(ItemExtras.StallItems.size(), 1u);
        }
        Stall().DbtDwinSellCloseClick();
        ExpectSent(5069);
        EXPECT_FALSE(dlg.DwinSell->Visible || Input.StallOpen || Input.StallSetUp);
        ItemExtras.StallItems.clear();
    }
}

}  // namespace
}  // namespace vq::test
