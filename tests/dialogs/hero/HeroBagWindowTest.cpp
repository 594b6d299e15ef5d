// The hero bag window and the hero icon as drop targets: the drop table (carried source x target ->
// request and where the item ends), moves inside the hero bag, the double click's use, re-place and
// putting on, and the right-button quick move on the manual clock. The hero messages that answer
// these requests belong to the hero's message area: here the shared records are set directly.
#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/bag/ItemKinds.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/window/WindowEvent.h"
#include "support/ItemFormFixture.h"
#include "dialogs/hero/HeroItemsFixture.h"
#include "world/ItemSlots.h"
#include "world/MSharePlay.h"

namespace vq::test {
namespace {

constexpr int32_t kNone = -1000;

class HeroBagWindowTest : public HeroItemsFixture {};

TEST_F(HeroBagWindowTest, TheDropTable) {
    struct Case {
        const char* what;
        int32_t playerSource, heroSource;  // kNone: nothing carried on that side
        bool onIcon;
        std::optional<uint16_t> ident;
        int32_t param;
        bool playerStillCarries, heroStillCarries;
    };
    const Case cases[] = {
        {"a bag item goes to the hero bag", 7, kNone, false, reqid::kBagItemToHero, 0xF8, false, false},
        {"a belt item goes to the hero bag", 2, kNone, false, reqid::kBagItemToHero, 0xFD, false, false},
        {"a bag item dropped on the icon", 7, kNone, true, reqid::kBagItemToHero, 0xF8, false, false},
        {"a worn item stays on the mouse over the bag", -3, kNone, false, {}, 0, true, false},
        {"a worn item goes back to its slot from the icon", -3, kNone, true, {}, 0, false, false},
        {"the bag's gold goes back", -98, kNone, false, {}, 0, false, false},
        {"gold dropped on the icon goes back", -98, kNone, true, {}, 0, false, false},
        {"a storage item goes back", 120, kNone, false, {}, 0, false, false},
        {"the sell spot's item goes back", -99, kNone, true, {}, 0, false, false},
        {"a worn hero item is taken off into the bag", kNone, -4, false, reqid::kHeroUnequip, 3, false, false},
        {"a worn hero item on the icon stays carried", kNone, -4, true, {}, 0, false, true},
        {"a hero bag item swaps with another", kNone, 12, false, {}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.Reset();
        ItemExtras.Reset();
        Hero.Reset();
        Slots.HeroBagSlots = {};
        Slots.HeroBagSlots[3] = Item("Cup", 30);
        const TClientItem item = Item("Helm", 0x1234, 15);
        if (c.playerSource != kNone) Carry(c.playerSource, item);
        if (c.heroSource != kNone) CarryHero(c.heroSource, item);
        if (c.onIcon) ClickIcon();
        else Select(3);

        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), c.ident ? 1u : 0u);
        if (c.ident) {
            EXPECT_EQ(sent[0].header.ident, *c.ident);
            EXPECT_EQ(sent[0].header.recog, 0x1234);
            EXPECT_EQ(sent[0].header.param, c.param);
            EXPECT_EQ(sent[0].body, "Helm");
            EXPECT_EQ(Hero.HeroPendingItem.Item.Std.Name(), "Helm");
            EXPECT_EQ(Hero.HeroPendingItem.Index, c.playerSource != kNone ? c.playerSource : c.heroSource);
        } else {
            EXPECT_TRUE(Hero.HeroPendingItem.Item.IsEmpty());
        }
        EXPECT_EQ(ItemTables.CarriedItemActive, c.playerStillCarries);
        EXPECT_EQ(ItemExtras.HeroCarriedActive, c.heroStillCarries);
        // Nothing of the player's is lost: a worn item taken back from the icon is in its slot again.
        if (c.onIcon && c.playerSource == -3) {
            EXPECT_EQ(ItemTables.EquipSlots[2].Std.Name(), "Helm");
        }
    }
}

TEST_F(HeroBagWindowTest, ASecondHeroRequestWaitsForTheFirstAnswer) {
    Hero.HeroPendingItem = {1, Item("Blade", 9, 5)};
    Carry(7, Item("Helm", 0x1234, 15));
    Select(3);
    ClickIcon();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the item stays on the mouse";
    EXPECT_EQ(Hero.HeroPendingItem.Item.Std.Name(), "Blade");
    ItemTables.CarriedItemActive = false;
    CarryHero(-2, Item("Sword", 11, 5));
    Select(3);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemExtras.HeroCarriedActive);
}

TEST_F(HeroBagWindowTest, MovesInsideTheBagSendNothing) {
    Slots.HeroBagSlots[0] = Item("Cup", 1);
    Slots.HeroBagSlots[4] = Item("Bowl", 2);
    Select(0);
    ASSERT_TRUE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Index, 0);
    Select(4);  // swap: the mouse now carries the bowl from slot 4
    EXPECT_EQ(Slots.HeroBagSlots[4].Std.Name(), "Cup");
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Item.Std.Name(), "Bowl");
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Index, 4);
    Select(9);  // an empty cell takes it
    EXPECT_EQ(Slots.HeroBagSlots[9].Std.Name(), "Bowl");
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    Select(25);  // past the bag's 20 slots: only tidies
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HeroBagWindowTest, AnEmptyHeroBagOnlyTidies) {
    Slots.HeroBagCount = 0;
    Slots.HeroBagSlots[2] = Item("Cup", 1);
    Select(2);
    DoubleClick(2);
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(Slots.HeroBagSlots[2].Std.Name(), "Cup");
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HeroBagWindowTest, TheDoubleClick) {
    // A potion picked up from its cell and double-clicked there is used.
    Slots.HeroBagSlots[2] = Item("Potion", 5, 0);
    DoubleClick(2);
    std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kHeroItemUse);
    EXPECT_EQ(sent[0].header.recog, 5);
    ASSERT_EQ(ItemWaits.HeroUses.size(), 1u);
    EXPECT_EQ(ItemWaits.HeroUses.front().Item.Std.Name(), "Potion");
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);

    // With Ctrl the carried item takes the first free slot.
    Slots.HeroBagSlots[6] = Item("Cup", 6, 40);
    Input.CtrlHeld = true;
    DoubleClick(6);
    Input.CtrlHeld = false;
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(Slots.HeroBagSlots[0].Std.Name(), "Cup");
    EXPECT_TRUE(TakeSent().empty());

    // A plain item taken from its cell is neither used nor put on.
    DoubleClick(0);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemExtras.HeroCarriedActive);

    // A worn item taken off the hero is put into the bag only by its take-off, never by Ctrl.
    PutHeroBagItem(ItemExtras.HeroCarriedItem.Item);
    CarryHero(-1, Item("Mace", 7, 5));
    Input.CtrlHeld = true;
    dlg.DHeroItemGrid->SelectedCol = 0;
    dlg.DHeroItemGrid->SelectedRow = 1;
    dlg.DHeroItemGrid->OnDblClick(dlg.DHeroItemGrid);
    Input.CtrlHeld = false;
    EXPECT_TRUE(ItemExtras.HeroCarriedActive) << "the worn item stays on the mouse";
    EXPECT_TRUE(std::none_of(Slots.HeroBagSlots.begin(), Slots.HeroBagSlots.end(),
                             [](const TClientItem& i) { return i.Serial() == 7 && !i.IsEmpty(); }));
}

TEST_F(HeroBagWindowTest, TheQuickMoveTakesOneItemPer700Ms) {
    for (int i = 0; i < 4; ++i) Slots.HeroBagSlots[size_t(i)] = Item("Cup" + std::to_string(i), 10 + i);
    auto movesAt = [&](uint32_t ms, int32_t slot) {
        clock_.Set(ms);
        MoveOver(slot, window::kRightButton);
        std::vector<SentRequest> sent = TakeSent();
        if (!sent.empty()) ItemWaits.PendingEquipItem = {};  // the server's 5025
        return sent;
    };
    std::vector<SentRequest> sent = movesAt(20000, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kHeroItemToBag);
    EXPECT_EQ(sent[0].header.recog, 10);
    EXPECT_EQ(sent[0].header.param, 1);
    EXPECT_EQ(sent[0].body, "Cup0");
    EXPECT_TRUE(Slots.HeroBagSlots[0].IsEmpty());
    EXPECT_TRUE(movesAt(20300, 1).empty());
    EXPECT_TRUE(movesAt(20700, 1).empty()) << "exactly 700 ms after is still too soon";
    EXPECT_EQ(movesAt(20701, 1).size(), 1u);
}

TEST_F(HeroBagWindowTest, AQuickMoveNeedsRoomAndAFreeWaitingRecord) {
    Slots.HeroBagSlots[0] = Item("Cup", 10);
    for (size_t i = 6; i <= 45; ++i) ItemTables.BagSlots[i] = Item("Stone", int32_t(100 + i));
    MoveOver(0, window::kRightButton);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Slots.HeroBagSlots[0].Std.Name(), "Cup") << "nothing lost";
    EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty()) << "the waiting record stays free";

    ItemTables.BagSlots[20] = {};
    ItemWaits.PendingEquipItem = {-3, Item("Helm", 7, 15)};  // the player's own take-off waits
    clock_.Advance(1000);
    MoveOver(0, window::kRightButton);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Std.Name(), "Helm");

    ItemWaits.PendingEquipItem = {};
    clock_.Advance(1000);
    MoveOver(0, window::kRightButton);
    EXPECT_EQ(TakeSent().size(), 1u);
    EXPECT_EQ(ItemWaits.PendingEquipItem.Index, 0);
    EXPECT_EQ(ItemWaits.PendingEquipItem.Item.Std.Name(), "Cup");
}

// The player's put-on of a sabre waits; the server takes the sabre (202), so the record waits with no
// item. The quick move still waits for the put-on's answer (616), which would otherwise give the hero's
// axe to the player's bag.
TEST_F(HeroBagWindowTest, AQuickMoveWaitsForAPutOnWhoseItemTheServerTook) {
    TStandardItem sabre;
    sabre.SetName("Sabre");
    sabre.SetKind(itemkind::kWeapon);
    ItemTables.StdItemTable = {sabre};
    ItemTables.BagSlots[6] = Item("Sabre", 202, itemkind::kWeapon);
    Slots.HeroBagSlots[0] = Item("Axe", 711, itemkind::kWeapon);
    dlg.DItemGrid->OnGridSelect(dlg.DItemGrid, 0, 0, window::kRightButton);
    std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].header.ident, reqid::kEquipItem);
    std::string record(kItemRecordSize, '\0');
    record[0] = static_cast<char>(202);
    record[4] = 1;  // the sabre's standard item
    form_->DecodePacket(Payload({msgid::kDeleteItem}, record));

    MoveOver(0, window::kRightButton);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Slots.HeroBagSlots[0].Std.Name(), "Axe");
    form_->DecodePacket(Payload({msgid::kEquipRefused}));
    auto inBag = [](const std::string& name) {
        return std::any_of(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                           [&](const TClientItem& i) { return !i.IsEmpty() && i.Std.Name() == name; });
    };
    EXPECT_FALSE(inBag("Axe"));
    EXPECT_FALSE(inBag("Sabre"));
    EXPECT_EQ(Slots.HeroBagSlots[0].Std.Name(), "Axe");

    clock_.Advance(1000);
    MoveOver(0, window::kRightButton);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kHeroItemToBag);
}

TEST_F(HeroBagWindowTest, DraggingACarriedHeroItemWithTheRightButtonDropsIt) {
    CarryHero(2, Item("Cup", 1));
    MoveOver(8, window::kRightButton);
    EXPECT_EQ(Slots.HeroBagSlots[8].Std.Name(), "Cup");
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace vq::test
