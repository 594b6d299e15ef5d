// The item hint's lines: one golden table of hand-built items and modes against the four lines (byte
// for byte, GBK) and the usable flag, then the rounding, the lines left alone, and the hint box's cut
// of rows on character boundaries.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/bag/ItemDescription.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/GameState.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

// A byte of the 396-byte item image: the added values, bonuses and unknown flag have no setter.
void PutByte(TClientItem& item, size_t at, uint8_t value) {
    // The whole item goes out to bytes, one byte changes, and the item is rebuilt from them. What
    // the setters stored earlier stays only as far as the image carries it. The index must lie
    // below 396.
    auto bytes = item.ToBytes();
    bytes[at] = value;
    item = TClientItem::FromBytes(bytes);
}
// Low byte first, so 0x1234 at 122 puts 0x34 at 122 and 0x12 at 123. Each half is its own round
// trip through PutByte.
void PutU16(TClientItem& item, size_t at, uint16_t value) {
    PutByte(item, at, uint8_t(value & 0xFF));
    PutByte(item, at + 1, uint8_t(value >> 8));
}
// Five times four bytes fill 114 to 133. Within a block the two 16-bit halves are addressed
// separately: kAddedAt + 8 is the first half of Added3 (122), and kAddedAt + 2 is the second half
// of Added1 (116).
constexpr size_t kAddedAt = 114;  // Added1 .. Added5, four bytes each
// The constitution bonus takes two bytes, 112 and 113, just before the added values, and the
// unknown flag is the byte right after them. At 360 stands a length byte, and the owner's text
// starts at 361.
constexpr size_t kConstitutionAt = 112, kUnidentifiedAt = 134, kOwnerAt = 360;

// The tiny standard item table the cases start from: name, kind, shape, weight.
TClientItem Std(const char8_t* name, uint8_t kind, uint8_t shape = 0, uint8_t weight = 0) {
    TClientItem item;
    item.Std.SetName(GbkText(name));
    item.Std.SetKind(kind);
    item.Std.SetShape(shape);
    item.Std.SetWeight(weight);
    item.SetSerial(1);
    return item;
}
// Durability is stored in thousandths of what the hint shows, so 5000 of 10000 reads 5/10. These
// numbers and the weight of 15 are spelled out in kBladeLine2, so change them together.
TClientItem Blade() {
    TClientItem item = Std(u8"Blade", 5, 0, 15);
    item.SetDurability(5000);
    item.SetMaxDurability(10000);
    return item;
}
// The item is taken by value, so the caller's copy stays as it was. How the value is read depends
// on the kind: kind 1 holds a plain attack number, kind 10 the job in the low 16 bits and the
// level above them, kind 14 the job in the low 8 bits and the level above them.
TClientItem WithNeed(TClientItem item, int32_t kind, int32_t value) {
    item.Std.SetNeedKind(kind);
    item.Std.SetNeedValue(value);
    return item;
}

struct Who {
    uint8_t job = 0;
    uint16_t level = 0;
    uint16_t attack = 0;  // the high half of the attack power
};
// This is still a player, with job 0 (a warrior), level 0 and attack 0, so a need of level 0 is
// met. A case with no player at all uses an empty optional instead, and then the job check fails.
constexpr Who kNobody{};
constexpr Who kWizard30{1, 30, 0};

// The item is a function, so it is built afresh when its case runs. The lines are written in UTF-8
// and turned into GBK for the comparison; each "\\" in them is a single backslash, the mark that
// ends a row.
struct Case {
    const char* label;
    std::function<TClientItem()> item;
    // Mode 1 judges by the player and mode 2 by the hero, except that the job need of kind 10
    // still asks the player. In mode 3 nobody is asked, so a checked need fails while an item
    // without one stays usable.
    int mode;
    // An empty optional becomes a null pointer in the hint context, for the player and the hero
    // alike.
    std::optional<Who> player;
    std::optional<Who> hero;
    std::array<const char8_t*, 4> lines;
    bool usable;
};

// Shared by the cases built on Blade(): type, weight 15, and 5000/10000 shown in thousands. There
// is no row mark at the end.
const char8_t* kBladeLine2 = u8"类型:武器\\重量: 15\\持久: 5/10";

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"an unidentified bound weapon shows only its name and the unknown rows",
         [] {
             TClientItem item = Blade();
             item.SetBindFlags(1);
             item.Std.SetItemFlags(2);
             // The bind flag, the item flag and this value in the high half are there to be
             // hidden: with the unknown byte set, none of them may add a row.
             item.SetItemValue(1, 3 << 16);
             PutByte(item, kUnidentifiedAt, 1);
             return item;
         },
         1, kNobody, {}, {u8"Blade ", u8"属性未知\\需要鉴定后才可使用\\", u8"", u8""}, false},
        {"a bound crafted item names its maker in place of the bound row",
         [] {
             TClientItem item = Std(u8"Charm", 17);
             item.SetBindFlags(1);
             // The high half of item value 3 brings the maker's row, with the owner text as the
             // name. The low half is the socket count, which the socket cases further down fill.
             item.SetItemValue(3, 1 << 16);
             item.SetOwnerText(GbkText(u8"錦"));  // its second byte is "\"
             return item;
         },
         1, kNobody, {}, {u8"Charm ", u8"打造者:[錦]\\", u8"", u8""}, true},
        {"a maker cut inside a character loses the half character",
         [] {
             TClientItem item = Std(u8"Charm", 17);
             item.SetItemValue(3, 1 << 16);
             // A length of 3 takes in 'a', 'b' and 0xE5, a GBK lead byte whose second byte is
             // missing. The bytes are placed by hand because SetOwnerText cuts on character
             // boundaries and would not store such a half.
             PutByte(item, kOwnerAt, 3);
             PutByte(item, kOwnerAt + 1, 'a');
             PutByte(item, kOwnerAt + 2, 'b');
             PutByte(item, kOwnerAt + 3, 0xE5);
             return item;
         },
         1, kNobody, {}, {u8"Charm ", u8"打造者:[ab]\\", u8"", u8""}, true},
        {"attack 20 needed, the player has 20", [] { return WithNeed(Blade(), 1, 20); }, 1, Who{0, 1, 20}, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要攻击: 20 \\"}, true},
        {"attack 20 needed, the player has 19", [] { return WithNeed(Blade(), 1, 20); }, 1, Who{0, 1, 19}, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要攻击: 20 \\"}, false},
        {"attack 20 needed, mode 2 asks the hero", [] { return WithNeed(Blade(), 1, 20); }, 2, Who{0, 1, 0},
         Who{0, 1, 20}, {u8"Blade ", kBladeLine2, u8"", u8"需要攻击: 20 \\"}, true},
        {"attack 20 needed, mode 3 asks nobody", [] { return WithNeed(Blade(), 1, 20); }, 3, Who{0, 1, 20},
         Who{0, 1, 20}, {u8"Blade ", kBladeLine2, u8"", u8"需要攻击: 20 \\"}, false},
        {"job 1 at level 30, a wizard of 30", [] { return WithNeed(Blade(), 10, 30 << 16 | 1); }, 1, kWizard30, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要职业: 法师 \\需要等级: 30 \\"}, true},
        {"job 1 at level 30, mode 2 still tests the player", [] { return WithNeed(Blade(), 10, 30 << 16 | 1); }, 2,
         kWizard30, Who{0, 1, 0}, {u8"Blade ", kBladeLine2, u8"", u8"需要职业: 法师 \\需要等级: 30 \\"}, true},
        {"job 1 at level 30, a warrior", [] { return WithNeed(Blade(), 10, 30 << 16 | 1); }, 1, Who{0, 60, 0}, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要职业: 法师 \\需要等级: 30 \\"}, false},
        {"job 1 at level 30, a wizard of 29", [] { return WithNeed(Blade(), 10, 30 << 16 | 1); }, 1, Who{1, 29, 0}, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要职业: 法师 \\需要等级: 30 \\"}, false},
        {"job checks without a player fail", [] { return WithNeed(Blade(), 10, 30 << 16 | 1); }, 1, {}, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要职业: 法师 \\需要等级: 30 \\"}, false},
        {"mode 2 without a hero fails the level check", [] { return WithNeed(Blade(), 0, 1); }, 2, kWizard30, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要等级: 1\\"}, false},
        {"kinds 9 and 103 are never usable", [] { return WithNeed(Blade(), 9, 0); }, 1, kWizard30, {},
         {u8"Blade ", kBladeLine2, u8"", u8""}, false},
        {"the nation's clothes", [] { return WithNeed(Std(u8"Robe", 104, 0, 10), 103, 0); }, 1, kWizard30, {},
         {u8"Robe ", u8"类型:衣服(女)\\重量: 10\\持久: 0/0", u8"", u8"国家装备\\"}, false},
        {"rebirth level rows are always usable", [] { return WithNeed(Blade(), 40, 2); }, 1, kNobody, {},
         {u8"Blade ", kBladeLine2, u8"", u8"需要转生&等级: 2 \\"}, true},
        {"time limit 150 minutes", [] {
             TClientItem item = Std(u8"Token", 17);
             // With 1 in the low half the minutes stand in the high half and are shown as they
             // are: 150 = 2 * 60 + 30.
             item.SetItemValue(4, 150 << 16 | 1);
             return item;
         },
         1, kNobody, {}, {u8"Token ", u8"", u8"", u8"\\还可使用时间：2小时30分\\"}, true},
        {"time limit 47 - 2 minutes", [] {
             TClientItem item = Std(u8"Token", 17);
             // With nothing in the high half the count itself is the time, less two minutes: 47
             // gives 45, and below an hour no hours are written.
             item.SetItemValue(4, 47);
             return item;
         },
         1, kNobody, {}, {u8"Token ", u8"", u8"", u8"\\还可使用时间：45分\\"}, true},
        {"time limit 62 - 2 minutes", [] {
             TClientItem item = Std(u8"Token", 17);
             // 62 - 2 = 60, exactly one hour, and the zero minutes are still written out.
             item.SetItemValue(4, 62);
             return item;
         },
         1, kNobody, {}, {u8"Token ", u8"", u8"", u8"\\还可使用时间：1小时0分\\"}, true},
        {"claim code 104 empties the family rows and runs on into the description", [] {
             TClientItem item = Std(u8"Elixir", 0);
             // A potion's stat 1 would give a health row, so the empty second line proves that the
             // claim code drops the family rows. The description at the end comes from the
             // fixture's entry for "Elixir".
             item.Std.SetStat(1, 30, 0);
             item.SetSpecialCode(104);
             item.SetSpecialValue(500);
             return item;
         },
         1, kNobody, {}, {u8"Elixir ", u8"", u8"", u8"金币：500\\古老的药"}, true},
        {"magic power 305: magic 3 at 5%", [] {
             TClientItem item = Std(u8"Relic", 17);
             // 305 / 100 = 3 is the magic's number and the remainder 5 the percentage. The name is
             // found by the number after the comma in the fixture's list, where "3" is the second
             // entry, so a lookup by position would miss it.
             item.SetItemValue(2, 305 << 16);
             return item;
         },
         1, kNobody, {}, {u8"Relic ", u8"", u8"", u8"\\--\\[火球术]威力+ 5%"}, true},
        {"socket count 29999 gives two", [] {
             TClientItem item = Std(u8"Relic", 17);
             // Whole ten-thousands count: 29999 / 10000 = 2, with no rounding up to 3.
             item.SetItemValue(3, 29999);
             return item;
         },
         1, kNobody, {}, {u8"Relic ", u8"", u8"", u8"\\---\\K2\\"}, true},
        {"socket count 9999 gives none", [] {
             TClientItem item = Std(u8"Relic", 17);
             // 9999 / 10000 = 0, and then even the dashed heading is left out.
             item.SetItemValue(3, 9999);
             return item;
         },
         1, kNobody, {}, {u8"Relic ", u8"", u8"", u8""}, true},
        {"a potion of shape 3 shows no health or mana", [] {
             TClientItem item = Std(u8"Tonic", 0, 3);
             // The same health and mana as in the next case, so the shape decides whether they
             // show.
             item.Std.SetStat(1, 50, 0);
             item.Std.SetStat(2, 20, 0);
             return item;
         },
         1, kNobody, {}, {u8"Tonic ", u8"类型:药品\\", u8"", u8""}, true},
        {"a potion of shape 0 shows them", [] {
             TClientItem item = Std(u8"Tonic", 0, 0, 2);
             item.Std.SetStat(1, 50, 0);
             item.Std.SetStat(2, 20, 0);
             return item;
         },
         1, kNobody, {}, {u8"Tonic ", u8"类型:药品\\生命: +50\\魔法: +20\\重量: 2", u8"", u8""}, true},
        {"kind 2 of weight 0 counts uses and has no common ending", [] {
             // The fixture has a description for "Scroll" reading "never shown"; the empty fourth
             // line proves that this kind does not fetch it.
             TClientItem item = Std(u8"Scroll", 2, 1);
             item.Std.SetAuxByte(21);
             item.Std.SetVariant(7);
             item.Std.SetItemFlags(2);
             // Uses are kept in thousands like durability: 3000 of 5000 reads 3/5.
             item.SetDurability(3000);
             item.SetMaxDurability(5000);
             return item;
         },
         1, kNobody, {}, {u8"Scroll ", u8"重量: 0", u8"使用: 3/5 次", u8""}, true},
        {"a recorded position: the map is a value, never the form", [] {
             TClientItem item = Std(u8"Stone", 2, 4, 1);
             item.SetDurability(1000);
             item.SetMaxDurability(2000);
             // Code 10 marks the position as recorded. The owner text then holds the map's name,
             // and item values 1 and 2 hold X and Y.
             item.SetSpecialCode(10);
             // If the name were ever used as the format itself, "%s" and "%n" would be acted on;
             // they must come out as plain characters.
             item.SetOwnerText("%s%n");
             item.SetItemValue(1, 120);
             item.SetItemValue(2, 85);
             return item;
         },
         1, kNobody, {}, {u8"Stone ", u8"重量: 1", u8"使用: 1/2 次", u8"地图: %s%n, X:120, Y:85\\双击传送到记录点"}, true},
        {"no position recorded yet", [] {
             // The same stone without code 10, so the fourth line invites the player to record a
             // place instead.
             TClientItem item = Std(u8"Stone", 2, 4, 1);
             item.SetDurability(1000);
             item.SetMaxDurability(2000);
             return item;
         },
         1, kNobody, {}, {u8"Stone ", u8"重量: 1", u8"使用: 1/2 次", u8"双击可记录当前坐标!"}, true},
        {"a full experience store shows only the full row", [] {
             TClientItem item = WithNeed(Std(u8"Crystal", 51), 5, 0);
             // Stored and maximum are equal, so the full row replaces the count and the row about
             // when storing stops disappears. These stores show durability undivided, 100 and not
             // 0.1.
             item.SetDurability(100);
             item.SetMaxDurability(100);
             return item;
         },
         1, kNobody, {}, {u8"Crystal ", u8"", u8"经验值已蓄满(100万)  双击释放", u8""}, true},
        {"an experience store counting days", [] {
             TClientItem item = Std(u8"Crystal", 51);
             // The aux byte counts days: 3 * 24 = 72 hours. The stored 40 is shown alone, without
             // the context's bonus of 7.
             item.Std.SetAuxByte(3);
             item.SetDurability(40);
             item.SetMaxDurability(100);
             return item;
         },
         1, kNobody, {}, {u8"Crystal ", u8"", u8"累积经验 40/100万", u8"72小时后停止累积经验"}, true},
        {"an experience store counting hours adds the stored bonus", [] {
             // Without an aux byte the need kind, 5, is shown as the hours. Durability stays at 0,
             // so the 7 in the count is the context's stored bonus.
             TClientItem item = WithNeed(Std(u8"Crystal", 51), 5, 0);
             item.SetMaxDurability(100);
             return item;
         },
         1, kNobody, {}, {u8"Crystal ", u8"", u8"累积经验 7/100万", u8"5小时后停止累积经验"}, true},
        {"an empty gold-extraction store", [] {
             TClientItem item = Std(u8"Crystal", 51, 2);
             item.Std.SetAuxByte(1);
             // 12345 appears as 123, its last two digits gone. One day in the aux byte gives 24
             // hours, and the bonus of 7 is not added, so the store reads 0.
             item.Std.SetAuxValue(12345);
             item.SetMaxDurability(100);
             return item;
         },
         1, kNobody, {}, {u8"Crystal ", u8"", u8"累积经验 0/100万", u8"24小时后停止累积经验\\提取经验所需金币: 123万"},
         true},
        {"a wizard's book read by a wizard of 20", [] {
             TClientItem item = Std(u8"Tome", 4, 1);
             // The level need is inclusive: a reader of exactly 20 passes, and one of 19 fails in
             // the next case.
             item.Std.SetBookLevel(20);
             return item;
         },
         1, Who{1, 20, 0}, {}, {u8"Tome ", u8"类型:书籍\\", u8"法师秘籍", u8"需要等级: 20\\"}, true},
        {"the book and a wizard of 19", [] {
             TClientItem item = Std(u8"Tome", 4, 1);
             item.Std.SetBookLevel(20);
             return item;
         },
         1, Who{1, 19, 0}, {}, {u8"Tome ", u8"类型:书籍\\", u8"法师秘籍", u8"需要等级: 20\\"}, false},
        {"the book and a taoist of 50", [] {
             // The level is far above 20, so only the job, 2 where the book wants 1, can make this
             // one unusable.
             TClientItem item = Std(u8"Tome", 4, 1);
             item.Std.SetBookLevel(20);
             return item;
         },
         1, Who{2, 50, 0}, {}, {u8"Tome ", u8"类型:书籍\\", u8"法师秘籍", u8"需要等级: 20\\"}, false},
        {"the book in mode 3", [] {
             TClientItem item = Std(u8"Tome", 4, 1);
             item.Std.SetBookLevel(20);
             return item;
         },
         3, Who{1, 50, 0}, {}, {u8"Tome ", u8"类型:书籍\\", u8"法师秘籍", u8"需要等级: 20\\"}, false},
        {"the book in mode 2 without a hero", [] {
             // The player would qualify, but mode 2 asks the hero for books, job included, and
             // there is none. The job need of kind 10 differs, as it still tests the player.
             TClientItem item = Std(u8"Tome", 4, 1);
             item.Std.SetBookLevel(20);
             return item;
         },
         2, Who{1, 50, 0}, {}, {u8"Tome ", u8"类型:书籍\\", u8"法师秘籍", u8"需要等级: 20\\"}, false},
        {"a book with an aux byte has no requirement", [] {
             TClientItem item = Std(u8"Tome", 4, 1);
             item.Std.SetBookLevel(20);
             // The aux byte removes both the class row and the level row. With no need left the
             // book is usable even in mode 3, where nobody is asked.
             item.Std.SetAuxByte(1);
             return item;
         },
         3, kNobody, {}, {u8"Tome ", u8"类型:书籍\\", u8"", u8""}, true},
        {"attack 12-20 of which 2 added", [] {
             TClientItem item = WithNeed(Blade(), 0, 0);
             item.Std.SetStat(3, 12, 20);
             // The added part is split off the lower bound: 12 - 2 = 10, then "|+2", then the
             // upper bound of 20 unchanged. The "|" is the mark for a change of colour.
             PutU16(item, kAddedAt + 8, 2);
             return item;
         },
         1, kNobody, {}, {u8"Blade ", kBladeLine2, u8"攻击: 10|+2-20\\", u8"需要等级: 0\\"}, true},
        {"attack speed 10", [] {
             TClientItem item = WithNeed(Blade(), 0, 0);
             // The speed is kept in the second half of stat 2, and values up to 10 count as
             // slower: 10 reads -10.
             item.Std.SetStat(2, 0, 10);
             return item;
         },
         1, kNobody, {}, {u8"Blade ", kBladeLine2, u8"", u8"攻击速度: -10\\需要等级: 0\\"}, true},
        {"attack speed 11", [] {
             TClientItem item = WithNeed(Blade(), 0, 0);
             // Above 10 the offset is taken off: 11 - 10 = +1.
             item.Std.SetStat(2, 0, 11);
             return item;
         },
         1, kNobody, {}, {u8"Blade ", kBladeLine2, u8"", u8"攻击速度: +1\\需要等级: 0\\"}, true},
        {"accuracy 3 of which 1 added, a special weapon", [] {
             TClientItem item = WithNeed(Blade(), 0, 0);
             item.Std.SetStat(1, 0, 3);
             // For a weapon a variant of 1 puts "(*)" before the name; the seal of shape 188 shows
             // its variant as a level instead.
             item.Std.SetVariant(1);
             // Accuracy is the second half of stat 1, so its added part is the second half of
             // Added1: 3 - 1 = 2, written "2|+1".
             PutU16(item, kAddedAt + 2, 1);
             return item;
         },
         1, kNobody, {}, {u8"(*)Blade ", kBladeLine2, u8"", u8"准确: 2|+1\\需要等级: 0\\"}, true},
        {"holiness -60 runs on", [] {
             TClientItem item = WithNeed(Blade(), 0, 0);
             // Below -50 the row shows what lies beyond it: -60 + 50 = -10. This form carries no
             // row mark at its end, unlike the +20 of the next case.
             item.Std.SetAuxValue(-60);
             return item;
         },
         1, kNobody, {}, {u8"Blade ", kBladeLine2, u8"神圣: -10", u8"需要等级: 0\\"}, true},
        {"holiness -20 and strength 5", [] {
             TClientItem item = WithNeed(Blade(), 0, 0);
             item.Std.SetAuxValue(-20);
             return item;
         },
         1, kNobody, {}, {u8"Blade ", kBladeLine2, u8"神圣: +20\\", u8"需要等级: 0\\"}, true},
        {"a shield of shape 1 shows its heal points", [] {
             TClientItem item = WithNeed(Std(u8"Buckler", 63, 1, 2), 0, 0);
             // Shield points are multiplied by ten rather than divided by a thousand: 5 and 8 read
             // 50/80.
             item.SetDurability(5);
             item.SetMaxDurability(8);
             return item;
         },
         1, kNobody, {}, {u8"Buckler ", u8"类型:盾牌\\重量: 2\\加血点数: 50/80", u8"", u8"需要等级: 0\\"}, true},
        {"shape 188 replaces the bound and type rows", [] {
             TClientItem item = WithNeed(Std(u8"Seal", 22, 188, 1), 0, 10);
             // Kind 22 is a ring elsewhere in the table, but with shape 188 the variant is shown
             // as the level in place of the type, and the bind flag set below adds no row.
             item.Std.SetVariant(3);
             item.Std.SetAuxValue(15);
             item.SetBindFlags(1);
             item.SetDurability(2000);
             item.SetMaxDurability(2000);
             return item;
         },
         1, kWizard30, {}, {u8"Seal ", u8"等级: 3\\重量: 1\\持久: 2/2", u8"", u8"需要等级: 10\\伤害吸收: 15%\\"}, true},
        {"a belt runs its recoveries together", [] {
             TClientItem item = WithNeed(Std(u8"Sash", 64, 0, 1), 0, 0);
             // Each recovery point is worth ten percent, so 1, 2 and 3 read 10, 20 and 30. No row
             // mark stands between them, which leaves all three in one row.
             item.Std.SetStat(3, 1, 0);
             item.Std.SetStat(4, 2, 0);
             item.Std.SetStat(5, 3, 0);
             return item;
         },
         1, kNobody, {},
         {u8"Sash ", u8"类型:腰带\\重量: 1\\持久: 0/0", u8"体力恢复: +10%魔法恢复: +20%中毒恢复: +30%", u8"需要等级: 0\\"}, true},
        {"constitution alone in the bonus block", [] {
             TClientItem item = WithNeed(Std(u8"Band", 22), 4, 2);
             // Constitution alone is enough to open the bonus block with both its dashed rows. The
             // rebirth need is printed after it but not tested, since a player of level 0 may use
             // the ring.
             PutU16(item, kConstitutionAt, 5);
             return item;
         },
         1, kNobody, {},
         {u8"Band ", u8"类型:戒指\\重量: 0\\持久: 0/0", u8"", u8"----\\人物体质增加: 5\\-----\\需要转生等级: 2\\"}, true},
        {"a ring that wizards may not wear", [] { return WithNeed(Std(u8"Band", 22), 14, 20 << 8 | 1); }, 1,
         kWizard30, {}, {u8"Band ", u8"类型:戒指\\重量: 0\\持久: 0/0", u8"", u8"需要职业: 战士 道士 \\需要等级: 20\\"}, false},
        {"the ring on a warrior of 30", [] { return WithNeed(Std(u8"Band", 22), 14, 20 << 8 | 1); }, 1, Who{0, 30, 0},
         {}, {u8"Band ", u8"类型:戒指\\重量: 0\\持久: 0/0", u8"", u8"需要职业: 战士 道士 \\需要等级: 20\\"}, true},
        {"inner-power rows of a worn item end without a row break", [] {
             TClientItem item = WithNeed(Std(u8"Band", 22), 18, 5);
             // The need of level 5 is printed, yet this player of level 0 still gets a usable
             // item: kind 18 is shown and not checked here.
             item.Std.SetBonusValue(3);
             item.Std.SetAuxValue(7);
             return item;
         },
         1, kNobody, {},
         {u8"Band ", u8"类型:戒指\\重量: 0\\持久: 0/0", u8"", u8"需要等级: 5\\ 内力恢复速度: +3%\\ 伤害吸收: 7%"}, true},
        {"a wine of shape 9", [] {
             TClientItem item = WithNeed(Std(u8"Wine", 60, 9, 1), 3, 0);
             // Stat 1 is the wine's quality and stat 2 its strength in degrees. Its capacity is
             // durability in thousands, 2000 of 3000 as 2/3.
             item.Std.SetStat(1, 5, 0);
             item.Std.SetStat(2, 40, 0);
             item.SetDurability(2000);
             item.SetMaxDurability(3000);
             return item;
         },
         1, kNobody, {}, {u8"Wine ", u8"重量: 1 容量2/3", u8"品质5 酒精度40°", u8"此酒可养心和血，需酒量3方可饮用"}, true},
    };
    return cases;
}

class ItemDescriptionTest : public ::testing::Test {
protected:
    // Both lists are filled before the context is given them. They hold more than one entry so
    // that a lookup which simply takes the first one would fail.
    ItemDescriptionTest() {
        magicNames = {GbkText(u8"雷电术,2"), GbkText(u8"火球术,3")};
        descs = {{"Scroll", "never shown"}, {"Elixir", GbkText(u8"古老的药")}};
        context.magicNames = magicNames;
        context.itemDescs = descs;
        context.storedExpBonus = 7;
    }
    // All three values that the needs test are written each time, so nothing from an earlier case
    // remains in an actor that is used again.
    static void Set(TActor& actor, const Who& who) {
        actor.Job = who.job;
        actor.Abil.Level = who.level;
        actor.Abil.DC[1] = who.attack;
    }

    std::vector<std::string> magicNames;
    std::vector<TItemDesc> descs;
    TItemHintContext context;
    TActor player, hero;
};

TEST_F(ItemDescriptionTest, GoldenTable) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.label);
        if (c.player) Set(player, *c.player);
        if (c.hero) Set(hero, *c.hero);
        // The actors live as long as the fixture, so absence is expressed by the null pointer
        // alone. Values left from an earlier case cannot be reached through it.
        context.player = c.player ? &player : nullptr;
        context.hero = c.hero ? &hero : nullptr;
        std::array<std::string, 4> lines;
        // Starts as the opposite of what is expected, so a call that forgets to set the flag fails
        // the case.
        bool usable = !c.usable;
        // A false return ends the whole table here, while a wrong line or flag below is reported
        // and the next case still runs.
        ASSERT_TRUE(DescribeItem(c.item(), c.mode, context, lines, usable));
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], GbkText(c.lines[i])) << "line " << i + 1;
        EXPECT_EQ(usable, c.usable);
    }
}

TEST_F(ItemDescriptionTest, TheIngotInformationAndAnEmptySlot) {
    // Filled beforehand to tell "left alone" from "emptied": the ingot item must keep these
    // letters, and the empty slot must clear them.
    std::array<std::string, 4> lines = {"a", "b", "c", "d"};
    bool usable = false;
    // Kind 5 is an ordinary weapon, as in Blade(), so it is the name that makes the call return
    // false.
    EXPECT_FALSE(DescribeItem(Std(u8"元宝信息", 5), 1, context, lines, usable));
    EXPECT_EQ(lines, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_FALSE(usable);
    // An empty slot is still a success: the lines are cleared, and usable turns from the false
    // kept above to true.
    EXPECT_TRUE(DescribeItem(TClientItem{}, 1, context, lines, usable));
    EXPECT_EQ(lines, (std::array<std::string, 4>{}));
    EXPECT_TRUE(usable);
}

TEST(ItemDescriptionPairs, HalvesGoToTheEvenNeighbour) {
    // 2.5 goes down to 2 and 3.5 up to 4, since a half goes to the even neighbour. Rounding halves
    // up would give 3/4.
    EXPECT_EQ(PairText(2500, 3500, 1000), "2/4");
    // 0.5 goes to the even 0, while 1.501 is past the half and simply rounds to 2.
    EXPECT_EQ(PairText(500, 1501, 1000), "0/2");
    EXPECT_EQ(PairText(50, 80, 1), "50/80");
    EXPECT_EQ(RoundHalfEven(150, 100), 2);
    EXPECT_EQ(RoundHalfEven(250, 100), 2);
}

TEST(ItemDescriptionText, NamesAreCutOnCharacterBoundaries) {
    TClientItem item;
    // Fifteen double-byte characters and one more: the 31st byte would split the last.
    std::string long_;
    for (int i = 0; i < 16; ++i) long_ += GbkText(u8"錦");
    // The single-byte "a" shifts the pairs by one. Thirty bytes would end inside the fifteenth
    // character, so fourteen remain: 1 + 28 = 29 bytes.
    item.Std.SetName("a" + long_);
    EXPECT_EQ(item.Std.Name(), "a" + long_.substr(0, 28));
    // Without the "a" the pairs line up with the limit, and thirty bytes hold fifteen whole
    // characters.
    item.SetOwnerText(long_);
    EXPECT_EQ(item.OwnerText(), long_.substr(0, 30));
}

// The hint box cuts rows at "\" and colours after "|" only where they are characters of their own.
TEST(ItemHintBox, RowsAreCutOnCharacterBoundaries) {
    // The shared game state is reset before the screen is made, so nothing left by another test
    // takes part.
    ResetGameState();
    TDrawScreen screen;
    const std::string brocade = GbkText(u8"錦");  // its second byte is "\"
    const std::string ideas = GbkText(u8"億");   // its second byte is "|"
    // Only two of the backslashes are row marks; the others are second bytes of characters. A
    // search byte by byte would cut inside the first row and twice in the last.
    screen.ShowItemHintBox(10, 10, brocade + "\\" + ideas + "|+2\\" + brocade + brocade, 0, false, true, {}, {});
    // The colour mark stays in the stored row as "|+2"; cutting into rows does not remove it.
    EXPECT_EQ(screen.Hints().MainLines, (std::vector<std::string>{brocade, ideas + "|+2", brocade + brocade}));
    // The plain hint box keeps its rows in a list of its own, TextLines, and must follow the same
    // rule.
    screen.ShowHintBox(10, 10, brocade + "\\x", 0xFFFFFFFF, false);
    EXPECT_EQ(screen.Hints().TextLines, (std::vector<std::string>{brocade, "x"}));
}

}  // namespace
}  // namespace vq::test
