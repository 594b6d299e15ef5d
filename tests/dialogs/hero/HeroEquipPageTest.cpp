// The hero's equipment page: the slot-fit table (kind x slot button x sex -> the slot request 5009
// names), the talisman's charm (5058), taking items off onto the mouse (slot 13 before slot 4), the
// rage window, a waiting put-on that blocks the slots, and putting on by double click in the hero
// bag. The answers 5015..5018 belong to the hero's message area: here the pending record is emptied
// directly, as 5015 does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BodyCodec.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/hero/HeroItemsFixture.h"

namespace vq::test {
namespace {

class HeroEquipPageTest : public HeroItemsFixture {
protected:
    HeroEquipPageTest() { dlg.DStateHero->Visible = true; }

    void Click(engine::TEngDButton* button) { button->OnClick(button, 0, 0); }
    // A server message without fields from the wire.
    void Answer(uint16_t ident) { form_->DecodePacket(Payload({ident, 0, 0, 0, 0})); }
    THeroEquipPage& Page() { return dlg.HeroEquipPage(); }
    // The slot the only request sent names, or nullopt when nothing was sent.
    std::optional<int32_t> SentSlot(uint16_t ident = reqid::kHeroEquip) {
        const std::vector<SentRequest> sent = TakeSent();
        if (sent.empty()) return std::nullopt;
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, ident);
        return sent[0].header.param;
    }
};

TEST_F(HeroEquipPageTest, TheSlotFitTable) {
    struct Case {
        uint8_t kind;
        size_t button;  // slot of the button clicked
        uint8_t sex;
        std::optional<int32_t> slot;
    };
    const Case cases[] = {
        {10, 0, 0, 0},  {11, 0, 1, 0},  {10, 0, 1, {}}, {11, 0, 0, {}}, {5, 1, 0, 1},   {6, 1, 0, 1},
        {5, 2, 0, {}},  {30, 2, 0, 2},  {19, 3, 0, 3},  {21, 3, 1, 3},  {15, 4, 0, 4},  {16, 4, 0, 13},
        {24, 5, 0, 5},  {24, 6, 0, 6},  {26, 7, 0, {}}, {22, 7, 0, 7},  {23, 8, 1, 8},  {22, 5, 0, {}},
        {25, 9, 0, 9},  {2, 9, 0, 9},   {25, 5, 0, 5},  {25, 6, 0, {}}, {54, 10, 0, 10}, {62, 11, 0, 11},
        {63, 12, 0, 12}, {7, 12, 0, 12}, {29, 12, 0, {}}, {42, 9, 0, {}}, {0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " on button " + std::to_string(c.button));
        Hero.Reset();
        hero_.Sex = c.sex;
        CarryHero(3, Item("Thing", 77, c.kind));
        Click(Page().SlotButtons()[c.button]);
        EXPECT_EQ(SentSlot(), c.slot);
        if (c.slot) {
            EXPECT_EQ(Hero.HeroPendingItem.Index, *c.slot);
            EXPECT_EQ(Hero.HeroPendingItem.Item.Std.Name(), "Thing");
            EXPECT_FALSE(ItemExtras.HeroCarriedActive);
            EXPECT_TRUE(Slots.HeroEquipSlots[size_t(*c.slot)].IsEmpty()) << "the slot waits for the answer";
        } else {
            EXPECT_TRUE(ItemExtras.HeroCarriedActive) << "the item stays on the mouse";
        }
    }
}

TEST_F(HeroEquipPageTest, APendingPutOnBlocksTheSlotsUntilItsAnswer) {
    CarryHero(3, Item("Blade", 7, 5));
    Click(dlg.DSHWeapon);
    ASSERT_EQ(SentSlot(), 1);
    Slots.HeroEquipSlots[2] = Item("Lamp", 8, 30);
    Click(dlg.DSHLight);  // no take-off while the put-on waits
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    CarryHero(4, Item("Ring", 9, 22));
    Click(dlg.DSHRingL);
    EXPECT_FALSE(SentSlot());
    Hero.HeroPendingItem = {};  // the answer came
    Click(dlg.DSHRingL);
    EXPECT_EQ(SentSlot(), 7);
}

TEST_F(HeroEquipPageTest, TakingOffTakesTheHatBeforeTheHelmet) {
    Slots.HeroEquipSlots[4] = Item("Helm", 1, 15);
    Slots.HeroEquipSlots[13] = Item("Hat", 2, 16);
    dlg.DSHHelmet->OnMouseMove(dlg.DSHHelmet, 0, 0, 0);
    EXPECT_EQ(Hero.HeroSlotHoverItem.Std.Name(), "Helm") << "the hint shows slot 4";
    Click(dlg.DSHHelmet);
    ASSERT_TRUE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Index, -14);
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Item.Std.Name(), "Hat");
    EXPECT_TRUE(Hero.HeroSlotHoverItem.IsEmpty());
    // A click on any slot puts it back into its own slot without a request.
    Click(dlg.DSHBoots);
    EXPECT_EQ(Slots.HeroEquipSlots[13].Std.Name(), "Hat");
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    Slots.HeroEquipSlots[13] = {};
    Click(dlg.DSHHelmet);
    EXPECT_EQ(ItemExtras.HeroCarriedItem.Item.Std.Name(), "Helm");
    // Dropped into the hero bag it is taken off by the server.
    Select(0);
    EXPECT_EQ(SentSlot(reqid::kHeroUnequip), 4);
    EXPECT_EQ(Hero.HeroPendingItem.Index, -5);
}

// A hero item taken off onto the mouse comes back by either button: into its own slot while that is
// free or the equipment list (5032) relisted it there, into the hero bag when the list put another item
// there, and it stays on the mouse when the hero bag is full too. Each item is seen once.
TEST_F(HeroEquipPageTest, ATakenOffItemNeverWritesOverAnotherInItsSlot) {
    const struct {
        const char* what;
        std::function<void()> click;
    } clicks[] = {
        {"a right click", [this] { RightClickPlay(); }},
        {"a click on another slot", [this] { Click(dlg.DSHBoots); }},
    };
    const TClientItem blade = Item("Blade", 7, 5), axe = Item("Axe", 8, 5);
    const struct {
        const char* what;
        std::optional<TClientItem> listed;  // the weapon slot of a list that comes meanwhile
        bool bagFull;
        int32_t inSlot;
        bool bladeInBag, bladeCarried;
    } cases[] = {
        {"no list", std::nullopt, false, 7, false, false},
        {"the list relists it", blade, false, 7, false, false},
        {"the list puts another there", axe, false, 8, true, false},
        {"another there and the hero bag full", axe, true, 8, false, true},
    };
    for (const auto& click : clicks) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(click.what) + ", " + c.what);
            Slots.HeroBagSlots = {};
            for (size_t slot = 0; c.bagFull && slot < 40; ++slot)
                Slots.HeroBagSlots[slot] = Item("Stone", 100 + int32_t(slot));
            Slots.HeroEquipSlots[1] = blade;
            Click(dlg.DSHWeapon);
            ASSERT_EQ(ItemExtras.HeroCarriedItem.Index, -2);
            if (c.listed)
                form_->DecodePacket(PlainPayload({5032}, "1/" + EncodeBodyBytes(c.listed->ToBytes())));
            click.click();
            EXPECT_EQ(Slots.HeroEquipSlots[1].Serial(), c.inSlot);
            const auto isBlade = [](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == 7; };
            const bool inBag = std::any_of(Slots.HeroBagSlots.begin(), Slots.HeroBagSlots.end(), isBlade);
            EXPECT_EQ(inBag, c.bladeInBag);
            EXPECT_EQ(ItemExtras.HeroCarriedActive, c.bladeCarried);
            ItemExtras.HeroCarriedActive = false;
            ItemExtras.HeroCarriedItem = {};
            EXPECT_TRUE(TakeSent().empty());
        }
    }
}

TEST_F(HeroEquipPageTest, NothingWithoutAHeroOrOffThePage) {
    Slots.HeroEquipSlots[1] = Item("Blade", 1, 5);
    dlg.DSHWeapon->Visible = false;  // another page is shown
    Click(dlg.DSHWeapon);
    dlg.DSHWeapon->OnMouseMove(dlg.DSHWeapon, 0, 0, 0);
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_TRUE(Hero.HeroSlotHoverItem.IsEmpty());
    dlg.DSHWeapon->Visible = true;
    Actors.CompanionActor = nullptr;
    Click(dlg.DSHWeapon);
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    ItemTables.CarriedItemActive = true;  // the player carries something: no take-off
    Actors.CompanionActor = &hero_;
    Click(dlg.DSHWeapon);
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
}

TEST_F(HeroEquipPageTest, TheSlotHintLastsWhileTheMouseIsOnTheSlot) {
    Slots.HeroEquipSlots[4] = Item("Helmet", 1, 15);
    Slots.HeroEquipSlots[13] = Item("Hat", 2, 16);
    dlg.DSHHelmet->OnMouseMove(dlg.DSHHelmet, 0, 0, 0);
    EXPECT_EQ(Hero.HeroSlotHoverItem.Std.Name(), "Helmet") << "the helmet button's hint is slot 4's";
    dlg.DStateHero->OnMouseMove(dlg.DStateHero, 0, 0, 0);
    EXPECT_TRUE(Hero.HeroSlotHoverItem.IsEmpty()) << "the window around the slots ends it";
}

TEST_F(HeroEquipPageTest, TheTalismansCharmAndTheRageWindow) {
    Slots.HeroEquipSlots[9] = Item("Talisman", 1, 25, 9);
    CarryHero(2, Item("Charm", 5, 42));
    Click(dlg.DSHCharm);
    EXPECT_FALSE(SentSlot());
    Click(dlg.DSHBujuk);
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kHeroTalismanCharm);
    EXPECT_EQ(sent[0].header.recog, 5);
    EXPECT_EQ(sent[0].header.param, 4);
    EXPECT_EQ(sent[0].body, "Charm");
    EXPECT_TRUE(ItemExtras.HeroCarriedActive) << "the charm stays on the mouse";
    Click(dlg.DSHBujuk);
    EXPECT_TRUE(TakeSent().empty()) << "one hero request at a time";
    Answer(5060);
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(Slots.HeroBagSlots[0].Serial(), 5) << "kept: into the hero bag";

    // Taking the talisman off hides the rage window, putting one on shows it.
    dlg.DHeroSpleen->Visible = true;
    Click(dlg.DSHBujuk);
    EXPECT_FALSE(dlg.DHeroSpleen->Visible);
    Click(dlg.DSHBujuk);  // back into its slot
    EXPECT_TRUE(dlg.DHeroSpleen->Visible);
    dlg.DHeroSpleen->Visible = false;
    CarryHero(5, Item("Talisman2", 3, 25, 9));
    Slots.HeroEquipSlots[9] = {};
    Click(dlg.DSHBujuk);
    EXPECT_EQ(SentSlot(), 9);
    EXPECT_TRUE(dlg.DHeroSpleen->Visible);
}

// The charm's answer names no item: it spends or keeps the charm sent wherever the player laid it
// meanwhile, and leaves the item the mouse carries now.
TEST_F(HeroEquipPageTest, TheCharmsAnswerMovesTheCharmSent) {
    Slots.HeroEquipSlots[9] = Item("Talisman", 1, 25, 9);
    for (const uint16_t answer : {5059, 5060}) {
        SCOPED_TRACE(answer);
        Slots.HeroBagSlots.fill(TClientItem{});
        Slots.HeroBagSlots[1] = Item("Axe", 6, 5);
        CarryHero(0, Item("Charm", 5, 42));
        Click(dlg.DSHBujuk);
        ASSERT_EQ(TakeSent().size(), 1u);
        Select(0);  // the charm laid back into the hero bag
        Select(1);  // and the axe picked up
        ASSERT_EQ(ItemExtras.HeroCarriedItem.Item.Serial(), 6);
        Answer(answer);
        EXPECT_TRUE(ItemExtras.HeroCarriedActive) << "the axe stays on the mouse";
        EXPECT_EQ(ItemExtras.HeroCarriedItem.Item.Serial(), 6);
        EXPECT_EQ(Slots.HeroBagSlots[0].Serial(), answer == 5059 ? 0 : 5) << "the charm spent, or kept once";
        EXPECT_TRUE(Hero.HeroPendingItem.Item.IsEmpty());
        ItemExtras.HeroCarriedActive = false;
    }
}

TEST_F(HeroEquipPageTest, ADoubleClickInTheHeroBagPutsTheItemOn) {
    dlg.DStateHero->Visible = false;  // the state window need not be open
    Slots.HeroBagSlots[3] = Item("Ring", 9, 22);
    Slots.HeroEquipSlots[8] = Item("Band", 4, 22);
    DoubleClick(3);
    EXPECT_EQ(SentSlot(), 7) << "the free ring side first";
    EXPECT_EQ(Hero.HeroPendingItem.Item.Std.Name(), "Ring");
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    // A dress of the other sex stays on the mouse.
    Hero.Reset();
    hero_.Sex = 1;
    Slots.HeroBagSlots[4] = Item("Robe", 10, 10);
    DoubleClick(4);
    EXPECT_FALSE(SentSlot());
    EXPECT_TRUE(ItemExtras.HeroCarriedActive);
}

}  // namespace
}  // namespace vq::test
