// The text pages of the character window: status, attributes, skills and the unreachable fifth page
// of the first tab group, inner-force status and inner-force skills of the second; the vertical tab
// labels and strips the pages draw; the drinking progress bar of the status page.
#include <array>
#include <cmath>

#include "actors/Actor.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "dialogs/state/MagicWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace charwin {
namespace {

// One character of a vertical tab label: its text and its y offset from the window's top T. The x
// offset is not stored, because both drawing functions put each character at L + 7.
struct TabLabel {
    const char8_t* text;
    int32_t top;
};
// The outer index is the tab number that DrawFirstTabLabels compares with its current argument, so
// the order must agree with the numbers PaintStatusPages passes: 1 for status, 2 for attributes, 4
// for the fifth page. Tabs stand 45 px apart, and the two characters of a tab 13 px apart.
constexpr std::array<std::array<TabLabel, 2>, 5> kFirstLabels{{
    {{{u8"装", 72}, {u8"备", 85}}},
    {{{u8"状", 117}, {u8"态", 130}}},
    {{{u8"属", 162}, {u8"性", 175}}},
    {{{u8"技", 207}, {u8"能", 220}}},
    {{{u8"出", 252}, {u8"战", 265}}},
}};
// Indexed by tab like the first group, but with 48 px between tabs: 72, 120, 168, 216.
constexpr std::array<std::array<TabLabel, 2>, 4> kSecondLabels{{
    {{{u8"状", 72}, {u8"态", 85}}},
    {{{u8"技", 120}, {u8"能", 133}}},
    {{{u8"经", 168}, {u8"络", 181}}},
    {{{u8"连", 216}, {u8"击", 229}}},
}};

}  // namespace

void DrawFirstTabLabels(int32_t L, int32_t T, int32_t current, bool withFifth) {
    for (size_t tab = 0; tab < kFirstLabels.size(); ++tab) {
        // The fifth tab is the last entry, so leaving the loop here skips just that one. A tab
        // added after it would be dropped along with it.
        if (tab == 4 && !withFifth) break;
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

// Draws the picture without its rightmost 4 columns and bottom 2 rows: a 100 × 50 picture appears
// as 96 × 48. A missing picture or drawing surface draws nothing.
void DrawWithoutEdge(LibSlot slot, int32_t index, int32_t x, int32_t y) {
    engine::TEngEIImages* picture = Picture(slot, index);
    if (!picture || !ImageDraw) return;
    ImageDraw->DrawImageRect(picture, x, y, {0, 0, picture->Width - 4, picture->Height - 2}, kBlend, 255);
}

// The names are shifted by one against the amounts: names[3] belongs to amounts[2], names[1] to
// amounts[0]. The rows come in display order, not array order, so a change must move label and
// amount together.
std::array<TextRow, 4> CurrencyRows() {
    const auto& names = Texts.CurrencyNames;
    const auto& amounts = Character.CurrencyAmounts;
    return {{
        {names[3] + GbkText(u8"数"), std::to_string(int32_t(amounts[2]))},
        {names[4] + GbkText(u8"数量"), std::to_string(int32_t(amounts[3]))},
        {names[1] + GbkText(u8"数量"), std::to_string(amounts[0])},
        {names[2] + GbkText(u8"数量"), std::to_string(int32_t(amounts[1]))},
    }};
}

std::string TrainingText(const TClientMagic& magic) {
    const int32_t max = magic.TrainingMax(magic.Level());
    // An empty result means there is no goal, and the row painters then draw no text at all. This
    // test comes before the level test, so a level 3 magic without a maximum gives an empty text,
    // not "-".
    if (max <= 0) return {};
    return magic.Level() >= 3 ? "-" : PairText(magic.Training(), max);
}

}  // namespace charwin

namespace {

using charwin::DrawPicture;
using charwin::DrawText;
using charwin::kSilver;

// Actors.PlayerActor must be set before this is called. The currencies continue the attribute rows
// at rows 12 to 15 of a 14 px grid: the first stands at T + 62 + 168 = T + 230, the last at T +
// 272.
void PaintAttributeRows(int L, int T) {
    charwin::DrawAttributeRows(L, T, Actors.PlayerActor->Abil, charwin::SubValuesOf(Character));
    const std::array<charwin::TextRow, 4> currencies = charwin::CurrencyRows();
    for (size_t i = 0; i < currencies.size(); ++i) {
        DrawText(L + 58, T + 62 + 14 * (12 + int(i)), kSilver, currencies[i].label);
        DrawText(L + 143, T + 62 + 14 * (12 + int(i)), kSilver, currencies[i].value);
    }
}

void PaintInnerForceStatus(int L, int T) {
    DrawPicture(LibSlot::Prguse, 802, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 0, true);
    charwin::DrawWithoutEdge(LibSlot::Prguse2, 741, L + 38, T + 52);
    charwin::DrawInnerForceRows(L, T, charwin::InnerForceOf(Character, *Actors.PlayerActor));
}

}  // namespace

void TFrmDlg::PaintStatusPages(int L, int T) {
    const bool hero = World.HeroSwitchOn();
    // The second tab group is settled here and returns, so StatePage has no influence while that
    // group is chosen. StatePage2 values other than 0 and 1 paint nothing in this method.
    if (StateTabGroup == 1) {
        if (StatePage2 == 0) {
            PaintInnerForceStatus(L, T);
        } else if (StatePage2 == 1) {
            PaintInnerSkills(L, T);
        }
        return;
    }
    switch (StatePage) {
        case kPageStatus:
            // The hero switch selects both the page picture and whether the fifth label is drawn,
            // so the two must be changed together.
            DrawPicture(LibSlot::Prguse, hero ? 793 : 803, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 1, hero);
            charwin::DrawStatusValues(L, T, Actors.PlayerActor->Abil);
            // The bar is a control with a paint handler of its own, DLiquorProgressDirectPaint, so
            // the page just makes it visible. No other case in this switch turns it off.
            DLiquorProgress->Visible = true;
            break;
        case kPageAttributes:
            DrawPicture(LibSlot::Prguse3, 32, L + 38, T + 52);
            DrawPicture(LibSlot::Prguse, hero ? 794 : 804, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 2, hero);
            PaintAttributeRows(L, T);
            break;
        case kPageSkills:
            // The first magic of the page, five to a page: page 2 starts at index 10. It is set
            // before the list is painted, and PaintInnerSkills writes the same field with six to a
            // page, so its value belongs to the list painted last.
            MagicPageTop = MagicPageNo * 5;
            MagicWindow().PaintMagicList(L, T);
            break;
        case kPageFifth:
            DrawPicture(LibSlot::Prguse3, 32, L + 38, T + 52);
            DrawPicture(LibSlot::Prguse, 796, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 4, true);
            break;
        default: break;
    }
}

void TFrmDlg::PaintInnerSkills(int L, int T) {
    const int F = L + 38, G = T + 52;
    DrawPicture(LibSlot::Prguse, 803, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 1, true);
    charwin::DrawWithoutEdge(LibSlot::Prguse2, 743, F, G);
    auto& list = MagicLists.InnerMagicList;
    MagicPageTop = InnerSkillPageNo * 6;
    for (int r = 0; r < 6; ++r) {
        // The sum is taken in 64 bits so that it cannot overflow, and a negative page number ends
        // the loop at once. With 8 skills, page 1 starts at index 6, paints 6 and 7, and stops at
        // 8.
        const int64_t index = int64_t(MagicPageTop) + r;
        if (index < 0 || index >= int64_t(list.size())) break;
        // The entry is passed by reference because PaintSkillRow may write a corrected level back
        // into the list.
        magicrows::PaintSkillRow(list[size_t(index)], F, G, r);
    }
}

void TFrmDlg::DLiquorProgressDirectPaint(engine::TEngDConTrol* sender) {
    // Without a player actor the bar painter gets a null pointer instead of the abilities.
    charwin::DrawLiquorBar(*sender, Actors.PlayerActor ? &Actors.PlayerActor->Abil : nullptr);
}

}  // namespace vq
