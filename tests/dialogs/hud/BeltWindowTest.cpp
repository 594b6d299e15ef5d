// The belt: picking up, putting down and swapping with the carried item, and using a slot's item
// with its refill from the bag.
#include <gtest/gtest.h>

#include "core/ClMainItems.h"
#include "core/HeaderCodec.h"
#include "dialogs/hud/BeltWindow.h"
#include "support/ItemFormFixture.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"

using namespace vq;

namespace {

class BeltTest : public test::ItemFormFixture {
protected:
    void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    engine::TEngDButton* Slot(int t) {
        engine::TEngDButton* belts[] = {dlg.DBelt1, dlg.DBelt2, dlg.DBelt3, dlg.DBelt4, dlg.DBelt5, dlg.DBelt6};
        return belts[t];
    }
    static TClientItem Bundle(int32_t serial, int32_t bundled) {
        TClientItem item = Item("bundle", serial, 2);
        item.Std.SetNeedKind(bundled);
        return item;
    }
    TFrmDlg& dlg = dialogs_.dlg;
};

TEST_F(BeltTest, AClickPutsDownSwapsOrRefusesTheCarriedItem) {
    struct Case {
        const char* what;
        int32_t carriedIndex;  // -1000: nothing carried
        TClientItem carried;
        bool slotFull;
        int32_t expectSlotSerial;  // the slot's item afterwards (0 empty)
        int32_t expectCarriedSerial;  // the carried item afterwards (0 none)
        int32_t expectCarriedIndex;
    };
    const Case cases[] = {
        {"a kind-3 bag item swaps with the belt item", 12, Item("scroll", 7, 3), true, 7, 50, 2},
        {"a bag item goes into an empty slot", 12, Item("potion", 7, 0), false, 7, 0, 0},
        {"kind 5 is refused", 12, Item("sword", 7, 5), true, 50, 7, 12},
        {"bag gold is refused", -98, Item("gold", 7, 0), false, 0, 7, -98},
        {"deal gold is refused", -97, Item("gold", 7, 0), false, 0, 7, -97},
        {"a bundled kind-2 item is refused", 12, Bundle(7, 1), false, 0, 7, 12},
        {"an unbundled kind-2 item is taken", 12, Bundle(7, 0), false, 7, 0, 0},
        {"nothing carried picks the slot's item up", -1000, {}, true, 0, 50, 2},
        {"nothing carried and an empty slot does nothing", -1000, {}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        if (c.slotFull) ItemTables.BagSlots[2] = Item("belt item", 50, 1);
        if (c.carriedIndex != -1000) Carry(c.carriedIndex, c.carried);
        dlg.Belt().DBelt1Click(Slot(2));
        EXPECT_EQ(ItemTables.BagSlots[2].Serial(), c.expectSlotSerial);
        EXPECT_EQ(ItemTables.CarriedItemActive, c.expectCarriedSerial != 0);
        if (c.expectCarriedSerial != 0) {
            EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), c.expectCarriedSerial);
            EXPECT_EQ(ItemTables.CarriedItem.Index, c.expectCarriedIndex);
        }
    }
}

// An item a waiting request sent off the mouse (a guild storage donation) stays there until the answer:
// the belt takes it neither into an empty slot nor by a swap.
TEST_F(BeltTest, ACarriedItemARequestSentStaysOnTheMouse) {
    for (const bool slotFull : {false, true}) {
        SCOPED_TRACE(slotFull ? "swap" : "empty slot");
        ResetGameState();
        if (slotFull) ItemTables.BagSlots[2] = Item("belt item", 50, 1);
        Carry(12, Item("potion", 7, 0));
        NoteCarriedSent();
        dlg.Belt().DBelt1Click(Slot(2));
        EXPECT_EQ(ItemTables.BagSlots[2].Serial(), slotFull ? 50 : 0);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 7);
        EXPECT_TRUE(ItemTables.CarriedItemActive);
    }
}

TEST_F(BeltTest, TheHerosCarriedItemBlocksPickingUp) {
    ItemTables.BagSlots[0] = Item("potion", 5);
    ItemExtras.HeroCarriedActive = true;
    dlg.Belt().DBelt1Click(Slot(0));
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 5);
}

TEST_F(BeltTest, ADoubleClickUsesTheSlotsItem) {
    struct Case {
        const char* what;
        uint8_t kind;
        bool carrying;  // something else is on the mouse
        bool sent;
    };
    const Case cases[] = {
        {"a potion", 0, false, true},       {"a kind-3 item", 3, false, true},
        {"a scroll of kind 31", 31, false, true}, {"a weapon", 5, false, false},
        {"anything while carrying", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        clock_.Advance(1000);
        ItemTables.BagSlots[3] = Item("thing", 9, c.kind);
        if (c.carrying) Carry(20, Item("other", 4));
        dlg.Belt().DBelt1DblClick(Slot(3));
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0].header.ident, 1006);
            EXPECT_EQ(sent[0].header.recog, 9);
            EXPECT_EQ(sent[0].body, "thing");
        }
    }
}

TEST_F(BeltTest, ADoubleClickUsesAnItemJustPickedUpAndRefillsTheSlotFromTheBag) {
    ItemTables.BagSlots[4] = Item("potion", 11, 0);
    ItemTables.BagSlots[30] = Item("potion", 12, 0);
    // The double click's first click picks the item up; the second finds the slot empty.
    dlg.Belt().DBelt1Click(Slot(4));
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    dlg.Belt().DBelt1DblClick(Slot(4));
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1006);
    EXPECT_EQ(sent[0].header.recog, 11);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // The server's yes moves the bag's potion onto the belt.
    form_->ItemsArea().ClientItemMessage(BuildHeader(635, 0, 0, 0, 0, 0), "");
    EXPECT_EQ(ItemTables.BagSlots[4].Serial(), 12);
    EXPECT_TRUE(ItemTables.BagSlots[30].IsEmpty());
}

TEST_F(BeltTest, AnEmptySlotUsesNothingElseThanItsOwnItem) {
    // An item picked from another slot, or of a kind above 4, is not used from an empty slot.
    Carry(1, Item("potion", 11, 0));
    dlg.Belt().DBelt1DblClick(Slot(4));
    Carry(4, Item("sword", 12, 5));
    dlg.Belt().DBelt1DblClick(Slot(4));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
}

}  // namespace
