// The item hint's frame: the head rows (name, bound and maker rows, unidentified items), the family
// dispatch by kind, and the common ending (magic power, bound mark, restrictions, gem sockets, time
// limit, claim conditions, description). The form's entry fills the context from the game state.
#include "dialogs/bag/ItemDescription.h"

#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemDescriptionRows.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareTables.h"

namespace vq {

namespace itemhint {

// Row labels and the names sent with items meet in one string, so each literal is turned from
// UTF-8 into GBK before it is joined or compared.
std::string T(std::u8string_view utf8) { return GbkText(utf8); }
std::string Num(int64_t n) { return std::to_string(n); }

// Steps by characters rather than bytes, because the second byte of a GBK pair can look like ASCII
// or like another lead byte. A lead byte left at the end is dropped: 'A' plus a lone lead byte
// gives "A". Kept, it would pair with the "]" or "\" that callers append and swallow it.
std::string WholeCharacters(std::string_view gbk) {
    size_t i = 0;
    while (i < gbk.size()) {
        if (!text::IsGbkLeadByte(static_cast<uint8_t>(gbk[i]))) {
            ++i;
            continue;
        }
        if (i + 1 >= gbk.size()) break;  // the second byte was cut off
        i += 2;
    }
    return std::string(gbk.substr(0, i));
}

// Null comes back both for other modes and for an absent actor, so callers have to test the
// pointer before reading it.
const TActor* THint::ModeActor() const {
    if (mode == 1) return context.player;
    if (mode == 2) return context.hero;
    return nullptr;
}

// Ends without a row break; a caller that puts more on the second line has to supply the "\"
// itself.
void WeightRow(THint& h) { h.l2() += T(u8"重量: ") + Num(h.std.Weight()); }
void WeightRowIfAny(THint& h) {
    if (h.std.Weight() > 0) WeightRow(h);
}

// 1000 units make one shown point, each side rounded on its own: 12500 of 30000 reads 12/30, since
// the half goes to the even 12.
std::string DurabilityRow(const TClientItem& item) {
    return T(u8"持久: ") + PairText(item.Durability(), item.MaxDurability(), 1000);
}

namespace {

constexpr std::u8string_view kIngotInfoName = u8"元宝信息";

enum class Family {
    Default, Potion, ScrollOrRecorder, ExperienceStore, Book, Charged, Brewing, Wine, Poison, Raw, Box,
    Weapon, Clothes, Worn,
};

struct KindFamily {
    uint8_t kind;
    Family family;
};
// Searched from the top with the first match winning. A kind without an entry gets only the plain
// weight row of DescribeOther. Several family functions treat their last kind as the default case
// of a switch, so a kind added to such a family here also needs its own case there.
constexpr KindFamily kKindFamilies[] = {
    {ik::kPotion, Family::Potion},
    {ik::kDrink, Family::ScrollOrRecorder},     {ik::kPositionItem, Family::ScrollOrRecorder},
    {ik::kScroll, Family::ScrollOrRecorder},
    {ik::kExperienceStore, Family::ExperienceStore},
    {ik::kBook, Family::Book},
    {ik::kCharged, Family::Charged},
    {ik::kGrain, Family::Brewing},              {ik::kWater, Family::Brewing},
    {ik::kVessel, Family::Brewing},             {ik::kYeast, Family::Brewing},
    {ik::kAdditive, Family::Brewing},
    {ik::kWine, Family::Wine},
    {ik::kPoisonCharm, Family::Poison},
    {ik::kRawMaterial, Family::Raw},            {ik::kHerb, Family::Raw},
    {ik::kPureMaterial, Family::Raw},
    {ik::kBox, Family::Box},                    {ik::kBoxKey, Family::Box},
    {ik::kWeapon, Family::Weapon},              {ik::kStaff, Family::Weapon},
    {ik::kClothesMale, Family::Clothes},        {ik::kClothesFemale, Family::Clothes},
    {ik::kHelmet, Family::Worn},                {ik::kHeadExtra, Family::Worn},
    {ik::kNecklace, Family::Worn},              {ik::kNecklaceAgile, Family::Worn},
    {ik::kNecklaceRecovery, Family::Worn},      {ik::kRing, Family::Worn},
    {ik::kRingPoison, Family::Worn},            {ik::kBracelet, Family::Worn},
    {ik::kBraceletAlt, Family::Worn},           {ik::kLight, Family::Worn},
    {ik::kShoesAlt, Family::Worn},              {ik::kCharmAlt, Family::Worn},
    {ik::kBeltAlt, Family::Worn},               {ik::kShoes, Family::Worn},
    {ik::kShield, Family::Worn},                {ik::kBelt, Family::Worn},
};

// The range of extra clothes kinds is tested before the table, so an entry for a kind inside that
// range would have no effect.
Family FamilyOf(uint8_t kind) {
    if (kind >= ik::kClothesFirstExtra && kind <= ik::kClothesLastExtra) return Family::Clothes;
    for (const KindFamily& entry : kKindFamilies)
        if (entry.kind == kind) return entry.family;
    return Family::Default;
}

// Items of no family of their own: some are used by a double click; every one shows its weight.
bool DescribeOther(THint& h) {
    if (h.std.Kind() == ik::kDoubleClickUse) h.l2() += T(u8"双击使用\\");
    WeightRowIfAny(h);
    return true;
}

// Answers whether the common ending follows.
bool DescribeFamily(THint& h) {
    // The worn families return nothing and always take the common ending; the others decide for
    // themselves, and DescribeScrollOrRecorder is the one that can refuse it.
    switch (FamilyOf(h.std.Kind())) {
        case Family::Potion: return DescribePotion(h);
        case Family::ScrollOrRecorder: return DescribeScrollOrRecorder(h);
        case Family::ExperienceStore: return DescribeExperienceStore(h);
        case Family::Book: return DescribeBook(h);
        case Family::Charged: return DescribeChargedCounter(h);
        case Family::Brewing: return DescribeBrewingMaterial(h);
        case Family::Wine: return DescribeWine(h);
        case Family::Poison: return DescribePoison(h);
        case Family::Raw: return DescribeRawMaterial(h);
        case Family::Box: return DescribeBox(h);
        case Family::Weapon: DescribeWeapon(h); return true;
        case Family::Clothes: DescribeClothes(h); return true;
        case Family::Worn: DescribeWornItem(h); return true;
        case Family::Default: break;
    }
    return DescribeOther(h);
}

// "[magic]威力+ n%" for the magic whose code is the high half of the second value divided by 100.
void MagicPowerRow(THint& h) {
    // A power of 1205 means code 12 and 5%, and zero means no row.
    const uint16_t power = Hi(h.item.ItemValue(2));
    if (power == 0) return;
    // The code is compared as text, so a list entry matches only when everything after its first
    // comma is exactly these digits. A line without a comma has an empty rest and can't match, as
    // the code has at least one digit.
    const std::string code = Num(power / 100);
    for (const std::string& line : h.context.magicNames) {
        const size_t comma = line.find(',');
        const std::string_view name = std::string_view(line).substr(0, comma);
        const std::string_view rest = comma == std::string::npos ? std::string_view() : std::string_view(line).substr(comma + 1);
        if (rest != code) continue;
        h.l4() += "\\--\\[" + std::string(name) + T(u8"]威力+ ") + Num(power % 100) + "%";
        return;
    }
}

void RestrictionRows(THint& h) {
    static constexpr std::array<std::u8string_view, 7> kRows = {
        u8"\\禁止丢弃\\", u8"禁止交易\\", u8"禁止存仓\\", u8"禁止修理\\", u8"禁止出售\\", u8"禁止取下\\", u8"死亡不掉落\\"};
    // Bit 0 has no row here; bits 1 to 7 pick rows 0 to 6 in order. Flags of 6 have bits 1 and 2
    // set and give the drop and trade rows.
    const uint8_t flags = h.std.ItemFlags();
    for (size_t bit = 1; bit <= kRows.size(); ++bit)
        if (flags & (1u << bit)) h.l4() += T(kRows[bit - 1]);
}

void TimeLimitRow(THint& h) {
    const int32_t limit = h.item.ItemValue(4);
    if (limit <= 0) return;
    // A low half of 1 says the minutes are in the high half; otherwise they are the low half less
    // 2. So 0x005A0001 gives 90 minutes, shown as 1 hour 30, and a low half of 62 gives 60, shown
    // as 1 hour 0.
    const int32_t minutes = Lo(limit) == 1 ? int32_t{Hi(limit)} : int32_t{Lo(limit)} - 2;
    if (minutes / 60 > 0)
        h.l4() += T(u8"\\还可使用时间：") + Num(minutes / 60) + T(u8"小时") + Num(minutes % 60) + T(u8"分\\");
    else
        h.l4() += T(u8"\\还可使用时间：") + Num(minutes) + T(u8"分\\");
}

void ClaimRows(THint& h) {
    const int32_t value = h.item.SpecialValue();
    const std::string owner = WholeCharacters(h.item.OwnerText());
    // Codes without a case add nothing.
    switch (h.item.SpecialCode()) {
        case 100: h.l4() += T(u8"领取需贡献度：") + Num(value) + "\\"; break;
        case 101: h.l4() += T(u8"封号为：") + owner + T(u8" 的可领取\\"); break;
        case 102: h.l4() += T(u8"每天最多领取：") + Num(value) + "\\"; break;
        case 103: h.l4() += T(u8"玩家：") + owner + T(u8" 可领取\\"); break;
        case 106: h.l4() += T(u8"未分配类型物品\\"); break;
        case 104:
            // The gold and remaining-count entries wipe the family's second and third lines, which
            // is why this has to run after DescribeFamily; the name and whatever the fourth line
            // already holds stay.
            h.l2().clear();
            h.l3().clear();
            h.l4() += T(u8"金币：") + Num(value);
            break;
        case 105:
            h.l2().clear();
            h.l3().clear();
            h.l4() += T(u8"剩余：") + Num(value) + "\\" + T(u8"(0点重置,每天") + Num(h.context.guildDailyClaimLimit) + ")";
            break;
        default: break;
    }
}

// Every step appends to the fourth line, so the order of the calls is the order of the rows.
// ClaimRows may also clear the two middle lines.
void CommonEnding(THint& h, const std::string& name) {
    MagicPowerRow(h);
    const uint8_t bind = h.item.BindFlags();
    // The flag works as two bits: 1 and 3 give the bound row at the head in DescribeItem, 2 and 3
    // give this one, so 3 shows both.
    if (bind == 2 || bind == 3) h.l4() += T(u8"\\已绑定\\");
    RestrictionRows(h);
    // The ten-thousands of the low half are the socket count, 20000 giving 2; a 16-bit half can't
    // exceed 6. The high half of the same value is the maker mark read in DescribeItem.
    const uint16_t sockets = Lo(h.item.ItemValue(3)) / 10000;
    if (sockets > 0) h.l4() += "\\---\\K" + Num(sockets) + "\\";
    TimeLimitRow(h);
    ClaimRows(h);
    // Looked up by the name already cut to whole characters; the first entry of that name wins.
    for (const TItemDesc& desc : h.context.itemDescs) {
        if (desc.name != name) continue;
        h.l4() += "\\" + desc.description;
        break;
    }
}

}  // namespace
}  // namespace itemhint

int64_t RoundHalfEven(int64_t value, int32_t scale) {
    // Also keeps a zero scale away from the division.
    if (scale <= 1) return value;
    int64_t quotient = value / scale, remainder = value % scale;
    // C++ division truncates toward zero, so a negative value is moved to the floor first: -1500
    // by 1000 goes from -1 rest -500 to -2 rest 500, and the tie then stays at the even -2.
    if (remainder < 0) {
        remainder += scale;
        --quotient;
    }
    // Comparing the doubled remainder keeps the test in integers: 2500 by 1000 ties at 2 and
    // stays, 3500 ties at 3 and becomes 4.
    const int64_t twice = 2 * remainder;
    if (twice > scale || (twice == scale && quotient % 2 != 0)) ++quotient;
    return quotient;
}

std::string JoinItemHint(const std::array<std::string, 4>& lines) {
    return lines[0] + "\\" + lines[1] + "\\" + lines[2] + "\\" + lines[3];
}

std::string PairText(int64_t a, int64_t b, int32_t scale) {
    return std::to_string(RoundHalfEven(a, scale)) + "/" + std::to_string(RoundHalfEven(b, scale));
}

bool DescribeItem(const TClientItem& source, int mode, const TItemHintContext& context,
                  std::array<std::string, 4>& lines, bool& usable) {
    using namespace itemhint;
    const std::string name = WholeCharacters(source.Std.Name());
    // Tested on the uncut name and before the outputs are touched, so a false answer leaves the
    // caller's lines and flag alone.
    if (source.Std.Name() == T(kIngotInfoName)) return false;
    const TClientItem item = source;
    lines = {};
    // Families that check no requirement leave this true; books and worn items overwrite it.
    usable = true;
    THint h{item, item.Std, mode, context, lines, usable};
    // A nameless item has no head rows and no family rows, only the ending.
    if (name.empty()) {
        CommonEnding(h, name);
        return true;
    }
    h.l1() = name + " ";
    if (item.BindFlags() == 1 || item.BindFlags() == 3) h.l2() = T(u8"绑定物品\\");
    if (item.Std.Unidentified() != 0) {
        usable = false;
        // Replaces the bound row set just above and returns before the family and the ending, so
        // none of the item's attributes are given away.
        h.l2() = T(u8"属性未知\\需要鉴定后才可使用\\");
        return true;
    }
    if (Hi(item.ItemValue(1)) > 0) h.l1() += "|" + Num(Hi(item.ItemValue(1)));
    // Assigned, not appended, so a made item shows its maker in place of the bound row. The family
    // functions add to this line afterwards.
    if (Hi(item.ItemValue(3)) == 1) h.l2() = T(u8"打造者:[") + WholeCharacters(item.OwnerText()) + "]\\";
    if (DescribeFamily(h)) CommonEnding(h, name);
    return true;
}

void TFrmDlg::BuildItemDescription(int mode, std::array<std::string, 4>& lines, bool& usable) const {
    TItemHintContext context;
    // Either pointer may be null; the checks downstream cope with that.
    context.player = Actors.PlayerActor;
    context.hero = Actors.CompanionActor;
    // Without the main form both lists stay empty, and the hint merely lacks the magic power row
    // and the description.
    if (frmMain) {
        context.magicNames = frmMain->MagicNames();
        context.itemDescs = frmMain->ItemDescs();
    }
    context.storedExpBonus = ItemExtras.ItemHintValue;
    context.guildDailyClaimLimit = GroupGuild.GuildDailyClaimLimit;
    // The answer is not passed on: for the ingot information item the caller's lines and flag
    // simply keep their former contents.
    DescribeItem(Slots.HoverItem, mode, context, lines, usable);
}

}  // namespace vq
