#pragma once
// Drawing helpers of the character window's painters: pictures of the fixed libraries by slot and
// index, texts in the normal or bold glyph font, and the number forms the pages print.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/TextColours.h"
#include "world/ImageLibraries.h"

namespace vq {
struct TActorAbility;
class TActor;
class TClientMagic;
class TDrawScreen;
class TStandardItem;
}

namespace vq::engine {
class TEngDConTrol;
}

namespace vq::charwin {

using argb::kRed;
using argb::kSilver;
using argb::kWhite;
using argb::kYellow;
inline constexpr int32_t kBlend = 2, kAdd = 100;
// The magic with a bar of its own in place of level and training.
inline constexpr uint16_t kBarMagicId = 68;

// The main form's screen layer (hint boxes, system lines); nullptr without one.
TDrawScreen* Screen();
// A picture of a fixed library; nullptr when the library or the picture is missing.
engine::TEngEIImages* Picture(LibSlot slot, int32_t index);
// Draws it at (x, y) in the draw mode, full alpha; nothing when missing.
void DrawPicture(engine::TEngEIImages* picture, int32_t x, int32_t y, int32_t mode = kBlend);
void DrawPicture(LibSlot slot, int32_t index, int32_t x, int32_t y, int32_t mode = kBlend);
// GBK text in glyph font 0 (normal) or 1 (bold), without box.
void DrawText(int32_t x, int32_t y, uint32_t color, const std::string& gbk, uint8_t font = 0);
// GBK text through the drawing object's font text, no box or outline, font kind 0.
void DrawPlainText(int32_t x, int32_t y, uint32_t color, const std::string& gbk);
int32_t TextWidth(const std::string& gbk);
// A name line of the state windows: GBK text in "宋体" size 9 centred on centreX (colour 0x00BBGGRR).
void DrawCentredName(int32_t centreX, int32_t y, uint32_t color, const std::string& gbk);
// A label and its value, as a page prints them.
struct TextRow {
    std::string label;
    std::string value;
};
// The attribute page's four currency rows (rows 12..15): the names and amounts of message 55.
std::array<TextRow, 4> CurrencyRows();
// The equipment page's first panel: the five ranges, health, magic, wear weight, then the two values
// of messages 6069 and 6070 (also the halves of message 52's Series) as "PK值" and "游戏点", and
// "声望值", which no message fills.
std::array<TextRow, 11> FigurePanelRows(const TActor& player);
// "low-high" and "a/b".
std::string RangeText(uint32_t low, uint32_t high);
std::string PairText(int64_t a, int64_t b);
// Experience in hundredths of a percent, rounded halves to even: "12.35%" ("0.00%" without a maximum).
std::string ExperiencePercent(uint32_t exp, uint32_t maxExp);
// Accuracy, agility and the five resistances and recoveries of the player (Character) or the hero
// (Hero), which name them alike.
struct SubValues {
    uint8_t accuracy, agility, magicResist, poisonResist, poisonRecover, hpRecover, mpRecover;
};
template <class State>
SubValues SubValuesOf(const State& s) {
    return {s.Accuracy, s.Agility, s.MagicResist, s.PoisonResist, s.PoisonRecover, s.HpRecover, s.MpRecover};
}
// The ten rows of bag, wear and hand weight (red when over their maximum), accuracy, agility and the
// five resistances and recoveries, in silver, from row y `top` every `step` pixels.
void DrawWeightAndResistanceRows(const TActorAbility& a, const SubValues& sub, int32_t labelX, int32_t valueX,
                                 int32_t top, int32_t step);
// The state page's nine white values (ranges, health, magic, drink pair, liquor capacity) at x 112.
void DrawStatusValues(int32_t L, int32_t T, const TActorAbility& a);
// The attribute page's rows 0..11: experience, its goal, then the weight and resistance rows.
void DrawAttributeRows(int32_t L, int32_t T, const TActorAbility& a, const SubValues& sub);
// The inner-force page's seven value boxes, labels and values.
struct InnerForceValues {
    uint32_t level, exp, nextExp;
    uint16_t power, maxPower;
    uint32_t recovery, damageUp, damageDown;
};
template <class State, class Owner>
InnerForceValues InnerForceOf(const State& s, const Owner& owner) {
    return {s.InnerForceLevel, s.InnerForceExp,      s.InnerForceNextExp,    owner.Bar2Value,
            owner.Bar2Max,     s.InnerForceRecovery, s.InnerForceDamageUp, s.InnerForceDamageDown};
}
void DrawInnerForceRows(int32_t L, int32_t T, const InnerForceValues& values);
// A liquor progress bar: its own picture, then the fill by progress over capacity (none without a
// capacity, the whole fill at or past it).
void DrawLiquorBar(const engine::TEngDConTrol& bar, const TActorAbility* owner);

// The vertical tab labels: the first group's (the fifth tab's pair only when asked) in the bold font,
// the second group's in the bold or the normal font; the current tab's pair in its own colour.
void DrawFirstTabLabels(int32_t L, int32_t T, int32_t current, bool withFifth);
void DrawSecondTabLabels(int32_t L, int32_t T, int32_t current, bool bold);
// A picture without its last 4 columns and 2 rows.
void DrawWithoutEdge(LibSlot slot, int32_t index, int32_t x, int32_t y);
// The hair of a figure without helmet (body 0 male, 1 female) by hair code: library and picture, or
// nullopt for none.
struct HairPick {
    LibSlot library;
    int32_t index;
};
std::optional<HairPick> HairPicture(uint8_t body, uint8_t hair);
// An item worn in one of the small equipment slots, drawn in a slot button's rectangle: its picture
// centred (the amulet slot takes its picture from the item libraries), the glow of a glowing item and
// the item's overlay.
void DrawSmallSlotItem(const TStandardItem& item, bool amuletSlot, int32_t left, int32_t top, int32_t width,
                       int32_t height);
// A magic's training column: "-" from level 3, "value/maximum" below, nothing without a maximum.
std::string TrainingText(const TClientMagic& magic);
// The picture of a magic's icon button (the next one while pressed): 0 for the "no icon" byte, a few
// magics by id (some only at level 4) in either icon library, else twice the icon byte.
struct MagicIconPick {
    LibSlot library;
    int32_t index;
};
MagicIconPick MagicIcon(const TClientMagic& magic);
// The hint of a magic's icon button at (x, y) on screen: the skill description of the magic's name
// (letter case ignored; a blank without one) to the left of the button, then the title and
// "(点击设置快捷键)".
void ShowMagicHint(const TClientMagic& magic, int32_t x, int32_t y, const std::string& gbkTitle);

}  // namespace vq::charwin
