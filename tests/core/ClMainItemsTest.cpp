// The item, bag, equipment and magic messages, straight into the item arm.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <utility>

#include "core/ClMainDeal.h"
#include "core/ClMainItems.h"
#include "support/ItemFormFixture.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/MessageTestSupport.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/state/MagicWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"
#include "world/BagCache.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

class ItemMessagesTest : public test::ItemFormFixture {
protected:
    ItemMessagesTest() {
        // Standard items 1 sword (kind 5), 2 potion (kind 0), 3 ring (kind 22).
        const std::pair<const char*, uint8_t> kinds[] = {{"sword", 5}, {"potion", 0}, {"ring", 22}};
        for (auto [name, kind] : kinds) {
            TStandardItem std;
            std.SetName(name);
            std.SetKind(kind);
            ItemTables.StdItemTable.push_back(std);
        }
    }

    // The game's windows laid out as at start, the bag and the belt shown: a press reaches their slots.
    TFrmDlg& ShowBagAndBelt() {
        TFrmDlg& dlg = dialogs_.dlg;
        dlg.LayoutGameDialogs();
        dlg.AssignControlImages(form_->WinManager(), {});
        dlg.DItemBag->SetVisible(true);
        dlg.DBeltDlg->SetVisible(true);
        return dlg;
    }
    // An encoded 88-byte item message.
    static std::string Record(uint16_t stdIndex, int32_t serial, uint16_t durability = 1000) {
        std::array<uint8_t, kItemRecordSize> r{};
        for (int i = 0; i < 4; ++i) r[i] = static_cast<uint8_t>(static_cast<uint32_t>(serial) >> (8 * i));
        r[4] = static_cast<uint8_t>(stdIndex);
        r[6] = static_cast<uint8_t>(durability);
        r[7] = static_cast<uint8_t>(durability >> 8);
        return EncodeBodyBytes(r);
    }
    // A bag list filling the bag: `belt` belt items (serials 1..belt, potions), then `middle`, then 46
    // swords (serials 10..55) for the grid and the overflow slots.
    static std::string FullBagList(int32_t belt, const std::string& middle = {}) {
        std::string listed;
        for (int32_t serial = 1; serial <= belt; ++serial) listed += Record(2, serial) + "/";
        listed += middle;
        for (int32_t serial = 10; serial < 56; ++serial) listed += Record(1, serial) + "/";
        return listed;
    }
    void Message(uint16_t ident, const std::string& body = {}, int32_t recog = 0, int32_t param = 0,
                 int32_t tag = 0, int32_t series = 0) {
        form_->ItemsArea().ClientItemMessage(BuildHeader(ident, recog, param, tag, series, 0), body);
    }
    // An encoded 88-byte magic record (a name length byte may be given apart from the name).
    static std::string MagicCode(uint16_t id, const std::string& name, const std::string& cls, uint8_t nameLength = 0) {
        std::array<uint8_t, TClientMagic::kSize> r{};
        r[8] = static_cast<uint8_t>(id);
        r[10] = nameLength ? nameLength : static_cast<uint8_t>(name.size());
        std::copy(name.begin(), name.end(), r.begin() + 11);
        r[65] = static_cast<uint8_t>(cls.size());
        std::copy(cls.begin(), cls.end(), r.begin() + 66);
        r[84] = 9;
        return EncodeBodyBytes(r);
    }
    // A message from the wire, its body already encoded.
    void Wire(uint16_t ident, const std::string& body = {}, int32_t recog = 0) {
        form_->DecodePacket(test::PlainPayload({ident, recog}, body));
        clock_.Advance(1);
    }
    static std::string Names(const std::array<TClientItem, kBagSlotCount>& bag) {
        std::string names;
        for (size_t i = 0; i < bag.size(); ++i)
            if (!bag[i].IsEmpty()) names += std::to_string(i) + ":" + bag[i].Std.Name() + " ";
        return names;
    }
};

TEST_F(ItemMessagesTest, TheBagListReplacesOrAddsAndABadEntrySkipsOnlyItself) {
    ItemTables.BagSlots[20] = Item("old", 9, 5);
    Message(201, Record(1, 1) + "/" + Record(2, 2), 0, 0, 0, /*series*/ 1);
    EXPECT_EQ(Names(ItemTables.BagSlots), "0:potion 6:sword 20:old ");

    Message(201, Record(1, 1) + "/" + Record(99, 5) + "/" + Record(3, 3), 0, 0, 0, 0);
    EXPECT_EQ(Names(ItemTables.BagSlots), "6:sword 7:ring ");

    Message(201, "", 0, 0, 0, 0);
    EXPECT_EQ(Names(ItemTables.BagSlots), "");
}

TEST_F(ItemMessagesTest, TheBagCacheKeepsTheArrangementOnceABagListHasCome) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    folder.Write("Config/keep", "");
    LoginStage.ServerName = "S1";
    form_->CharName = "Hero";
    const auto cacheFile = [&](const char* prefix) { return folder.Path() / "Config" / (prefix + std::string("S1.Hero.itm")); };

    form_->ItemsArea().SaveBagCache(kBagArrangementFile);
    EXPECT_FALSE(std::filesystem::exists(cacheFile("56"))) << "nothing before a bag list";

    Message(201, Record(1, 1) + "/" + Record(2, 2));
    std::swap(ItemTables.BagSlots[6], ItemTables.BagSlots[30]);
    form_->ItemsArea().SaveBagCache(kBagArrangementFile);
    Message(201, Record(1, 1) + "/" + Record(2, 2));
    EXPECT_EQ(Names(ItemTables.BagSlots), "0:potion 30:sword ") << "the player's own arrangement";

    ClearBagSlots();
    form_->ItemsArea().SaveBagCache(kBagExitFile);
    EXPECT_FALSE(std::filesystem::exists(cacheFile("ZD"))) << "an emptied bag is not written";
    fs::SetGameFolder(".");
}

TEST_F(ItemMessagesTest, AddDeleteAndUpdateOneItem) {
    Message(200, Record(1, 1));
    Message(200, Record(1, 2), 0, /*into the window*/ 2);
    Message(200, Record(42, 3));  // no such standard item: nothing
    EXPECT_EQ(Names(ItemTables.BagSlots), "6:sword ");
    EXPECT_EQ(Slots.MItemSlots[0].Serial(), 2);

    Message(203, Record(1, 1, 555));
    EXPECT_EQ(ItemTables.BagSlots[6].Durability(), 555);

    ItemTables.EquipSlots[1] = ItemTables.BagSlots[6];
    Message(202, Record(1, 1));
    EXPECT_TRUE(ItemTables.BagSlots[6].IsEmpty());
    EXPECT_TRUE(ItemTables.EquipSlots[1].IsEmpty());

    ItemTables.BagSlots[8] = Item("sword", 7, 5);
    ItemTables.BagSlots[9] = Item("ring", 8, 22);
    Message(709, EncodeBodyText("sword/7/ring//potion/1"));
    EXPECT_EQ(Names(ItemTables.BagSlots), "9:ring ");
}

// The server's new values of an item (203) reach the copy a waiting request keeps: the answer that
// gives the item back, or puts it on, shows them.
TEST_F(ItemMessagesTest, NewValuesReachTheCopyAWaitingRequestKeeps) {
    TActor player;
    Actors.PlayerActor = &player;
    TItemBagWindow& bag = dialogs_.dlg.ItemBag();
    const auto putOn = [&] { bag.DItemGridGridSelect(0, 0, window::kRightButton); };
    const struct {
        const char* what;
        uint16_t stdIndex;
        size_t slot;
        std::function<void()> request;
        uint16_t answer;
    } cases[] = {
        {"a belt use refused", 2, 0, [&] { form_->ItemsArea().UseBagItem(0); }, 636},
        {"a put-on refused", 1, 6, putOn, 616},
        {"a put-on accepted", 1, 6, putOn, 615},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBagSlots();
        ItemTables.EquipSlots.fill(TClientItem{});
        clock_.Advance(1000);
        Message(200, Record(c.stdIndex, 4, 100));
        ASSERT_FALSE(ItemTables.BagSlots[c.slot].IsEmpty());
        c.request();
        ASSERT_EQ(TakeSent().size(), 1u);
        Wire(203, Record(c.stdIndex, 4, 777));
        Wire(c.answer);
        const TClientItem* shown = nullptr;
        for (std::span<const TClientItem> slots : {std::span<const TClientItem>(ItemTables.BagSlots),
                                                   std::span<const TClientItem>(ItemTables.EquipSlots)})
            for (const TClientItem& slot : slots)
                if (slot.Serial() == 4) shown = &slot;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Durability(), 777);
    }
    Actors.PlayerActor = nullptr;
}

// A bag list (201) shows again an item a put-on or a use waits for, and the player picks it up: the
// refusal leaves it on the mouse and puts no second copy into the bag.
TEST_F(ItemMessagesTest, ARefusedItemThePlayerPickedUpAgainStaysOnTheMouseAlone) {
    TActor player;
    Actors.PlayerActor = &player;
    TFrmDlg& dlg = dialogs_.dlg;
    const struct {
        const char* what;
        uint16_t stdIndex;
        std::function<void()> request, pickUp;
        uint16_t refusal;
    } cases[] = {
        {"a put-on", 1, [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); },
         [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, 0); }, 616},
        {"a belt use", 2, [&] { form_->ItemsArea().UseBagItem(0); }, [&] { dlg.Belt().DBelt1Click(dlg.DBelt1); }, 636},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBagSlots();
        clock_.Advance(1000);
        Wire(201, Record(c.stdIndex, 4) + "/");
        c.request();
        ASSERT_EQ(TakeSent().size(), 1u);
        Wire(201, Record(c.stdIndex, 4) + "/");
        c.pickUp();
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        Wire(c.refusal);
        EXPECT_EQ(Names(ItemTables.BagSlots), "");
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 4);
        ItemTables.CarriedItemActive = false;
    }
    Actors.PlayerActor = nullptr;
}

// The player picked the item up out of the bag before the server removed it (sold, used up): the mouse
// lets go of it. An item carried out of a storage is another item of the same serial's store and stays.
TEST_F(ItemMessagesTest, ADeletedItemLeavesTheMouse) {
    struct Case {
        const char* what;
        uint16_t ident;
        std::string body;
        int32_t source;
        bool kept;
    };
    const Case cases[] = {
        {"one item (202)", 202, Record(1, 1), 7, false},
        {"a list (709)", 709, EncodeBodyText("sword/1"), 2, false},
        {"from the guild storage", 202, Record(1, 1), 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.CarriedItem = {c.source, Item("sword", 1, 5)};
        ItemTables.CarriedItemActive = true;
        Message(c.ident, c.body);
        EXPECT_EQ(ItemTables.CarriedItemActive, c.kept);
        EXPECT_EQ(ItemTables.CarriedItem.Item.IsEmpty(), !c.kept);
        EXPECT_TRUE(ItemTables.BagSlots[6].IsEmpty()) << "nothing put down";
    }
}

TEST_F(ItemMessagesTest, ADeletedItemLeavesTheOwnStallWhichClosesWithItsLastItem) {
    TActor player;
    player.StallMode = true;
    Actors.PlayerActor = &player;
    Input.StallSetUp = true;
    ItemExtras.StallItems = {Item("sword", 1, 5), Item("ring", 3, 22)};
    Message(202, Record(1, 1));
    ASSERT_EQ(ItemExtras.StallItems.size(), 1u) << "a stall being set up loses the item by its serial";
    EXPECT_EQ(ItemExtras.StallItems[0].Serial(), 3);

    Input.StallOpen = true;
    ItemTables.BagSlots[7] = Item("ring", 3, 22);
    Message(202, Record(3, 3));
    EXPECT_TRUE(ItemExtras.StallItems.empty());
    EXPECT_FALSE(Input.StallOpen || Input.StallSetUp || player.StallMode);
    Actors.PlayerActor = nullptr;
}

TEST_F(ItemMessagesTest, EquipmentListKeepsSlot12AndSkipsBadPairs) {
    ItemTables.EquipSlots[12] = Item("charm", 1, 7);
    ItemTables.EquipSlots[3] = Item("necklace", 2, 19);
    Message(621, "1/" + Record(1, 10) + "/13/" + Record(3, 11) + "/7/" + Record(77, 12) + "/8/" + Record(3, 13));
    EXPECT_EQ(ItemTables.EquipSlots[1].Serial(), 10);
    EXPECT_TRUE(ItemTables.EquipSlots[3].IsEmpty());
    EXPECT_TRUE(ItemTables.EquipSlots[7].IsEmpty());
    EXPECT_EQ(ItemTables.EquipSlots[8].Serial(), 13);
    EXPECT_EQ(ItemTables.EquipSlots[12].Serial(), 1);

    Message(642, EncodeBodyText("12"), 300, 8, 0x10190);
    EXPECT_EQ(ItemTables.EquipSlots[8].Durability(), 300);
    EXPECT_EQ(ItemTables.EquipSlots[8].MaxDurability(), 0x190);
    EXPECT_EQ(ItemExtras.ItemHintValue, 12);
    Message(642, EncodeBodyText("x1"), 301, 8);
    EXPECT_EQ(ItemTables.EquipSlots[8].Durability(), 301);
    EXPECT_EQ(ItemExtras.ItemHintValue, 12);
    Message(642, {}, 1, 13);  // outside the slots: nothing
    Message(6057, {}, 8, 4321);
    EXPECT_EQ(ItemTables.EquipSlots[8].ItemValue(4), 4321);
    Message(6057, {}, -1, 1);
}

TEST_F(ItemMessagesTest, EquipAndTakeOffAnswers) {
    TActor player;
    Actors.PlayerActor = &player;
    const TClientItem ring = Item("ring", 5, 22);

    ItemWaits.PendingEquipItem = {8, ring};
    ItemWaits.EquipPendingFlag = 1;
    Message(615, {}, 0x1234);
    EXPECT_EQ(ItemTables.EquipSlots[8].Serial(), 5);
    EXPECT_EQ(player.Feature, 0x1234);
    EXPECT_EQ(ItemWaits.EquipPendingFlag, 0);
    EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty());

    ItemWaits.PendingEquipItem = {7, ring};
    Message(616);
    EXPECT_EQ(Names(ItemTables.BagSlots), "6:ring ");

    ItemWaits.PendingEquipItem = {-9, ring};
    ItemTables.EquipSlots[8] = TClientItem{};
    Message(620);
    EXPECT_EQ(ItemTables.EquipSlots[8].Serial(), 5);
    ItemWaits.PendingEquipItem = {-9, ring};
    Message(619, {}, 0x55);
    EXPECT_EQ(player.Feature, 0x55);
    EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty());

    // Answers without a waiting item change no slot.
    ItemTables.EquipSlots[0] = Item("dress", 6, 10);
    Message(615, {}, 0x1);
    Message(620);
    EXPECT_EQ(ItemTables.EquipSlots[0].Serial(), 6);
}

TEST_F(ItemMessagesTest, ItemUseAnswersRefillTheBeltOnlyOnConfirmation) {
    ItemTables.BagSlots[2] = Item("potion", 1, 0);
    ItemTables.BagSlots[30] = Item("potion", 2, 0);
    form_->ItemsArea().UseBagItem(2);
    EXPECT_TRUE(ItemTables.BagSlots[2].IsEmpty());
    Message(635);
    EXPECT_EQ(ItemTables.BagSlots[2].Serial(), 2);
    EXPECT_TRUE(ItemTables.BagSlots[30].IsEmpty());
    EXPECT_EQ(ItemWaits.BeltRefillSlot, 200);

    clock_.Advance(400);
    form_->ItemsArea().UseBagItem(2);
    Message(636);
    EXPECT_EQ(ItemTables.BagSlots[2].Serial(), 2) << "refused: back in its slot";
    EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());

    Message(636);  // a refusal without a waiting use empties no slot
    EXPECT_EQ(ItemTables.BagSlots[0].IsEmpty(), true);
    EXPECT_EQ(ItemTables.BagSlots[2].Serial(), 2);
}

TEST_F(ItemMessagesTest, CarriedAndDroppedItemAnswers) {
    ItemTables.CarriedItem = {12, Item("sword", 4, 5)};
    ItemTables.CarriedItemActive = true;
    NoteCarriedSent();  // a guild storage request sent it
    Message(6076);
    EXPECT_EQ(ItemTables.BagSlots[12].Serial(), 4);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    KeepDroppingItem(Item("axe", 8, 5));
    Message(601, EncodeBodyText("axe"), 8);
    EXPECT_EQ(ItemTables.BagSlots[6].Std.Name(), "axe");
    EXPECT_EQ(FindDroppingItem("axe", 8), nullptr);

    Message(610, EncodeBodyText("axe/0"), 77, 10, 11, 3);
    Message(610, EncodeBodyText("axe"), 77, 10, 11, 3);  // already there
    Message(610, EncodeBodyText("bow/12"), 78, 12, 13, 4);
    ASSERT_EQ(ItemTables.GroundItems.size(), 2u);
    EXPECT_EQ(ItemTables.GroundItems[0]->nameColor, 255);
    EXPECT_EQ(ItemTables.GroundItems[1]->nameColor, 12);
    EXPECT_EQ(ItemTables.GroundItems[1]->x, 12);
    EXPECT_LE(clock_.NowMs() - ItemTables.GroundItems[1]->flashTick, 2999u);
    Message(611, {}, 77);
    ASSERT_EQ(ItemTables.GroundItems.size(), 1u);
    EXPECT_EQ(ItemTables.GroundItems[0]->id, 78);
}

// The server takes a dropped item from the bag (202, or the list 709) before the drop reaches it: the
// drop's wait ends, and neither a bag list without the item nor the drop's late answer shows it again.
TEST_F(ItemMessagesTest, AnItemTheServerTakesWhileItsDropWaitsIsNotGivenBack) {
    TActor player;
    Actors.PlayerActor = &player;
    const struct {
        const char* what;
        uint16_t ident;
        std::string body;
        uint16_t answer;
    } cases[] = {
        {"202, then refused", 202, Record(1, 4), 601},
        {"709, then refused", 709, EncodeBodyText("sword/4"), 601},
        {"202, then accepted", 202, Record(1, 4), 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.CarriedItem = {8, Item("sword", 4, 5)};
        ItemTables.CarriedItemActive = true;
        dialogs_.dlg.DBackgroundBackgroundClick(dialogs_.dlg.DBackground);
        ASSERT_NE(FindDroppingItem("sword", 4), nullptr);
        Wire(c.ident, c.body);
        EXPECT_EQ(FindDroppingItem("sword", 4), nullptr);
        Wire(201, Record(2, 2) + "/");
        Wire(c.answer, EncodeBodyText("sword"), 4);
        EXPECT_EQ(Names(ItemTables.BagSlots), "0:potion ");
    }
    Actors.PlayerActor = nullptr;
}

// A dropped item the server gives into the full bag (200) before the drop reaches it waits beyond the
// bag's slots beside the drop's record: the drop's acceptance lets go of that copy too, and its refusal
// leaves the one copy.
TEST_F(ItemMessagesTest, ADropsAnswerSettlesTheCopyANewItemKeptBeyondTheBagsSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    const struct {
        uint16_t answer;
        size_t beyond;
    } cases[] = {{600, 0}, {601, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("stone", 100 + int32_t(i), 40);
        ItemTables.CarriedItem = {8, Item("sword", 4, 5)};
        ItemTables.CarriedItemActive = true;
        dialogs_.dlg.DBackgroundBackgroundClick(dialogs_.dlg.DBackground);
        ASSERT_NE(FindDroppingItem("sword", 4), nullptr);
        Wire(200, Record(1, 4));
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
        Wire(c.answer, EncodeBodyText("sword"), 4);
        EXPECT_EQ(ItemTables.BagBeyondSlots.size(), c.beyond);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(FindDroppingItem("sword", 4), nullptr);
        ItemTables.BagBeyondSlots.clear();
        TakeSent();
    }
    Actors.PlayerActor = nullptr;
}

// A bag list shows an item whose put-on waits, and the player picks it up again: the put-on's late
// acceptance (615) puts it on and the mouse lets go of it, so no way back puts it into the bag too.
// A put-on's item a bag list showed back in the bag and the player picked up: the acceptance puts it on
// and takes it off the mouse; after a refusal the mouse alone shows it.
TEST_F(ItemMessagesTest, APutOnItemPickedUpAgainShowsOnceAfterTheAnswer) {
    TActor player;
    Actors.PlayerActor = &player;
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        ItemTables.EquipSlots.fill(TClientItem{});
        ItemTables.BagSlots[6] = Item("sword", 4, 5);
        TItemBagWindow& bag = dialogs_.dlg.ItemBag();
        bag.DItemGridGridSelect(0, 0, window::kRightButton);
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].header.ident, 1003);
        Wire(201, Record(1, 4) + "/");
        bag.DItemGridGridSelect(0, 0, 0);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        Wire(accepted ? 615 : 616);
        EXPECT_EQ(ItemTables.EquipSlots[sent[0].header.param].Serial(), accepted ? 4 : 0);
        EXPECT_EQ(ItemTables.CarriedItemActive, !accepted);
        EXPECT_EQ(Names(ItemTables.BagSlots), "");
        RightClickPlay();
        EXPECT_EQ(Names(ItemTables.BagSlots), accepted ? "" : "6:sword ");
        ItemTables.BagSlots.fill(TClientItem{});
    }
    Actors.PlayerActor = nullptr;
}

// A put-on (1003) of the bag's sword #4 in place of the worn sword #7, with lists between the request and
// its answer: the server may list the bag before it read the put-on (#4 still there) or after it carried
// it out (#7 there now), or list the equipment after it carried it out (#4 worn, so #7 is in the bag),
// also after a bag list from before it did.
// Every sword shows once at every moment, and the answer settles both once.
TEST_F(ItemMessagesTest, BagListsBetweenAPutOnAndItsAnswerShowEachItemOnce) {
    TActor player;
    Actors.PlayerActor = &player;
    const auto seen = [&](int32_t serial) {
        int count = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == serial;
        for (const TClientItem& item : ItemTables.BagSlots) count += !item.IsEmpty() && item.Serial() == serial;
        for (const TClientItem& item : ItemTables.EquipSlots) count += !item.IsEmpty() && item.Serial() == serial;
        return count;
    };
    const std::string before = Record(1, 4) + "/", after = Record(1, 7) + "/";
    const struct {
        const char* what;
        std::vector<std::pair<uint16_t, std::string>> lists;
        uint16_t answer;
        int32_t worn;
        bool wornListed;  // the lists show the worn sword in the bag: it is off the body until the answer
    } cases[] = {
        {"the bag after the put-on, then 615", {{201, after}}, 615, 4, true},
        {"the bag after the put-on twice, then 615", {{201, after}, {201, after}}, 615, 4, true},
        {"the storage, then the bag after the put-on, then 615", {{704, Record(2, 30) + "/"}, {201, after}}, 615, 4, true},
        {"the bag before the put-on, then 615", {{201, before}}, 615, 4, false},
        {"the bag before the put-on, then 616", {{201, before}}, 616, 7, false},
        {"the storage before the put-on, then 616", {{704, Record(2, 30) + "/"}}, 616, 7, false},
        {"the equipment after the put-on, then 615", {{621, "1/" + Record(1, 4)}}, 615, 4, false},
        {"the equipment after the put-on, then the bag, then 615", {{621, "1/" + Record(1, 4)}, {201, after}}, 615, 4, false},
        {"the bag before the put-on, the equipment after it, then 615", {{201, before}, {621, "1/" + Record(1, 4)}}, 615, 4, false},
        {"the bag before the put-on, the equipment after it, then 616", {{201, before}, {621, "1/" + Record(1, 4)}}, 616, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemTables.EquipSlots.fill(TClientItem{});
        ItemTables.EquipSlots[1] = Item("sword", 7, 5);
        ItemTables.BagSlots[6] = Item("sword", 4, 5);
        dialogs_.dlg.DStorage->SetVisible(false);  // a storage list opens the storage
        dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton);
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].header.ident, 1003);
        ASSERT_EQ(sent[0].header.param, 1);
        for (const auto& [ident, body] : c.lists) {
            Wire(ident, body);
            EXPECT_LE(seen(4), 1);
            EXPECT_EQ(seen(7), 1);
        }
        EXPECT_EQ(ItemTables.EquipSlots[1].IsEmpty(), c.wornListed);
        Wire(c.answer);
        EXPECT_EQ(ItemTables.EquipSlots[1].Serial(), c.worn);
        EXPECT_EQ(seen(4), 1);
        EXPECT_EQ(seen(7), 1);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }
    Actors.PlayerActor = nullptr;
}

// A new item (200) that a bag list showed before it came, picked up by the player from the bag or the
// belt meanwhile, stays on the mouse alone with the message's values; put down, it shows once.
TEST_F(ItemMessagesTest, ANewItemThePlayerPickedUpWhereABagListShowedItStaysOnTheMouse) {
    TActor player;
    Actors.PlayerActor = &player;
    const auto seen = [] {
        int count = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == 9;
        for (const TClientItem& item : ItemTables.BagSlots) count += !item.IsEmpty() && item.Serial() == 9;
        return count;
    };
    const std::pair<const char*, uint16_t> cases[] = {{"a sword, from the bag", 1}, {"a potion, from the belt", 2}};
    for (const auto& [what, stdIndex] : cases) {
        SCOPED_TRACE(what);
        ItemTables.BagSlots.fill(TClientItem{});
        Wire(201, Record(stdIndex, 9, 500) + "/");
        const size_t slot = stdIndex == 2 ? 0 : 6;
        ASSERT_EQ(ItemTables.BagSlots[slot].Serial(), 9);
        if (slot == 0) dialogs_.dlg.Belt().DBelt1Click(dialogs_.dlg.DBelt1);
        else dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        Wire(200, Record(stdIndex, 9, 700));
        EXPECT_EQ(seen(), 1);
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Durability(), 700);
        RightClickPlay();
        EXPECT_EQ(seen(), 1);
        EXPECT_EQ(ItemTables.BagSlots[slot].Serial(), 9);
    }
    Actors.PlayerActor = nullptr;
}

// The same new item laid in a refine slot and picked up from there stays on the mouse alone too, and
// goes back into that slot.
TEST_F(ItemMessagesTest, ANewItemThePlayerPickedUpFromARefineSlotStaysOnTheMouse) {
    TActor player;
    Actors.PlayerActor = &player;
    const auto seen = [] {
        int count = ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == 9;
        for (const TClientItem& item : ItemTables.BagSlots) count += !item.IsEmpty() && item.Serial() == 9;
        for (const TClientItem& item : ItemExtras.RefineSlots) count += !item.IsEmpty() && item.Serial() == 9;
        return count;
    };
    Wire(201, Record(1, 9, 500) + "/");
    TItemsUpWindow& refine = dialogs_.dlg.ItemsUp();
    refine.Open();
    dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
    refine.DItemsUpBelt1Click(0);
    refine.DItemsUpBelt1Click(0);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    ASSERT_EQ(ItemTables.CarriedItem.Index, -41);
    Wire(200, Record(1, 9, 700));
    EXPECT_EQ(seen(), 1);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Durability(), 700);
    RightClickPlay();
    EXPECT_EQ(seen(), 1);
    EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), 9);
    Actors.PlayerActor = nullptr;
}

// A worn item the player took off onto the mouse that a new item message (200) names (the server moved it
// into the bag for a put-on into its slot) shows in the bag alone, and no click puts it on again.
TEST_F(ItemMessagesTest, ANewItemTheMouseHoldsOffTheBodyShowsInTheBagAlone) {
    TActor player;
    Actors.PlayerActor = &player;
    ItemTables.EquipSlots[1] = Item("sword", 4, 5);
    dialogs_.dlg.StateWindow().DSWWeaponClick(dialogs_.dlg.DSWWeapon);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    Wire(200, Record(1, 4, 500));
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(Names(ItemTables.BagSlots), "6:sword ");
    dialogs_.dlg.StateWindow().DStateWinClick();
    EXPECT_TRUE(ItemTables.EquipSlots[1].IsEmpty());
    EXPECT_TRUE(TakeSent().empty());
    Actors.PlayerActor = nullptr;
}

TEST_F(ItemMessagesTest, ChatItemLinksAddALineAndTheItem) {
    Message(6058, "Ann/" + Record(3, 41));
    ASSERT_EQ(ItemExtras.ChatItemLinks.size(), 1u);
    EXPECT_EQ(ItemExtras.ChatItemLinks[0].Item.Serial(), 41);
}

TEST_F(ItemMessagesTest, MagicListsByClassAndTraining) {
    TActor player;
    player.Job = 1;
    Actors.PlayerActor = &player;
    Message(211, MagicCode(1, "fire", "") + "/" + MagicCode(2, "inner", GbkText(u8"内功")) + "/" +
                     MagicCode(3, GbkText(u8"凤舞祭"), GbkText(u8"连击")) + "/" + MagicCode(4, "long", "", 255));
    ASSERT_EQ(MagicLists.MagicList.size(), 2u);
    EXPECT_EQ(MagicLists.MagicList[0].Extra(), 0);
    EXPECT_FALSE(MagicLists.MagicList[0].LastCast().Marked());
    EXPECT_EQ(MagicLists.MagicList[1].Name().size(), TClientMagic::kNameMax) << "a length byte is clamped";
    EXPECT_EQ(MagicLists.InnerMagicList.size(), 1u);
    EXPECT_EQ(MagicLists.ComboMagicList.size(), 1u);
    EXPECT_EQ(MagicLists.ComboChoices,
              (std::vector<std::string>{GbkText(u8"凤舞祭"), GbkText(u8"空"), GbkText(u8"随机")}));

    Message(210, MagicCode(2, "twin", ""));  // the same id in two lists
    Message(640, {}, 2, 3, 0x0010, 0x0002);
    EXPECT_EQ(MagicLists.MagicList.back().Level(), 3);
    EXPECT_EQ(MagicLists.MagicList.back().Training(), 0x20010);
    EXPECT_EQ(MagicLists.InnerMagicList[0].Level(), 0);

    Message(212, {}, 2);
    EXPECT_EQ(MagicLists.MagicList.size(), 2u);
    Message(212, {}, 2);
    EXPECT_TRUE(MagicLists.InnerMagicList.empty());
}

TEST_F(ItemMessagesTest, AMagicListEndsAtItsFirstEmptyField) {
    UiLevel = 30;
    std::string list;
    for (uint16_t id = 1; id <= 5; ++id) list += MagicCode(id, "m" + std::to_string(id), "") + "/";
    Message(211, list + "/");
    TFrmDlg& dlg = dialogs_.dlg;
    dlg.MagicWindow().DStPageUpClick(dlg.DstPageDown);
    EXPECT_EQ(dlg.MagicPageNo, 0) << "five magics fill one page";
    ASSERT_EQ(MagicLists.MagicList.size(), 5u);
    EXPECT_EQ(MagicLists.MagicList.back().MagicId(), 5);
    UiLevel = 0;
}

TEST_F(ItemMessagesTest, AllFourCombosThenNoMore) {
    TActor player;
    Actors.PlayerActor = &player;
    const char8_t* names[] = {u8"横扫千军", u8"三绝杀", u8"断岳斩", u8"追心刺"};
    uint8_t id = 60;
    for (const char8_t* name : names) {
        std::array<uint8_t, TClientMagic::kSize> r{};
        r[8] = id++;  // each combo its own magic
        const std::string gbk = GbkText(name), cls = GbkText(u8"连击");
        r[10] = static_cast<uint8_t>(gbk.size());
        std::copy(gbk.begin(), gbk.end(), r.begin() + 11);
        r[65] = static_cast<uint8_t>(cls.size());
        std::copy(cls.begin(), cls.end(), r.begin() + 66);
        AddMagic(MagicLists, TClientMagic::FromBytes(r), 0);
    }
    const std::vector<std::string> expected = {GbkText(u8"三绝杀"), GbkText(u8"追心刺"), GbkText(u8"断岳斩"),
                                               GbkText(u8"横扫千军"), GbkText(u8"空"), GbkText(u8"随机")};
    EXPECT_EQ(MagicLists.ComboChoices, expected);
}

}  // namespace

// The server takes a worn item the player holds on the mouse (202, or the list 709): neither a click on
// the state window nor one on the bag puts it on again, and nothing is sent for it.
TEST_F(ItemMessagesTest, AWornItemTheServerTakesOffTheMouseIsNotPutOnAgain) {
    const std::pair<uint16_t, std::string> takes[] = {{202, Record(1, 4)}, {709, EncodeBodyText("sword/4")}};
    const std::pair<const char*, std::function<void()>> gives[] = {
        {"the state window", [&] { dialogs_.dlg.StateWindow().DStateWinClick(); }},
        {"the bag", [&] { dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, 0); }},
        {"the play area", [&] { RightClickPlay(); }},
    };
    TActor player;
    Actors.PlayerActor = &player;
    for (const auto& [ident, body] : takes) {
        for (const auto& [where, give] : gives) {
            SCOPED_TRACE(std::to_string(ident) + ", then a click on " + where);
            ItemTables.EquipSlots[1] = Item("sword", 4, 5);
            dialogs_.dlg.StateWindow().DSWWeaponClick(dialogs_.dlg.DSWWeapon);
            ASSERT_TRUE(ItemTables.CarriedItemActive);
            Wire(ident, body);
            EXPECT_FALSE(ItemTables.CarriedItemActive);
            give();
            EXPECT_TRUE(ItemTables.EquipSlots[1].IsEmpty());
            EXPECT_EQ(Names(ItemTables.BagSlots), "");
            EXPECT_TRUE(TakeSent().empty());
        }
    }
    Actors.PlayerActor = nullptr;
}

// A put-on (1003) or a take-off (1004) waits when the server takes its item (202, 709; a sale does the
// same): the refusal that follows gives nothing back, into the bag or onto the body.
TEST_F(ItemMessagesTest, ARefusalAfterTheServerTookTheItemGivesNothingBack) {
    TActor player;
    Actors.PlayerActor = &player;
    TItemBagWindow& bag = dialogs_.dlg.ItemBag();
    const struct {
        const char* what;
        std::function<void()> request;
        uint16_t sent, refusal;
    } cases[] = {
        {"a put-on by a right click", [&] {
             ItemTables.BagSlots[6] = Item("sword", 4, 5);
             bag.DItemGridGridSelect(0, 0, window::kRightButton);
         }, 1003, 616},
        {"a take-off onto the bag", [&] {
             ItemTables.EquipSlots[1] = Item("sword", 4, 5);
             dialogs_.dlg.StateWindow().DSWWeaponClick(dialogs_.dlg.DSWWeapon);
             bag.DItemGridGridSelect(0, 0, 0);
         }, 1004, 620},
    };
    for (const auto& c : cases) {
        for (const auto& [ident, body] : {std::pair<uint16_t, std::string>{202, Record(1, 4)},
                                          std::pair<uint16_t, std::string>{709, EncodeBodyText("sword/4")}}) {
            SCOPED_TRACE(std::string(c.what) + ", taken by " + std::to_string(ident));
            c.request();
            const std::vector<test::SentRequest> sent = TakeSent();
            ASSERT_EQ(sent.size(), 1u);
            ASSERT_EQ(sent[0].header.ident, c.sent);
            Wire(ident, body);
            Wire(c.refusal);
            EXPECT_EQ(Names(ItemTables.BagSlots), "");
            EXPECT_TRUE(ItemTables.EquipSlots[1].IsEmpty());
            EXPECT_FALSE(ItemTables.CarriedItemActive);
            EXPECT_EQ(ItemWaits.EquipPendingFlag, 0);
        }
    }
    Actors.PlayerActor = nullptr;
}

// An equipment list (621) shows the worn sword while its take-off waits; the accepted take-off (the
// item comes into the bag by 200, then 619) leaves it in the bag alone, not on the body too.
TEST_F(ItemMessagesTest, ATakeOffAcceptedAfterAnEquipmentListLeavesTheItemOffTheBody) {
    TActor player;
    Actors.PlayerActor = &player;
    ItemTables.EquipSlots[1] = Item("sword", 4, 5);
    dialogs_.dlg.StateWindow().DSWWeaponClick(dialogs_.dlg.DSWWeapon);
    dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
    ASSERT_EQ(TakeSent().size(), 1u);
    Wire(621, "1/" + Record(1, 4));
    Wire(200, Record(1, 4));
    Wire(619);
    EXPECT_EQ(Names(ItemTables.BagSlots), "6:sword ");
    EXPECT_TRUE(ItemTables.EquipSlots[1].IsEmpty());
    Actors.PlayerActor = nullptr;
}

// With the bag full and the mouse free, an equipment item that comes into the bag by an accepted request
// (the item a put-on displaced, a taken-off item whose slot a list filled) goes onto the mouse, not beyond
// the bag's slots: only a refusal's give-back keeps its item there.
TEST_F(ItemMessagesTest, WithTheBagFullAnEquipmentItemGivenBackGoesOntoTheFreeMouse) {
    TActor player;
    Actors.PlayerActor = &player;
    const struct {
        const char* what;
        std::function<void()> act;
        int32_t serial;
    } cases[] = {
        {"the item an accepted put-on displaced", [&] {
             dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton);
             Wire(200, Record(2, 50));
             Wire(615);
         }, 4},
        {"a taken-off item whose slot a list filled", [&] {
             dialogs_.dlg.StateWindow().DSWWeaponClick(dialogs_.dlg.DSWWeapon);
             Wire(621, "1/" + Record(1, 7));
             RightClickPlay();
         }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("stone", 100 + int32_t(i), 40);
        ItemTables.BagSlots[6] = Item("sword", 6, 5);
        ItemTables.EquipSlots[1] = Item("sword", 4, 5);
        c.act();
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), c.serial);
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = {};
        ItemTables.BagBeyondSlots.clear();
        TakeSent();
    }
    Actors.PlayerActor = nullptr;
}

// With the bag full and the mouse free, the deal's offer given back on its cancel goes onto the mouse, not
// beyond the bag's slots where no cell shows it.
TEST_F(ItemMessagesTest, WithTheBagFullAnItemGivenBackGoesOntoTheFreeMouse) {
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"the deal's cancel", [&] {
             PutDealItem(Item("sword", 4, 5));
             form_->DealArea().ClientDealMessage(BuildHeader(681, 0, 0, 0, 0, 0), {});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("stone", 100 + int32_t(i), 40);
        c.act();
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 4);
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = {};
        ItemTables.BagBeyondSlots.clear();
    }
}

// A belt refill empties the bag slot its item came from: the item kept beyond the slots takes it.
TEST_F(ItemMessagesTest, ABeltRefillTakesInTheItemKeptBeyondTheBagsSlots) {
    for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("stone", 100 + int32_t(i), 40);
    ItemTables.BagSlots[2] = Item("potion", 1, 0);
    ItemTables.BagSlots[30] = Item("potion", 2, 0);
    PutBagItem(Item("sword", 4, 5), -1);
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    form_->ItemsArea().UseBagItem(2);
    Message(635);
    EXPECT_EQ(ItemTables.BagSlots[2].Serial(), 2);
    EXPECT_EQ(ItemTables.BagSlots[30].Serial(), 4);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
}

// A bag item's use empties its slot, and the server may carry the use out well before its answer comes
// (a storage list between): the item kept beyond the slots takes the slot at once. Refused, with the bag
// full, the used item is kept beyond the slots in its turn: the mouse stays free.
TEST_F(ItemMessagesTest, AUsesFreedSlotTakesInTheItemKeptBeyondTheBagsSlotsBeforeTheAnswer) {
    const struct {
        uint16_t answer;
        int32_t beyond;  // kept beyond the slots after the answer; 0: none
    } cases[] = {{635, 0}, {636, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("stone", 100 + int32_t(i), 40);
        ItemTables.BagSlots[20] = Item("potion", 5, 0);
        PutBagItem(Item("sword", 6, 5), -1);
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
        clock_.Advance(400);
        form_->ItemsArea().UseBagItem(20);
        EXPECT_EQ(ItemTables.BagSlots[20].Serial(), 6);
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        Message(c.answer);
        EXPECT_EQ(ItemTables.BagSlots[20].Serial(), 6);
        EXPECT_EQ(ItemTables.BagBeyondSlots.empty() ? 0 : ItemTables.BagBeyondSlots.front().Serial(), c.beyond);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        ItemTables.BagBeyondSlots.clear();
    }
}

// The full bag keeps a new potion of the belt's name beyond its slots (200); the belt's first potion used
// (key 1) frees its slot for the kept potion at once. Refused (636), the used potion finds every slot
// taken and is kept beyond them in its turn, never put on the mouse the player left free; the belt slot
// the server's taking of the other potion frees (202) takes it.
TEST_F(ItemMessagesTest, ARefusedBeltUseWithTheBagFullKeepsItsPotionBeyondTheSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    Wire(201, FullBagList(6));
    Wire(200, Record(2, 60));
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    TakeSent();
    form_->ItemsArea().UseBagItem(0);
    ASSERT_EQ(TakeSent().size(), 1u);
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 60) << "the kept potion takes the freed belt slot";
    Wire(636);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 60);
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    EXPECT_EQ(ItemTables.BagBeyondSlots.front().Serial(), 1);
    Wire(202, Record(2, 60));
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 1);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    Actors.PlayerActor = nullptr;
}

// The bag full (a ring in slot 6), a sword the server sends kept beyond the slots (200); a request takes the
// ring out of slot 6 and the kept sword takes the slot. Refused, the ring finds no slot and is kept beyond
// them, never put on the mouse the player left free: the next click on the map drops nothing, and the bag
// takes the ring into the slot the server's taking of the sword (202) frees. Accepted, the ring is where the server put it.
TEST_F(ItemMessagesTest, ARefusedRequestWithTheBagFullKeepsItsItemBeyondTheSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    TFrmDlg& dlg = dialogs_.dlg;
    std::string list;
    for (int32_t serial = 1; serial <= 6; ++serial) list += Record(2, serial) + "/";
    list += Record(3, 7) + "/";
    for (int32_t serial = 10; serial < 55; ++serial) list += Record(1, serial) + "/";
    const auto pickUp = [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, 0); };
    const auto clickMap = [&] { dlg.DBackgroundBackgroundClick(dlg.DBackground); };
    const struct {
        const char* what;
        std::function<void()> before, request;
        uint16_t sent, answer;
        std::string body;
        bool keptBeyond;
        std::function<void()> after;
    } cases[] = {
        {"a put-on refused (616)", [] {}, [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); }, 1003,
         616, {}, true, [] {}},
        {"a put-on accepted (615)", [] {}, [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); },
         1003, 615, {}, false, [] {}},
        {"a drop refused (601)", [] {}, [&] { pickUp(), clickMap(); }, 1000, 601, EncodeBodyText("ring"), true, [] {}},
        {"a store refused (703)", [&] { Wire(700, {}, 7); },
         [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); }, 1031, 703, {}, true,
         [&] { dlg.Storage().Close(); }},
        {"a store accepted (701)", [&] { Wire(700, {}, 7); },
         [&] { dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton); }, 1031, 701, {}, false,
         [&] { dlg.Storage().Close(); }},
        {"a deal's item refused (676)", [&] { Wire(673, EncodeBodyText("Bob")); },
         [&] { pickUp(), dlg.DealWindows().DDGridGridSelect(); }, 1026, 676, {}, true, [&] { Wire(681); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.Advance(5000);
        ItemWaits = TItemWaits{};
        Wire(201, list);
        Wire(200, Record(1, 60));
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
        c.before();
        TakeSent();
        c.request();
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.sent);
        ASSERT_EQ(ItemTables.BagSlots[6].Serial(), 60) << "the kept sword takes the ring's slot";
        Wire(c.answer, c.body, 7);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.BagBeyondSlots.empty() ? 0 : ItemTables.BagBeyondSlots.front().Serial(),
                  c.keptBeyond ? 7 : 0);
        clickMap();
        EXPECT_TRUE(TakeSent().empty()) << "the next click on the map drops nothing";
        Wire(202, Record(1, 60));
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        EXPECT_EQ(std::ranges::count_if(ItemTables.BagSlots, [](const TClientItem& i) { return !i.IsEmpty() && i.Serial() == 7; }),
                  c.keptBeyond ? 1 : 0);
        c.after();
    }
    Actors.PlayerActor = nullptr;
}

// A take-off (1004) refused (620) puts the sword back on; where an equipment list (621) showed another
// sword in its slot meanwhile, it is given back to the bag: a free slot, else beyond the full bag's slots,
// never onto the mouse.
TEST_F(ItemMessagesTest, ARefusedTakeOffWhoseSlotAListFilledIsGivenBackToTheBag) {
    TActor player;
    Actors.PlayerActor = &player;
    const struct {
        const char* what;
        std::string bag;
        bool listedOther;
        bool worn, inBag, beyond;
    } cases[] = {
        {"its slot free", FullBagList(6), false, true, false, false},
        {"its slot filled, a free bag slot", Record(2, 1) + "/", true, false, true, false},
        {"its slot filled, the bag full", FullBagList(6), true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wire(201, c.bag);
        Wire(621, "1/" + Record(1, 4));
        dialogs_.dlg.StateWindow().DSWWeaponClick(dialogs_.dlg.DSWWeapon);
        dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].header.ident, 1004);
        if (c.listedOther) Wire(621, "1/" + Record(1, 9));
        Wire(620);
        EXPECT_EQ(ItemTables.EquipSlots[1].Serial() == 4, c.worn);
        EXPECT_EQ(BagHolds(Item("sword", 4)), c.inBag);
        EXPECT_EQ(!ItemTables.BagBeyondSlots.empty() && ItemTables.BagBeyondSlots.front().Serial() == 4, c.beyond);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }
    Actors.PlayerActor = nullptr;
}

// A bag item picked up frees its slot: the item kept beyond the slots takes it, and the picked-up item
// stays on the mouse.
TEST_F(ItemMessagesTest, APickedUpItemsSlotTakesInTheItemKeptBeyondTheBagsSlots) {
    for (size_t i = 0; i < kBagSlotCount; ++i) ItemTables.BagSlots[i] = Item("stone", 100 + int32_t(i), 40);
    PutBagItem(Item("sword", 4, 5), -1);
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 106);
    EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 4);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
}

// A bag list that shows the carried item in the bag empties the mouse's record, the mouse still
// carrying (here the bag is full, so the list's return left the item on the mouse): a click on a bag
// item then takes it up and puts nothing down, and the item kept beyond the slots takes its slot.
TEST_F(ItemMessagesTest, AClickWithTheCarriedRecordEmptiedTakesInTheItemKeptBeyondTheBagsSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    Wire(201, FullBagList(6));
    ASSERT_EQ(ItemTables.BagSlots[51].Serial(), 55);
    ItemTables.CarriedItem = {45, Item("ring", 70, 22)};
    ItemTables.CarriedItemActive = true;
    Wire(201, FullBagList(6, Record(3, 70) + "/"));
    ASSERT_EQ(ItemTables.BagSlots[6].Serial(), 70);
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    ASSERT_TRUE(ItemTables.CarriedItem.Item.IsEmpty());

    dialogs_.dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 10);
    EXPECT_EQ(ItemTables.BagSlots[7].Serial(), 55);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    Actors.PlayerActor = nullptr;
}

// A Ctrl+double-click moves a bag item of the belt's kinds to a free belt slot: the bag slot it leaves
// takes in the item kept beyond the slots.
TEST_F(ItemMessagesTest, ACtrlDoubleClickToTheBeltTakesInTheItemKeptBeyondTheBagsSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    Wire(201, FullBagList(7));
    ASSERT_EQ(ItemTables.BagSlots[6].Serial(), 7);
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    Wire(202, Record(2, 1));
    ASSERT_TRUE(ItemTables.BagSlots[0].IsEmpty());

    dialogs_.dlg.DItemGrid->SelectedCol = 0;
    dialogs_.dlg.DItemGrid->SelectedRow = 0;
    Input.CtrlHeld = true;
    dialogs_.dlg.ItemBag().DItemGridDblClick();
    Input.CtrlHeld = false;
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 7);
    EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 55);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    Actors.PlayerActor = nullptr;
}

// A potion the full bag keeps beyond its slots (the belt and the grid taken) goes onto the belt slot that
// frees, whatever frees it: the server taking a belt item, a belt use answered, a belt double click's
// use from the mouse answered, a belt click with the mouse's record a bag list emptied (it puts nothing
// down). A sword kept before it does not hold it back.
TEST_F(ItemMessagesTest, AFreedBeltSlotTakesInTheBeltItemKeptBeyondTheBagsSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    TFrmDlg& dlg = dialogs_.dlg;
    const std::string keptSword = Record(1, 59) + "/";
    const struct {
        const char* name;
        size_t belt;
        bool carryListedRing;  // the mouse carries a ring the list names
        std::function<void()> frees;
    } cases[] = {
        {"the server takes a belt item (202)", 0, false, [&] { Wire(202, Record(2, 1)); }},
        {"a belt use answered (635)", 2, false,
         [&] {
             form_->ItemsArea().UseBagItem(2);
             Wire(635);
         }},
        {"a belt double click's use answered (635)", 0, false,
         [&] {
             dlg.Belt().DBelt1Click(dlg.DBelt1);
             dlg.Belt().DBelt1DblClick(dlg.DBelt1);
             Wire(635);
         }},
        {"a belt click with the mouse's record emptied", 0, true, [&] { dlg.Belt().DBelt1Click(dlg.DBelt1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.Advance(400);
        ItemTables.CarriedItemActive = c.carryListedRing;
        ItemTables.CarriedItem = {45, Item("ring", 70, 22)};
        Wire(201, FullBagList(6, c.carryListedRing ? Record(3, 70) + "/" : "") + (c.carryListedRing ? "" : keptSword) +
                      Record(2, 60) + "/");
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 2u);
        c.frees();
        EXPECT_EQ(ItemTables.BagSlots[c.belt].Serial(), 60);
        EXPECT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
        EXPECT_EQ(ItemTables.BagBeyondSlots.front().Std.Name(), "sword") << "the sword waits for a bag slot";
        ItemTables.CarriedItemActive = false;
    }
    Actors.PlayerActor = nullptr;
}

// A double click on a potion of the full bag while an item waits beyond the slots, as the hand gives it
// (press, release, the double click, press with its double bit, release): the first press lifts the potion
// and the kept item takes its slot; the double click drinks the lifted potion (1006) and its second press
// leaves the kept item in the slot, the mouse free. So on the grid and on the belt, and where a bag list
// emptied the mouse's record of the item it carried.
TEST_F(ItemMessagesTest, ADoubleClickDrinksThePotionWhoseSlotTheKeptItemTook) {
    TActor player;
    Actors.PlayerActor = &player;
    TFrmDlg& dlg = ShowBagAndBelt();
    const engine::TEngDGrid& grid = *dlg.DItemGrid;
    const struct {
        const char* name;
        std::string list;
        size_t slot;
        int x, y;  // where the slot shows
        int32_t drunk, kept;
        std::function<void()> before = [] {};  // before the bag list
    } cases[] = {
        {"a bag potion", FullBagList(6, Record(2, 7) + "/"), 6, grid.AbsoluteX(grid.Left + grid.ColWidth / 2),
         grid.AbsoluteY(grid.Top + grid.RowHeight / 2), 7, 55},
        {"a belt potion", FullBagList(6) + Record(2, 60) + "/", 0, dlg.DBelt1->AbsoluteX(dlg.DBelt1->Left + 5),
         dlg.DBelt1->AbsoluteY(dlg.DBelt1->Top + 5), 1, 60},
        // The mouse carries the sword of the next cell, which the bag list shows in the bag: the list empties
        // the mouse's record, and the mouse shows nothing when the double click begins.
        {"a bag potion, the mouse's record a bag list emptied", FullBagList(6, Record(2, 7) + "/"), 6,
         grid.AbsoluteX(grid.Left + grid.ColWidth / 2), grid.AbsoluteY(grid.Top + grid.RowHeight / 2), 7, 55,
         [&] {
             Wire(201, FullBagList(6, Record(2, 7) + "/"));
             LeftClickAt(grid.AbsoluteX(grid.Left + grid.ColWidth * 3 / 2), grid.AbsoluteY(grid.Top + grid.RowHeight / 2),
                         false);
             ASSERT_EQ(ItemTables.CarriedItemActive ? ItemTables.CarriedItem.Item.Serial() : 0, 10);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.Advance(400);
        c.before();
        Wire(201, c.list);
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
        TakeSent();
        LeftClickAt(c.x, c.y, false);
        ASSERT_EQ(ItemTables.BagSlots[c.slot].Serial(), c.kept) << "the lift frees the slot for the kept item";
        LeftClickAt(c.x, c.y, true);
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 1006);
        EXPECT_EQ(sent[0].header.recog, c.drunk);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.BagSlots[c.slot].Serial(), c.kept);
        Wire(635);
        EXPECT_EQ(ItemTables.BagSlots[c.slot].Serial(), c.kept);
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        ItemTables.CarriedItemActive = false;
    }
    Actors.PlayerActor = nullptr;
}

// The same double click with Ctrl held, which stores a carried bag item: the full bag and belt have no
// slot for the lifted potion, so it stays on the mouse, and the second press leaves the kept item in the
// slot.
TEST_F(ItemMessagesTest, ACtrlDoubleClickLeavesTheKeptItemInTheSlotItTook) {
    TActor player;
    Actors.PlayerActor = &player;
    const engine::TEngDGrid& grid = *ShowBagAndBelt().DItemGrid;
    const int x = grid.AbsoluteX(grid.Left + grid.ColWidth / 2), y = grid.AbsoluteY(grid.Top + grid.RowHeight / 2);
    Wire(201, FullBagList(6, Record(2, 7) + "/"));
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    TakeSent();
    // Ctrl held (its key reaches the player's input only in the play scene).
    Input.CtrlHeld = true;
    LeftClickAt(x, y, false, window::kCtrl);
    ASSERT_EQ(ItemTables.BagSlots[6].Serial(), 55) << "the lift frees the slot for the kept item";
    LeftClickAt(x, y, true, window::kCtrl);
    Input.CtrlHeld = false;
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 55);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 7);
    Actors.PlayerActor = nullptr;
}

// A double click begun with an item on the mouse, on another item of the bag or the belt, as the hand
// gives it: the first press swaps the two, the double click finds an item carried and does nothing, the
// second press swaps them back. Nothing is used or put on, and the mouse ends carrying what it carried.
// So too for the potion a double click lifted when the 380 ms use lock refused its use: the kept sword
// took its slot, and a second double click there puts on nothing.
TEST_F(ItemMessagesTest, ADoubleClickWithAnItemOnTheMouseSwapsTwiceAndUsesNothing) {
    TActor player;
    Actors.PlayerActor = &player;
    TFrmDlg& dlg = ShowBagAndBelt();
    const engine::TEngDGrid& grid = *dlg.DItemGrid;
    const auto cell = [&](int c) {
        return std::pair{grid.AbsoluteX(grid.Left + (c % 8) * grid.ColWidth + grid.ColWidth / 2),
                         grid.AbsoluteY(grid.Top + (c / 8) * grid.RowHeight + grid.RowHeight / 2)};
    };
    const auto belt = [](engine::TEngDButton* b) {
        return std::pair{b->AbsoluteX(b->Left + 5), b->AbsoluteY(b->Top + 5)};
    };
    const auto click = [&](std::pair<int, int> at) { LeftClickAt(at.first, at.second, false); };
    const auto doubleClick = [&](std::pair<int, int> at) {
        click(at);
        LeftClickAt(at.first, at.second, true);
    };
    // Belt potions 1..6, grid potions 7 and 8 (slots 6, 7), a sword 9 (slot 8).
    std::string list;
    for (int32_t serial = 1; serial <= 8; ++serial) list += Record(2, serial) + "/";
    list += Record(1, 9) + "/";
    const struct {
        const char* name;
        std::string list;
        std::function<void()> before;  // takes up the carried item
        std::pair<int, int> at;
        size_t slot;
        int32_t inSlot, carried;
    } cases[] = {
        {"a grid potion, carrying a grid potion", list, [&] { click(cell(1)); }, cell(0), 6, 7, 8},
        {"a grid sword, carrying a grid potion", list, [&] { click(cell(1)); }, cell(2), 8, 9, 8},
        {"a belt potion, carrying a belt potion", list, [&] { click(belt(dlg.DBelt2)); }, belt(dlg.DBelt1), 0, 1, 2},
        {"a belt potion, carrying a grid potion", list, [&] { click(cell(0)); }, belt(dlg.DBelt1), 0, 1, 7},
        {"the kept sword in the slot of the potion the use lock kept on the mouse", FullBagList(6, Record(2, 7) + "/"),
         [&] {
             form_->ItemsArea().UseBagItem(1);
             Wire(636);
             doubleClick(cell(0));
             ASSERT_EQ(TakeSent().size(), 1u) << "only the refused use";
             ASSERT_EQ(ItemTables.BagSlots[6].Serial(), 55);
             clock_.Advance(400);
         },
         cell(0), 6, 55, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.Advance(400);
        ItemWaits = TItemWaits{};  // a case that failed leaves no request waiting
        Wire(201, c.list);
        c.before();
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), c.carried);
        TakeSent();
        doubleClick(c.at);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_EQ(ItemTables.BagSlots[c.slot].Serial(), c.inSlot);
        EXPECT_EQ(ItemTables.CarriedItemActive ? ItemTables.CarriedItem.Item.Serial() : 0, c.carried);
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = {};
    }
    Actors.PlayerActor = nullptr;
}

// An item stored from the full bag (a right click with the storage open, 700) leaves its slot at once:
// the item kept beyond the slots takes it before the answer. Stored (701), it stays there; refused (702),
// the stored item is kept beyond the slots, as the bag has no slot for it: the mouse stays free.
TEST_F(ItemMessagesTest, AStoresFreedSlotTakesInTheItemKeptBeyondTheBagsSlots) {
    TActor player;
    Actors.PlayerActor = &player;
    const struct {
        uint16_t answer;
        int32_t beyond;  // kept beyond the slots after the answer; 0: none
        size_t stored;   // the storage's items afterwards
    } cases[] = {{701, 0, 1}, {702, 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        clock_.Advance(1000);
        Wire(201, FullBagList(6, Record(1, 9) + "/"));
        Wire(700, {}, 7);
        ASSERT_TRUE(dialogs_.dlg.DStorage->Visible);
        ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
        TakeSent();
        dialogs_.dlg.ItemBag().DItemGridGridSelect(0, 0, window::kRightButton);
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 1031);
        EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 55) << "the kept sword takes the freed slot at once";
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        Wire(c.answer);
        EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 55);
        EXPECT_EQ(ItemTables.BagBeyondSlots.empty() ? 0 : ItemTables.BagBeyondSlots.front().Serial(), c.beyond);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(Merchant.StorageItems.size(), c.stored);
        Merchant.StorageItems.clear();
    }
    Actors.PlayerActor = nullptr;
}

// A bag list while the mouse carries an item the full bag cannot take back: the item stays on the mouse,
// and the list that names it last keeps no copy beyond the slots.
TEST_F(ItemMessagesTest, ABagListLeavesTheItemAFullBagCannotTakeBackOnTheMouseAlone) {
    TActor player;
    Actors.PlayerActor = &player;
    Wire(201, FullBagList(6));
    ItemTables.CarriedItem = {45, Item("ring", 70, 22)};
    ItemTables.CarriedItemActive = true;
    Wire(201, FullBagList(6) + Record(3, 70) + "/");
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 70);
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    Actors.PlayerActor = nullptr;
}
