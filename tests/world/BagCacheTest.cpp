// The bag cache file: its name, writing and reading it, and taking its arrangement.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"
#include "world/BagCache.h"

using namespace vq;

namespace {

// Maximum durability is fixed at 20 and durability defaults to 10, so two calls with equal
// arguments build equal items, and a test then changes one value to make them differ.
TClientItem Item(const char* name, int32_t serial, uint16_t durability = 10) {
    TClientItem item;
    item.Std.SetName(name);
    item.SetSerial(serial);
    item.SetDurability(durability);
    item.SetMaxDurability(20);
    return item;
}

struct BagCacheTest : ::testing::Test {
    BagCacheTest() {
        // The relative .\Config paths must resolve inside this test's own folder, so this comes
        // before any of them is used.
        fs::SetGameFolder(folder.Path().string());
        folder.Write("Config/keep", "");
    }
    // The game folder is process-wide, so it is put back for later tests. This body runs before
    // the folder member is destroyed.
    ~BagCacheTest() override { fs::SetGameFolder("."); }
    test::TempFolder folder;
};

TEST_F(BagCacheTest, TheFileNameIsMadeOfSafeBaseNames) {
    EXPECT_EQ(BagCachePath("56", "S1", "Hero"), ".\\Config\\56S1.Hero.itm");
    // Only the part after the last separator survives, whichever slash is used: "..\..\x" becomes
    // "x" and "a/../b" becomes "b".
    EXPECT_EQ(BagCachePath("56", "..\\..\\x", "a/../b"), ".\\Config\\56x.b.itm");
    // A part that leaves no usable name makes the whole path empty instead of producing a partial
    // file name.
    EXPECT_EQ(BagCachePath("56", "S1", ".."), "");
    EXPECT_EQ(BagCachePath("ZD", "", "Hero"), "");
}

TEST_F(BagCacheTest, SlotsRoundTripThroughTheFile) {
    TBagBlock slots;
    slots[0] = Item("potion", 1);
    slots[51] = Item("sword", 2);
    slots[51].Text = "not stored";
    const std::string path = BagCachePath("56", "S1", "Hero");
    ASSERT_TRUE(SaveBagFile(path, slots));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Config/56S1.Hero.itm"), kBagFileSize);
    TBagBlock read;
    ASSERT_TRUE(LoadBagFile(path, read));
    // The stored bytes do not cover Text, so slot 51 compares equal here although its text was
    // dropped, and Text needs its own check.
    for (size_t i = 0; i < kBagSlotCount; ++i) EXPECT_EQ(read[i].ToBytes(), slots[i].ToBytes()) << i;
    EXPECT_EQ(read[51].Text, "");

    EXPECT_FALSE(SaveBagFile(BagCachePath("56", "S1", "Nobody") + "\\x", slots)) << "no such folder";
    EXPECT_FALSE(LoadBagFile(BagCachePath("56", "S1", "Nobody"), read)) << "no such file";
}

TEST_F(BagCacheTest, ARecordWhoseNameRunsPastItsFieldRefusesTheWholeFile) {
    std::string bytes(kClientItemSize * 2, '\0');
    bytes[0] = 3;
    bytes.replace(1, 3, "abc");
    // The first byte of a record is its name length. Here 31 is refused and 30 below is accepted,
    // and the valid first record must not reach the caller's block when the second one fails.
    bytes[kClientItemSize] = 31;
    folder.Write("Config/56S.C.itm", bytes);
    TBagBlock read;
    read[0] = Item("before", 1);
    EXPECT_FALSE(LoadBagFile(BagCachePath("56", "S", "C"), read));
    EXPECT_EQ(read[0].Std.Name(), "before");

    bytes[kClientItemSize] = 30;  // a short file fills the start only
    folder.Write("Config/56S.C.itm", bytes);
    EXPECT_TRUE(LoadBagFile(BagCachePath("56", "S", "C"), read));
    EXPECT_EQ(read[0].Std.Name(), "abc");
}

TEST_F(BagCacheTest, TheArrangementIsTakenOnlyForExactlyTheSameItems) {
    TBagBlock bag, cached;
    bag[6] = Item("a", 1);
    bag[7] = Item("b", 2);
    bag[7].SetItemValue(1, 55);  // a value the comparison does not read comes from the bag
    cached[40] = Item("b", 2);
    cached[3] = Item("a", 1);
    cached[3].Std.SetKind(77);  // nor does anything else of the file's records

    TBagBlock differing = cached;
    differing[40].SetDurability(11);
    // The refused calls work on a copy, because the untouched bag is needed for the accepted one
    // at the end.
    TBagBlock kept = bag;
    EXPECT_FALSE(ApplyBagArrangement(differing, kept));
    EXPECT_EQ(kept[6].Std.Name(), "a");

    TBagBlock extra = cached;
    extra[9] = Item("c", 3);
    EXPECT_FALSE(ApplyBagArrangement(extra, kept));

    // Items are matched wherever they lie: "a" moves from slot 6 to 3 and "b" from 7 to 40. Only
    // the positions come from the cache, so Kind stays 0 rather than 77.
    ASSERT_TRUE(ApplyBagArrangement(cached, bag));
    EXPECT_TRUE(bag[6].IsEmpty() && bag[7].IsEmpty());
    EXPECT_EQ(bag[3].Std.Name(), "a");
    EXPECT_EQ(bag[3].Std.Kind(), 0);
    EXPECT_EQ(bag[40].ItemValue(1), 55);

    TBagBlock empty, none;
    EXPECT_TRUE(ApplyBagArrangement(none, empty)) << "an empty bag matches an absent file";
}

}  // namespace
