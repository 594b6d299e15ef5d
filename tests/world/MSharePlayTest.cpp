/*
 * Pins the results of a few small play helpers and the start values of the shared state. The first
 * test is plain arithmetic on literal inputs. The second writes into global tables and records, so
 * it resets them before its lookups, and a second reset has to undo what it wrote.
 */
#include "world/GameState.h"
#include "world/MSharePlay.h"

#include <gtest/gtest.h>

#include "platform/text/Gbk.h"
#include "world/MShareAssistant.h"
#include "world/MShareTables.h"

using namespace vq;

TEST(MSharePlayTest, ConversionHelpers) {
    struct Frames {
        int32_t first, last, newFirst, newLast;
        bool remapped;
    };
    for (const Frames& f : {Frames{213, 220, 608, 619, true}, {205, 212, 600, 611, true}, {261, 268, 656, 667, true},
                            {214, 220, 214, 220, false}, {269, 276, 269, 276, false}, {197, 204, 197, 204, false}}) {
        int32_t first = f.first, last = f.last;
        EXPECT_EQ(RemapActionFrames(first, last), f.remapped) << f.first;
        EXPECT_EQ(first, f.newFirst);
        EXPECT_EQ(last, f.newLast);
    }
    // Two thirds, cut toward zero: 200 / 3 gives 66, and -100 gives -66. The way back, 66 * 3 / 2,
    // gives 99, so a round trip can lose a cell.
    EXPECT_EQ(MiniMapToMapCell(100, 7), (Cell{66, 7}));
    EXPECT_EQ(MapCellToMiniMap(66, 7), (Cell{99, 7}));
    EXPECT_EQ(MiniMapToMapCell(-100, 7), (Cell{-66, 7}));
    // The first argument divides the product of the other two, and halves go to the even number: 5
    // / 2 = 2.5 and 3 / 2 = 1.5 both give 2. A zero divisor answers 0.
    EXPECT_EQ(ScaleRounded(2, 5, 1), 2);
    EXPECT_EQ(ScaleRounded(2, 3, 1), 2);
    EXPECT_EQ(ScaleRounded(1000, 100000, 100000), 10000000) << "the product does not wrap";
    EXPECT_EQ(ScaleRounded(0, 5, 1), 0);
}

TEST(MSharePlayTest, ItemFilterAndOneResetOfEveryRecord) {
    ResetGameState();
    Texts.ItemFilterList.push_back({"Sword", {1, 0, 1}});
    Texts.ItemFilterList.push_back({"sword", {0, 0, 0}});
    ASSERT_NE(FindItemFilter("SWORD"), nullptr);
    // Both entries match in any letter case; flag 1 shows that the earlier one wins.
    EXPECT_EQ(FindItemFilter("SWORD")->Flags[0], 1);
    EXPECT_EQ(FindItemFilter("Swor"), nullptr);

    Texts.CurrencyNames[1] = "x";
    Slots.HeroBagSlots[3].Std.SetName("a");
    Slots.HeroBagCount = 10;
    World.AreaState = 4;
    World.TransformingIds.push_back(1);
    Assistant.RandomType = 5;
    ResetGameState();
    EXPECT_TRUE(Texts.ItemFilterList.empty());
    EXPECT_EQ(Texts.CurrencyNames[1], GbkText(u8"元宝"));
    EXPECT_EQ(Texts.CurrencyNames[0], GbkText(u8"金币"));
    EXPECT_TRUE(Slots.HeroBagSlots[3].IsEmpty());
    EXPECT_EQ(Slots.HeroBagCount, 0);
    EXPECT_EQ(World.AreaState, 0u);
    EXPECT_TRUE(World.TransformingIds.empty());
    EXPECT_EQ(Assistant.RandomType, 0);
}
