// The hero's messages from the wire: its coming and removal, its bag, equipment and the answers to the
// item requests, its magics and values, and the requests the arms send back.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMainHero.h"
#include "core/ClMainItems.h"
#include "dialogs/bag/ItemKinds.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/hero/HeroMagicPage.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "lib/StdItemFile.h"
#include "platform/fs/GamePath.h"
#include "platform/app/Application.h"
#include "platform/bytes/LittleEndian.h"
#include "support/ItemFormFixture.h"
#include "support/TempFolder.h"
#include "support/WindowPlaces.h"
#include "support/TestActorIds.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"
#include "world/MShareBar.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

using vq::test::kPlayer;
constexpr int32_t kHero = 77;

// The recording form made as the program makes it (with its scenes), opening no socket.
class CreatedForm : public native_test::RecordingMainForm {
public:
    using RecordingMainForm::RecordingMainForm;

protected:
    void OpenGameSocket(const std::string&, int32_t) override {}
};

class HeroMessagesTest : public test::ItemFormFixture {
protected:
    HeroMessagesTest() {
        fs::SetGameFolder(folder_.Path().string());
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<CreatedForm>(std::move(setup));
        form_->FormCreate();
        player_.RecogId = kPlayer;
        player_.Job = 0;
        Actors.PlayerActor = &player_;
    }
    ~HeroMessagesTest() override {
        Actors.PlayerActor = nullptr;
        form_.reset();
        fs::SetGameFolder(".");
    }

    void Wire(const test::MsgFields& f, const std::string& body = {}) { form_->DecodePacket(test::Payload(f, body)); }
    // A body of "/"-separated fields that are encoded already.
    void WireList(const test::MsgFields& f, const std::string& fields) {
        form_->DecodePacket(test::PlainPayload(f, fields));
    }
    void CallHero(uint8_t job = 1, uint8_t sex = 1) {
        Wire({5001, kHero, job, sex, 0});
        ASSERT_NE(Actors.CompanionActor, nullptr);
    }
    // A new play with the hero called, its bag of 10 cells holding an axe (serial 9) in the first.
    void HeroWithAnAxe() {
        ResetGameState();
        Actors.PlayerActor = &player_;
        CallHero();
        Wire({5030, 10});
        Slots.HeroBagSlots[0] = Item("axe", 9, 5);
    }
    // A new play at the tick with the hero called, its bag of 10 cells; the requests sent so far taken.
    void NewPlayWithTheHeroAt(uint32_t tick) {
        ResetGameState();
        Actors.PlayerActor = &player_;
        clock_.Set(tick);
        CallHero();
        Wire({5030, 10});
        TakeSent();
    }
    static std::string ItemCode(const std::string& name, int32_t serial, uint8_t kind = 0, uint8_t shape = 0) {
        return EncodeBodyBytes(Item(name, serial, kind, shape).ToBytes());
    }
    // The bag's new axe (200): the standard item table knows the axe, and the 88-byte item message names
    // it with the serial.
    void WireBagAxe(int32_t serial) {
        ItemTables.StdItemTable.assign(1, Item("axe", 0, 5).Std);
        std::string record(88, '\0');
        bytes::StoreI32(reinterpret_cast<uint8_t*>(record.data()), serial);
        bytes::StoreU16(reinterpret_cast<uint8_t*>(record.data()) + 4, 1);
        Wire({200}, record);
    }
    static std::string MagicCode(uint16_t id, const std::string& name, const std::string& cls) {
        std::array<uint8_t, TClientMagic::kSize> r{};
        bytes::StoreU16(&r[8], id);
        r[10] = static_cast<uint8_t>(name.size());
        std::copy(name.begin(), name.end(), r.begin() + 11);
        r[65] = static_cast<uint8_t>(cls.size());
        std::copy(cls.begin(), cls.end(), r.begin() + 66);
        return EncodeBodyBytes(r);
    }
    static std::string Names(std::span<const TClientItem> slots) {
        std::string names;
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].IsEmpty()) names += std::to_string(i) + ":" + slots[i].Std.Name() + " ";
        return names;
    }
    TFrmDlg& Dlg() { return dialogs_.dlg; }
    // The hero bag cell's quick move, leaving the hero bag as `sent` shows; its answer with what comes
    // beside it; then the hero bag and the bag as they show, and no request waits.
    void QuickMoveAnswered(int cell, const char* sent, const std::function<void()>& answer, const char* heroBag,
                           const char* bag) {
        Dlg().HeroBag().QuickMoveHeroItem(cell, 0);
        ASSERT_EQ(Names(Slots.HeroBagSlots), sent);
        answer();
        EXPECT_EQ(Names(Slots.HeroBagSlots), heroBag);
        EXPECT_EQ(Names(ItemTables.BagSlots), bag);
        EXPECT_FALSE(ItemWaits.EquipRequestWaits());
    }

    app::Application application_;
    test::TempFolder folder_;
    TActor player_;
};

// The hero coming into view shows its icon in the top-left corner, under the bag open there: the open
// windows stay where they are.
TEST_F(HeroMessagesTest, TheHeroIconAppearingLeavesTheOpenWindowsWhereTheyAre) {
    TFrmDlg& dlg = Dlg();
    test::PlaceWindows({{dlg.DItemBag, 0, 0, 352, 256}, {dlg.DHeroIcon, 0, 0, 160, 78}, {dlg.DStateWin, 500, 100, 260, 400}});
    dlg.DItemBag->SetVisible(true);
    dlg.DStateWin->SetVisible(true);
    CallHero();
    ASSERT_TRUE(dlg.DHeroIcon->Visible);
    EXPECT_EQ(std::pair(dlg.DItemBag->Left, dlg.DItemBag->Top), std::pair(0, 0));
    EXPECT_EQ(std::pair(dlg.DStateWin->Left, dlg.DStateWin->Top), std::pair(500, 100));
    dlg.DItemBag->SetVisible(false);
    dlg.DStateWin->SetVisible(false);
}

TEST_F(HeroMessagesTest, TheHeroComesIntoViewAndTheServerHearsOfIt) {
    Assistant.HeroAutoShield = true;
    Dlg().HeroStateWindow().HeroPage = 2;
    Wire({5001, kHero, /*job*/ 0x0101, /*sex*/ 0x0201, 0});

    const TActor* hero = Actors.CompanionActor;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->RecogId, kHero);
    EXPECT_EQ(hero->Job, 1);
    EXPECT_EQ(hero->Sex, 1);
    EXPECT_FALSE(Bar.CallHeroFlag) << "no hero can be called while one is here";
    EXPECT_EQ(Dlg().HeroStateWindow().HeroPage, 0) << "back to the equipment page";
    EXPECT_TRUE(Dlg().DSHWeapon->Visible);
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header.ident, 5031);
    EXPECT_EQ(sent[0].header.recog, 0);
    EXPECT_EQ(sent[1].header.ident, 20151);
    EXPECT_EQ(sent[1].header.recog, 1);
}

TEST_F(HeroMessagesTest, TheHeroBagListKeepsOrReplacesTheBag) {
    CallHero();
    Wire({5030, 10});
    TakeSent();
    WireList({5033, 0, 0, 0, 0}, ItemCode("sword", 1) + "/" + ItemCode("potion", 2));
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:sword 1:potion ");
    WireList({5033, 0, 0, 0, 0x0101}, ItemCode("ring", 3));
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:sword 1:potion 2:ring ") << "flag 1 appends";
    WireList({5033, 0, 0, 0, 0}, ItemCode("helm", 4));
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:helm ") << "flag 0 replaces";

    std::vector<int32_t> acks;
    for (const test::SentRequest& r : TakeSent()) {
        EXPECT_EQ(r.header.ident, 5031);
        acks.push_back(r.header.recog);
    }
    EXPECT_EQ(acks, (std::vector<int32_t>{15, 16, 15}));
}

TEST_F(HeroMessagesTest, TheBagCountStaysWithinTheBag) {
    for (auto [recog, count] : {std::pair{200, 52}, {40, 40}, {-3, 0}}) {
        Wire({5030, recog});
        EXPECT_EQ(Slots.HeroBagCount, count) << recog;
    }
}

TEST_F(HeroMessagesTest, TheEquipmentListSkipsPairsWithoutAHeroSlot) {
    Slots.HeroEquipSlots[5] = Item("old", 9);
    WireList({5032}, "16/" + ItemCode("far", 1) + "/x/" + ItemCode("bad", 2) + "/3/" + ItemCode("ring", 3) + "/15/" +
                         ItemCode("charm", 4));
    EXPECT_EQ(Names(Slots.HeroEquipSlots), "3:ring 15:charm ");
}

TEST_F(HeroMessagesTest, AnItemRecordsTextReferenceNeverComesFromTheWire) {
    std::array<uint8_t, kClientItemSize> record = Item("sword", 5).ToBytes();
    record[391] = 3;
    for (size_t i = 392; i < kClientItemSize; ++i) record[i] = 0xFF;
    Wire({5030, 10});
    WireList({5034}, EncodeBodyBytes(record));
    ASSERT_EQ(Names(Slots.HeroBagSlots), "0:sword ");
    EXPECT_TRUE(Slots.HeroBagSlots[0].Text.empty());
    EXPECT_EQ(Slots.HeroBagSlots[0].BindFlags(), 3);
    EXPECT_EQ(form_->DrawScreen().SystemLines.back().Text, GbkText(u8"英雄 sword 被发现."));

    WireList({5034}, EncodeBodyBytes(std::span(record).first(40)));
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:sword 1:sword ");
    EXPECT_EQ(Slots.HeroBagSlots[1].Serial(), 0) << "a short record zero-fills";
}

// The answers to the hero item requests put the parked item where the answer says.
TEST_F(HeroMessagesTest, RefusedMovesReturnTheParkedItem) {
    struct Case {
        uint16_t answer;
        int32_t index;
        const char* heroEquip;
        const char* heroBag;
        const char* playerBag;
    };
    const Case cases[] = {
        {5018, -3, "2:item ", "", ""},         // take-off refused: back into hero slot 2
        {5018, -98, "", "", "6:item "},        // a player item parked for 5014: back into the player's bag
        {5018, 4, "", "", "6:item "},          // no take-off index either
        {5028, -3, "", "", "6:item "},         // move into the hero bag refused
        {5016, 4, "", "0:item ", ""},          // put-on refused: back into the hero bag
        {5026, -98, "", "0:item ", ""},        // move into the hero bag accepted
        {5015, 4, "4:item ", "", ""},          // put-on accepted
        {5015, 16, "", "", ""},                // an index outside the slots stores nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + " index " + std::to_string(c.index));
        ResetGameState();
        Actors.PlayerActor = &player_;
        Wire({5030, 10});
        Hero.HeroPendingItem = {c.index, Item("item", 7, /*kind*/ 5)};
        Wire({c.answer});
        EXPECT_EQ(Names(Slots.HeroEquipSlots), c.heroEquip);
        EXPECT_EQ(Names(Slots.HeroBagSlots), c.heroBag);
        EXPECT_EQ(Names(ItemTables.BagSlots), c.playerBag);
        EXPECT_TRUE(Hero.HeroPendingItem.Item.IsEmpty());
    }
}

// The player's bag's item message of the potion (standard item 1) with a serial.
std::array<uint8_t, kItemRecordSize> PotionMessage(uint8_t serial) {
    std::array<uint8_t, kItemRecordSize> record{};
    record[0] = serial;
    record[4] = 1;
    return record;
}

// The bag list (201) that comes while an item given to the hero waits lists it in the player's bag,
// where the player may pick it up: the acceptance takes it out of there (and off the mouse); the
// refusal leaves it there alone. A hero bag list (5033) of the server that carried the gift out before
// its answer shows it in the hero bag alone at once.
TEST_F(HeroMessagesTest, AnItemGivenToTheHeroShowsOnceAfterItsAnswer) {
    const struct {
        uint16_t answer;
        bool pickedUp, heroListed;
        const char *bag, *heroBag;
        bool carried;
    } cases[] = {
        {5026, false, false, "", "0:potion ", false},
        {5026, true, false, "", "0:potion ", false},
        {5028, false, false, "0:potion ", "", false},
        {5028, true, false, "", "", true},
        {5026, false, true, "", "0:potion ", false},
        {5026, true, true, "", "0:potion ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.pickedUp ? ", picked up" : "") + (c.heroListed ? ", hero list" : ""));
        ClearBagSlots();
        Slots.HeroBagSlots.fill(TClientItem{});
        Wire({5030, 10});
        Hero.HeroPendingItem = {~6, Item("potion", 2)};
        WireList({201}, EncodeBodyBytes(PotionMessage(2)) + "/");
        ASSERT_EQ(Names(ItemTables.BagSlots), "0:potion ") << "on the belt";
        if (c.pickedUp) Dlg().Belt().DBelt1Click(Dlg().DBelt1);
        ASSERT_EQ(ItemTables.CarriedItemActive, c.pickedUp);
        if (c.heroListed) {
            WireList({5033}, ItemCode("potion", 2));
            EXPECT_EQ(Names(ItemTables.BagSlots), "");
            EXPECT_EQ(Names(Slots.HeroBagSlots), "0:potion ");
            EXPECT_FALSE(ItemTables.CarriedItemActive);
        }
        Wire({c.answer});
        EXPECT_EQ(Names(ItemTables.BagSlots), c.bag);
        EXPECT_EQ(Names(Slots.HeroBagSlots), c.heroBag);
        EXPECT_EQ(ItemTables.CarriedItemActive, c.carried);
        ItemTables.CarriedItemActive = false;
    }
}

// The server takes the item given to the hero from the player's bag (202) before it answers: the wait
// forgets the item and lasts until the refusal, which gives nothing back.
TEST_F(HeroMessagesTest, AnItemTheServerTookLeavesTheHerosWaitingRequest) {
    Wire({5030, 10});
    Hero.HeroPendingItem = {~6, Item("potion", 2)};
    const auto potion = PotionMessage(2);
    Wire({202}, std::string(potion.begin(), potion.end()));
    EXPECT_TRUE(Hero.HeroPendingItem.Item.IsEmpty());
    EXPECT_TRUE(Hero.HeroRequestWaits());
    Wire({5028});
    EXPECT_EQ(Names(ItemTables.BagSlots), "");
    EXPECT_FALSE(Hero.HeroRequestWaits());
}

// A hero list (5032, 5033) that comes while a hero request waits shows the item where the server held it
// before the request; the answer settles that one copy, also when the player picked it up again.
TEST_F(HeroMessagesTest, AHeroListWhileARequestWaitsLeavesNoCopyAfterTheAnswer) {
    const TClientItem axe = Item("axe", 9, /*kind*/ 5);
    struct Case {
        const char* what;
        std::function<void()> wait;
        bool equipmentList;  // else the bag list
        std::function<void()> answer;
        const char* heroEquip;
    };
    const Case cases[] = {
        {"taken into the player's bag (200, 5025)",
         [&] {
             ItemWaits.PendingEquipItem = {0, axe};
             Hero.QuickMovedItem = axe;
         },
         false,
         [&] {
             WireBagAxe(9);
             Wire({5025});
         },
         ""},
        {"put on (5015)", [&] { Hero.HeroPendingItem = {4, axe}; }, false, [&] { Wire({5015}); }, "4:axe "},
        {"taken off (5034, 5017)", [&] { Hero.HeroPendingItem = {-3, axe}; }, true,
         [&] {
             WireList({5034}, ItemCode("axe", 9, 5));
             Wire({5017});
         },
         ""},
        {"used (5044)", [&] { ItemWaits.HeroUses.push_back({axe, {}}); }, false, [&] { Wire({5044}); }, ""},
        {"dropped (5053)", [&] { KeepDroppingItem(axe); }, false, [&] { Wire({5053, 9}, "axe"); }, ""},
    };
    for (const Case& c : cases) {
        for (const bool pickedUp : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (pickedUp ? ", picked up" : ""));
            ResetGameState();
            Actors.PlayerActor = &player_;
            CallHero();
            Wire({5030, 10});
            c.wait();
            if (c.equipmentList) WireList({5032}, "2/" + ItemCode("axe", 9, 5));
            else WireList({5033}, ItemCode("axe", 9, 5));
            if (pickedUp && !c.equipmentList) {
                ItemExtras.HeroCarriedItem = {0, Slots.HeroBagSlots[0]};
                ItemExtras.HeroCarriedActive = true;
                Slots.HeroBagSlots[0] = TClientItem{};
            }
            c.answer();
            EXPECT_EQ(Names(Slots.HeroEquipSlots), c.heroEquip);
            const bool inBag = std::string(c.what).find("taken off") == 0;
            EXPECT_EQ(Names(Slots.HeroBagSlots), inBag ? "0:axe " : "");
            EXPECT_FALSE(ItemExtras.HeroCarriedActive);
        }
    }
}

// The quick move's answer (5025, or 5062 and 5063 alike) is the same for a refusal and names no item:
// the axe shows in the hero bag again until the player's bag names it (200 before or after the answer,
// or a bag list), which ends the hero's copy wherever it shows (on the mouse too) and the hero request
// the player sent it on.
TEST_F(HeroMessagesTest, AQuickMovedItemShowsInTheHeroBagUntilThePlayersBagNamesIt) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        const char *heroBag, *bag;
    };
    const auto bagList = [&] {
        ItemTables.StdItemTable.assign(1, Item("axe", 0, 5).Std);
        std::array<uint8_t, kItemRecordSize> record{};
        record[0] = 9;
        record[4] = 1;
        WireList({201}, EncodeBodyBytes(record) + "/");
    };
    const Case cases[] = {
        {"refused (5025 alone)", [&] { Wire({5025}); }, "0:axe ", ""},
        {"refused by 5063", [&] { Wire({5063}); }, "0:axe ", ""},
        {"accepted, the bag's item after the answer", [&] { Wire({5025}); WireBagAxe(9); }, "", "6:axe "},
        {"accepted, the bag's item first", [&] { WireBagAxe(9); Wire({5025}); }, "", "6:axe "},
        {"accepted, a bag list after the answer", [&] { Wire({5025}); bagList(); }, "", "6:axe "},
        {"accepted, picked up again before the bag's item",
         [&] {
             Wire({5025});
             ItemExtras.HeroCarriedItem = {0, Slots.HeroBagSlots[0]};
             ItemExtras.HeroCarriedActive = true;
             Slots.HeroBagSlots[0] = TClientItem{};
             WireBagAxe(9);
             EXPECT_FALSE(ItemExtras.HeroCarriedActive);
         },
         "", "6:axe "},
        {"accepted, used from the hero bag before the bag's item",
         [&] {
             Wire({5025});
             ItemWaits.HeroUses.push_back({Slots.HeroBagSlots[0], {}});
             Slots.HeroBagSlots[0] = TClientItem{};
             WireBagAxe(9);
             Wire({5045});
         },
         "", "6:axe "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroWithAnAxe();
        QuickMoveAnswered(0, "", c.answer, c.heroBag, c.bag);
    }
}

// A quick-moved stack of arrows (3) that the server merges into the player's stack (10 to 13) comes to
// the bag as a value (6031), before or after the answer, and never by name: the stack grown by its count,
// or a whole hero bag list without it, ends its copy in the hero bag. A stack grown by another count or
// of another name, or a list that only adds, leaves the refused reading; so does a whole bag list that
// shows the stack grown by the player's own merge onto it alone (the merge's carried stack not listed).
// The first whole list after the answer (the bag's or the hero bag's) is read so too and ends the
// reading: a stack grown by that count after it grew for another reason; a list before the answer ends
// nothing. The merge comes with the answer: from the request (however long it waits) until 5000 ms after
// the answer; a growth later leaves the refused reading. Merged in part, the count comes back split: the
// stack filled to its limit (12 here), then the rest as new stacks of its name, by value, item or list; a
// new stack of its name before the fill (the player's own split) is not the rest. A stack filled alone, a
// new stack alone, a rest before the fill, or a rest past the answer's time leave it. The
// times cross 2^31 and the wrap.
TEST_F(HeroMessagesTest, AQuickMovedStackTheServerMergesLeavesTheHeroBag) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        const char* heroBag;
        const char* bag = "6:arrow ";
    };
    const auto grows = [&](int32_t to) { Wire({6031, 20, to}); };
    // A whole hero bag list (series 0) or one that adds, with the axe, and with the arrows where asked.
    const auto heroList = [&](int32_t series, bool arrows = false) {
        TClientItem stack = Item("arrow", 9);
        stack.SetItemValue(1, 3);
        WireList({5033, 0, 0, 0, series},
                 ItemCode("axe", 8, 5) + "/" + (arrows ? EncodeBodyBytes(stack.ToBytes()) + "/" : ""));
    };
    // A bag arrow stack as the server sends it: its serial (20 the merged one), standard item 1 (the only
    // one), its count.
    const auto arrows = [&](uint8_t count, uint8_t serial = 20) {
        ItemTables.StdItemTable.assign(1, Item("arrow", 0, 40).Std);
        std::array<uint8_t, kItemRecordSize> record{};
        record[0] = serial;
        record[4] = 1;
        record[32] = count;
        return record;
    };
    // A whole bag list with stack 20 at the count, and stack 21 at its count unless 0.
    const auto bagList = [&](uint8_t count = 13, uint8_t other = 0) {
        std::string fields = EncodeBodyBytes(arrows(count)) + "/";
        if (other) fields += EncodeBodyBytes(arrows(other, 21)) + "/";
        WireList({201}, fields);
    };
    // The player's own merge of another stack of 3 arrows (21) onto stack 20, its answer still to come.
    const auto ownMerge = [&] {
        TClientItem carried = Item("arrow", 21);
        carried.SetItemValue(1, 3);
        form_->ItemsArea().SendItemStackMerge(carried, ItemTables.BagSlots[6]);
    };
    // The stack of 10 arrows holds at most 12; a new stack (200) of arrows, serial 22.
    const auto limitedTo12 = [&] { ItemTables.BagSlots[6].Std.SetStackLimit(12); };
    const auto newStack = [&](uint8_t count, uint8_t serial = 22) {
        const auto record = arrows(count, serial);
        Wire({200}, std::string(record.begin(), record.end()));
    };
    const auto past = [&](uint32_t ms) { clock_.Advance(ms); };
    constexpr uint32_t kTime = TItemWaits::kHeroAnswerMs;
    const auto onTheMouse = [&](const std::function<void()>& meanwhile) {
        ItemTables.CarriedItem = {6, ItemTables.BagSlots[6]};
        ItemTables.CarriedItemActive = true;
        ItemTables.BagSlots[6] = TClientItem{};
        meanwhile();
        ItemTables.BagSlots[6] = ItemTables.CarriedItem.Item;
        ItemTables.CarriedItemActive = false;
    };
    const Case cases[] = {
        {"merged, then the answer", [&] { grows(13); Wire({5025}); }, "0:axe "},
        {"a bag list with the grown stack, then merged and the answer", [&] { bagList(); grows(13); Wire({5025}); }, "0:axe "},
        {"merged into the stack on the mouse", [&] { onTheMouse([&] { grows(13); Wire({5025}); }); }, "0:axe "},
        {"merged into the stack laid in a star slot",
         [&] {
             ItemExtras.AddstarSlots[0] = std::exchange(ItemTables.BagSlots[6], TClientItem{});
             grows(13);
             Wire({5025});
             ItemTables.BagSlots[6] = std::exchange(ItemExtras.AddstarSlots[0], TClientItem{});
         },
         "0:axe "},
        {"merged into the stack moved to another slot, its old slot emptied",
         [&] {
             ItemTables.BagSlots[7] = ItemTables.BagSlots[6];
             ItemTables.BagSlots[6].Std.SetName("");
             grows(13);
             Wire({5025});
             EXPECT_EQ(ItemTables.BagSlots[7].ItemValue(1), 13);
             ItemTables.BagSlots[6] = std::exchange(ItemTables.BagSlots[7], TClientItem{});
         },
         "0:axe "},
        {"merged into the stack in use, its slot emptied",
         [&] {
             ItemWaits.ItemInUse = {6, ItemTables.BagSlots[6]};
             ItemTables.BagSlots[6].Std.SetName("");
             grows(13);
             Wire({5025});
             EXPECT_EQ(ItemWaits.ItemInUse.Item.ItemValue(1), 13);
             ItemTables.BagSlots[6] = std::exchange(ItemWaits.ItemInUse, TMovingItem{}).Item;
         },
         "0:axe "},
        {"merged into the stack kept beyond the full bag's slots",
         [&] {
             ItemTables.BagBeyondSlots.push_back(std::exchange(ItemTables.BagSlots[6], TClientItem{}));
             grows(13);
             Wire({5025});
             ItemTables.BagSlots[6] = ItemTables.BagBeyondSlots.back();
             ItemTables.BagBeyondSlots.clear();
         },
         "0:axe "},
        {"the answer, then merged", [&] { Wire({5025}); grows(13); }, "0:axe "},
        {"merged, the grown stack taken before the answer",
         [&] {
             const auto taken = arrows(13);
             Wire({202}, std::string(taken.begin(), taken.end()));
             grows(13);
             Wire({5025});
             ItemTables.BagSlots[6] = Item("arrow", 20);
         },
         "0:axe "},
        {"the own merge of as many and this one carried out, listed, then the answer",
         [&] { ownMerge(); bagList(16); Wire({5025}); }, "0:axe "},
        {"a list with the own merge's carried stack, then the answer",
         [&] { ownMerge(); bagList(13, 3); Wire({5025}); }, "0:axe ", "6:arrow 7:arrow "},
        {"the own merge of as many carried out, listed, then the answer",
         [&] { ownMerge(); bagList(13); Wire({5025}); }, "0:axe 1:arrow "},
        {"a hero list without it, then the answer", [&] { heroList(0); Wire({5025}); }, "0:axe "},
        {"the answer, then a hero list without it", [&] { Wire({5025}); heroList(0); }, "0:axe "},
        {"the answer, then another growth", [&] { Wire({5025}); grows(14); }, "0:axe 1:arrow "},
        {"the answer, then a list that adds", [&] { Wire({5025}); heroList(0x0101); }, "0:axe 1:arrow "},
        {"the answer, a hero list with it, then grown by its count",
         [&] {
             Wire({5025});
             heroList(0, true);
             grows(13);
         },
         "0:axe 1:arrow "},
        {"the answer, a hero list with it, then a bag list grown by its count",
         [&] {
             Wire({5025});
             heroList(0, true);
             bagList(13);
         },
         "0:axe 1:arrow "},
        {"the answer, a bag list as it was, then grown by its count",
         [&] {
             Wire({5025});
             bagList(10);
             grows(13);
         },
         "0:axe 1:arrow "},
        {"the answer, a bag list as it was, then another grown by its count",
         [&] {
             Wire({5025});
             bagList(10);
             bagList(13);
         },
         "0:axe 1:arrow "},
        {"the answer, then a bag list grown by its count", [&] { Wire({5025}); bagList(13); }, "0:axe "},
        {"the answer, a bag list grown by its count, then a hero list with it",
         [&] {
             Wire({5025});
             bagList(13);
             heroList(0, true);
         },
         "0:axe 1:arrow "},
        {"a hero list with it, then merged and the answer",
         [&] {
             heroList(0, true);
             grows(13);
             Wire({5025});
         },
         "0:axe "},
        {"merged a minute after the request, then the answer", [&] { past(60000); grows(13); Wire({5025}); }, "0:axe "},
        {"the answer, then merged as its time ends", [&] { Wire({5025}); past(kTime); grows(13); }, "0:axe "},
        {"the answer, then grown by its count past its time", [&] { Wire({5025}); past(kTime + 1); grows(13); },
         "0:axe 1:arrow "},
        {"the answer, then a bag list grown by its count past its time",
         [&] {
             Wire({5025});
             past(kTime + 1);
             bagList(13);
         },
         "0:axe 1:arrow "},
        {"filled to its limit, the rest a new stack, then the answer",
         [&] {
             limitedTo12();
             grows(12);
             newStack(1);
             Wire({5025});
         },
         "0:axe ", "6:arrow 7:arrow "},
        {"the answer, the stack filled, then the rest as its time ends",
         [&] {
             limitedTo12();
             Wire({5025});
             grows(12);
             past(kTime);
             newStack(1);
         },
         "0:axe ", "6:arrow 7:arrow "},
        {"the own split's new stack of as many, then the answer, the stack filled and the rest",
         [&] {
             limitedTo12();
             newStack(3, 23);
             Wire({5025});
             grows(12);
             newStack(1);
         },
         "0:axe ", "6:arrow 7:arrow 8:arrow "},
        {"the answer, the rest a new stack, then the stack filled",
         [&] {
             limitedTo12();
             Wire({5025});
             newStack(1);
             grows(12);
         },
         "0:axe 1:arrow ", "6:arrow 7:arrow "},
        {"the answer, then a bag list with the stack filled and the rest",
         [&] {
             limitedTo12();
             Wire({5025});
             bagList(12, 1);
         },
         "0:axe ", "6:arrow 7:arrow "},
        {"the answer, then the stack filled alone", [&] { limitedTo12(); Wire({5025}); grows(12); }, "0:axe 1:arrow "},
        {"the answer, then a new stack of its count alone", [&] { Wire({5025}); newStack(3); }, "0:axe 1:arrow ",
         "6:arrow 7:arrow "},
        {"the answer, then grown short of the limit and the rest a new stack",
         [&] {
             Wire({5025});
             grows(12);
             newStack(1);
         },
         "0:axe 1:arrow ", "6:arrow 7:arrow "},
        {"the answer, the stack filled, then the rest past its time",
         [&] {
             limitedTo12();
             Wire({5025});
             grows(12);
             past(kTime + 1);
             newStack(1);
         },
         "0:axe 1:arrow ", "6:arrow 7:arrow "},
    };
    for (const uint32_t start : {10000u, 0x80000000u - 3000, 0u - 3000})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(start) + ": " + c.what);
            clock_.Set(start);
            ResetGameState();
            Actors.PlayerActor = &player_;
            CallHero();
            Wire({5030, 10});
            Slots.HeroBagSlots[0] = Item("axe", 8, 5);
            Slots.HeroBagSlots[1] = Item("arrow", 9);
            Slots.HeroBagSlots[1].SetItemValue(1, 3);
            ItemTables.BagSlots[6] = Item("arrow", 20);
            ItemTables.BagSlots[6].SetItemValue(1, 10);
            QuickMoveAnswered(1, "0:axe ", c.answer, c.heroBag, c.bag);
        }
    // Another name's stack grown by the same count.
    ItemTables.BagSlots[6] = Item("bolt", 21);
    ItemTables.BagSlots[6].SetItemValue(1, 10);
    Slots.HeroBagSlots[1] = Item("arrow", 9);
    Slots.HeroBagSlots[1].SetItemValue(1, 3);
    Dlg().HeroBag().QuickMoveHeroItem(1, 0);
    Wire({5025});
    Wire({6031, 21, 13});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:axe 1:arrow ");
}

// A bag stack the server grows (6031) while its gift to the hero waits comes into the hero bag at its new
// count: moved back and merged into another bag stack by that count, it leaves the hero bag.
TEST_F(HeroMessagesTest, AStackGrownWhileGivenToTheHeroKeepsItsNewCount) {
    CallHero();
    Wire({5030, 10});
    TClientItem given = Item("arrow", 9);
    given.SetItemValue(1, 3);
    Hero.HeroPendingItem = {~6, given};
    ItemTables.BagSlots[6] = Item("arrow", 20);
    ItemTables.BagSlots[6].SetItemValue(1, 10);
    Wire({6031, 9, 5});
    Wire({5027});
    ASSERT_EQ(Names(Slots.HeroBagSlots), "0:arrow ");
    EXPECT_EQ(Slots.HeroBagSlots[0].ItemValue(1), 5);
    Dlg().HeroBag().QuickMoveHeroItem(0, 0);
    Wire({5025});
    Wire({6031, 20, 15});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "");
    EXPECT_EQ(Names(ItemTables.BagSlots), "6:arrow ");
}

// The server's new values of a hero item (5036) reach the copy a waiting quick move keeps (the answer
// that shows it in the hero bag again shows them) and the copy the hero's mouse carries.
TEST_F(HeroMessagesTest, AHeroItemsNewValuesReachItsWaitingAndCarriedCopies) {
    struct Case {
        const char* what;
        std::function<void()> lift, settle;
    };
    const Case cases[] = {
        {"a quick move waits, refused", [&] { Dlg().HeroBag().QuickMoveHeroItem(0, 0); }, [&] { Wire({5025}); }},
        {"the hero's mouse carries it, then puts it back",
         [&] {
             ItemExtras.HeroCarriedItem = {0, Slots.HeroBagSlots[0]};
             ItemExtras.HeroCarriedActive = true;
             Slots.HeroBagSlots[0] = TClientItem{};
         },
         [&] {
             Slots.HeroBagSlots[0] = ItemExtras.HeroCarriedItem.Item;
             ItemExtras.HeroCarriedActive = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroWithAnAxe();
        c.lift();
        TClientItem worn = Item("axe", 9, 5);
        worn.SetDurability(1200);
        const auto bytes = worn.ToBytes();
        Wire({5036}, std::string(bytes.begin(), bytes.end()));
        c.settle();
        EXPECT_EQ(Names(Slots.HeroBagSlots), "0:axe ");
        EXPECT_EQ(Slots.HeroBagSlots[0].Durability(), 1200);
    }
}

// A hero use from the mouse waits for the answer of one still within its time-out: the potion stays on
// the mouse until then, and each answer settles its own use.
TEST_F(HeroMessagesTest, AHeroUseWaitsForTheAnswerOfTheLast) {
    const auto carry = [](const TClientItem& item) {
        ItemExtras.HeroCarriedItem = {0, item};
        ItemExtras.HeroCarriedActive = true;
    };
    CallHero();
    Wire({5030, 10});
    TakeSent();
    carry(Item("red", 1));
    form_->ItemsArea().UseHeroBagItem(-1);
    carry(Item("blue", 2));
    form_->ItemsArea().UseHeroBagItem(-1);
    EXPECT_EQ(TakeSent().size(), 1u);
    EXPECT_TRUE(ItemExtras.HeroCarriedActive) << "the second potion stays on the mouse";
    Wire({5044});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "") << "the first potion is spent";
    form_->ItemsArea().UseHeroBagItem(-1);
    EXPECT_EQ(TakeSent().size(), 1u);
    Wire({5045});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:blue ") << "the second is kept";
    Wire({5044});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:blue ") << "an answer with no use waiting changes nothing";

    // The server took the used potion before its answer: its use still waits.
    Slots.HeroBagSlots[1] = Item("red", 3);
    Dlg().DHeroItemGrid->SelectedCol = 1;
    Dlg().DHeroItemGrid->SelectedRow = 0;
    Dlg().HeroBag().DHeroItemGridDblClick();
    Wire({5035}, ItemCode("red", 3));
    carry(Item("green", 4));
    form_->ItemsArea().UseHeroBagItem(-1);
    EXPECT_EQ(TakeSent().size(), 1u) << "only the red potion's use went out";
    Wire({5044});
    form_->ItemsArea().UseHeroBagItem(-1);
    EXPECT_EQ(TakeSent().size(), 1u);
    Wire({5044});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "0:blue ");
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
}

// A whole hero bag list between a stack's use and its answer showing the stack at a smaller count lists
// what the server's use left: the answer, spent or kept, ends the use's record only and the listed stack
// stays once. A list at the count it had came before the server used it (the answer spends it), as does
// a list that only adds.
TEST_F(HeroMessagesTest, AWholeHeroListBetweenAStacksUseAndItsAnswerKeepsTheListedStack) {
    struct Case {
        const char* what;
        uint8_t listedCount;
        int32_t series;
        uint16_t answer;
        const char* heroBag;
    };
    const Case cases[] = {
        {"listed used, then spent", 2, 0, 5044, "0:potion "},
        {"listed used, then kept", 2, 0, 5045, "0:potion "},
        {"listed as it was, then spent", 3, 0, 5044, ""},
        {"listed as it was, then kept", 3, 0, 5045, "0:potion "},
        {"added used, then spent", 2, 0x0101, 5044, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayWithTheHeroAt(10000);
        TClientItem potion = Item("potion", 604);
        potion.SetItemValue(1, 3);
        ItemExtras.HeroCarriedItem = {0, potion};
        ItemExtras.HeroCarriedActive = true;
        form_->ItemsArea().UseHeroBagItem(-1);
        ASSERT_EQ(TakeSent().size(), 1u);
        potion.SetItemValue(1, c.listedCount);
        WireList({5033, 0, 0, 0, c.series}, EncodeBodyBytes(potion.ToBytes()) + "/");
        Wire({c.answer});
        EXPECT_EQ(Names(Slots.HeroBagSlots), c.heroBag);
        if (*c.heroBag) {
            EXPECT_EQ(Slots.HeroBagSlots[0].ItemValue(1), c.listedCount);
        }
        EXPECT_TRUE(ItemWaits.HeroUses.empty());
    }
}

// A hero use whose answer never comes shows its potion again after 5000 ms and is given up when the next
// use goes out: every later use is settled by its own answer. The waits cross 2^31 and the wrap.
TEST_F(HeroMessagesTest, AHeroUseWithNoAnswerIsGivenUpAtTheNextUse) {
    const auto useCell = [&](int cell) {
        Dlg().DHeroItemBag->SetVisible(true);
        Dlg().DHeroItemGrid->SelectedCol = cell;
        Dlg().DHeroItemGrid->SelectedRow = 0;
        Dlg().HeroBag().DHeroItemGridDblClick();
        return TakeSent().size();
    };
    for (const uint32_t start : {10000u, 0x80000000u - 3000, 0u - 3000}) {
        SCOPED_TRACE(start);
        NewPlayWithTheHeroAt(start);
        Slots.HeroBagSlots[0] = Item("red", 1);
        Slots.HeroBagSlots[1] = Item("blue", 2);
        Slots.HeroBagSlots[2] = Item("green", 3);
        ASSERT_EQ(useCell(0), 1u);
        clock_.Advance(5000);
        EXPECT_EQ(useCell(1), 0u) << "the first use still waits";
        clock_.Advance(1);
        EXPECT_EQ(useCell(1), 1u);
        EXPECT_EQ(Names(Slots.HeroBagSlots), "0:red 2:green ") << "the unanswered potion shows again";
        Wire({5045});
        EXPECT_EQ(Names(Slots.HeroBagSlots), "0:red 1:blue 2:green ") << "the refusal is the second use's";
        ASSERT_EQ(useCell(2), 1u);
        Wire({5044});
        EXPECT_EQ(Names(Slots.HeroBagSlots), "0:red 1:blue ") << "the acceptance is the third use's";
        EXPECT_TRUE(ItemWaits.HeroUses.empty());
    }
}

// A hero use left unanswered past its time-out shows its tonic again as a double click uses the next
// potion, in the slot the double click's first press lifted that potion from: the second press leaves
// the tonic there and the mouse free. The time-out crosses 2^31 and the wrap.
TEST_F(HeroMessagesTest, ADoubleClickLeavesTheUseShownAgainInTheSlotItsPotionLeft) {
    TFrmDlg& dlg = Dlg();
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(form_->WinManager(), {});
    const engine::TEngDGrid& grid = *dlg.DHeroItemGrid;
    for (const uint32_t start : {0x80000000u - 3000, 0u - 3000}) {
        SCOPED_TRACE(start);
        NewPlayWithTheHeroAt(start);
        WireList({5033}, ItemCode("tonic", 1) + "/");
        dlg.DHeroItemBag->SetVisible(true);
        TakeSent();
        const int x = grid.AbsoluteX(grid.Left + grid.ColWidth / 2), y = grid.AbsoluteY(grid.Top + grid.RowHeight / 2);
        LeftClickAt(x, y, false);
        LeftClickAt(x, y, true);
        std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.recog, 1) << "the tonic's use, left unanswered";
        WireList({5034}, ItemCode("draught", 2));
        ASSERT_EQ(Names(Slots.HeroBagSlots), "0:draught ") << "the draught takes the tonic's slot";
        clock_.Advance(5001);
        LeftClickAt(x, y, false);
        ASSERT_TRUE(ItemExtras.HeroCarriedActive);
        LeftClickAt(x, y, true);
        sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 5043);
        EXPECT_EQ(sent[0].header.recog, 2);
        EXPECT_FALSE(ItemExtras.HeroCarriedActive);
        EXPECT_EQ(Names(Slots.HeroBagSlots), "0:tonic ");
    }
}

// A worn item on the mouse, kept there by a waiting gift, is not used by a double click on an empty cell,
// though the cell's record keeps the kind of the relic used from it: the hero still wears it, and a
// refusal of its use would put it into the bag.
TEST_F(HeroMessagesTest, AWornItemOnTheMouseIsNotUsedByADoubleClick) {
    CallHero();
    Wire({5030, 10});
    WireList({5033}, ItemCode("relic", 1, itemkind::kDoubleClickUse) + "/");
    WireList({5032}, "1/" + ItemCode("mace", 7, 5) + "/");
    TakeSent();
    const auto doubleClick = [this](int32_t cell) {
        engine::TEngDGrid* grid = Dlg().DHeroItemGrid;
        grid->OnGridSelect(grid, cell % 5, cell / 5, 0);
        grid->SelectedCol = cell % 5;
        grid->SelectedRow = cell / 5;
        grid->OnDblClick(grid);
    };
    doubleClick(0);
    Wire({5044});
    const std::vector<test::SentRequest> used = TakeSent();
    ASSERT_EQ(used.size(), 1u);
    ASSERT_EQ(used[0].header.recog, 1) << "the relic is used from the mouse";
    Hero.HeroPendingItem = {~6, Item("potion", 2)};
    ItemExtras.HeroCarriedItem = {-2, Slots.HeroEquipSlots[1]};
    ItemExtras.HeroCarriedActive = true;
    Slots.HeroEquipSlots[1].Std.SetName("");
    doubleClick(0);
    EXPECT_TRUE(TakeSent().empty());
    Wire({5045});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "");
    EXPECT_TRUE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Item.Serial(), 7);
}

// The charm's answer (5059) with no charm waiting changes nothing: the hero item on the mouse stays.
TEST_F(HeroMessagesTest, ASecondCharmAnswerLeavesTheMouseAlone) {
    CallHero();
    Wire({5030, 10});
    ItemExtras.HeroCarriedItem = {0, Item("charm", 3, 42)};
    ItemExtras.HeroCarriedActive = true;
    Hero.HeroPendingItem = ItemExtras.HeroCarriedItem;
    Wire({5059});
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    ItemExtras.HeroCarriedItem = {1, Item("axe", 9, 5)};
    ItemExtras.HeroCarriedActive = true;
    Wire({5059});
    EXPECT_TRUE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Item.Std.Name(), "axe");
}

// The server's taking of a hero item (5035, 5051) ends every hold of it: the request that named it still
// waits, and its refusal gives nothing back.
TEST_F(HeroMessagesTest, AHeroItemTheServerTookComesBackByNoRefusal) {
    CallHero();
    Wire({5030, 10});
    Slots.HeroBagSlots[0] = Item("red", 1);
    Slots.HeroBagSlots[1] = Item("bow", 4, 5);
    form_->ItemsArea().UseHeroBagItem(0);
    Dlg().HeroBag().QuickMoveHeroItem(1, 0);
    KeepDroppingItem(Item("axe", 9, 5));
    WireList({5035}, ItemCode("red", 1));
    WireList({5035}, ItemCode("axe", 9, 5));
    Wire({5051}, "bow/4/");
    EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty()) << "the quick move holds the bow no more";
    EXPECT_TRUE(ItemWaits.EquipRequestWaits());
    Wire({5045});
    Wire({5054, 9}, "axe");
    Wire({5025});
    EXPECT_EQ(Names(Slots.HeroBagSlots), "");
    EXPECT_FALSE(ItemWaits.EquipRequestWaits());
}

TEST_F(HeroMessagesTest, RemovalClearsEveryHeroListAndReturnsToTheEquipmentPage) {
    CallHero();
    Wire({5040, 0, 0, 1, 9950}, std::string(68, '\0'));
    Wire({5030, 10});
    WireList({5032}, "0/" + ItemCode("blade", 1));
    WireList({5033}, ItemCode("potion", 2));
    WireList({5038}, MagicCode(1, "fire", "") + "/" + MagicCode(2, "inner", GbkText(u8"内功")) + "/" +
                         MagicCode(3, GbkText(u8"追心刺"), GbkText(u8"连击")));
    Hero.InnerForceOn = true;
    Hero.InnerForceLevel = 3;
    Hero.MeridianState[0] = 5;
    Dlg().HeroStateWindow().HeroPage = 2;
    Dlg().DStateHero->SetVisible(true);
    Dlg().DHeroStateTab->Visible = true;

    Wire({20021, kHero + 1});
    EXPECT_NE(Actors.CompanionActor, nullptr) << "another creature's removal leaves the hero";

    Wire({20021, kHero});
    EXPECT_EQ(Actors.CompanionActor, nullptr);
    EXPECT_EQ(form_->PlayScene().FindActorById(kHero), nullptr);
    EXPECT_TRUE(Bar.CallHeroFlag);
    EXPECT_TRUE(HeroMagicLists.MagicList.empty());
    EXPECT_TRUE(HeroMagicLists.InnerMagicList.empty()) << "the next hero must not show these inner skills";
    EXPECT_TRUE(HeroMagicLists.ComboMagicList.empty());
    EXPECT_TRUE(HeroMagicLists.ComboChoices.empty());
    EXPECT_EQ(Names(Slots.HeroEquipSlots), "");
    EXPECT_EQ(Names(Slots.HeroBagSlots), "");
    EXPECT_FALSE(Hero.InnerForceOn);
    EXPECT_EQ(Hero.InnerForceLevel, 0);
    EXPECT_EQ(Hero.MeridianState[0], 0);
    EXPECT_FALSE(Dlg().DStateHero->Visible);
    EXPECT_FALSE(Dlg().DHeroIcon->Visible);
    EXPECT_FALSE(Dlg().DHeroStateTab->Visible);
    EXPECT_EQ(Dlg().HeroStateWindow().HeroPage, 0);

    CallHero();
    EXPECT_EQ(THeroIconWindow::LoyaltyText(Hero.Loyalty), "0.00%")
        << "a new hero shows no loyalty before its first values";
}

TEST_F(HeroMessagesTest, ThePlayerIsNeverItsOwnHero) {
    Wire({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0}));
    TActor* player = form_->PlayScene().FindActorById(kPlayer);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(Actors.PlayerActor, player);
    const uint8_t job = player->Job;
    TakeSent();

    Wire({5001, kPlayer, /*job*/ job + 1, /*sex*/ 1, 0});
    EXPECT_EQ(Actors.CompanionActor, nullptr);
    EXPECT_EQ(player->Job, job);
    EXPECT_FALSE(Dlg().DHeroIcon->Visible);
    EXPECT_TRUE(TakeSent().empty()) << "no acknowledgement";

    Wire({20021, kPlayer});
    EXPECT_EQ(form_->PlayScene().FindActorById(kPlayer), player) << "the player stays in the scene";
    EXPECT_EQ(Actors.PlayerActor, player);
}

TEST_F(HeroMessagesTest, AnEntryNamingTheHeroLeavesThePlayerAndTheHeroApart) {
    Wire({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0}));
    TActor* player = Actors.PlayerActor;
    ASSERT_EQ(form_->PlayScene().FindActorById(kPlayer), player);
    CallHero();
    TActor* hero = Actors.CompanionActor;

    Wire({50, kHero, 10, 10, 4}, test::Record({0, 0, 0, 0}));
    EXPECT_EQ(Actors.PlayerActor, player) << "the hero's creature is not the player's";
    EXPECT_EQ(Actors.CompanionActor, hero);

    Wire({20021, kHero});
    EXPECT_EQ(Actors.CompanionActor, nullptr);
    EXPECT_EQ(form_->PlayScene().FindActorById(kHero), nullptr);
    EXPECT_EQ(form_->PlayScene().FindActorById(kPlayer), player) << "the player stays in the scene";
    EXPECT_EQ(Actors.PlayerActor, player);
}

TEST_F(HeroMessagesTest, TheHeroLeavingKeepsItsCreatureInTheScene) {
    CallHero();
    Dlg().DStateHero->SetVisible(true);
    Wire({5005});
    EXPECT_EQ(Actors.CompanionActor, nullptr);
    EXPECT_NE(form_->PlayScene().FindActorById(kHero), nullptr);
    EXPECT_FALSE(Dlg().DStateHero->Visible);
    EXPECT_TRUE(Bar.CallHeroFlag);
}

TEST_F(HeroMessagesTest, MagicsGoToTheirListsAndACombosRecordIsNotDoubled) {
    player_.Job = 0;
    CallHero(1);  // a wizard hero of a warrior
    const std::string list = MagicCode(1, "fire", "") + "/" + MagicCode(2, "inner", GbkText(u8"内功")) + "/" +
                             MagicCode(3, GbkText(u8"追心刺"), GbkText(u8"连击")) + "/" +
                             MagicCode(4, GbkText(u8"双龙破"), GbkText(u8"连击"));
    WireList({5038}, list);
    WireList({5038}, list);
    EXPECT_EQ(HeroMagicLists.MagicList.size(), 1u);
    EXPECT_EQ(HeroMagicLists.InnerMagicList.size(), 1u);
    EXPECT_EQ(HeroMagicLists.ComboMagicList.size(), 2u) << "one record per combo";
    EXPECT_EQ(HeroMagicLists.ComboChoices,
              (std::vector<std::string>{GbkText(u8"双龙破"), GbkText(u8"空"), GbkText(u8"随机")}))
        << "the hero's job row, not the player's";
    EXPECT_TRUE(MagicLists.MagicList.empty()) << "the player's lists stay as they were";

    Wire({5046, 3, 2, 0xFFFF, 0x7FFF});
    EXPECT_EQ(HeroMagicLists.ComboMagicList[0].Level(), 2);
    EXPECT_EQ(HeroMagicLists.ComboMagicList[0].Training(), 0x7FFFFFFF);

    Wire({5039, 3});
    EXPECT_EQ(HeroMagicLists.ComboMagicList.size(), 2u) << "forgetting does not search the combos";
    Wire({5039, 2});
    EXPECT_TRUE(HeroMagicLists.InnerMagicList.empty());

    WireList({5038}, MagicCode(5, "bolt", "") + "/");
    ASSERT_EQ(HeroMagicLists.MagicList.size(), 1u) << "a new list replaces the ordinary magics";
    EXPECT_EQ(HeroMagicLists.MagicList[0].MagicId(), 5);
}

TEST_F(HeroMessagesTest, AMagicListEndsAtItsFirstEmptyField) {
    CallHero();
    std::string list;
    for (uint16_t id = 1; id <= 6; ++id) list += MagicCode(id, "m" + std::to_string(id), "") + "/";
    WireList({5038}, list + "/");
    Dlg().DSHPageDown->OnClick(Dlg().DSHPageDown, 0, 0);
    EXPECT_EQ(Dlg().HeroMagicPage().HeroMagicPage, 0) << "six magics fill one page";
    ASSERT_EQ(HeroMagicLists.MagicList.size(), 6u);
    EXPECT_EQ(HeroMagicLists.MagicList.back().MagicId(), 6);
}

// A combo magic that came before the hero could not be kept for the hero's job; when it comes again
// the hero's menu offers it.
TEST_F(HeroMessagesTest, AComboSentBeforeTheHeroIsOfferedWhenItComesAgain) {
    player_.Job = 0;
    const std::string combo = MagicCode(77, GbkText(u8"双龙破"), GbkText(u8"连击"));
    WireList({5037}, combo);
    CallHero(/*job*/ 1);
    WireList({5038}, combo);
    TakeSent();

    THeroComboPage& page = Dlg().HeroComboPage();
    Dlg().DHeroBatterPopMenu->Height = 120;  // six rows of 20
    page.HeroBatterSkill1Click(Dlg().HeroBatterSkill1);
    page.DHeroBatterPopMenuMouseMove(98);
    page.DHeroBatterPopMenuClick();
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 26004);
    EXPECT_EQ(sent[0].header.param, 77) << "the menu's first row is the combo";
    EXPECT_EQ(HeroMagicLists.ComboMagicList.size(), 1u);
}

TEST_F(HeroMessagesTest, AMagicNameStaysBeforeTheIconByte) {
    std::array<uint8_t, TClientMagic::kSize> r{};
    r[10] = 200;
    r[24] = 9;
    r[65] = 200;
    WireList({5037}, EncodeBodyBytes(r));
    ASSERT_EQ(HeroMagicLists.MagicList.size(), 1u);
    EXPECT_EQ(HeroMagicLists.MagicList[0].Name().size(), 13u);
    EXPECT_EQ(HeroMagicLists.MagicList[0].Icon(), 9);
}

TEST_F(HeroMessagesTest, ExperienceLinesFollowTheFilter) {
    CallHero();
    struct Case {
        bool filter;
        int32_t gain;
        bool line;
    };
    for (const Case& c : {Case{true, 2000, false}, Case{true, 2001, true}, Case{false, 0, true}}) {
        SCOPED_TRACE(c.gain);
        Assistant.ExpFiltrate = c.filter;
        form_->DrawScreen().ChatLines.clear();
        Wire({5048, -5, c.gain & 0xFFFF, c.gain >> 16});
        EXPECT_EQ(Actors.CompanionActor->Abil.Exp, 0xFFFFFFFBu) << "the experience is unsigned";
        ASSERT_EQ(form_->DrawScreen().ChatLines.size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(form_->DrawScreen().ChatLines[0].Text, std::to_string(c.gain) + GbkText(u8" 英雄经验值增加."));
        }
    }
}

TEST_F(HeroMessagesTest, AbilityValuesAndRageReachTheHero) {
    Wire({5048, 10, 5});
    Wire({5041, 0x0304, 0x1211, 0x2221, 0x3231});
    EXPECT_EQ(Hero.Accuracy, 0x11);
    EXPECT_EQ(Hero.Agility, 0x12);
    EXPECT_EQ(Hero.MagicResist, 0x04);
    EXPECT_EQ(Hero.PoisonResist, 0x21);
    EXPECT_EQ(Hero.PoisonRecover, 0x22);
    EXPECT_EQ(Hero.HpRecover, 0x31);
    EXPECT_EQ(Hero.MpRecover, 0x32);

    CallHero();
    std::array<uint8_t, 68> block{};
    block[0] = 42;
    bytes::StoreI32(&block[38], -1);
    Wire({5040, 0x0101, 0, 0x0202, 9950}, std::string(block.begin(), block.end()));
    const TActor& hero = *Actors.CompanionActor;
    EXPECT_EQ(hero.Abil.Level, 42);
    EXPECT_EQ(hero.Abil.Exp, 0xFFFFFFFFu);
    EXPECT_EQ(hero.Sex, 1);
    EXPECT_EQ(hero.Job, 2);
    EXPECT_EQ(Hero.Loyalty, 9950);
    Wire({5042, 11, 22, 33});
    EXPECT_EQ(hero.Abil.Weight, 11);
    EXPECT_EQ(hero.Abil.WearWeight, 22);
    EXPECT_EQ(hero.Abil.HandWeight, 33);
    Wire({5049, 0, 43});
    EXPECT_EQ(hero.Abil.Level, 43);

    Wire({5057, 30, 100});
    EXPECT_EQ(Bar.HeroAnger, 30);
    EXPECT_FALSE(Dlg().DHeroSpleen->Visible) << "no rage item in slot 9";
    Slots.HeroEquipSlots[9] = Item("rage", 1, 25, 9);
    Wire({5057, 31, 100});
    EXPECT_TRUE(Dlg().DHeroSpleen->Visible);
    Slots.HeroEquipSlots[9] = Item("stone", 1, 25, 8);
    Wire({5057, 32, 100});
    EXPECT_FALSE(Dlg().DHeroSpleen->Visible);
}

TEST_F(HeroMessagesTest, TheMarkShowsUntilTheHeroIsCalled) {
    Wire({6021});
    EXPECT_TRUE(Guards.HeroCallMark);
    Dlg().BottomBar().CallHeroClick();
    EXPECT_FALSE(Guards.HeroCallMark);
}

TEST_F(HeroMessagesTest, TheRequestsCarryTheirFields) {
    Hero.DeputyHeroJob = 2;
    form_->HeroArea().SendDeputyHeroJob();
    form_->HeroArea().SendTrainingHero();
    form_->HeroArea().SendQueryAssessHero();
    form_->HeroArea().SendAssessMentHero();
    form_->HeroArea().SendHeroMagicKeyChange(31, 'E');
    form_->HeroArea().SendRetrieveHero(7, "Lan");
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 6u);
    auto fields = [](const test::SentRequest& r) {
        return std::vector<int32_t>{r.header.ident, r.header.recog, r.header.param, r.header.tag, r.header.series};
    };
    EXPECT_EQ(fields(sent[0]), (std::vector<int32_t>{26007, 0, 2, 0, 0}));
    EXPECT_EQ(fields(sent[1]), (std::vector<int32_t>{26010, 0, 8, 9, 0}));
    EXPECT_EQ(fields(sent[2]), (std::vector<int32_t>{26008, 0, 0, 0, 0}));
    EXPECT_EQ(fields(sent[3]), (std::vector<int32_t>{26009, 0, 0, 0, 0}));
    EXPECT_EQ(fields(sent[4]), (std::vector<int32_t>{1046, 31, 'E', 0, 0}));
    EXPECT_EQ(fields(sent[5]), (std::vector<int32_t>{20069, 7, 0, 0, 0}));
    EXPECT_EQ(sent[5].body, "Lan");
}

}  // namespace
