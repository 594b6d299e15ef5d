// The chest wheel from the wire with the manual clock: the closed chest opened by its key, the prize
// list laid out on the wheel, spins paced to the server's result, their costs and limit, and the
// prize taken.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/MarketFixture.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq::test {
namespace {

constexpr uint8_t kChestKind = 48;

class ChestWindowTest : public MarketFixture {
protected:
    ChestWindowTest() {
        TClientItem chest = Item("Chest", 900, kChestKind, 2);
        chest.Std.SetAuxByte(7);
        ItemWaits.ItemInUse = {12, chest};
        Chest().RandomDraw = [this] {
            const uint32_t n = draws_.empty() ? 1 : draws_.front();
            if (!draws_.empty()) draws_.pop_front();
            return n;
        };
    }
    TChestWindow& Chest() { return dlg.Chest(); }
    // A bag slot's cell of the bag window selected, and double-clicked.
    void SelectSlot(int32_t slot) { dlg.DItemGrid->OnGridSelect(dlg.DItemGrid, (slot - 6) % 8, (slot - 6) / 8, 0); }
    void DoubleClickSlot(int32_t slot) {
        SelectSlot(slot);
        dlg.DItemGrid->SelectedCol = (slot - 6) % 8;
        dlg.DItemGrid->SelectedRow = (slot - 6) / 8;
        dlg.DItemGrid->OnDblClick(dlg.DItemGrid);
    }
    // The bag slots and the mouse holding the item of this serial.
    static int SeenInBag(int32_t serial) {
        int seen = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == serial ? 1 : 0;
        for (const TClientItem& item : ItemTables.BagSlots) seen += !item.IsEmpty() && item.Serial() == serial;
        return seen;
    }
    static std::string PrizeRecord(const std::string& name, int32_t serial, int32_t kind, int32_t spins = 0,
                                   int32_t amount = 0) {
        std::string r(444, '\0');
        PutI32(r, 4, amount);
        PutI32(r, 8, kind);
        PutI32(r, 44, spins);
        r.replace(48, 135, StdRecord(name));
        PutI32(r, 48 + 136, serial);
        return r;
    }
    // Twelve prizes, the centre first; the first allows two spins.
    void SendPrizes() {
        std::vector<std::string> records{PrizeRecord("Centre", 1000, 2, 2)};
        for (int32_t i = 0; i < 11; ++i) records.push_back(PrizeRecord("P" + std::to_string(i), 1001 + i, 0));
        ListMessage(5064, records);
    }
    // Paints the wheel every 10 ms until it stops; the slots it passed, in order.
    std::vector<int32_t> RunWheel() {
        std::vector<int32_t> path;
        for (int i = 0; i < 10000 && Chest().BoxSpinning; ++i) {
            clock_.Advance(10);
            const int32_t before = ChestWheel.BoxsCurrentSlot;
            Chest().BoxsRunning(sys::TickMs());
            if (ChestWheel.BoxsCurrentSlot != before) path.push_back(ChestWheel.BoxsCurrentSlot);
        }
        return path;
    }
    std::deque<uint32_t> draws_;
};

TEST_F(ChestWindowTest, AWrongKeyStaysOnTheMouseAndTheFittingOneOpensTheChest) {
    Chest().OpenClosedChest();
    EXPECT_TRUE(dlg.DBoxs->Visible);
    EXPECT_FALSE(dlg.DBoxsTautology->Visible);
    Carry(20, Item("Key", 55, 0, 3));
    Chest().DBoxsClick();
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    Carry(-1, Item("Key", 57, 0, 7));
    Chest().DBoxsClick();
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "only a bag item is a key";

    draws_ = {3, 5, 4};
    Carry(21, Item("Key", 56, 0, 7));
    Chest().DBoxsClick();
    ExpectSent(20027, 900, "56");
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_TRUE(Chest().BoxOpening);
    EXPECT_EQ(Chest().BoxFlashBase, 604) << "the first even draw";

    for (int frame = 0; frame < 7; ++frame) {
        clock_.Advance(201);
        Chest().DBoxsDirectPaint(sys::TickMs());
    }
    EXPECT_FALSE(Chest().BoxOpening);
    EXPECT_TRUE(dlg.DBoxsTautology->Visible && dlg.DBoxsBelt5->Visible);
}

// The key dropped on the chest (20027) waits for the answer, also past a bag list (201) that showed it,
// where the player may pick it up: the wheel's opening (20048) spends it wherever it shows, the chest's
// return (20050) gives it back to its slot, or beside an item that took the slot meanwhile, or leaves
// it where the list showed it. It is seen once, or not at all once spent.
TEST_F(ChestWindowTest, TheKeyWaitsForTheAnswerThatSpendsOrGivesItBack) {
    constexpr int32_t kKeySlot = 20, kKey = 56, kBlade = 77;
    TStandardItem key;
    key.SetName("Key");
    ItemTables.StdItemTable.push_back(key);
    const auto keyIndex = uint16_t(ItemTables.StdItemTable.size());
    const TClientItem chest = ItemWaits.ItemInUse.Item;
    const struct {
        const char* what;
        bool listed, pickedUp, slotTaken, taken;
        uint16_t answer;
        int keys;
    } cases[] = {
        {"opened", false, false, false, false, 20048, 0},
        {"listed, then opened", true, false, false, false, 20048, 0},
        {"listed, picked up, then opened", true, true, false, false, 20048, 0},
        {"given back", false, false, false, false, 20050, 1},
        {"listed, then given back", true, false, false, false, 20050, 1},
        {"listed, picked up, then given back", true, true, false, false, 20050, 1},
        {"given back, its slot taken", false, false, true, false, 20050, 1},
        {"taken by the server (202), then given back", false, false, false, true, 20050, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.BagSlots = {};
        ItemWaits.ItemInUse = {12, chest};
        Chest().OpenClosedChest();
        Carry(kKeySlot, Item("Key", kKey, 0, 7));
        Chest().DBoxsClick();
        ExpectSent(20027, 900, "56");
        EXPECT_EQ(SeenInBag(kKey), 0);
        if (c.listed) ListMessage(201, {ItemRecord(keyIndex, kKey)});
        for (size_t slot = 0; c.pickedUp && slot < ItemTables.BagSlots.size(); ++slot) {
            if (ItemTables.BagSlots[slot].Serial() != kKey) continue;
            Carry(int32_t(slot), ItemTables.BagSlots[slot]);
            ItemTables.BagSlots[slot] = TClientItem{};
        }
        ASSERT_EQ(ItemTables.CarriedItemActive, c.pickedUp);
        if (c.slotTaken) ItemTables.BagSlots[kKeySlot] = Item("Blade", kBlade);
        if (c.taken) Message(202, 0, 0, 0, ItemRecord(keyIndex, kKey));
        Message(c.answer);
        EXPECT_EQ(SeenInBag(kKey), c.keys);
        EXPECT_TRUE(ChestWheel.BoxsWaits.empty());
        if (c.slotTaken) {
            EXPECT_EQ(ItemTables.BagSlots[kKeySlot].Serial(), kBlade);
        } else if (c.keys && !c.listed) {
            EXPECT_EQ(ItemTables.BagSlots[kKeySlot].Serial(), kKey);
        }
    }
}

// A second key laid on the chest while the first waits (20027 twice, before the opening ends): each
// waits for its own answer, in the order sent, so neither is lost when the other is answered.
TEST_F(ChestWindowTest, TwoKeysLaidOnTheChestEachWaitForTheirOwnAnswer) {
    constexpr int32_t kFirstSlot = 20, kSecondSlot = 21, kFirst = 56, kSecond = 57;
    const TMovingItem chest = ItemWaits.ItemInUse;
    const struct {
        uint16_t first, second;
        int firstKeys, secondKeys;
    } cases[] = {{20050, 20050, 1, 1}, {20048, 20050, 0, 1}, {20050, 20048, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        ItemTables.BagSlots = {};
        ItemWaits.ItemInUse = chest;
        Chest().OpenClosedChest();
        Carry(kFirstSlot, Item("Key", kFirst, 0, 7));
        Chest().DBoxsClick();
        ExpectSent(20027, 900, "56");
        Carry(kSecondSlot, Item("Key", kSecond, 0, 7));
        Chest().DBoxsClick();
        ExpectSent(20027, 900, "57");

        Message(c.first);
        EXPECT_EQ(SeenInBag(kFirst), c.firstKeys);
        EXPECT_EQ(SeenInBag(kSecond), 0) << "the second key waits for its own answer";
        Message(c.second);
        EXPECT_EQ(SeenInBag(kSecond), c.secondKeys);
        EXPECT_EQ(ItemTables.BagSlots[kFirstSlot].Serial(), c.firstKeys ? kFirst : 0);
        EXPECT_EQ(ItemTables.BagSlots[kSecondSlot].Serial(), c.secondKeys ? kSecond : 0);
        EXPECT_TRUE(ChestWheel.BoxsWaits.empty());
    }
}

// A prize taken (20031) and then, once a bag list showed the chest again, a key laid on it (20027) wait
// in that order, and the server answers them so: the chest's return (20050) answering the prize leaves
// the key waiting, and the key's own answer then spends it (20048) or gives it back (20050).
TEST_F(ChestWindowTest, AReturnAnsweringAnEarlierPrizeLeavesTheKeyWaiting) {
    constexpr int32_t kKey = 56;
    for (const char* name : {"Chest", "Key"}) {
        TStandardItem std;
        std.SetName(name);
        if (std::string(name) == "Chest") {
            std.SetKind(kChestKind);
            std.SetAuxByte(7);
        } else {
            std.SetShape(7);
        }
        ItemTables.StdItemTable.push_back(std);
    }
    const auto chestIndex = uint16_t(ItemTables.StdItemTable.size() - 1), keyIndex = uint16_t(chestIndex + 1);
    const TMovingItem chest = ItemWaits.ItemInUse;
    const struct {
        uint16_t keyAnswer;
        int keys;
    } cases[] = {{20048, 0}, {20050, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyAnswer);
        ItemTables.BagSlots = {};
        ItemWaits.ItemInUse = chest;
        Message(20048);
        SendPrizes();
        Chest().DBoxsBelt1DblClick(8);
        ExpectSent(20031);
        ListMessage(201, {ItemRecord(chestIndex, 900), ItemRecord(keyIndex, kKey)});
        const auto slotOf = [](int32_t serial) {
            for (size_t slot = 0; slot < ItemTables.BagSlots.size(); ++slot)
                if (ItemTables.BagSlots[slot].Serial() == serial) return int32_t(slot);
            return -1;
        };
        clock_.Advance(400);
        DoubleClickSlot(slotOf(900));
        ASSERT_TRUE(dlg.DBoxs->Visible);
        const int32_t keySlot = slotOf(kKey);
        ASSERT_GE(keySlot, 0);
        Carry(keySlot, ItemTables.BagSlots[size_t(keySlot)]);
        ItemTables.BagSlots[size_t(keySlot)] = TClientItem{};
        Chest().DBoxsClick();
        ExpectSent(20027, 900, "56");

        Message(20050);
        EXPECT_EQ(SeenInBag(kKey), 0) << "the key waits for its own answer";
        Message(c.keyAnswer);
        EXPECT_EQ(SeenInBag(kKey), c.keys);
        EXPECT_EQ(SeenInBag(900), 1);
    }
}

// The chest waits in the chest window as the item in use: belt and bag uses do nothing however long
// it stands there, and closing the window gives the chest back to its own slot.
TEST_F(ChestWindowTest, AnOpenChestHoldsEveryOtherUseAndGoesBackToItsSlot) {
    ItemWaits.ItemInUse = {};
    ItemTables.BagSlots[12] = Item("Chest", 900, kChestKind, 2);
    ItemTables.BagSlots[0] = Item("Potion", 30, 0);
    ItemTables.BagSlots[20] = Item("Potion", 31, 0);
    DoubleClickSlot(12);
    ASSERT_TRUE(dlg.DBoxs->Visible);
    ExpectNothingSent();

    for (uint32_t wait : {400u, 6000u, 60000u}) {
        clock_.Advance(wait);
        dlg.DBelt1->OnDblClick(dlg.DBelt1);
        ExpectNothingSent();
    }
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 30) << "the belt potion stays";
    DoubleClickSlot(20);
    ExpectNothingSent();
    ASSERT_TRUE(ItemTables.CarriedItemActive) << "the bag's potion stays on the mouse";
    SelectSlot(20);

    Chest().DBoxsClick();
    EXPECT_FALSE(dlg.DBoxs->Visible);
    EXPECT_EQ(ItemTables.BagSlots[12].Serial(), 900);
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 30);
    EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
    dlg.DBelt1->OnDblClick(dlg.DBelt1);
    ExpectSent(1006, 30, "Potion");
}

// While the chest waits in its window, another item takes its bag slot: the player puts one there, or
// the server's 200 does. However the chest comes back (shut with a click, given back by 20050, or its
// prize refused by 636), it goes to a free slot beside that item: both are seen once.
TEST_F(ChestWindowTest, TheChestGoesBackBesideAnItemThatTookItsSlot) {
    constexpr int32_t kChestSlot = 6, kRingSlot = 9;
    ItemTables.StdItemTable[0].SetKind(5);  // the 200's Blade is no belt item
    const struct {
        const char* what;
        int32_t serial;
        std::function<void()> take;
    } takers[] = {
        {"the player puts the Ring there", 72,
         [this] {
             SelectSlot(kRingSlot);
             SelectSlot(kChestSlot);
         }},
        {"the server's 200 puts a Blade there", 77, [this] { Message(200, 0, 0, 0, ItemRecord(1, 77)); }},
    };
    const struct {
        const char* what;
        std::function<void()> end;
    } endings[] = {
        {"shut with a click", [this] { Chest().DBoxsClick(); }},
        {"given back (20050)", [this] { Message(20050); }},
        {"its prize refused (636)",
         [this] {
             Message(20048);
             SendPrizes();
             Chest().DBoxsBelt1DblClick(8);
             ExpectSent(20031);
             Message(636);
         }},
    };
    for (const auto& taker : takers) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string(taker.what) + ", " + ending.what);
            ItemWaits.ItemInUse = {};
            ItemTables.BagSlots = {};
            ItemTables.BagSlots[kChestSlot] = Item("Chest", 900, kChestKind, 2);
            ItemTables.BagSlots[kRingSlot] = Item("Ring", 72, 22);
            clock_.Advance(1000);
            DoubleClickSlot(kChestSlot);
            ASSERT_TRUE(dlg.DBoxs->Visible);
            taker.take();
            ASSERT_EQ(ItemTables.BagSlots[kChestSlot].Serial(), taker.serial);
            ending.end();
            EXPECT_FALSE(dlg.DBoxs->Visible);
            EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
            EXPECT_EQ(ItemTables.BagSlots[kChestSlot].Serial(), taker.serial);
            EXPECT_EQ(SeenInBag(taker.serial), 1);
            EXPECT_EQ(SeenInBag(900), 1);
            EXPECT_FALSE(ItemTables.CarriedItemActive);
        }
    }
}

TEST_F(ChestWindowTest, TheCentreFirstListFillsTheRingInOrderAndNothingPastIt) {
    SendPrizes();
    ASSERT_EQ(ChestWheel.BoxsList.size(), 12u);
    EXPECT_EQ(ChestWheel.BoxsItems[8].Serial(), 1000);
    for (size_t s = 0; s < 8; ++s) EXPECT_EQ(ChestWheel.BoxsItems[s].Serial(), 1001 + int32_t(s)) << s;
}

TEST_F(ChestWindowTest, SpinsStopOnTheServersPrizeInTheNinthLapCostAfterTheFirstAndEndAtTheLimit) {
    Message(20048);
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, 8);
    SendPrizes();
    Message(20030, 1006, 300, 20);
    player_.Gold = 1000;
    Character.CurrencyAmounts[0] = 50;

    Chest().DBoxsTautologyClick();
    ExpectSent(20028, 1);
    EXPECT_TRUE(boxes_.empty()) << "the first spin is free";
    const std::vector<int32_t> path = RunWheel();
    EXPECT_FALSE(Chest().BoxSpinning);
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, 5);
    EXPECT_EQ(Chest().BoxSpinLaps, 9);
    EXPECT_EQ(path.size(), 1u + 8u * 8u + 5u) << "from the centre to slot 0, eight fast laps, on to slot 5";

    Chest().DBoxsBelt1DblClick(8);
    ExpectNothingSent();
    EXPECT_NE(Chest().PrizeHint(5).find(GbkText(u8"(双击获得)")), std::string::npos);

    Chest().DBoxsTautologyClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], GbkText(u8"是否确定要再次启动宝箱转盘，这次启动需要[金币：300]和元宝：[20] ！"));
    ExpectSent(20028, 1);
    RunWheel();

    Chest().DBoxsTautologyClick();
    EXPECT_EQ(boxes_.back(), GbkText(u8"宝箱已经损坏，无法再次启动转盘！"));
    ExpectNothingSent();

    Chest().DBoxsBelt1DblClick(5);
    ExpectSent(20031);
    EXPECT_FALSE(dlg.DBoxs->Visible);
}

// A taken prize (20031) leaves the chest the item in use until the server answers, so no other use
// goes out meanwhile and no answer meant for the chest meets another item: 635 spends the chest, 636
// and 20050 give it back to its slot.
TEST_F(ChestWindowTest, ATakenPrizesChestWaitsForTheServersAnswer) {
    const TClientItem chest = ItemWaits.ItemInUse.Item;
    const struct {
        uint16_t answer;
        bool givenBack;
    } cases[] = {{635, false}, {636, true}, {20050, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ItemTables.BagSlots = {};
        ItemTables.BagSlots[0] = Item("Potion", 30, 0);
        ItemWaits.ItemInUse = {12, chest};
        Message(20048);
        SendPrizes();
        Chest().DBoxsBelt1DblClick(8);
        ExpectSent(20031);
        clock_.Advance(400);
        dlg.DBelt1->OnDblClick(dlg.DBelt1);
        ExpectNothingSent();
        EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 30) << "the potion waits behind the chest";

        Message(c.answer);
        EXPECT_EQ(ItemTables.BagSlots[12].Serial(), c.givenBack ? 900 : 0);
        EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
        clock_.Advance(400);
        dlg.DBelt1->OnDblClick(dlg.DBelt1);
        ExpectSent(1006, 30, "Potion");
        Message(635);
    }
}

TEST_F(ChestWindowTest, AResultOnNoSlotStopsAfterNineLapsWithNoPrize) {
    Message(20048);
    SendPrizes();
    Message(20030, 4242);
    Chest().DBoxsTautologyClick();
    TakeSent();
    RunWheel();
    EXPECT_FALSE(Chest().BoxSpinning);
    EXPECT_EQ(Chest().BoxSpinLaps, 9);
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, -1);
    for (int32_t s = 0; s < 8; ++s) Chest().DBoxsBelt1DblClick(s);
    ExpectNothingSent();
}

TEST_F(ChestWindowTest, WithoutAPrizeListNothingSpinsOrHints) {
    Message(20048);
    Chest().DBoxsTautologyClick();
    ExpectNothingSent();
    EXPECT_EQ(Chest().PrizeHint(3), "");
}

TEST_F(ChestWindowTest, TheServerGivesTheChestBack) {
    Message(20048);
    Message(20050);
    EXPECT_FALSE(dlg.DBoxs->Visible);
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, -1);
    EXPECT_EQ(ItemTables.BagSlots[12].Serial(), 900);
    EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());

    // With no chest in use, 20050 leaves a potion's use to its own answer: the accepted potion is gone.
    ItemTables.BagSlots[0] = Item("Potion", 30, 0);
    clock_.Advance(400);
    dlg.DBelt1->OnDblClick(dlg.DBelt1);
    ExpectSent(1006, 30, "Potion");
    Message(20050);
    EXPECT_EQ(ItemWaits.ItemInUse.Item.Serial(), 30);
    Message(635);
    EXPECT_EQ(SeenInBag(30), 0);
    EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
}

// A bag list (201) or a new item (200: a late answer giving the chest back after a bag list showed it,
// and the player opened it from there) that shows the opened chest in the bag closes the window: the
// chest is seen once, and the wheel's close (20050) then gives nothing back.
TEST_F(ChestWindowTest, ABagListOrANewItemShowingTheChestClosesTheWindow) {
    TStandardItem std;
    std.SetName("Chest");
    std.SetKind(kChestKind);
    ItemTables.StdItemTable.push_back(std);
    const std::string record = ItemRecord(uint16_t(ItemTables.StdItemTable.size()), 900);
    const TMovingItem chest = ItemWaits.ItemInUse;
    for (const uint16_t ident : {201, 200}) {
        SCOPED_TRACE(ident);
        ItemTables.BagSlots = {};
        ItemWaits.ItemInUse = chest;
        Message(20048);
        ASSERT_TRUE(dlg.DBoxs->Visible);
        if (ident == 201) ListMessage(201, {record});
        else form_->DecodePacket(PlainPayload({200}, tools::GateSixBitEncode(record)));
        EXPECT_FALSE(dlg.DBoxs->Visible);
        EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
        Message(20050);
        int chests = 0;
        for (const TClientItem& item : ItemTables.BagSlots) chests += item.Serial() == 900;
        EXPECT_EQ(chests, 1);
    }
}

// A wheel's close (20050) that comes while a potion's use waits gives back no potion: the use's own
// answer settles it.
TEST_F(ChestWindowTest, TheWheelsCloseGivesBackOnlyAChest) {
    ItemTables.BagSlots = {};
    ItemTables.BagSlots[0] = Item("Potion", 30, 0);
    ItemWaits.ItemInUse = {};
    clock_.Advance(400);
    dlg.DBelt1->OnDblClick(dlg.DBelt1);
    ExpectSent(1006, 30, "Potion");
    Message(20050);
    EXPECT_TRUE(ItemTables.BagSlots[0].IsEmpty());
    Message(635);
    EXPECT_TRUE(ItemTables.BagSlots[0].IsEmpty()) << "the potion is spent";
}

// The chest opens at its place, also under the open bag and the storage beside it: the windows drawn
// over it stay where they are, and it does not move off them.
TEST_F(ChestWindowTest, TheChestStandsAtItsPlaceUnderTheOpenWindows) {
    dlg.LayoutGameDialogs();
    engine::TEngDWindow& chest = *dlg.DBoxs;
    dlg.Storage().Open(false);
    Chest().OpenClosedChest();
    Chest().DBoxsDirectPaint(sys::TickMs());
    EXPECT_EQ((std::array{chest.Left, chest.Top}), (std::array{215, 164}));
    EXPECT_TRUE(dlg.DItemBag->Visible && dlg.DStorage->Visible);
}

}  // namespace
}  // namespace vq::test
