// The carried item: putting it back, dropping it, dropping gold, and putting it on by kind.
#include <gtest/gtest.h>

#include <functional>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "platform/window/WindowEvent.h"
#include "support/ItemFormFixture.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareDrink.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

class CarriedItemTest : public test::ItemFormFixture {
protected:
    void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    TFrmDlg& dlg = dialogs_.dlg;
};

TEST_F(CarriedItemTest, ReturningGoesBackToTheSource) {
    struct Case {
        int32_t index;
        TClientItem* lands;  // nullptr: not put back
    };
    const Case cases[] = {
        {-25, &Slots.DealOfferSlots[0]},         {-13, &ItemTables.EquipSlots[12]},
        {-1, &ItemTables.EquipSlots[0]},         {-14, nullptr},
        {-19, nullptr},                          {-40, nullptr},
        {-42, &ItemExtras.RefineSlots[1]},       {-47, &ItemExtras.WineSlots[0]},
        {-56, &ItemExtras.MedicinalSlots[2]},    {12, &ItemTables.BagSlots[12]},
        {260, &GroupGuild.GuildStorageSlots[58]}, {210, &GroupGuild.GuildStorageSlots[10]},  // a member's panes
        {60, nullptr},
        {-58, &Slots.ChallengeStakeSlots[1]},   {-61, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ResetGameState();
        // The windows whose slots take their items back are open (the desk in the mode of the slot).
        dlg.ChallengeWindow().ShowChallengeWindow();
        dlg.ItemsUp().Open();
        dlg.PleaseDrink().Open();
        dlg.MakeWineDesk().Open();
        DrinkState.BrewMode = c.index <= -54 ? 1 : 0;
        Carry(c.index, Item("thing", 3, 5));
        dlg.ReturnCarriedItem();
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_TRUE(ItemTables.CarriedItem.Item.IsEmpty());
        if (c.lands) {
            EXPECT_EQ(c.lands->Serial(), 3);
        }
    }
    // An occupied bag slot sends the item elsewhere in the bag.
    ResetGameState();
    ItemTables.BagSlots[7] = Item("other", 1, 5);
    Carry(7, Item("thing", 3, 5));
    dlg.ReturnCarriedItem();
    EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 3);
}

// A bag item dropped on a filled slot changes places with the slot's item, which the mouse carries; a
// right click puts that item back, and finding its slot taken it goes into the bag: both are seen once.
TEST_F(CarriedItemTest, AnItemSwappedOutOfItsSlotAndPutBackFindsItTakenAndGoesToTheBag) {
    constexpr uint8_t kWeapon = 6, kIngredient = 8, kWine = 60;
    const struct {
        const char* what;
        uint8_t kind;
        std::function<void()> drop;
        const TClientItem& slot;
    } cases[] = {
        {"refine slot", kWeapon, [this] { dlg.ItemsUp().DItemsUpBelt1Click(0); }, ItemExtras.RefineSlots[0]},
        {"wine place", kWine, [this] { dlg.PleaseDrink().DPDrink1Click(1); }, ItemExtras.OfferedWines[1]},
        {"brewing slot", kIngredient, [this] { dlg.MakeWineDesk().DBMateriaClick(0); }, ItemExtras.WineSlots[0]},
    };
    // The windows show their slots, so that the item goes back to its slot unless it is taken.
    dlg.ItemsUp().Open();
    dlg.PleaseDrink().Open();
    dlg.MakeWineDesk().Open();
    DrinkState.BrewMode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.BagSlots.fill(TClientItem{});
        Carry(7, Item("First", 901, c.kind));
        c.drop();
        Carry(8, Item("Second", 902, c.kind));
        c.drop();
        ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), 901);
        form_->PlayerInput().FormMouseDown(window::MouseButton::Right, window::kRightButton, 400, 300);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(c.slot.Serial(), 902);
        EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 901);
        for (const TClientItem& bagItem : ItemTables.BagSlots) EXPECT_NE(bagItem.Serial(), 902);
    }
}

// Given back where the player sees it: a window's slot only while the window shows it and no item
// swapped in holds it, else the bag; the wager's stake and the sell spot take theirs back while their
// windows show them, the consignment offer whether its window shows or not; a guild
// storage item whose cell another item took goes to the grid's first free cell, and stays on the mouse
// when the grid is full.
TEST_F(CarriedItemTest, ReturningPutsTheItemWhereItIsSeen) {
    struct Case {
        const char* what;
        int32_t index;
        std::function<void()> setup;
        TClientItem* lands;  // nullptr: still carried
    };
    const TClientItem other = Item("other", 1, 5);
    const Case cases[] = {
        {"refine window closed", -41, [] {}, &ItemTables.BagSlots[6]},
        {"wine slot, desk brewing medicinal wine", -47,
         [this] {
             dlg.MakeWineDesk().Open();
             DrinkState.BrewMode = 1;
         },
         &ItemTables.BagSlots[6]},
        {"consignment grid, window open", -31, [this] { dlg.SellOffWindow().ShowSellOffDlg(); },
         &SellOff.SellOffSlots[0]},
        // The server keeps it on the offer until the offer's answer.
        {"consignment grid, window closed", -31, [] {}, &SellOff.SellOffSlots[0]},
        {"wager stake, window hidden", -58, [this] { dlg.ChallengeWindow().Close(); }, &ItemTables.BagSlots[6]},
        {"sell spot, window open", -99, [this] { dlg.SellWindow().Open(); }, &Merchant.SellDlgItem},
        {"sell spot, window closed", -99, [] {}, &ItemTables.BagSlots[6]},
        {"guild cell taken", 201,
         [&] {
             GroupGuild.GuildManager = true;
             GroupGuild.GuildStorageSlots2[1] = other;
         },
         &GroupGuild.GuildStorageSlots2[0]},
        {"guild grid full", 201,
         [&] {
             GroupGuild.GuildManager = true;
             GroupGuild.GuildStorageSlots2.fill(other);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        dlg.SellWindow().Close();
        dlg.SellOffWindow().Hide();
        c.setup();
        Carry(c.index, Item("thing", 3, 5));
        dlg.ReturnCarriedItem();
        EXPECT_EQ(ItemTables.CarriedItemActive, c.lands == nullptr);
        if (c.lands) EXPECT_EQ(c.lands->Serial(), 3);
        else EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 3);
    }
}

TEST_F(CarriedItemTest, ClickingTheGamePictureDropsBagItemsAndAsksForGold) {
    Carry(8, Item("axe", 4, 5));
    dlg.DBackground->BackdropClickUsed = false;
    dlg.DBackgroundBackgroundClick(dlg.DBackground);
    EXPECT_TRUE(dlg.DBackground->BackdropClickUsed);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1000);
    EXPECT_EQ(sent[0].header.recog, 4);
    EXPECT_EQ(sent[0].body, "axe");
    EXPECT_NE(FindDroppingItem("axe", 4), nullptr);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // An item taken from the equipment stays carried, and the press is still taken.
    Carry(-3, Item("necklace", 5, 19));
    dlg.DBackground->BackdropClickUsed = false;
    dlg.DBackgroundBackgroundClick(dlg.DBackground);
    EXPECT_TRUE(dlg.DBackground->BackdropClickUsed);
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_TRUE(TakeSent().empty());

    Carry(-98, Item(GbkText(u8"金币"), 0));
    dlg.MessageBox().MsgDlgInput = "1500 coins";
    dlg.DBackgroundBackgroundClick(dlg.DBackground);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0], GbkText(u8"请输入 金币 数量?"));
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1016);
    EXPECT_EQ(sent[0].header.recog, 1500);

    dlg.DBackground->BackdropClickUsed = false;
    dlg.DBackgroundBackgroundClick(dlg.DBackground);
    EXPECT_FALSE(dlg.DBackground->BackdropClickUsed) << "nothing carried: the press goes on to the play screen";
}

TEST_F(CarriedItemTest, PuttingOnByKindSendsTheSlotOfTheButton) {
    TActor player;
    Actors.PlayerActor = &player;
    struct Case {
        const char* what;
        uint8_t kind;
        uint8_t sex;
        int32_t slot;  // -1: nothing sent
    };
    const Case cases[] = {
        {"weapon", 5, 0, 1},          {"male dress", 10, 0, 0}, {"female dress", 11, 1, 0},
        {"female, male dress", 10, 1, -1}, {"male, female dress", 11, 0, -1},
        {"helmet", 15, 0, 4},         {"kind 16 through the helmet", 16, 0, 13},
        {"belt", 54, 0, 10},          {"boots", 52, 0, 11}, {"charm", 7, 0, 12},
        {"a consumable of slot 9", 2, 0, -1}, {"not worn", 41, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemWaits.PendingEquipItem = TMovingItem{};
        player.Sex = c.sex;
        Carry(8, Item("gear", 9, c.kind));
        dlg.EquipCarriedItem(1, -1);
        std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), c.slot < 0 ? 0u : 1u);
        if (c.slot < 0) continue;
        EXPECT_EQ(sent[0].header.ident, 1003);
        EXPECT_EQ(sent[0].header.param, c.slot);
        EXPECT_EQ(sent[0].header.recog, 9);
        EXPECT_EQ(ItemWaits.PendingEquipItem.Index, c.slot);
        EXPECT_EQ(ItemWaits.EquipPendingFlag, 1);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }
}

TEST_F(CarriedItemTest, RingsGoToTheFreeSideThenAlternate) {
    TActor player;
    Actors.PlayerActor = &player;
    auto putOn = [&] {
        ItemWaits.PendingEquipItem = TMovingItem{};
        Carry(8, Item("ring", 9, 22));
        dlg.EquipCarriedItem(1, -1);
        std::vector<test::SentRequest> sent = TakeSent();
        return sent.empty() ? -1 : sent[0].header.param;
    };
    EXPECT_EQ(putOn(), 8);
    ItemTables.EquipSlots[8] = Item("ring", 1, 22);
    EXPECT_EQ(putOn(), 7);
    ItemTables.EquipSlots[7] = Item("ring", 2, 22);
    EXPECT_EQ(putOn(), 8);
    EXPECT_EQ(putOn(), 7);
    EXPECT_EQ(putOn(), 8);

    // While a put-on waits for its answer, no slot takes another.
    Carry(8, Item("ring", 9, 22));
    dlg.EquipCarriedItem(1, -1);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
}

TEST_F(CarriedItemTest, ASlotClickTakesOffIntoTheMouseAndBack) {
    TActor player;
    Actors.PlayerActor = &player;
    ItemTables.EquipSlots[3] = Item("necklace", 5, 19);
    dlg.StateWindow().DSWWeaponClick(dlg.DSWNecklace);
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Index, -4);
    EXPECT_TRUE(ItemTables.EquipSlots[3].IsEmpty());
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBoots);  // whichever slot: back into its own
    EXPECT_EQ(ItemTables.EquipSlots[3].Serial(), 5);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CarriedItemTest, ItemsCombineWithTheItemOnSlotNine) {
    TActor player;
    Actors.PlayerActor = &player;
    // A charm marked 21 that names kind 30 shape 4, and a holder of kind 25 shape 10.
    TClientItem charm = Item("charm", 1, 2, 30);
    charm.Std.SetAuxByte(21);
    charm.Std.SetAuxValue(0x104);
    const TClientItem holder = Item("holder", 2, 25, 10);
    struct Case {
        const char* what;
        TClientItem onSlot;
        uint8_t kind, shape;
        uint16_t ident;  // 0: no combination
        int32_t param;
    };
    const Case cases[] = {
        {"the charm's kind and shape", charm, 30, 4, 5061, 4},
        {"another shape", charm, 30, 5, 0, 0},
        {"the holder's fitting", holder, 43, 1, 20060, 0},
        {"another fitting", holder, 43, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemWaits.PendingEquipItem = TMovingItem{};
        ItemTables.EquipSlots[9] = c.onSlot;
        Carry(12, Item("part", 9, c.kind, c.shape));
        dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
        const std::vector<test::SentRequest> sent = TakeSent();
        if (c.ident == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.ident);
        EXPECT_EQ(sent[0].header.recog, 9);
        EXPECT_EQ(sent[0].header.param, c.param);
        EXPECT_EQ(sent[0].body, "part");
        EXPECT_EQ(ItemWaits.PendingEquipItem.Index, 12);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }

    // Other slot buttons do not combine, and nothing happens while the own stall is open.
    ItemTables.EquipSlots[9] = holder;
    Carry(12, Item("part", 9, 43, 1));
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBelt);
    Input.StallOpen = true;
    dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
}

}  // namespace
