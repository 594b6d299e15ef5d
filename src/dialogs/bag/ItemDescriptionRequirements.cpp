// The requirement rows of worn items, chosen by NeedKind, and the usable flag they decide. The rows'
// texts differ a little between the weapon, clothes and worn-item columns (a blank before the row
// break on weapons, run-together rows on worn items). A check that needs an absent actor fails.
#include <array>
#include <string>

#include "actors/Actor.h"
#include "dialogs/bag/ItemDescriptionRows.h"

namespace vq::itemhint {
namespace {

enum class Check { Level, Attack, Magic, Spirit, None, Unchanged };

// Rows of one label and the whole NeedValue; the label of each column.
struct ValueRow {
    int32_t kind;
    Check check;
    std::array<std::u8string_view, 3> labels;  // weapon, clothes, worn
};
constexpr std::array<ValueRow, 11> kValueRows = {{
    {1, Check::Attack, {u8"需要攻击: ", u8"需要攻击: ", u8"需要攻击力: "}},
    {2, Check::Magic, {u8"需要魔法力: ", u8"需要魔法力: ", u8"需要魔法力: "}},
    {3, Check::Spirit, {u8"需要精神力: ", u8"需要精神力: ", u8"需要精神力: "}},
    {4, Check::None, {u8"需要转生等级: ", u8"需要转生等级: ", u8"需要转生等级: "}},
    {5, Check::None, {u8"需要声望点: ", u8"需要声望点: ", u8"需要声望点: "}},
    {40, Check::None, {u8"需要转生&等级: ", u8"需要转生&等级: ", u8"需要转生&等级: "}},
    {41, Check::None, {u8"需要转生&攻击: ", u8"需要转生&攻击力: ", u8"需要转生&攻击: "}},
    {42, Check::None, {u8"需要转生&魔法力: ", u8"需要转生&魔法力: ", u8"需要转生&魔法力: "}},
    {43, Check::None, {u8"需要转生&精神力: ", u8"需要转生&精神力: ", u8"需要转生&精神力: "}},
    {44, Check::None, {u8"需要转生&声望点: ", u8"需要转生&声望点: ", u8"需要转生&声望点: "}},
    {0, Check::Level, {u8"需要等级: ", u8"需要等级: ", u8"需要等级: "}},
}};

// Rows of a fixed text that anyone may use.
struct FixedRow {
    int32_t kind;
    std::u8string_view text;
};
constexpr std::array<FixedRow, 4> kFixedRows = {{
    {6, u8"行会成员专用"}, {7, u8"沙城成员专用"}, {8, u8"会员专用"}, {60, u8"行会掌门专用"}}};

// The labels of kinds 18..25 and 30..33 by kind mod 4 (level, attack, magic, spirit).
constexpr std::array<std::u8string_view, 4> kBonusLabels = {u8"需要等级: ", u8"需要攻击: ", u8"需要魔法力: ",
                                                            u8"需要精神力: "};
// The requirement and its label of the job kinds 10..13.
constexpr std::array<std::u8string_view, 4> kJobLabels = {u8"需要等级: ", u8"需要攻击: ", u8"需要魔法: ", u8"需要道术: "};
constexpr std::array<std::u8string_view, 4> kJobNames = {u8"战士", u8"法师", u8"道士", u8"刺客"};

// The high half of the actor's attack, magic or spirit power.
uint16_t PowerOf(const TActor& actor, Check check) {
    switch (check) {
        case Check::Attack: return actor.Abil.DC[1];
        case Check::Magic: return actor.Abil.MC[1];
        default: return actor.Abil.SC[1];
    }
}

// The check of the mode's actor against the whole NeedValue.
void RunCheck(THint& h, Check check) {
    const int32_t need = h.std.NeedValue();
    if (check == Check::None) h.usable = true;
    if (check == Check::None || check == Check::Unchanged) return;
    const TActor* actor = h.ModeActor();
    if (!actor) return;
    const int32_t have = check == Check::Level ? int32_t{actor->Abil.Level} : int32_t{PowerOf(*actor, check)};
    h.usable = have >= need;
}

// Kinds 10..13: the player's job, and the player's level or power against the high half.
void JobRows(THint& h, int32_t kind) {
    const int32_t need = h.std.NeedValue();
    const uint16_t job = Lo(need), threshold = Hi(need);
    const std::string name = job < kJobNames.size() ? T(kJobNames[job]) : std::string();
    h.l4() += T(u8"需要职业: ") + name + " \\" + T(kJobLabels[size_t(kind - 10)]) + Num(threshold) + " \\";
    const TActor* player = h.context.player;
    if (!player) {
        h.usable = false;
        return;
    }
    static constexpr std::array<Check, 4> kChecks = {Check::Level, Check::Attack, Check::Magic, Check::Spirit};
    const Check check = kChecks[size_t(kind - 10)];
    const uint16_t have = check == Check::Level ? player->Abil.Level : PowerOf(*player, check);
    h.usable = player->Job == job && threshold <= have;
}

// Kind 14 (worn items only): a code naming the jobs that may wear the item and a level in byte 1.
void JobExclusionRows(THint& h) {
    static constexpr std::array<std::u8string_view, 4> kNames = {u8"法师 道士", u8"战士 道士", u8"战士 法师", u8"刺客"};
    const uint32_t need = static_cast<uint32_t>(h.std.NeedValue());
    const uint8_t code = need & 0xFF, level = (need >> 8) & 0xFF;
    h.l4() += T(u8"需要职业: ") + (code < kNames.size() ? T(kNames[code]) : std::string()) + " \\";
    if (level > 0) h.l4() += T(u8"需要等级: ") + Num(level) + "\\";
    const TActor* player = h.context.player;
    if (!player) {
        h.usable = false;
        return;
    }
    const bool excluded = code <= 2 && player->Job == code;
    h.usable = !excluded && !(code <= 2 && level > player->Abil.Level);
}

// Kinds 18..25: the requirement, the inner-power recovery and the damage absorption.
void InnerPowerRows(THint& h, int32_t kind, WornFamily family) {
    const bool worn = family == WornFamily::Worn;
    const std::string value = Num(h.std.NeedValue()), bonus = Num(h.std.BonusValue()), aux = Num(h.std.AuxValue());
    if (worn && kind == 25) {
        h.l4() += T(u8"需要精神力") + value + T(u8" 内力恢复速度+") + bonus + T(u8"点") + T(u8" 伤害吸收") + aux + "%";
        return;
    }
    const std::u8string_view unit = kind <= 21 ? u8"%" : u8"点";
    h.l4() += T(kBonusLabels[size_t(kind - 18) % 4]) + value + "\\";
    h.l4() += T(u8" 内力恢复速度: +") + bonus + T(unit) + "\\";
    h.l4() += T(u8" 伤害吸收: ") + aux + "%" + (worn ? "" : "\\");
}

// Kinds 30..33: the requirement and the life drain.
void DrainRows(THint& h, int32_t kind, WornFamily family) {
    const bool lastBreak = family != WornFamily::Worn || kind == 33;
    h.l4() += T(kBonusLabels[size_t(kind - 30)]) + Num(h.std.NeedValue()) + "\\";
    h.l4() += T(u8" 吸血点0-") + Num(h.std.BonusValue()) + (lastBreak ? "\\" : "");
}

// Kinds 81 and 82: the membership type and level.
void MembershipRows(THint& h, int32_t kind, WornFamily family) {
    const int32_t need = h.std.NeedValue();
    const std::string lo = Num(Lo(need)), hi = Num(Hi(need));
    const bool exact = kind == 81;
    switch (family) {
        case WornFamily::Weapon:
            h.l4() += T(exact ? u8"会员类型 =" : u8"会员类型 >=") + lo + "\\" + T(u8"会员等级 >=") + hi + " \\";
            break;
        case WornFamily::Clothes:
            h.l4() += T(exact ? u8"会员类型 =" : u8"会员类型 >=") + lo + T(u8"会员等级 >=") + hi + "\\";
            break;
        case WornFamily::Worn:
            h.l4() += T(exact ? u8"会员类型=" : u8"会员类型>=") + lo + T(u8"会员等级 >=") + hi;
            break;
    }
}

}  // namespace

void RequirementRows(THint& h, WornFamily family) {
    const int32_t kind = h.std.NeedKind();
    const bool weapon = family == WornFamily::Weapon;
    const std::string rowEnd = weapon ? " \\" : "\\";
    for (const ValueRow& row : kValueRows) {
        if (row.kind != kind) continue;
        // The level row ends without the weapons' blank.
        h.l4() += T(row.labels[size_t(family)]) + Num(h.std.NeedValue()) + (kind == 0 ? "\\" : rowEnd);
        RunCheck(h, row.check);
        if (kind == 0 && family == WornFamily::Worn && h.std.Shape() == 188 && h.std.AuxValue() > 0)
            h.l4() += T(u8"伤害吸收: ") + Num(h.std.AuxValue()) + "%\\";
        return;
    }
    for (const FixedRow& row : kFixedRows) {
        if (row.kind != kind) continue;
        h.l4() += T(row.text) + rowEnd;
        RunCheck(h, Check::None);
        return;
    }
    if (kind >= 10 && kind <= 13) return JobRows(h, kind);
    if (kind == 14) {
        if (family == WornFamily::Worn) JobExclusionRows(h);
        return;
    }
    if (kind >= 18 && kind <= 25) {
        InnerPowerRows(h, kind, family);
    } else if (kind >= 30 && kind <= 33) {
        DrainRows(h, kind, family);
    } else if (kind == 81 || kind == 82) {
        MembershipRows(h, kind, family);
    } else if (kind == 70) {
        h.l4() += T(u8"沙城城主专用\\");
    } else {
        if (kind == 103) h.l4() += family == WornFamily::Worn ? T(u8"国家物品\\") : T(u8"国家装备\\");
        return;  // no row, or the nation's row: the flag stays false
    }
    RunCheck(h, Check::None);
}

}  // namespace vq::itemhint
