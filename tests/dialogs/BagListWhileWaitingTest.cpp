// A bag list (201) that comes while a request for one of its items waits shows the item in the bag (or,
// the bag full, keeps it beyond the slots); the request's late acceptance then takes it out of the bag,
// so the item is seen once, where the server holds it (or nowhere, when the server took it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <span>

#include "core/MessageTestSupport.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "dialogs/trade/DealWindow.h"
#include "lib/GateCodec.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class BagListWhileWaitingTest : public DealFixture {
protected:
    // Where the client shows the item with this serial.
    int Seen(int32_t serial) const {
        int seen = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == serial;
        auto count = [&](std::span<const TClientItem> slots) {
            for (const TClientItem& item : slots) seen += !item.IsEmpty() && item.Serial() == serial;
        };
        count(ItemTables.BagSlots);
        count(ItemTables.BagBeyondSlots);
        count(ItemExtras.RefineSlots);
        count(Slots.DealOfferSlots);
        count(Slots.ChallengeStakeSlots);
        count(SellOff.SellOffSlots);
        count(ItemExtras.StallItems);
        return seen;
    }
    // A bag list of the item with this serial, after 52 others when the bag is to be full: then the bag
    // keeps it beyond its slots.
    static std::string BagList(int32_t serial, bool full) {
        std::string body;
        for (int32_t other = 1000; full && other < 1052; ++other) body += tools::GateSixBitEncode(ItemRecord(1, other)) + "/";
        return body + tools::GateSixBitEncode(ItemRecord(1, serial)) + "/";
    }
};

TEST_F(BagListWhileWaitingTest, TheLateAcceptanceTakesTheListedItemOutOfTheBag) {
    const struct Case {
        const char* name;
        std::function<void()> send;
        uint16_t accepted;
        int seenAfter;
    } cases[] = {
        {"deal", [this] {
             Message(673, 0, 0, 0, "Bob");
             CarryFromBag("Blade");
             dlg.DealWindows().DDGridGridSelect();
         }, 675, 1},
        {"wager", [this] {
             Message(20114, 0, 0, 0, "Bob");
             CarryFromBag("Blade");
             dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
         }, 20117, 1},
        {"stall", [this] {
             Message(5065, 1);
             CarryFromBag("Blade");
             dlg.StallWindow().DSellGridGridSelect(0, 0);
         }, 5065, 1},
        {"consignment", [this] {
             Message(23001, 7);
             CarryFromBag("Blade");
             dlg.SellOffWindow().DSellOffItemGridGridSelect(0, 0);
         }, 23003, 1},
        {"ground", [this] {
             CarryFromBag("Blade");
             dlg.DBackgroundBackgroundClick(dlg.DBackground);
         }, 600, 0},
        {"use", [this] {
             dlg.DItemGrid->SelectedCol = 1;
             dlg.DItemGrid->SelectedRow = 0;
             dlg.ItemBag().DItemGridDblClick();
         }, 635, 0},
    };
    // The player may have picked the listed item up: the acceptance takes it off the mouse too. A full bag
    // keeps it beyond the slots, where the acceptance takes it from as well.
    const struct {
        bool pickedUp, fullBag;
    } ways[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) for (const auto [pickedUp, fullBag] : ways) {
        SCOPED_TRACE(std::string(c.name) + (pickedUp ? ", picked up" : "") + (fullBag ? ", the bag full" : ""));
        ResetGameState();
        Actors.PlayerActor = &player_;
        TStandardItem std;
        std.SetName("Blade");
        ItemTables.StdItemTable.push_back(std);
        ItemTables.BagSlots[7] = Item("Blade", 71);
        typed_ = "10";
        c.send();
        ASSERT_FALSE(TakeSent().empty());
        form_->DecodePacket(PlainPayload({201}, BagList(71, fullBag)));
        clock_.Advance(1);
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), fullBag ? 1u : 0u);
        for (size_t slot = 0; pickedUp && slot < ItemTables.BagSlots.size(); ++slot) {
            if (ItemTables.BagSlots[slot].Serial() != 71 || ItemTables.BagSlots[slot].IsEmpty()) continue;
            Carry(int32_t(slot), ItemTables.BagSlots[slot]);
            ItemTables.BagSlots[slot] = TClientItem{};
        }
        Message(c.accepted, 71, 0, 0, "Blade");
        EXPECT_EQ(Seen(71), c.seenAfter);
    }
}

// A bag list the server sent before it read a stake's withdrawal leaves the stake out: the accepted
// withdrawal shows it in the bag again.
TEST_F(BagListWhileWaitingTest, AWithdrawnStakeABagListLeftOutComesBackIntoTheBag) {
    TStandardItem std;
    std.SetName("Blade");
    ItemTables.StdItemTable.push_back(std);
    ItemTables.BagSlots[7] = Item("Blade", 71);
    Message(20114, 0, 0, 0, "Bob");
    CarryFromBag("Blade");
    dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
    Message(20117);
    clock_.Advance(5000);
    dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
    ASSERT_EQ(TakeSent().size(), 2u) << "the stake and its withdrawal";
    form_->DecodePacket(PlainPayload({201}, ""));
    ASSERT_EQ(Seen(71), 0);
    Message(20121);
    EXPECT_EQ(Seen(71), 1);
}

// A refused refine lays its three items back in the window's slots: a bag list while it waited put them in
// the bag, the last beyond the full bag's slots, and each shows in its refine slot alone.
TEST_F(BagListWhileWaitingTest, ARefusedRefineLaysBackAnItemTheFullBagKeptBeyondItsSlots) {
    TStandardItem std;
    std.SetName("Blade");
    ItemTables.StdItemTable.push_back(std);
    for (int32_t cell = 0; cell < 3; ++cell) ItemTables.BagSlots[size_t(6 + cell)] = Item("Blade", 71 + cell);
    Message(20057);
    for (int32_t cell = 0; cell < 3; ++cell) {
        dlg.ItemBag().DItemGridGridSelect(cell, 0, 0);
        dlg.ItemsUp().DItemsUpBelt1Click(size_t(cell));
    }
    dlg.ItemsUp().DItemsUpOkClick();
    ExpectSent(20058, 0, "71/72/73");
    std::string listed;
    for (int32_t serial = 1000; serial < 1050; ++serial) listed += tools::GateSixBitEncode(ItemRecord(1, serial)) + "/";
    for (int32_t serial : {71, 72, 73}) listed += tools::GateSixBitEncode(ItemRecord(1, serial)) + "/";
    form_->DecodePacket(PlainPayload({201}, listed));
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);

    std::string laidBack;
    for (int32_t serial : {71, 72, 73}) {
        const auto bytes = Item("Blade", serial).ToBytes();
        laidBack += tools::GateSixBitEncode(std::string(bytes.begin(), bytes.end())) + "/";
    }
    form_->DecodePacket(PlainPayload({20059}, laidBack));
    for (int32_t serial : {71, 72, 73}) EXPECT_EQ(Seen(serial), 1) << serial;
    EXPECT_EQ(ItemExtras.RefineSlots[2].Serial(), 73);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
}

}  // namespace
}  // namespace vq::test
