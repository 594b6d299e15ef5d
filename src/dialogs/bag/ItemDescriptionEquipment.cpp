// The item hint's worn families: weapons and staves, clothes, and the other worn items (helmets,
// necklaces, rings, bracelets, shoes, shields, belts ...), with the bonus block they share. Attribute
// values show their base and, after "|+", the part the server's added values contributed.
#include <array>
#include <string>

#include "dialogs/bag/ItemDescriptionRows.h"

namespace vq::itemhint {
namespace {

// lo(S) − lo(A) ["|+" lo(A)] "-" hi(S) − hi(A) ["|+" hi(A)].
std::string RangeText(const TStandardItem& s, int n) {
    // The stat is the total with the added part already in it, so that part is taken off the base.
    // A range of 5 to 12 with 2 and 3 added reads "3|+2-9|+3".
    std::string text = Num(int32_t{s.StatLow(n)} - s.AddedLow(n));
    if (s.AddedLow(n) > 0) text += "|+" + Num(s.AddedLow(n));
    text += "-" + Num(int32_t{s.StatHigh(n)} - s.AddedHigh(n));
    if (s.AddedHigh(n) > 0) text += "|+" + Num(s.AddedHigh(n));
    return text;
}

// A half and its added part: (h − a) ["|+" a].
std::string Single(uint16_t value, uint16_t added) {
    // As in RangeText, the added part is contained in the value: 7 with 2 added reads "5|+2".
    std::string text = Num(int32_t{value} - added);
    if (added > 0) text += "|+" + Num(added);
    return text;
}

// A percentage stored in tenths: (h − a) "0%" ["|+" a "0%"].
std::string Percent(uint16_t value, uint16_t added) {
    // The zero is glued on as text instead of multiplying, so 3 with 1 added reads "20%|+10%".
    std::string text = Num(int32_t{value} - added) + "0%";
    if (added > 0) text += "|+" + Num(added) + "0%";
    return text;
}

// The row depends on the whole stat, so it appears when just one end of the range is set. Callers
// pass rowBreak as false for a row that ends its line.
void RangeRow(THint& h, int n, std::u8string_view label, bool rowBreak = true) {
    if (h.std.Stat(n) > 0) h.l3() += T(label) + RangeText(h.std, n) + (rowBreak ? "\\" : "");
}

// Attack, magic and spirit ranges (stats 3..5).
void PowerRows(THint& h) {
    RangeRow(h, 3, u8"攻击: ");
    RangeRow(h, 4, u8"魔法: ");
    RangeRow(h, 5, u8"道术: ");
}

// Holiness from a negative AuxValue; the lower band runs on without a row break.
void HolinessRow(THint& h, bool rowBreak) {
    const int32_t aux = h.std.AuxValue();
    // The two bands count differently: -30 shows +30, while -70 falls in the lower band and shows
    // -20. Zero, positive values and anything below -100 add nothing.
    if (aux >= -50 && aux <= -1) h.l3() += T(u8"神圣: +") + Num(-aux) + (rowBreak ? "\\" : "");
    if (aux >= -100 && aux <= -51) h.l3() += T(u8"神圣: -") + Num(-int64_t{aux} - 50);
}

// Must be the first writer of the fourth line: the accuracy row with an added part assigns the
// line instead of appending, so rows put there earlier would be lost. BonusBlock therefore comes
// after it in DescribeWeapon.
void WeaponLine4(THint& h) {
    const TStandardItem& s = h.std;
    if (s.StatHigh(1) > 0) {
        if (s.AddedHigh(1) > 0)
            h.l4() = T(u8"准确: ") + Num(int32_t{s.StatHigh(1)} - s.AddedHigh(1)) + "|+" + Num(s.AddedHigh(1)) + "\\";
        else
            h.l4() += T(u8"准确: +") + Num(s.StatHigh(1)) + "\\";
    }
    if (s.StatLow(1) > 0) h.l4() += T(u8"幸运: +") + Single(s.StatLow(1), s.AddedLow(1)) + "\\";
    if (s.StatLow(2) > 0) h.l4() += T(u8"诅咒: +") + Single(s.StatLow(2), s.AddedLow(2)) + "\\";
    const uint16_t speed = s.StatHigh(2);
    // Above 10 the excess is a gain, so 13 with 1 added shows "+2|+1". From 1 to 10 the number
    // itself is shown as a loss, 4 giving -4, and zero gives no row.
    if (speed > 10) {
        h.l4() += T(u8"攻击速度: +") + Num(int32_t{speed} - 10 - s.AddedHigh(2));
        if (s.AddedHigh(2) > 0) h.l4() += "|+" + Num(s.AddedHigh(2));
        h.l4() += "\\";
    } else if (speed > 0) {
        h.l4() += T(u8"攻击速度: -") + Num(speed) + "\\";
    }
}

// Lights, charms and the alternative shoes and belts have no type label; they get an empty text,
// and the second line goes straight on to the weight.
std::u8string_view WornTypeRow(uint8_t kind) {
    switch (kind) {
        case ik::kHelmet: case ik::kHeadExtra: return u8"类型:头盔\\";
        case ik::kNecklace: case ik::kNecklaceAgile: case ik::kNecklaceRecovery: return u8"类型:项链\\";
        case ik::kRing: case ik::kRingPoison: return u8"类型:戒指\\";
        case ik::kBracelet: case ik::kBraceletAlt: return u8"类型:护腕\\";
        case ik::kShoes: return u8"类型:鞋\\";
        case ik::kShield: return u8"类型:盾牌\\";
        case ik::kBelt: return u8"类型:腰带\\";
        default: return {};
    }
}

// Recovery necklaces (21) and their poison kin (23): two percentages and two attack-speed values.
void RecoveryRows(THint& h, std::u8string_view first, std::u8string_view second) {
    // The high halves of stats 1 and 2 hold the percentages and the low halves the speed gain and
    // loss. The caller supplies the labels because the same layout means recovery on a necklace
    // and poison resistance on a ring.
    const TStandardItem& s = h.std;
    if (s.StatHigh(1) > 0) h.l3() += T(first) + Percent(s.StatHigh(1), s.AddedHigh(1)) + "\\";
    if (s.StatHigh(2) > 0) h.l3() += T(second) + Percent(s.StatHigh(2), s.AddedHigh(2)) + "\\";
    if (s.StatLow(1) > 0) h.l3() += T(u8"攻击速度: +") + Single(s.StatLow(1), s.AddedLow(1)) + "\\";
    if (s.StatLow(2) > 0) h.l3() += T(u8"攻击速度: -") + Single(s.StatLow(2), s.AddedLow(2)) + "\\";
}

void WornFirstRows(THint& h) {
    const TStandardItem& s = h.std;
    // The condition is separate from the value because some rows appear when the whole stat is set
    // yet print only its high half.
    auto single = [&](bool shown, std::u8string_view label, uint16_t value, uint16_t added) {
        if (shown) h.l3() += T(label) + Single(value, added) + "\\";
    };
    // Stats 1 and 2 change meaning with the kind: the high half of stat 2 is luck on a plain
    // necklace or a shield but agility on a bracelet. A kind put under the wrong case would show
    // true numbers with false labels.
    switch (s.Kind()) {
        case ik::kNecklace: case ik::kCharmAlt:
            if (s.Stat(1) > 0) h.l3() += T(u8"魔法躲避: +") + Percent(s.StatHigh(1), s.AddedHigh(1)) + "\\";
            single(s.StatLow(2) > 0, u8"诅咒: +", s.StatLow(2), s.AddedLow(2));
            single(s.StatHigh(2) > 0, u8"幸运: +", s.StatHigh(2), s.AddedHigh(2));
            break;
        case ik::kNecklaceAgile: case ik::kBracelet:
            single(s.Stat(1) > 0, u8"准确: +", s.StatHigh(1), s.AddedHigh(1));
            single(s.Stat(2) > 0, u8"敏捷: +", s.StatHigh(2), s.AddedHigh(2));
            break;
        case ik::kNecklaceRecovery: RecoveryRows(h, u8"体力恢复: +", u8"魔法恢复: "); break;
        case ik::kRingPoison: RecoveryRows(h, u8"毒物躲避: +", u8"中毒恢复: +"); break;
        case ik::kShoesAlt: case ik::kBeltAlt:
            RangeRow(h, 1, u8"防御: ");
            RangeRow(h, 2, u8"魔御: ");
            if (s.AuxByte() > 0) h.l3() += T(u8"负重: +") + Num(s.AuxByte()) + "\\";
            break;
        case ik::kShield:
            single(s.StatLow(1) > 0, u8"防御: +", s.StatLow(1), s.AddedLow(1));
            single(s.StatHigh(1) > 0, u8"魔御: +", s.StatHigh(1), s.AddedHigh(1));
            single(s.StatLow(2) > 0, u8"诅咒: +", s.StatLow(2), s.AddedLow(2));
            single(s.StatHigh(2) > 0, u8"幸运: +", s.StatHigh(2), s.AddedHigh(2));
            break;
        default:  // 15, 16, 22, 26, 30, 62, 64
            RangeRow(h, 1, u8"防御: ");
            RangeRow(h, 2, u8"魔御: ");
            break;
    }
}

// Shoes and belts run their three rows together, with no added part.
void WornSecondRows(THint& h) {
    const TStandardItem& s = h.std;
    // Reads the low half only and adds no break, so shoes with 3 and 4 in the first two stats put
    // both labels on one row. The tail "0%" turns a stored 2 into 20%.
    auto plain = [&](int n, std::u8string_view label, std::string_view tail) {
        if (s.Stat(n) > 0) h.l3() += T(label) + Num(s.StatLow(n)) + std::string(tail);
    };
    switch (s.Kind()) {
        case ik::kShoes:
            plain(3, u8"准确: +", "");
            plain(4, u8"敏捷: +", "");
            plain(5, u8"魔法躲避: +", "0%");
            break;
        case ik::kBelt:
            plain(3, u8"体力恢复: +", "0%");
            plain(4, u8"魔法恢复: +", "0%");
            plain(5, u8"中毒恢复: +", "0%");
            break;
        // For the remaining kinds the same three stats are attack, magic and spirit ranges.
        default: PowerRows(h); break;
    }
}

}  // namespace

void DescribeWeapon(THint& h) {
    h.l2() += h.std.Kind() == ik::kWeapon ? T(u8"类型:武器\\") : T(u8"类型:法杖\\");
    // Stays false unless RequirementRows, called last, sets it, so a worn item counts as unusable
    // by default. Clothes and the other worn items start the same way.
    h.usable = false;
    // The lowest bit of the variant puts the mark in front of the name row, which DescribeItem has
    // already filled.
    if (h.std.Variant() & 1) h.l1() = "(*)" + h.l1();
    h.l2() += T(u8"重量: ") + Num(h.std.Weight()) + "\\" + DurabilityRow(h.item);
    PowerRows(h);
    const int32_t aux = h.std.AuxValue();
    // The auxiliary value carries two attributes by sign: 1 to 10 is strength, while negative
    // values are holiness. A weapon can thus show one of them at most.
    if (aux >= 1 && aux <= 10) h.l3() += T(u8"强度: +") + Num(aux) + "\\";
    HolinessRow(h, true);
    WeaponLine4(h);
    BonusBlock(h);
    RequirementRows(h, WornFamily::Weapon);
}

void DescribeClothes(THint& h) {
    h.l2() += h.std.Kind() == ik::kClothesMale ? T(u8"类型:衣服(男)\\") : T(u8"类型:衣服(女)\\");
    h.usable = false;
    h.l2() += T(u8"重量: ") + Num(h.std.Weight()) + "\\" + DurabilityRow(h.item);
    RangeRow(h, 1, u8"防御: ");
    RangeRow(h, 2, u8"魔御: ");
    RangeRow(h, 3, u8"攻击: ");
    RangeRow(h, 4, u8"魔法: ");
    // Last row of the third line, so it takes no break.
    RangeRow(h, 5, u8"道术: ", false);
    // Clothes pack two attributes into this value: the lowest byte is luck and the next one curse,
    // so 0x0203 gives luck 3 and curse 2. Made unsigned so that the shift works on plain bits.
    const uint32_t aux = static_cast<uint32_t>(h.std.AuxValue());
    if ((aux & 0xFF) > 0) h.l4() += T(u8"幸运: +") + Num(aux & 0xFF) + "\\";
    if (((aux >> 8) & 0xFF) > 0) h.l4() += T(u8"诅咒: +") + Num((aux >> 8) & 0xFF) + "\\";
    BonusBlock(h);
    RequirementRows(h, WornFamily::Clothes);
}

void DescribeWornItem(THint& h) {
    const TStandardItem& s = h.std;
    h.l2() += T(WornTypeRow(s.Kind()));
    h.usable = false;
    // Assigned, so the level row replaces the type row and any bound or maker row before it. The
    // weight and durability have to be added after this point to survive.
    if (s.Shape() == 188) h.l2() = T(u8"等级: ") + Num(s.Variant()) + "\\";
    h.l2() += T(u8"重量: ") + Num(s.Weight()) + "\\";
    // A shield of shape 1 shows its durability as healing points, ten to the unit: 250 of 300
    // reads 2500/3000. The scale of 1 makes PairText print the products unrounded.
    if (s.Kind() == ik::kShield && s.Shape() == 1)
        h.l2() += T(u8"加血点数: ") + PairText(10 * int64_t{h.item.Durability()}, 10 * int64_t{h.item.MaxDurability()}, 1);
    else
        h.l2() += DurabilityRow(h.item);
    WornFirstRows(h);
    WornSecondRows(h);
    // Without a row break, as holiness is the last attribute this function itself puts on the
    // third line.
    HolinessRow(h, false);
    BonusBlock(h);
    RequirementRows(h, WornFamily::Worn);
}

void BonusBlock(THint& h) {
    const TStandardItem& s = h.std;
    struct Bonus {
        int32_t value;
        std::u8string_view label;
        bool percent;
    };
    // The order here is the order on screen. Constitution is the one bonus shown as a plain
    // number; the rest carry a percent sign.
    const std::array<Bonus, 8> bonuses = {{
        {s.CriticalStrike(), u8"致命一击: ", true},
        {s.DamageIncrease(), u8"攻击伤害增加: ", true},
        {s.PhysicalDamageReduction(), u8"物理伤害减少: ", true},
        {s.MagicDamageReduction(), u8"魔法伤害减少: ", true},
        {s.DamageRebound(), u8"攻击伤害反弹: ", true},
        {s.IgnoreDefence(), u8"忽视目标防御: ", true},
        {s.ConstitutionIncrease(), u8"人物体质增加: ", false},
        {s.ExtraExperience(), u8"附加经验增加: ", true},
    }};
    // Looks through all values before writing, so that an item without bonuses doesn't get the two
    // dashed rules with nothing between them. Zero and negative values count as absent.
    bool any = false;
    for (const Bonus& b : bonuses) any = any || b.value > 0;
    if (!any) return;
    h.l4() += "----\\";
    // A critical strike of 5 and no other bonus gives three rows: the upper rule, the label with
    // 5%, and the lower rule.
    for (const Bonus& b : bonuses)
        if (b.value > 0) h.l4() += T(b.label) + Num(b.value) + (b.percent ? "%" : "") + "\\";
    h.l4() += "-----\\";
}

}  // namespace vq::itemhint
