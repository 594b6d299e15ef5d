/*
 * Draws the parts that the character window's pages share: value rows, tab labels, item and magic
 * pictures, and the liquor bar. Pictures are looked up by library slot and index through Picture,
 * and a failed lookup comes back as nullptr, which DrawPicture quietly skips. Numbers are first
 * turned into strings by the RangeText, PairText and percent helpers, then handed to DrawText with
 * GBK labels. Layout is relative to the window origin L, T or to coordinates from the caller, and
 * nothing is kept between calls, so the pages repaint from current values each time.
 */
#include "dialogs/FStateCharDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/ItemCell.h"
#include "platform/text/Gbk.h"
#include "world/MShareCharacter.h"

#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareMagic.h"

namespace vq::charwin {
namespace {
// Index in Prguse2 of the liquor fill at full width; DrawLiquorBar crops it to the progress.
constexpr int32_t kLiquorFill = 576;
}

TDrawScreen* Screen() { return frmMain ? frmMain->DrawScreenIfMade() : nullptr; }

engine::TEngEIImages* Picture(LibSlot slot, int32_t index) {
    engine::TEngZvImages* library = ImageLibrary(slot);
    // A negative index is refused here, before the library is asked, so callers may pass a
    // computed index unchecked.
    return library && index >= 0 ? library->ImageAt(index) : nullptr;
}

void DrawPicture(engine::TEngEIImages* picture, int32_t x, int32_t y, int32_t mode) {
    // Accepting a null picture lets callers pass a lookup result straight in, and a missing
    // picture costs that one element rather than the whole page.
    if (picture && ImageDraw) ImageDraw->DrawImage(picture, x, y, mode, 255);
}

void DrawPicture(LibSlot slot, int32_t index, int32_t x, int32_t y, int32_t mode) {
    DrawPicture(Picture(slot, index), x, y, mode);
}

void DrawText(int32_t x, int32_t y, uint32_t color, const std::string& gbk, uint8_t font) {
    DrawAnsiText(x, y, color, 0, gbk, font, false);
}

void DrawPlainText(int32_t x, int32_t y, uint32_t color, const std::string& gbk) {
    if (ImageDraw) ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, 0, false, color, false, 0);
}

int32_t TextWidth(const std::string& gbk) { return ImageDraw ? ImageDraw->MeasureWidth(engine::WideFromGbk(gbk)) : 0; }

void DrawCentredName(int32_t centreX, int32_t y, uint32_t color, const std::string& gbk) {
    // The halving is integer division: with centreX 100 and a width of 45 the text starts at 100 -
    // 22 = 78.
    if (ImageDraw)
        ImageDraw->DrawCachedText(centreX - TextWidth(gbk) / 2, y, color, 0, 0, gbk, 0, false, 1, 9, GbkText(u8"宋体"));
}

std::optional<HairPick> HairPicture(uint8_t body, uint8_t hair) {
    // Body 0 has one hair picture for all codes but 40, which means no hair. Any other body value
    // goes through the female codes below.
    if (body == 0) return hair == 40 ? std::nullopt : std::optional<HairPick>{{LibSlot::Hair2, 1799}};
    if (hair == 5) return HairPick{LibSlot::Hair2, 2399};
    struct Row {
        uint8_t hair;
        int32_t index;
    };
    // Codes without a row here, apart from 5 above, draw no hair. The index is the code plus 438
    // throughout, for example 45 gives 483 and 65 gives 503, but the codes have gaps, so they are
    // listed rather than computed.
    static constexpr Row kFemaleHair[] = {{45, 483}, {49, 487}, {53, 491}, {57, 495},
                                          {59, 497}, {61, 499}, {63, 501}, {65, 503}};
    for (const Row& row : kFemaleHair)
        if (row.hair == hair) return HairPick{LibSlot::VGamePlan, row.index};
    return std::nullopt;
}

std::string RangeText(uint32_t low, uint32_t high) { return std::to_string(low) + "-" + std::to_string(high); }
// The 64-bit parameters let the 16-bit weights and the wider values share one function without
// narrowing or sign trouble.
std::string PairText(int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

std::string ExperiencePercent(uint32_t exp, uint32_t maxExp) {
    // The zero test comes before the division, since 0/0 would give a NaN that must not be cast to
    // an integer. The result is not capped, so experience past the maximum prints above 100%.
    const double r = maxExp == 0 ? 0.0 : std::nearbyint(double(exp) / double(maxExp) * 10000.0);
    const long long hundredths = static_cast<long long>(r);
    char text[32];
    // Splits the hundredths into whole and fraction: 1205 gives 12 and 5, and the two-digit
    // padding makes that "12.05%" instead of "12.5%".
    std::snprintf(text, sizeof text, "%lld.%02lld%%", hundredths / 100, hundredths % 100);
    return text;
}

void DrawWeightAndResistanceRows(const TActorAbility& a, const SubValues& sub, int32_t labelX, int32_t valueX,
                                 int32_t top, int32_t step) {
    // The byte is in tenths of the whole, so 3 prints "+30%". The product is computed as int, so
    // large bytes do not wrap at 255.
    const auto percent = [](uint8_t v) { return "+" + std::to_string(v * 10) + "%"; };
    // Being exactly at the maximum still counts as within it: 100/100 stays silver, 101/100 turns
    // red.
    const auto weight = [](uint16_t w, uint16_t max) { return w > max ? kRed : kSilver; };
    struct Row {
        const char8_t* label;
        std::string value;
        uint32_t color;
    };
    // The order here is the order on screen. Both the attribute page and the equipment page's
    // second panel use this table, so a row added or moved changes both, and the array size must
    // follow.
    const std::array<Row, 10> rows{{
        {u8"背包重量", PairText(a.Weight, a.MaxWeight), weight(a.Weight, a.MaxWeight)},
        {u8"穿戴重量", PairText(a.WearWeight, a.MaxWearWeight), weight(a.WearWeight, a.MaxWearWeight)},
        {u8"腕力", PairText(a.HandWeight, a.MaxHandWeight), weight(a.HandWeight, a.MaxHandWeight)},
        {u8"精确度", std::to_string(sub.accuracy), kSilver},
        {u8"敏捷度", std::to_string(sub.agility), kSilver},
        {u8"魔法防御", percent(sub.magicResist), kSilver},
        {u8"中毒防御", percent(sub.poisonResist), kSilver},
        {u8"中毒恢复", percent(sub.poisonRecover), kSilver},
        {u8"体力恢复", percent(sub.hpRecover), kSilver},
        {u8"魔法恢复", percent(sub.mpRecover), kSilver},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t y = top + step * static_cast<int32_t>(i);
        DrawText(labelX, y, kSilver, GbkText(rows[i].label));
        DrawText(valueX, y, rows[i].color, rows[i].value);
    }
}

void DrawStatusValues(int32_t L, int32_t T, const TActorAbility& a) {
    const std::array<std::string, 9> values{
        RangeText(a.AC[0], a.AC[1]), RangeText(a.MAC[0], a.MAC[1]), RangeText(a.DC[0], a.DC[1]),
        RangeText(a.MC[0], a.MC[1]), RangeText(a.SC[0], a.SC[1]),   PairText(a.HP, a.MaxHP),
        PairText(a.MP, a.MaxMP),     PairText(a.DrinkValue, a.DrinkValueMax), std::to_string(a.LiquorCapacity),
    };
    // The labels are not drawn here, so the order of the values must match the nine lines of the
    // page, 20 pixels apart from T + 99 to T + 259.
    for (size_t i = 0; i < values.size(); ++i) DrawText(L + 112, T + 99 + 20 * int(i), kWhite, values[i]);
}

void DrawAttributeRows(int32_t L, int32_t T, const TActorAbility& a, const SubValues& sub) {
    const auto row = [&](int i, const char8_t* label, const std::string& value) {
        DrawText(L + 58, T + 62 + 14 * i, kSilver, GbkText(label));
        DrawText(L + 143, T + 62 + 14 * i, kSilver, value);
    };
    row(0, u8"当前经验", std::to_string(a.Exp));
    row(1, u8"升级经验", std::to_string(a.MaxExp));
    // Continues the same 14-pixel grid at row 2, so the ten shared rows fill rows 2 to 11 and the
    // last one lands at T + 216. Another row added above would need this start moved.
    DrawWeightAndResistanceRows(a, sub, L + 58, L + 143, T + 62 + 14 * 2, 14);
}

void DrawInnerForceRows(int32_t L, int32_t T, const InnerForceValues& v) {
    const std::array<std::pair<const char8_t*, std::string>, 7> rows{{
        {u8"当前内功等级", std::to_string(v.level)},
        {u8"当前内功经验", std::to_string(v.exp)},
        {u8"升级内功经验", std::to_string(v.nextExp)},
        {u8"内 力 值", PairText(v.power, v.maxPower)},
        {u8"内功恢复速度", std::to_string(v.recovery)},
        {u8"内功伤害增加", std::to_string(v.damageUp)},
        {u8"内功伤害减免", std::to_string(v.damageDown)},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int step = 23 * int(i);
        // The box goes down before its texts, as drawing it later would cover the value. It sits 6
        // pixels left of and 2 above the value.
        DrawPicture(LibSlot::Prguse2, 752, L + 124, T + 110 + step);
        DrawText(L + 48, T + 112 + step, kSilver, GbkText(rows[i].first));
        DrawText(L + 130, T + 112 + step, kSilver, rows[i].second);
    }
}

void DrawLiquorBar(const engine::TEngDConTrol& bar, const TActorAbility* owner) {
    const int x = bar.AbsoluteX(bar.Left), y = bar.AbsoluteY(bar.Top);
    if (bar.ImageLibrary) DrawPicture(bar.ImageLibrary->ImageAt(bar.ImageIndex), x, y);
    // The bar's own picture is already drawn by now, so without an owner the bar appears empty
    // instead of vanishing.
    if (!owner || !ImageDraw) return;
    engine::TEngEIImages* fill = Picture(LibSlot::Prguse2, kLiquorFill);
    // Zero progress or zero capacity leaves before BarFill is asked for a proportion.
    if (!fill || owner->LiquorProgress == 0 || owner->LiquorCapacity == 0) return;
    const int32_t width = BarFill(owner->LiquorProgress, owner->LiquorCapacity, fill->Width);
    // Only the source width shrinks; the left edge stays put, so the fill grows to the right
    // without being stretched.
    ImageDraw->DrawImageRect(fill, x, y, {0, 0, width, fill->Height}, kBlend, 255);
}

namespace {

// Icon byte that forces picture 0, whatever the rules say.
constexpr uint8_t kNoIcon = 91;

// Icons that do not follow "icon byte x 2": by magic id, some only at level 4; 0 for any level.
struct IconRule {
    uint16_t magicId;
    uint8_t level;
    int32_t icon;
    bool secondLibrary;
};
constexpr IconRule kIconRules[] = {
    {13, 4, 140, false}, {45, 4, 144, false}, {26, 4, 142, false}, {88, 0, 444, true}, {89, 0, 432, true},
    {90, 0, 420, true},  {91, 0, 456, true},  {92, 0, 160, true},  {93, 0, 474, true},
};

}  // namespace

MagicIconPick MagicIcon(const TClientMagic& magic) {
    MagicIconPick pick{LibSlot::MagIcon, magic.Icon() * 2};
    // A rule replaces both library and index. Magic 26 at level 4 shows 142, while at level 3 no
    // rule matches and it keeps twice its icon byte; magic 88 takes 444 from MagIcon2 at any
    // level.
    for (const IconRule& rule : kIconRules) {
        if (rule.magicId == magic.MagicId() && (rule.level == 0 || rule.level == magic.Level())) {
            pick = {rule.secondLibrary ? LibSlot::MagIcon2 : LibSlot::MagIcon, rule.icon};
            break;
        }
    }
    // Runs after the rules so that it overrides them too; the library already picked is kept.
    if (magic.Icon() == kNoIcon) pick.index = 0;
    return pick;
}

void ShowMagicHint(const TClientMagic& magic, int32_t x, int32_t y, const std::string& gbkTitle) {
    TDrawScreen* screen = Screen();
    if (!screen || !frmMain) return;
    // A blank rather than an empty string stands in when no skill description has this name; the
    // first match wins otherwise.
    std::string description = " ";
    for (const TSkillDesc& desc : frmMain->SkillDescs()) {
        if (text::SameTextNoCase(desc.name, magic.Name())) {
            description = desc.description;
            break;
        }
    }
    // Moving left by the width of the description makes the text end about where the button
    // begins.
    screen->ShowHintBox(x - TextWidth(description), y, description, kYellow, false, gbkTitle,
                        GbkText(u8"(点击设置快捷键)"));
}

namespace {

struct TabLabel {
    const char8_t* text;
    int32_t top;
};
// Each label is split into two characters stacked 13 pixels apart to read downwards. Tabs follow
// each other every 45 pixels here and every 48 in the second group.
constexpr std::array<std::array<TabLabel, 2>, 5> kFirstLabels{{
    {{{u8"装", 72}, {u8"备", 85}}},
    {{{u8"状", 117}, {u8"态", 130}}},
    {{{u8"属", 162}, {u8"性", 175}}},
    {{{u8"技", 207}, {u8"能", 220}}},
    {{{u8"出", 252}, {u8"战", 265}}},
}};
constexpr std::array<std::array<TabLabel, 2>, 4> kSecondLabels{{
    {{{u8"状", 72}, {u8"态", 85}}},
    {{{u8"技", 120}, {u8"能", 133}}},
    {{{u8"经", 168}, {u8"络", 181}}},
    {{{u8"连", 216}, {u8"击", 229}}},
}};

}  // namespace

void DrawFirstTabLabels(int32_t L, int32_t T, int32_t current, bool withFifth) {
    for (size_t tab = 0; tab < kFirstLabels.size(); ++tab) {
        // The optional tab is the last one, so stopping the loop skips nothing else.
        if (tab == 4 && !withFifth) break;
        // A current value that matches no tab leaves all labels in the plain colour.
        const uint32_t color = static_cast<int32_t>(tab) == current ? 0xFFEFD7AD : 0xFFA59173;
        for (const TabLabel& label : kFirstLabels[tab]) DrawText(L + 7, T + label.top, color, GbkText(label.text), 1);
    }
}

void DrawSecondTabLabels(int32_t L, int32_t T, int32_t current, bool bold) {
    for (size_t tab = 0; tab < kSecondLabels.size(); ++tab) {
        const uint32_t color = static_cast<int32_t>(tab) == current ? 0xFFEF744A : 0xFFBD9A63;
        for (const TabLabel& label : kSecondLabels[tab])
            DrawText(L + 7, T + label.top, color, GbkText(label.text), bold ? 1 : 0);
    }
}

void DrawWithoutEdge(LibSlot slot, int32_t index, int32_t x, int32_t y) {
    engine::TEngEIImages* picture = Picture(slot, index);
    if (!picture || !ImageDraw) return;
    ImageDraw->DrawImageRect(picture, x, y, {0, 0, picture->Width - 4, picture->Height - 2}, kBlend, 255);
}

std::string TrainingText(const TClientMagic& magic) {
    const int32_t max = magic.TrainingMax(magic.Level());
    // Tested before the level, so a magic without a maximum gives an empty text even at level 3 or
    // above, not "-". At level 2 with 50 of 200 the result is "50/200".
    if (max <= 0) return {};
    return magic.Level() >= 3 ? "-" : PairText(magic.Training(), max);
}

void DrawSmallSlotItem(const TStandardItem& item, bool amuletSlot, int32_t left, int32_t top, int32_t width,
                       int32_t height) {
    const int32_t picture = item.Picture();
    // The two lookups use different picture sources, so the same number can mean different images;
    // the amulet slot must not go through the state item pictures.
    engine::TEngEIImages* image =
        amuletSlot ? ItemPicture(static_cast<uint16_t>(picture)) : SelectStateItemImage(picture);
    DrawItemCell({image, left, top, width, height, item.GlowFlag() == 1, item.Name(), 0}, kSlotCellLook);
}

}  // namespace vq::charwin
