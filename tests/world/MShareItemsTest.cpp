/*
 * Checks how the standard item list is read, how item records become client items and how the bag
 * is tidied. List text is parsed into ItemTables.StdItemTable, from a file by LoadStdItems or
 * directly by ParseStdItemList. ClientItemFromRecord looks up a record's item number there and
 * fills a copy, raised by the record's added values. Item numbers count from 1, and a bad line
 * still takes its place, so the numbers after it do not shift. The tables are globals, so tests
 * that fill them reset the game state afterwards.
 */
#include "world/MShareItems.h"

#include <gtest/gtest.h>

#include "lib/StdItemFile.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "support/TempFolder.h"
#include "world/GameState.h"

using namespace vq;
using vq::tools::StdItemLine;
using vq::tools::StdItemNumbers;

namespace {

// Column c (2..27) holds c, so every field shows where it came from.
StdItemNumbers CountingColumns() {
    StdItemNumbers numbers;
    // Columns 0 and 1 are the leading number and the name, so column 2 is stored at index 0 and
    // column 27 at index 25.
    for (int c = 2; c <= 27; ++c) numbers[c - 2] = c;
    return numbers;
}

// Each change is a pair of column and value, with the column counted as in the line itself: {5,
// 300} puts 300 into index 3 of the numbers.
std::string Line(std::string_view name, std::initializer_list<std::pair<int, int32_t>> changes = {}) {
    StdItemNumbers numbers = CountingColumns();
    for (auto [column, value] : changes) numbers[column - 2] = value;
    return StdItemLine(1, name, numbers);
}

// Points the global game folder at an empty temporary folder, so a test sees only the list file it
// writes.
class StdItemListTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = vq::fs::GameFolder();
        vq::fs::SetGameFolder(folder_.Path().string());
    }
    void TearDown() override {
        // The old folder is restored before folder_ is destroyed, so the global setting does not
        // keep naming a temporary folder that is gone.
        vq::fs::SetGameFolder(previous_);
        ResetGameState();
    }

    vq::test::TempFolder folder_;
    std::string previous_;
};

}  // namespace

TEST_F(StdItemListTest, MissingListAnswersMinusOne) {
    // A successful load answers the number of lines, bad ones included, so -1 marks the missing
    // file.
    EXPECT_EQ(LoadStdItems(), -1);
    EXPECT_TRUE(ItemTables.StdItemTable.empty());
    EXPECT_EQ(StdItemByIndex(1), nullptr);
}

TEST_F(StdItemListTest, EveryLineKeepsItsNumberAndBadLinesGiveNoItem) {
    const std::string name32 = std::string(16, 'a') + std::string(16, 'b');
    const std::vector<std::string> lines = {
        /* 1 */ Line(GbkText(u8"木剑")),
        /* 2 */ Line("Kind", {{5, 300}, {8, -1}}),   // narrow fields keep their low bits: 300 -> 44, -1 -> 65535
        /* 3 */ "1,Words,2,3,4,five,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27",
        /* 4 */ "1,Short,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23",  // flags column missing
        /* 5 */ "",
        /* 6 */ "1,Huge,2,3,4,5,4294967296,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27",
        /* 7 */ "1,Gap,2,3,4,,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27",  // ",," is one divider
        /* 8 */ Line(name32),
        /* 9 */ "1,Odd,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,3,25,x,x",
        /* 10 */ "1,NoTail,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24",
        /* 11 */ "1,Decimal,2,3,4,5,6,7,8,9,1.5,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27",
    };
    std::string text;
    // The break after the last line does not start a twelfth item; the load below answers 11.
    for (const std::string& line : lines) text += line + "\r\n";
    folder_.Write("vq/STDITEM.txt", text);  // found whatever the letter case

    ASSERT_EQ(LoadStdItems(), 11);
    EXPECT_EQ(StdItemByIndex(0), nullptr);
    EXPECT_EQ(StdItemByIndex(12), nullptr);
    for (uint16_t bad : {3, 4, 5, 6, 11}) EXPECT_EQ(StdItemByIndex(bad), nullptr) << "line " << bad;

    ASSERT_NE(StdItemByIndex(1), nullptr);
    EXPECT_EQ(StdItemByIndex(1)->Name(), GbkText(u8"木剑"));
    EXPECT_EQ(StdItemByIndex(2)->AuxByte(), 44);
    EXPECT_EQ(StdItemByIndex(2)->Picture(), 65535);

    const TStandardItem* gap = StdItemByIndex(7);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->Name(), "Gap");
    EXPECT_EQ(gap->Kind(), 2);
    EXPECT_EQ(gap->AuxByte(), 6);      // everything after the gap moved one column left
    EXPECT_EQ(gap->ItemFlags(), 25);
    EXPECT_EQ(gap->StackLimit(), 27);
    EXPECT_EQ(gap->ExtraByte(), 0);    // and the last column is missing

    // The name field holds 30 bytes, so 16 a's and 14 of the 16 b's remain.
    EXPECT_EQ(StdItemByIndex(8)->Name(), name32.substr(0, 30));

    // Column 24 fills two fields: ItemFlags keeps the value, and EvenFlags is 1 when it is even,
    // so 3 gives 0. A word in the last two columns reads as 0 instead of spoiling the line, as it
    // would further left.
    const TStandardItem* odd = StdItemByIndex(9);
    EXPECT_EQ(odd->EvenFlags(), 0);
    EXPECT_EQ(odd->ItemFlags(), 3);
    EXPECT_EQ(odd->StackLimit(), 0);
    EXPECT_EQ(odd->ExtraByte(), 0);
    EXPECT_EQ(StdItemByIndex(1)->EvenFlags(), 1);  // 24 is even

    // The line ends with column 24, the last one it must have; the columns after it read as 0.
    EXPECT_EQ(StdItemByIndex(10)->StackLimit(), 0);
    EXPECT_EQ(StdItemByIndex(10)->ItemFlags(), 24);
}

TEST(StdItemList, ColumnsLandAtTheirOffsets) {
    std::vector<TStandardItem> items = ParseStdItemList(Line("Sword") + "\n" + Line("Last", {{10, -2}}));
    ASSERT_EQ(items.size(), 2u);  // the last line needs no line break

    // The whole record is compared, so a byte written to a wrong offset fails even where no value
    // is expected. Byte 0 is the length of the name and the text follows from byte 1.
    std::array<uint8_t, kStandardItemSize> expected{};
    expected[0] = 5;
    std::copy_n("Sword", 5, expected.begin() + 1);
    // Pairs of offset and value. Offset 40 holds 1 because column 24 is even. Column 25 is not
    // listed: its value appears nowhere in the record.
    const std::pair<int, int> bytes[] = {{31, 2}, {32, 3}, {33, 4}, {34, 5}, {35, 6}, {39, 7}, {40, 1}, {41, 8},
                                         {43, 9}, {67, 20}, {71, 21}, {75, 22}, {79, 23}, {83, 26}, {85, 24},
                                         {104, 27}};
    for (auto [offset, value] : bytes) expected[offset] = static_cast<uint8_t>(value);
    // Columns 10 to 19 are the low and high values of ranges 1 to 5, two bytes each: column 10
    // lies at 47 and column 19 at 65. The values fit into the low byte, which comes first, so the
    // high bytes stay 0.
    for (int c = 10; c <= 19; ++c) expected[47 + 2 * (c - 10)] = static_cast<uint8_t>(c);
    EXPECT_EQ(items[0].Bytes(), expected);

    // -2 keeps its low 16 bits, 0xFFFE. Stat packs the high value, here 11, above the low one.
    EXPECT_EQ(items[1].StatLow(1), 0xFFFE);
    EXPECT_EQ(items[1].StatHigh(1), 11);
    EXPECT_EQ(items[1].Stat(1), 11 << 16 | 0xFFFE);
}

// The item kind decides what each added value does. For the weapon, values 3 and 5 change the low
// and high of range 1, 4 and 6 those of range 2, and 0 to 2 the highs of ranges 3 to 5; for the
// dress, 0 to 4 change the highs of ranges 1 to 5.
TEST(ItemValues, AddedValuesRaiseACopyByKind) {
    struct Case {
        const char* what;
        uint8_t kind, shape;
        std::vector<std::pair<int, int8_t>> v;  // added value index, value
        std::array<int, 10> stats;              // low, high of ranges 1..5 afterwards
        std::array<int, 10> added;
        int32_t auxValue;
        uint8_t variant;
        int32_t needKind, needValue;
    };
    // The record before: every range (100, 200), AuxValue 30, Variant 4, NeedKind 1, NeedValue 2.
    const Case cases[] = {
        {"weapon", 5, 0, {{3, 2}, {5, -1}, {0, 1}, {1, 2}, {2, 3}, {4, 4}, {6, 6}, {7, 9}, {10, 1}},
         {102, 199, 104, 206, 100, 201, 100, 202, 100, 203},
         {2, 0xFFFF, 4, 6, 0, 1, 0, 2, 0, 3}, 9, 5, 1, 2},
        {"weapon, value 7 out of 1..10", 6, 0, {{7, 11}}, {100, 200, 100, 200, 100, 200, 100, 200, 100, 200},
         {}, 30, 4, 1, 2},
        {"dress", 10, 188, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 9}, {20, 50}},
         {100, 201, 100, 202, 100, 203, 100, 204, 100, 205}, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5}, 30, 4, 1, 2},
        {"ring with needs", 51, 188, {{0, -1}, {5, 7}, {6, 8}, {20, 50}},
         {100, 199, 100, 200, 100, 200, 100, 200, 100, 200}, {0, 0xFFFF}, 30, 4, 7, 8},
        {"needs not above 0", 22, 0, {{5, -3}, {6, 0}}, {100, 200, 100, 200, 100, 200, 100, 200, 100, 200}, {},
         30, 4, 1, 2},
        {"shape 188 limits", 20, 188, {{20, 90}, {9, 3}}, {100, 200, 100, 200, 100, 200, 100, 200, 100, 200}, {},
         100, 5, 1, 2},
        {"shape 188, small raise", 64, 188, {{20, 5}, {9, -1}}, {100, 200, 100, 200, 100, 200, 100, 200, 100, 200},
         {}, 35, 3, 1, 2},
        {"other shape", 20, 187, {{20, 90}, {9, 3}}, {100, 200, 100, 200, 100, 200, 100, 200, 100, 200}, {}, 30, 4,
         1, 2},
        {"other kind", 7, 188, {{0, 5}, {3, 5}, {20, 90}}, {100, 200, 100, 200, 100, 200, 100, 200, 100, 200}, {},
         30, 4, 1, 2},
    };
    for (const Case& c : cases) {
        TStandardItem item;
        item.SetName("Item");
        item.SetKind(c.kind);
        item.SetShape(c.shape);
        item.SetAuxValue(30);
        item.SetVariant(4);
        item.SetNeedKind(1);
        item.SetNeedValue(2);
        for (int r = 1; r <= 5; ++r) item.SetStat(r, 100, 200);
        std::array<uint8_t, kItemRecordSize> record{};
        // Added values start at byte 10 of the record and are signed: -1 is stored as 0xFF and
        // lowers the stat, while AddedLow and AddedHigh show it as 0xFFFF.
        for (auto [index, value] : c.v) record[10 + index] = static_cast<uint8_t>(value);

        ApplyItemAddedValues(record, item);
        for (int r = 1; r <= 5; ++r) {
            // The arrays hold low and high in turn, so range 1 is at 0 and 1 and range 5 at 8 and
            // 9.
            EXPECT_EQ(item.StatLow(r), c.stats[2 * r - 2]) << c.what << " range " << r;
            EXPECT_EQ(item.StatHigh(r), c.stats[2 * r - 1]) << c.what << " range " << r;
            EXPECT_EQ(item.AddedLow(r), c.added[2 * r - 2]) << c.what << " added " << r;
            EXPECT_EQ(item.AddedHigh(r), c.added[2 * r - 1]) << c.what << " added " << r;
        }
        EXPECT_EQ(item.AuxValue(), c.auxValue) << c.what;
        EXPECT_EQ(item.Variant(), c.variant) << c.what;
        EXPECT_EQ(item.NeedKind(), c.needKind) << c.what;
        EXPECT_EQ(item.NeedValue(), c.needValue) << c.what;
    }
}

TEST(ItemValues, ShapeRaiseCountsAStoredValueAndNeverOverflows) {
    TStandardItem item;
    item.SetKind(15);
    item.SetShape(188);
    std::array<uint8_t, kItemRecordSize> record{};
    record[10 + 20] = 100;
    // Adding 100 to the largest int32_t would overflow, so the limit of 100 has to hold without
    // forming that sum in 32 bits.
    item.SetAuxValue(INT32_MAX);
    ApplyItemAddedValues(record, item);
    EXPECT_EQ(item.AuxValue(), 100);

    item.SetAuxValue(0);
    record[10 + 20] = 0;
    item.SetVariant(2);
    // With AuxValue and value 20 both 0, value 9 is skipped too; otherwise Variant would become 2
    // + 3 = 5.
    record[10 + 9] = 3;
    ApplyItemAddedValues(record, item);  // neither a raise nor a stored value: nothing happens
    EXPECT_EQ(item.Variant(), 2);

    item.SetStat(1, 0, 0xFFFF);
    record[10 + 0] = 1;
    // 0xFFFF + 1 wraps to 0 instead of carrying into the neighbouring field.
    ApplyItemAddedValues(record, item);
    EXPECT_EQ(item.StatHigh(1), 0);  // 16 bits kept
}

TEST(ItemValues, ItemRecordBecomesAClientItem) {
    ItemTables.StdItemTable = ParseStdItemList("1,Helmet,15,0,1,0,0,0,77,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n\n");
    ASSERT_EQ(ItemTables.StdItemTable.size(), 2u);  // the empty second line is a record without an item

    std::array<uint8_t, kItemRecordSize> record{};
    // Numbers are little-endian: 0x10, 0x27 is 0x2710, or 10000. The serial takes bytes 0 to 3,
    // the item number 4 and 5, then come the two durabilities.
    const uint8_t head[] = {0x78, 0x56, 0x34, 0x12, 1, 0, 0x10, 0x27, 0x20, 0x4E};  // serial, number 1, 10000, 20000
    std::copy(std::begin(head), std::end(head), record.begin());
    record[10] = 3;  // range 1 high + 3
    // Bytes 32 to 47 hold four 32-bit values, so the bytes 1, 2, 3, 4 read as 0x04030201.
    for (int i = 0; i < 16; ++i) record[32 + i] = static_cast<uint8_t>(i + 1);
    record[87] = 9;

    TClientItem item;
    ASSERT_TRUE(ClientItemFromRecord(record, item));
    EXPECT_EQ(item.Std.Name(), "Helmet");
    // The list gives range 1 as (1, 2), and the added value 3 raises the high one to 5.
    EXPECT_EQ(item.Std.StatHigh(1), 5);
    EXPECT_EQ(item.Std.AddedHigh(1), 3);
    EXPECT_EQ(ItemTables.StdItemTable[0].StatHigh(1), 2);  // the table is never changed
    EXPECT_EQ(item.Serial(), 0x12345678);
    EXPECT_EQ(item.Durability(), 10000);
    EXPECT_EQ(item.MaxDurability(), 20000);
    EXPECT_EQ(item.ItemValue(1), 0x04030201);
    EXPECT_EQ(item.ItemValue(4), 0x100F0E0D);
    EXPECT_EQ(item.BindFlags(), 9);

    for (uint16_t number : {0, 2, 3}) {  // none, an empty record, beyond the table
        record[4] = static_cast<uint8_t>(number);
        // Starts from a filled item to show that a failed conversion leaves the caller's item as
        // it was.
        TClientItem untouched = item;
        EXPECT_FALSE(ClientItemFromRecord(record, untouched)) << number;
        EXPECT_EQ(untouched.Serial(), 0x12345678);
    }
    // A record cut short reads as zeros after its end.
    EXPECT_TRUE(ClientItemFromRecord(std::span(head).first(6), item));
    EXPECT_EQ(item.Durability(), 0);
    ResetGameState();
}

TEST(ItemValues, ClientItemImageRoundTrips) {
    std::array<uint8_t, kClientItemSize> image;
    // 7 is odd, so 256 bytes in a row all differ, and a field read from a nearby wrong offset
    // shows up.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
    image[0] = 200;    // a length byte past the name field reads as 30
    image[360] = 255;  // so does the owner text's

    TClientItem item = TClientItem::FromBytes(image);
    EXPECT_EQ(item.Std.Name().size(), 30u);
    EXPECT_EQ(item.OwnerText().size(), 30u);
    EXPECT_EQ(item.Std.Kind(), image[31]);
    // Byte 139 is 206, so its top bit is set; the cast keeps the shift by 24 out of the sign bit
    // of an int.
    EXPECT_EQ(item.Serial(), static_cast<int32_t>(image[136] | image[137] << 8 | image[138] << 16 |
                                                  uint32_t(image[139]) << 24));
    // Sockets are 48 bytes each from 168 on, so the last byte of socket 3 is 168 + 144 + 47 = 359,
    // just before the owner text.
    EXPECT_EQ(item.GemSocket(3)[47], image[168 + 3 * 48 + 47]);
    EXPECT_EQ(item.BindFlags(), image[391]);

    // Text is not part of the byte image. The first 392 bytes come back unchanged, even the length
    // bytes 200 and 255, so the cut to 30 happens on reading and not in the stored bytes. The next
    // four are written as zeros.
    item.Text = "held apart";
    auto written = item.ToBytes();
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + 392, image.begin()));
    EXPECT_EQ((std::array<uint8_t, 4>{written[392], written[393], written[394], written[395]}),
              (std::array<uint8_t, 4>{}));

    // 140 bytes end right after the serial in 136 to 139; whatever lies beyond reads as 0.
    TClientItem shortItem = TClientItem::FromBytes(std::span(image).first(140));
    EXPECT_EQ(shortItem.Serial(), item.Serial());
    EXPECT_EQ(shortItem.Durability(), 0);
    EXPECT_TRUE(TClientItem().IsEmpty());

    TClientItem named;
    named.SetOwnerText(std::string(40, 'o'));
    EXPECT_EQ(named.OwnerText(), std::string(30, 'o'));
}

// Copies are items with the same name and serial, and the one in the lowest slot stays. The grid
// is slots 6 to 45; items in the overflow, 46 to 51, move to the first free grid slots, so the
// sword goes to 6 and the bow to 7.
TEST(BagSlots, TidyBagDropsCopiesAndFillsTheGridFromTheOverflow) {
    const auto item = [](const char* name, int32_t serial) {
        TClientItem made;
        made.Std.SetName(name);
        made.SetSerial(serial);
        return made;
    };
    ClearBagSlots();
    ItemTables.BagSlots[2] = item("potion", 1);
    ItemTables.BagSlots[30] = item("potion", 1);  // a copy
    ItemTables.BagSlots[31] = item("potion", 2);  // another potion
    ItemTables.BagSlots[33] = item("ring", 1);    // another item with the same serial
    ItemTables.BagSlots[46] = item("sword", 5);
    ItemTables.BagSlots[51] = item("bow", 6);
    // The ring is on the mouse and also in slot 33. The tidying keeps the one in the bag and
    // empties the carried one, so the item does not exist twice.
    ItemTables.CarriedItem = {40, item("ring", 1)};
    ItemTables.CarriedItemActive = true;
    TidyBag();
    EXPECT_TRUE(ItemTables.BagSlots[30].IsEmpty());
    EXPECT_EQ(ItemTables.BagSlots[31].Std.Name(), "potion");
    EXPECT_EQ(ItemTables.BagSlots[33].Std.Name(), "ring");
    EXPECT_EQ(ItemTables.BagSlots[6].Std.Name(), "sword");
    EXPECT_EQ(ItemTables.BagSlots[7].Std.Name(), "bow");
    EXPECT_TRUE(ItemTables.BagSlots[46].IsEmpty() && ItemTables.BagSlots[51].IsEmpty());
    EXPECT_TRUE(ItemTables.CarriedItem.Item.IsEmpty()) << "the bag holds the carried item";
    EXPECT_EQ(ItemTables.CarriedItem.Index, 0);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the carried flag is left alone";

    // A full grid keeps the overflow where it is.
    for (size_t i = 6; i < 46; ++i) ItemTables.BagSlots[i] = item("stone", int32_t(100 + i));
    // Belt slots are still free here, but the tidying does not use them for the overflow, so the
    // axe stays in 48.
    ItemTables.BagSlots[48] = item("axe", 7);
    TidyBag();
    EXPECT_EQ(ItemTables.BagSlots[48].Std.Name(), "axe");
    ResetGameState();
}
