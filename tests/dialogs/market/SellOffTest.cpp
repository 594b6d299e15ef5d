// The consignment sale from the wire: the offer window opened at an NPC, items added on the server's
// word, the typed amounts and buyer, the offer made or ended; the 4003-byte listing with its labels,
// date, state and amount colour, and its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/market/MarketFixture.h"
#include "dialogs/market/SellOffListWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "support/NpcTextRecorder.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq::test {
namespace {

using TextStep = TSellOffListWindow::TTextStep;

class SellOffTest : public MarketFixture {
protected:
    SellOffTest() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        ItemTables.BagSlots[8] = Item("Ring", 72, 22);
    }
    TSellOffWindow& Offer() { return dlg.SellOffWindow(); }
    // The consignment opens and the Blade (back in bag slot 7) is laid on it: its add (23002) waits.
    void OfferTheBlade() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        Message(23001, 77);
        CarryFromBag("Blade");
        Offer().DSellOffItemGridGridSelect(0, 0);
        ExpectSent(23002, 71, "Blade");
    }
    static std::string Listing(const std::string& seller, size_t sellerLength, double time, int32_t gold, uint8_t state) {
        std::string r(4003, '\0');
        PutShort(r, 0, seller, sellerLength);
        PutShort(r, 15, "Bob", 3);
        std::memcpy(r.data() + 30, &time, sizeof time);
        PutI32(r, 38, gold);
        r.replace(42, 135, StdRecord("Blade"));
        PutI32(r, 42 + 136, 71);
        r.replace(42 + 396, 135, StdRecord("Ring"));
        r[4002] = char(state);
        return r;
    }
};

TEST(SellOffAmountTest, TheLaterFindingWins) {
    const struct {
        const char* typed;
        int finding;
    } cases[] = {{"", 1}, {"12a4", 2}, {"12a45", 3}, {"12345", 3}, {"1234", 0}, {"0", 0}};
    for (const auto& c : cases) EXPECT_EQ(TSellOffWindow::AmountFinding(c.typed, 4), c.finding) << c.typed;
}

TEST(SellOffListColourTest, TheAmountIsColouredBySizeUnsigned) {
    const struct {
        int32_t amount;
        uint32_t color;
    } cases[] = {{9, 0xFFFFFFFF}, {10, 0xFFFFFF00}, {999, 0xFFFFFF00}, {1000, 0xFFFF00FF}, {-1, 0xFFFF00FF}};
    for (const auto& c : cases) EXPECT_EQ(TSellOffListWindow::AmountColor(c.amount), c.color) << c.amount;
}

TEST(SellOffDateTest, OnlyADayCountOfTheYears1900To2100ShowsADate) {
    EXPECT_EQ(TSellOffListWindow::SubmitDate(45000.75), "2023-03-15");
    EXPECT_EQ(TSellOffListWindow::SubmitDate(std::nan("")), "");
    EXPECT_EQ(TSellOffListWindow::SubmitDate(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(TSellOffListWindow::SubmitDate(1e12), "");
    EXPECT_EQ(TSellOffListWindow::SubmitDate(-1000), "");
}

TEST_F(SellOffTest, AnOfferIsFilledOnTheServersWordMadeAndEnded) {
    Message(23001, 77);
    EXPECT_TRUE(dlg.DWSellOff->Visible && dlg.DItemBag->Visible);
    EXPECT_EQ(Merchant.CurrentNpcId, 77);

    CarryFromBag("Blade");
    Offer().DSellOffItemGridGridSelect(2, 1);
    ExpectSent(23002, 71, "Blade");
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    Message(23003);
    EXPECT_EQ(SellOff.SellOffSlots[0].Serial(), 71) << "the first free slot, not the one clicked";
    CarryFromBag("Ring");
    Offer().DSellOffItemGridGridSelect(0, 0);
    TakeSent();
    Message(23005);
    EXPECT_TRUE(InBag("Ring", 72)) << "a refused item goes back to the bag";

    typedInTurn_ = {"12a45"};
    Offer().DSellOffItemGridGridSelect(4, 1);
    EXPECT_EQ(boxes_.back(), GbkText(u8"金刚石数量不能超过4位"));
    typedInTurn_ = {"30"};
    Offer().DSellOffItemGridGridSelect(4, 1);
    typedInTurn_ = {"500"};
    Offer().DEditSellOffNumClick();
    typedInTurn_ = {"Bob"};
    Offer().DEditSellOffNameClick();
    Offer().DSellOffOkClick();
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 23015);
    EXPECT_EQ(sent[0].header.recog, 500);
    EXPECT_EQ(sent[0].header.param, 30);
    EXPECT_EQ(sent[0].header.tag, 0xFFFF);
    EXPECT_EQ(sent[0].body, "Bob");

    Message(23018);
    EXPECT_TRUE(InBag("Blade", 71)) << "every offered item returns";
    EXPECT_TRUE(SellOff.SellOffSlots[0].IsEmpty());
    EXPECT_TRUE(SellOff.SellOffBuyerName.empty());
    EXPECT_EQ(SellOff.SellOffGameGold, 0);
    EXPECT_EQ(SellOff.SellOffDiamonds, 0);
}

// The server's answers name no item, so one item waits for its word at a time: a second bag item
// dropped on the grid, or an offered item dropped on the bag, stays on the mouse until the answer.
TEST_F(SellOffTest, WhileOneItemWaitsForTheServersWordTheNextStaysOnTheMouse) {
    Message(23001, 77);
    CarryFromBag("Blade");
    Offer().DSellOffItemGridGridSelect(0, 0);
    ExpectSent(23002, 71, "Blade");
    CarryFromBag("Ring");
    Offer().DSellOffItemGridGridSelect(1, 0);
    ExpectNothingSent();
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 72) << "the ring stays on the mouse";
    Message(23003);
    EXPECT_EQ(SellOff.SellOffSlots[0].Serial(), 71) << "the blade, not the ring, is offered";
    EXPECT_TRUE(SellOff.SellOffSlots[1].IsEmpty());

    Offer().DSellOffItemGridGridSelect(1, 0);
    ExpectSent(23002, 72, "Ring");
    Offer().DSellOffItemGridGridSelect(0, 0);
    dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
    ExpectNothingSent();
    EXPECT_EQ(ItemTables.CarriedItem.Index, -30) << "the blade stays on the mouse";
    EXPECT_FALSE(InBag("Blade", 71));
    Message(23005);
    EXPECT_TRUE(InBag("Ring", 72)) << "the refused ring comes back";
    dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
    ExpectSent(23007, 71, "Blade");
}

// An offered item dropped on the bag shows there while its take-back (23007) waits; a refusal moves it
// out of the bag and back onto the offer, an acceptance leaves it in the bag.
TEST_F(SellOffTest, AnItemTakenBackFromTheOfferWaitsForTheServersWord) {
    Message(23001, 77);
    CarryFromBag("Blade");
    Offer().DSellOffItemGridGridSelect(0, 0);
    TakeSent();
    Message(23003);
    ASSERT_EQ(SellOff.SellOffSlots[0].Serial(), 71);

    for (uint16_t answer : {23010, 23008}) {
        SCOPED_TRACE(answer);
        Offer().DSellOffItemGridGridSelect(0, 0);
        ASSERT_EQ(ItemTables.CarriedItem.Index, -30);
        dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
        ExpectSent(23007, 71, "Blade");
        EXPECT_TRUE(InBag("Blade", 71));
        EXPECT_TRUE(SellOff.SellOffSlots[0].IsEmpty());
        Message(answer);
        EXPECT_TRUE(SellOff.SellOffWaitItem.IsEmpty());
        const bool refused = answer == 23010;
        EXPECT_EQ(InBag("Blade", 71), !refused);
        EXPECT_EQ(SellOff.SellOffSlots[0].Serial(), refused ? 71 : 0);
    }
}

// A take-back sent after the Cancel or the OK finds its item off the offer when the server reads it:
// the items came back (23014, 23018) or went with the offer made (23016) first. The blade is in the
// bag (also after a bag list that left it out), or leaves it with the offer, and the late answer,
// refusal or not, gives nothing back.
TEST_F(SellOffTest, ATakeBackAnsweredAfterTheOffersEndGivesNothingBack) {
    const struct {
        const char* what;
        bool made;
        uint16_t end, answer;
        bool bagList = false;
    } cases[] = {
        {"items back, refused", false, 23014, 23010},  {"items back, accepted", false, 23014, 23008},
        {"offer ended, refused", false, 23018, 23010}, {"offer made, refused", true, 23016, 23010},
        {"offer made, accepted", true, 23016, 23008},  {"a bag list, items back", false, 23014, 23010, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OfferTheBlade();
        if (c.made) Offer().DSellOffOkClick();
        else Offer().DSellOffCancelClick();
        TakeSent();
        Message(23003);
        Offer().DSellOffItemGridGridSelect(0, 0);
        dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
        ExpectSent(23007, 71, "Blade");
        if (c.bagList) form_->DecodePacket(PlainPayload({201, 0, 0, 0, 0}, ""));
        Message(c.end);
        Message(c.answer);
        EXPECT_EQ(InBag("Blade", 71), !c.made);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        for (const TClientItem& slot : SellOff.SellOffSlots) EXPECT_TRUE(slot.IsEmpty());
        EXPECT_FALSE(TSellOffWindow::OfferItemWaits());
        ItemTables.BagSlots = {};
    }
}

// A take-back the Cancel's answer (23014) settled holds the next offer's items back for 4000 ms from
// when it went out, the lock of the deal's and the wager's changes; then they go out. Its late refusal is
// still its own; an acceptance of the next item tells that it was never to be answered. Across 2^31 and
// the wrap of the tick.
TEST_F(SellOffTest, ATakeBackTheOffersEndSettledHoldsTheNextOfferOnlyForItsTimeOut) {
    for (const uint32_t start : {10000u, 0x80000000u - 2000, 0u - 2000})
        for (const bool lateRefusal : {true, false}) {
            SCOPED_TRACE(testing::Message() << start << (lateRefusal ? " late refusal" : " never answered"));
            clock_.Set(start);
            OfferTheBlade();
            Offer().DSellOffCancelClick();
            TakeSent();
            Message(23003);
            Offer().DSellOffItemGridGridSelect(0, 0);
            const uint32_t sent = sys::TickMs();
            dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
            ExpectSent(23007, 71, "Blade");
            Message(23014);
            ASSERT_TRUE(InBag("Blade", 71));

            Message(23001, 77);
            CarryFromBag("Ring");
            clock_.Set(sent + 3999);
            Offer().DSellOffItemGridGridSelect(0, 0);
            ExpectNothingSent();
            ASSERT_TRUE(ItemTables.CarriedItemActive);
            clock_.Set(sent + 4000);
            Offer().DSellOffItemGridGridSelect(0, 0);
            ExpectSent(23002, 72, "Ring");
            if (lateRefusal) {
                Message(23010);
                EXPECT_TRUE(InBag("Blade", 71));
                EXPECT_TRUE(SellOff.SellOffSlots[0].IsEmpty() && !InBag("Ring", 72)) << "the Ring still waits";
            }
            Message(23003);
            EXPECT_EQ(SellOff.SellOffSlots[0].Serial(), 72);
            EXPECT_TRUE(SellOff.SellOffChangeAnswers.LetGo.empty());
            Offer().DSellOffCancelClick();
            TakeSent();
            Message(23014);
            ASSERT_TRUE(InBag("Ring", 72));
        }
}

// One record per request: the Cancel's answer (23014, or the offer's end 23018) gives back the items
// offered before it and leaves the record of an item dropped on the grid after it, which its own
// answer puts onto the offer.
TEST_F(SellOffTest, ACancelsAnswerLeavesTheRecordOfAnItemOfferedAfterIt) {
    for (const uint16_t back : {23014, 23018}) {
        SCOPED_TRACE(back);
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        Message(23001, 77);
        Offer().DSellOffCancelClick();
        ExpectSent(23012);
        CarryFromBag("Blade");
        Offer().DSellOffItemGridGridSelect(0, 0);
        ExpectSent(23002, 71, "Blade");
        Message(back);
        Message(23003);
        EXPECT_EQ(SellOff.SellOffSlots[0].Serial(), 71) << "the blade is on the offer";
        EXPECT_FALSE(InBag("Blade", 71));
        SellOff.SellOffSlots = {};
    }
}

// An answer settles its own item wherever it shows. The NPC windows' close (644, another NPC's text,
// walking away) cancels the offer as its X does; an offer item on the mouse meanwhile stays the
// offer's: a right click or a bag list lays it back among the hidden offer's items, and the cancel's
// answer brings it into the bag with them. A bag list the server sent after it carried the cancel out
// shows the item in the bag: the offer lets go of it, and the answer brings it in no second time.
// Opened again while it shows, the offer goes on. A take-back accepted after a bag list left it out
// comes into the bag.
TEST_F(SellOffTest, AnAnswerSettlesTheOfferItemWhereverItShows) {
    const struct {
        const char* what;
        bool byBagList;
        std::vector<std::string> listed;
    } cases[] = {{"a right click", false, {}},
                 {"a bag list before the cancel", true, {}},
                 {"a bag list after the cancel", true, {ItemRecord(1, 71)}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        Message(23001, 77);
        CarryFromBag("Blade");
        Offer().DSellOffItemGridGridSelect(0, 0);
        TakeSent();
        Message(23003);
        Message(23001, 77);
        ExpectNothingSent();
        Offer().DSellOffItemGridGridSelect(0, 0);
        Message(644);
        ExpectSent(23012);
        ASSERT_FALSE(Offer().Shown());
        if (c.byBagList) ListMessage(201, c.listed);
        else RightClickPlay();
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        const bool listed = !c.listed.empty();
        EXPECT_EQ(InBag("Blade", 71), listed) << "the server keeps it on the offer until it carries the cancel out";
        EXPECT_EQ(SellOff.SellOffSlots[0].IsEmpty(), listed);
        Message(23014);
        EXPECT_EQ(std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                [](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == 71; }),
                  1);
        EXPECT_TRUE(SellOff.SellOffSlots[0].IsEmpty());
    }

    Message(23001, 77);
    SellOff.SellOffSlots[0] = Item("Ring", 72, 22);
    ItemTables.BagSlots[8] = TClientItem{};
    Offer().DSellOffItemGridGridSelect(0, 0);
    dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
    ExpectSent(23007, 72, "Ring");
    form_->DecodePacket(PlainPayload({201, 0, 0, 0, 0}, ""));
    ASSERT_FALSE(InBag("Ring", 72));
    Message(23008);
    EXPECT_TRUE(InBag("Ring", 72)) << "the accepted take-back shows the ring in the bag";
}

// An offer item on the mouse goes the offer's way when the offer ends: into the bag with the others
// when they come back (23014, 23018, or the own close's answer), gone with them when the offer is made
// (23016). A right click afterwards never puts it onto the offer, and the next offer starts empty.
TEST_F(SellOffTest, AnOfferItemOnTheMouseGoesTheOffersWayWhenItEnds) {
    const struct {
        const char* what;
        std::function<void()> end;
        int bladeSeen;  // in the bag and on the mouse
    } cases[] = {
        {"items back (23014)", [this] { Message(23014); }, 1},
        {"offer ended (23018)", [this] { Message(23018); }, 1},
        {"offer made (23016)", [this] { Message(23016); }, 0},
        {"closed, then items back",
         [this] {
             Offer().DSellOffCloseClick();
             ExpectSent(23012);
             RightClickPlay();
             Message(23014);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OfferTheBlade();
        Message(23003);
        Offer().DSellOffItemGridGridSelect(0, 0);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        c.end();
        RightClickPlay();
        int seen = InBag("Blade", 71) ? 1 : 0;
        seen += ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == 71;
        EXPECT_EQ(seen, c.bladeSeen);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        Message(23001, 77);
        for (const TClientItem& slot : SellOff.SellOffSlots) EXPECT_TRUE(slot.IsEmpty());
        ExpectNothingSent();
        ItemTables.BagSlots = {};
    }
}

// With the bag full, the offer's end gives back the item the mouse took from the offer first: the potion
// finds its belt slot, and the blade then waits on the free mouse, not hidden beyond the bag's slots.
TEST_F(SellOffTest, WithTheBagFullTheOffersEndGivesTheMousesItemBackFirst) {
    for (const uint16_t end : {23014, 23018}) {
        SCOPED_TRACE(end);
        ItemTables.BagSlots = {};
        ItemTables.BagSlots[9] = Item("Potion", 73, 0);
        OfferTheBlade();
        Message(23003);
        CarryFromBag("Potion");
        Offer().DSellOffItemGridGridSelect(1, 0);
        ExpectSent(23002, 73, "Potion");
        Message(23003);
        for (size_t i = kFirstBagGridSlot; i < kBagSlotCount; ++i)
            ItemTables.BagSlots[i] = Item("Stone", 100 + int32_t(i), 40);
        Offer().DSellOffItemGridGridSelect(1, 0);
        ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), 73);

        Message(end);
        EXPECT_TRUE(InBag("Potion", 73));
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = {};
    }
}

// The mouse's record can be empty while its flag stays: a full bag could not take the carried blade
// back before a bag list, and the list then showed it in the bag. Dropped on the grid, that record
// offers nothing: an add of no item would wait for no answer, and the next item's add would take the
// refusal meant for it.
TEST_F(SellOffTest, AnEmptiedMouseRecordOffersNothing) {
    Message(23001, 77);
    CarryFromBag("Blade");
    for (size_t i = 0; i < ItemTables.BagSlots.size(); ++i)
        if (ItemTables.BagSlots[i].IsEmpty()) ItemTables.BagSlots[i] = Item("Helm", 1000 + int32_t(i), 1);
    ListMessage(201, {ItemRecord(1, 71)});
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    ASSERT_TRUE(ItemTables.CarriedItem.Item.IsEmpty());
    Offer().DSellOffItemGridGridSelect(0, 0);
    ExpectNothingSent();
    EXPECT_FALSE(TSellOffWindow::OfferItemWaits());
}

// Leaving play drops the offer item on the mouse (the server took the offer made meanwhile) but keeps
// its record: the next offer's OK puts nothing into the slots.
TEST_F(SellOffTest, AnOfferItemDroppedOnLeavingPlayIsNotPutBackByOk) {
    form_->CreateScenes();
    OfferTheBlade();
    Message(23003);
    Offer().DSellOffOkClick();
    TakeSent();
    Offer().DSellOffItemGridGridSelect(0, 0);
    ASSERT_EQ(ItemTables.CarriedItem.Index, -30);
    form_->ConfirmLogout();
    form_->ResetForSelection();
    TakeSent();
    Message(23001, 77);
    Offer().DSellOffOkClick();
    ExpectSent(23015);
    for (const TClientItem& slot : SellOff.SellOffSlots) EXPECT_TRUE(slot.IsEmpty());
    EXPECT_FALSE(InBag("Blade", 71));
}

TEST_F(SellOffTest, AListingFromTheWireShowsItsTextsAndAnswers) {
    // A seller's length byte of 40 reads no more than its 14 bytes.
    Message(23023, 0, 0, 0, Listing(std::string(14, 's') + "XX", 40, std::nan(""), 1000, 3));
    EXPECT_TRUE(dlg.DWSellOffList->Visible);
    EXPECT_TRUE(dlg.DSellOffBuy->Visible && dlg.DSellOffBuyCancel->Visible);
    EXPECT_FALSE(dlg.DSellOffListCancel->Visible);
    const TClientDealOffInfo& info = SellOff.SellOffListing;
    EXPECT_EQ(info.SellerName, std::string(14, 's'));
    EXPECT_EQ(info.OfferItems[0].Serial(), 71);
    EXPECT_EQ(info.OfferItems[1].Std.Name(), "Ring");

    const std::vector<TextStep> texts = TSellOffListWindow::ListingTexts();
    EXPECT_EQ(texts[7], (TextStep{78, 32, 0x00FF00, std::string(14, 's')}));
    EXPECT_EQ(texts[8], (TextStep{78, 52, 0x00FF00, "Bob"}));
    EXPECT_EQ(texts[9].text, "") << "no date for a day count that is no number";
    EXPECT_EQ(texts[10].text, GbkText(u8"对方取消收购"));

    dlg.SellOffList().DSellOffBuyClick();
    ExpectSent(23026, 0, std::string(14, 's'));
    Message(23027);
    EXPECT_FALSE(dlg.DWSellOffList->Visible);
    EXPECT_TRUE(SellOff.SellOffListing.SellerName.empty());

    Message(23021, 0, 0, 0, Listing("Me", 2, 45000.0, 5, 0));
    EXPECT_TRUE(dlg.DSellOffListCancel->Visible);
    EXPECT_FALSE(dlg.DSellOffBuy->Visible);
    dlg.SellOffList().DSellOffListCancelClick();
    ExpectSent(23024);
    EXPECT_FALSE(dlg.DWSellOffList->Visible);
}

// A link of the NPC's text held down when a listing opens beside it is drawn pressed no longer.
TEST_F(SellOffTest, AListingReleasesTheNpcTextsPressedLink) {
    NpcTextRecorder canvas;
    TMerchantWindow& npc = dlg.MerchantDlg();
    npc.UseCanvas(canvas);
    for (uint16_t ident : {23021, 23023}) {
        SCOPED_TRACE(ident);
        Message(643, 77, 0, 0, "Elder/<List/@list>");
        npc.DMerchantDlgDirectPaint();
        npc.DMerchantDlgMouseDown(35, 36);
        ASSERT_EQ(npc.Say().PressedCommand, "@list");
        Message(ident, 0, 0, 0, Listing("Al", 2, 45000.0, 5, 0));
        EXPECT_TRUE(npc.Shown());
        EXPECT_EQ(npc.Say().PressedCommand, "");
        clock_.Advance(2001);
    }
}

// The row last clicked is drawn red; the NPC's goods list resets it, so the next listing has none.
TEST_F(SellOffTest, TheNpcsGoodsLeaveNoListingRowRed) {
    constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF;
    Message(23023, 0, 0, 0, Listing("Al", 2, 45000.0, 5, 0));
    EXPECT_EQ(TSellOffListWindow::RowNameColor(0), kRed) << "row 0 until another row is clicked";
    dlg.DSellOffItem1->OnClick(dlg.DSellOffItem1, 0, 0);
    EXPECT_EQ(TSellOffListWindow::RowNameColor(0), kWhite);
    EXPECT_EQ(TSellOffListWindow::RowNameColor(1), kRed);

    Message(645, 77);
    EXPECT_FALSE(dlg.DWSellOffList->Visible);
    Message(23023, 0, 0, 0, Listing("Al", 2, 45000.0, 5, 0));
    for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(TSellOffListWindow::RowNameColor(k), kWhite) << k;
}

}  // namespace
}  // namespace vq::test
