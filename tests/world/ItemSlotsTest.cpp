// Putting items into the slot arrays, finding them and taking them out.
#include <gtest/gtest.h>

#include <algorithm>

#include "world/GameState.h"
#include "world/ItemSlots.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

// The default kind 5 is one that PutBagItem keeps out of the belt; tests that want a belt item
// pass kind 0.
TClientItem Item(const char* name, int32_t serial, uint8_t kind = 5, int32_t needKind = 0) {
    TClientItem item;
    item.Std.SetName(name);
    item.Std.SetKind(kind);
    item.Std.SetNeedKind(needKind);
    item.SetSerial(serial);
    return item;
}

// The slot arrays are globals, so they are reset both before and after each test. The reference
// bag stays valid because a reset changes the contents of the array and not its address.
struct ItemSlotsTest : ::testing::Test {
    ItemSlotsTest() { ResetGameState(); }
    ~ItemSlotsTest() override { ResetGameState(); }
    std::array<TClientItem, kBagSlotCount>& bag = ItemTables.BagSlots;
};

// The answer is true only when the item lands in a slot the function chose itself. Overwriting a
// given slot or replacing the same item answers false although the item is stored, so false does
// not mean that the item was lost. Slots 0 to 5 are the belt and the bag starts at 6.
TEST_F(ItemSlotsTest, PutBagItemPlacesByRule) {
    struct Case {
        const char* what;
        TClientItem item;
        // -1 lets PutBagItem choose the place.
        int8_t slot;
        bool fullBelt;
        bool answer;
        size_t landsIn;
    };
    const Case cases[] = {
        {"a slot overwrites", Item("x", 1), 5, false, false, 5},
        {"the same item is replaced in place", Item("held", 9), -1, false, false, 30},
        {"a potion goes to the belt", Item("p", 2, 0), -1, false, true, 0},
        {"a potion with a full belt goes to the bag", Item("p", 2, 0), -1, true, true, 6},
        {"a kind-2 item whose need kind is 1 never goes to the belt", Item("q", 3, 2, 1), -1, false, true, 6},
        {"other kinds go to the bag", Item("s", 4, 5), -1, false, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a bag holding nothing but "held" in slot 30, so earlier cases
        // cannot take a slot this one expects to be free.
        ClearBagSlots();
        bag[30] = Item("held", 9);
        if (c.fullBelt)
            for (size_t i = 0; i < 6; ++i) bag[i] = Item("belt", 100 + int(i), 0);
        EXPECT_EQ(PutBagItem(c.item, c.slot), c.answer);
        EXPECT_EQ(bag[c.landsIn].Std.Name(), c.item.Std.Name());
        EXPECT_EQ(bag[c.landsIn].Serial(), c.item.Serial());
    }
    ClearBagSlots();
    EXPECT_FALSE(PutBagItem(TClientItem{}, -1)) << "an item without a name";
    // The belt stays empty here, but a kind 5 item may not use it, so the bag counts as full.
    for (size_t i = 6; i < kBagSlotCount; ++i) bag[i] = Item("fill", int(i));
    EXPECT_FALSE(PutBagItem(Item("one more", 1), -1)) << "a full bag";
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u) << "kept beyond the slots";
    EXPECT_FALSE(PutBagItem(Item("one more", 1), -1)) << "the same item replaced there";
    EXPECT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
}

// With all 52 slots and the mouse taken, an item given back is kept beyond the slots, seen once, until
// a slot frees: the bag's tidying moves it in. Removing, refreshing and a new bag list reach it there.
TEST_F(ItemSlotsTest, AFullBagKeepsAGivenBackItemUntilASlotFrees) {
    // Serials run from 0 to 51, so serial 20 names the item in slot 20 and cannot clash with 200
    // and up.
    for (size_t i = 0; i < kBagSlotCount; ++i) bag[i] = Item("fill", int(i));
    // The mouse already holds an item, so the returned one cannot go there and has to wait beyond
    // the slots.
    ItemTables.CarriedItem = {-3, Item("worn", 200)};
    ItemTables.CarriedItemActive = true;
    // Slot 10 is taken. The answer is true although no slot was free, unlike PutBagItem, which
    // answers false when it has to keep an item beyond the slots.
    EXPECT_TRUE(PutBagItemFrom(Item("back", 300), 10));
    EXPECT_TRUE(PutBagItemFrom(Item("back", 300), 10)) << "given back twice, kept once";
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    TClientItem changed = Item("back", 300);
    changed.SetDurability(9);
    EXPECT_TRUE(RefreshBagItem(changed));
    EXPECT_EQ(ItemTables.BagBeyondSlots[0].Durability(), 9);

    // Emptying slot 20 also triggers the tidying, which moves item 300 from the waiting list into
    // the bag. The bag is then full again, so the items put below wait beyond the slots too.
    EXPECT_TRUE(RemoveBagItem("fill", 20));
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    EXPECT_EQ(std::count_if(bag.begin(), bag.end(), [](const TClientItem& s) { return s.Serial() == 300; }), 1)
        << "the freed slot takes it";

    PutBagItem(Item("other", 301), -1);
    EXPECT_TRUE(RemoveBagItem("other", 301));
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
    PutBagItem(Item("other", 302), -1);
    ClearBagSlots();
    EXPECT_TRUE(ItemTables.BagBeyondSlots.empty()) << "a bag list replaces the bag";
}

// An item is identified by name and serial together. Removing it also clears its copy in the
// window slots, and a second call finds nothing and answers false.
TEST_F(ItemSlotsTest, RemoveBagItemClearsTheBagAndTheWindowSlots) {
    bag[20] = Item("gem", 7);
    Slots.MItemSlots[3] = Item("gem", 7);
    EXPECT_TRUE(RemoveBagItem("gem", 7));
    EXPECT_TRUE(bag[20].IsEmpty());
    EXPECT_TRUE(Slots.MItemSlots[3].IsEmpty());
    EXPECT_FALSE(RemoveBagItem("gem", 7));

    bag[20] = Item("gem", 7);
    EXPECT_TRUE(RefreshBagItem([] {
        TClientItem changed = Item("gem", 7);
        changed.SetDurability(77);
        return changed;
    }()));
    EXPECT_EQ(bag[20].Durability(), 77);
    // Same name but another serial, so there is nothing to refresh.
    EXPECT_FALSE(RefreshBagItem(Item("gem", 8)));
}

// Returned offers fill the free slots, then the free mouse, then wait beyond the slots.
TEST_F(ItemSlotsTest, ReturnedOffersThatFindNoSlotGoOntoTheFreeMouseThenBeyondTheSlots) {
    PutDealItem(Item("a", 1));
    PutDealItem(Item("b", 2));
    PutDealItem(Item("c", 3));
    // Fills slots 6 to 51 and then frees 51, leaving one bag slot for three returned items. The
    // offers are taken in order: a gets the slot, b the mouse and c waits.
    for (size_t i = 6; i < kBagSlotCount; ++i) bag[i] = Item("fill", int(i));
    bag[51] = TClientItem{};
    ReturnToBag(Slots.DealOfferSlots);
    EXPECT_EQ(bag[51].Std.Name(), "a");
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), "b");
    ASSERT_EQ(ItemTables.BagBeyondSlots.size(), 1u);
    EXPECT_EQ(ItemTables.BagBeyondSlots[0].Std.Name(), "c");
    EXPECT_TRUE(std::all_of(Slots.DealOfferSlots.begin(), Slots.DealOfferSlots.end(),
                            [](const TClientItem& s) { return s.IsEmpty(); }));

    for (size_t i = 0; i < Slots.ChallengePeerStakeSlots.size(); ++i) PutChallengePeerItem(Item("c", int(i)));
    PutChallengePeerItem(Item("c", 99));  // full: left out
    // Removal leaves a gap: slot 2 becomes empty and the item with serial 3 stays in slot 3.
    RemoveChallengePeerItem(Item("c", 2));
    EXPECT_TRUE(Slots.ChallengePeerStakeSlots[2].IsEmpty());
    EXPECT_EQ(Slots.ChallengePeerStakeSlots[3].Serial(), 3);
}

// HeroBagUsed limits the stored count to the table: 100000 reads as 52 and -5 as 0. Loops over the
// hero bag can rely on it as their bound.
TEST_F(ItemSlotsTest, TheHeroBagCountNeverReachesPastTheTable) {
    Slots.HeroBagCount = 100000;  // as a hostile server might send
    EXPECT_EQ(HeroBagUsed(), kBagSlotCount);
    // Slot 51 is the last one that the limited count still reaches.
    Slots.HeroBagSlots[51] = Item("far", 1);
    EXPECT_FALSE(PutHeroBagItem(Item("far", 1)));  // found and replaced in place
    Slots.HeroBagCount = -5;
    EXPECT_EQ(HeroBagUsed(), 0u);
    // With the count read as 0 the search finds nothing to replace, and the new item goes to slot
    // 0.
    EXPECT_TRUE(PutHeroBagItem(Item("new", 2)));
    EXPECT_EQ(Slots.HeroBagSlots[0].Std.Name(), "new");
    EXPECT_TRUE(RemoveHeroBagItem("new", 2));
}

// Lookup needs both name and serial to match, so the same name with serial 5 finds nothing.
TEST_F(ItemSlotsTest, DroppedItemsAreKeptUntilForgotten) {
    KeepDroppingItem(Item("axe", 4));
    ASSERT_NE(FindDroppingItem("axe", 4), nullptr);
    EXPECT_EQ(FindDroppingItem("axe", 5), nullptr);
    ForgetDroppingItem("axe", 4);
    EXPECT_EQ(FindDroppingItem("axe", 4), nullptr);
}

}  // namespace
