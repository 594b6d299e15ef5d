// The exchange window from the wire: opened at a place kept on the screen with its two texts, items
// put in (answered by 6077 or 6076) and taken out, confirmed and closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/market/MarketFixture.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class ExchangeWindowTest : public MarketFixture {
protected:
    ExchangeWindowTest() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        dlg.DWinMItem->Width = 250;
        dlg.DWinMItem->Height = 220;
    }
    TExchangeWindow& Window() { return dlg.Exchange(); }
    // The window open with the blade in its first slot, taken out onto the mouse.
    void TakeOutTheWindowsBlade() {
        Message(6075, 1, 0, 0, "t/f");
        Slots.MItemSlots[0] = Item("Blade", 71);
        ItemTables.BagSlots[7] = TClientItem{};
        Window().DWinMGridGridSelect(0, 0);
        ExpectSent(5075, 71);
    }
};

TEST_F(ExchangeWindowTest, TheServerPlacesTheWindowOnTheScreenWithItsTitleAndFooter) {
    const struct {
        int32_t x, y;
        std::string body, title, footer;
        int32_t left, top;
    } cases[] = {
        {100, 80, "Gems/Put them here", "Gems", "Put them here", 100, 80},
        {5000, -7, "Only a title", "Only a title", "", 800 - 250, 0},
        {30, 5000, "a/b/c", "a", "b/c", 30, 600 - 220},
    };
    for (const auto& c : cases) {
        Message(6075, 1, c.x, c.y, c.body);
        EXPECT_TRUE(dlg.DWinMItem->Visible);
        EXPECT_EQ(Stall.ItemWindowTitle, c.title);
        EXPECT_EQ(Stall.ItemWindowFooter, c.footer);
        EXPECT_EQ(dlg.DWinMItem->Left, c.left) << c.body;
        EXPECT_EQ(dlg.DWinMItem->Top, c.top) << c.body;
    }
    dlg.DItemBag->Width = 356;
    Message(6075, 2, 700, 10);
    EXPECT_TRUE(dlg.DItemBag->Visible);
    EXPECT_EQ(dlg.DItemBag->Left, 800 - 356);
}

TEST_F(ExchangeWindowTest, ItemsGoInOnTheServersWordAndComeBackOut) {
    Message(6075, 1, 0, 0, "t/f");
    CarryFromBag("Blade");
    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5073, 71);
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "it waits off the mouse";
    EXPECT_FALSE(InBag("Blade", 71));
    Message(6077);
    EXPECT_EQ(Slots.MItemSlots[0].Serial(), 71);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5075, 71);
    EXPECT_TRUE(ItemTables.CarriedItemActive && Slots.MItemSlots[0].IsEmpty());
    Message(6076);
    EXPECT_TRUE(InBag("Blade", 71));

    Window().DbtDWinMOKClick();
    ExpectSent(5074);
    Window().DbtCloseDWinMClick();
    ExpectSent(5073, 0);
    EXPECT_FALSE(dlg.DWinMItem->Visible);
}

// The answers name no item: each moves the item of the request it answers, wherever the player laid it
// meanwhile, and leaves alone what the mouse carries now, also when said twice. One request waits at a
// time.
TEST_F(ExchangeWindowTest, ALateAnswerMovesTheItemItsRequestNamed) {
    ItemTables.BagSlots[8] = Item("Ring", 72);
    auto bagCell = [&](size_t slot) {
        const int cell = int(slot) - 6;
        dlg.ItemBag().DItemGridGridSelect(cell % 8, cell / 8, 0);
    };
    Message(6075, 1, 0, 0, "t/f");
    CarryFromBag("Blade");
    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5073, 71);
    CarryFromBag("Ring");
    Window().DWinMGridGridSelect(1, 0);
    ExpectNothingSent();
    // A bag list that comes meanwhile shows the blade in the bag again.
    ItemTables.BagSlots[7] = Item("Blade", 71);
    Message(6077);
    EXPECT_EQ(Slots.MItemSlots[0].Serial(), 71);
    EXPECT_FALSE(InBag("Blade", 71)) << "stored out of the bag slot a list showed it in";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 72) << "the mouse keeps the other item";
    // The answer said twice: the second finds no put waiting and moves nothing.
    Message(6077);
    EXPECT_TRUE(ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == 72);
    EXPECT_TRUE(Slots.MItemSlots[1].IsEmpty());
    bagCell(8);

    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5075, 71);
    bagCell(8);  // the taken item swapped in for the ring, which is now carried
    ASSERT_TRUE(InBag("Blade", 71));
    Message(6076);
    EXPECT_TRUE(InBag("Blade", 71)) << "not written over";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 72);
    EXPECT_TRUE(ItemTables.CarriedItemActive);

    // The answer ended the wait: the next put goes out.
    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5073, 72);
}

// A put waits off the mouse, so no other window sends its item meanwhile. Refused, it comes back into
// its own bag slot; a close shows it there again while its record waits, and the late answer settles
// it: stored, it leaves the bag, never into the closed window's slots (a reopened window would show
// it twice), until the close's answer gives it back (200).
TEST_F(ExchangeWindowTest, APutItemWaitsOffTheMouseAndACloseShowsItAgain) {
    const struct {
        bool close;
        uint16_t answer;
        bool stored;
    } cases[] = {{false, 6076, false}, {true, 6076, false}, {true, 6077, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer + (c.close ? 100000 : 0));
        ItemTables.BagSlots = {};
        Slots.MItemSlots = {};
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        dlg.DealWindows().ShowDealWindows();
        Message(6075, 1, 0, 0, "t/f");
        CarryFromBag("Blade");
        Window().DWinMGridGridSelect(0, 0);
        ExpectSent(5073, 71);
        dlg.DealWindows().DDGridGridSelect();
        ExpectNothingSent();
        if (c.close) {
            Window().DbtCloseDWinMClick();
            ExpectSent(5073, 0);
            EXPECT_TRUE(ItemTables.BagSlots[7].Serial() == 71) << "shown again while the record waits";
        }
        Message(c.answer);
        EXPECT_EQ(ItemTables.BagSlots[7].Serial() == 71, !c.stored);
        EXPECT_TRUE(Slots.MItemSlots[0].IsEmpty());
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        if (c.stored) Message(200, 0, 0, 0, ItemRecord(1, 71));
        EXPECT_TRUE(InBag("Blade", 71));
        EXPECT_TRUE(Slots.MItemSlots[0].IsEmpty());
        dlg.DealWindows().HideDealWindows();
    }
}

// An item taken out onto the mouse that the window's close gives back (200) before the taking's answer
// shows in the bag alone; the answer (6076) then finds it there and moves nothing.
TEST_F(ExchangeWindowTest, AnItemTakenOutThatTheCloseGivesBackShowsInTheBagAlone) {
    TakeOutTheWindowsBlade();
    Window().DbtCloseDWinMClick();
    ExpectSent(5073, 0);
    Message(200, 0, 0, 0, ItemRecord(1, 71));
    EXPECT_TRUE(InBag("Blade", 71));
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "not on the mouse too";
    Message(6076);
    EXPECT_EQ(std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                            [](const TClientItem& s) { return !s.IsEmpty() && s.Serial() == 71; }),
              1);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_FALSE(Stall.ItemWindowWaits());
}

// Leaving play ends the waiting put: its item comes with the next session's bag, never into this one.
TEST_F(ExchangeWindowTest, LeavingPlayEndsTheWaitingPut) {
    Message(6075, 1, 0, 0, "t/f");
    CarryFromBag("Blade");
    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5073, 71);
    ItemTables.BagSlots = {};
    Window().ResetForPlay();
    EXPECT_FALSE(Stall.ItemWindowWaits());
    EXPECT_FALSE(InBag("Blade", 71));
}

// The server takes the item of a waiting request (202): the wait forgets it, and its answer moves
// nothing else.
TEST_F(ExchangeWindowTest, AnItemTheServerTookLeavesTheWaitingRequest) {
    TakeOutTheWindowsBlade();
    Message(202, 0, 0, 0, ItemRecord(1, 71));
    EXPECT_TRUE(Stall.ItemWindowWaitItem.Item.IsEmpty());
    Carry(9, Item("Ring", 72));
    Message(6076);
    EXPECT_TRUE(ItemTables.CarriedItemActive && !InBag("Ring", 72)) << "the mouse keeps its item";
}

// A bag list (201) that comes while an item taken out waits leaves it out of the bag: the take's answer
// puts it there.
TEST_F(ExchangeWindowTest, ATakenItemABagListLeftOutComesWithTheAnswer) {
    TakeOutTheWindowsBlade();
    form_->DecodePacket(PlainPayload({201, 0, 0, 0, 0}, ""));
    ASSERT_FALSE(InBag("Blade", 71));
    Message(6076);
    EXPECT_TRUE(InBag("Blade", 71));
}

// An item the window shows that the server gives into the bag (the close's answer, or a bag list that
// names it) shows in the bag alone.
TEST_F(ExchangeWindowTest, AnItemGivenIntoTheBagLeavesTheWindow) {
    for (const uint16_t given : {200, 201}) {
        SCOPED_TRACE(given);
        Message(6075, 1, 0, 0, "t/f");
        Message(200, 0, 2, 0, ItemRecord(3, 90));
        ASSERT_EQ(Slots.MItemSlots[0].Serial(), 90);
        if (given == 200) {
            Message(200, 0, 0, 0, ItemRecord(3, 90));
        } else {
            ListMessage(201, {ItemRecord(3, 90)});
        }
        EXPECT_TRUE(InBag("Helm", 90));
        EXPECT_TRUE(Slots.MItemSlots[0].IsEmpty());
        Slots.MItemSlots = {};
    }
}

// An item a guild storage request sent waits on the mouse for its answer: the window does not send it.
TEST_F(ExchangeWindowTest, AnItemAnotherRequestSentIsNotPutIn) {
    Message(6075, 1, 0, 0, "t/f");
    CarryFromBag("Blade");
    NoteCarriedSent();
    Window().DWinMGridGridSelect(0, 0);
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    ItemTables.CarriedSentSerial = 0;
}

TEST_F(ExchangeWindowTest, AFullWindowTakesNothingMore) {
    for (size_t i = 0; i < Slots.MItemSlots.size(); ++i) Slots.MItemSlots[i] = Item("Gem", 100 + int32_t(i));
    CarryFromBag("Blade");
    Window().DWinMGridGridSelect(0, 0);
    ExpectNothingSent();
    // An acceptance that finds no free slot changes nothing: the item stays on the mouse.
    Message(6077);
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
    EXPECT_EQ(Slots.MItemSlots.back().Serial(), 114);
}

// An item taken out of the window keeps no former carry's source: given back by a right click it goes
// into the bag (never onto the consignment offer or an equipment slot), and the answer leaves it there
// alone.
TEST_F(ExchangeWindowTest, ATakenItemGoesOnlyIntoTheBagWhateverWasCarriedBefore) {
    for (const int32_t former : {-31, -2}) {
        SCOPED_TRACE(former);
        dlg.SellOffWindow().ShowSellOffDlg();
        ItemTables.CarriedItem.Index = former;  // what the last carry left behind
        TakeOutTheWindowsBlade();
        RightClickPlay();
        Message(6076);
        int shown = InBag("Blade", 71) ? 1 : 0;
        for (const TClientItem& slot : SellOff.SellOffSlots) shown += slot.Serial() == 71;
        for (const TClientItem& slot : ItemTables.EquipSlots) shown += slot.Serial() == 71;
        shown += ItemTables.CarriedItemActive;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(InBag("Blade", 71));
        ItemTables.BagSlots = {};
        ItemTables.EquipSlots = {};
        SellOff.SellOffSlots = {};
    }
}

// Into a full bag the taken item stays on the mouse as a bag item (the bag takes it back where the player
// lays it), shown once.
TEST_F(ExchangeWindowTest, ATakenItemGoesIntoAFullBagOnce) {
    TakeOutTheWindowsBlade();
    for (size_t slot = 0; slot < ItemTables.BagSlots.size(); ++slot)
        ItemTables.BagSlots[slot] = Item("Gem", 200 + int32_t(slot));
    Message(6076);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
    EXPECT_TRUE(FromBag(ItemTables.CarriedItem.Index));
}

TEST_F(ExchangeWindowTest, AnItemFromElsewhereComesBackToAFreeBagSlot) {
    // A source index that is no bag slot (300, whose low byte is 44) never takes bag slot 44.
    ItemTables.BagSlots[44] = Item("Helm", 73);
    ItemTables.CarriedItem = {300, Item("Cloak", 80)};
    ItemTables.CarriedItemActive = true;
    NoteCarriedSent();
    Message(6076);
    EXPECT_TRUE(InBag("Cloak", 80));
    EXPECT_TRUE(InBag("Helm", 73));
}

}  // namespace
}  // namespace vq::test
