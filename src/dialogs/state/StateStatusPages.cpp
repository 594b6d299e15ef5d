// The text pages of the character window: status, attributes, skills and the unreachable fifth page
// of the first tab group, inner-force status and inner-force skills of the second.
#include <array>
#include <cmath>

#include "actors/Actor.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "dialogs/state/MagicWindow.h"
#include "dialogs/state/StateWindow.h"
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

// Names lie one place after their amounts: names[3] labels amounts[2], and names[1] labels
// amounts[0]. The rows show amounts 2, 3, 0 and 1 in that order. Three of them are cast to int32_t
// and so print as signed 32-bit numbers.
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

}  // namespace charwin

namespace {

using charwin::DrawPicture;
using charwin::DrawText;
using charwin::kSilver;

void PaintAttributeRows(int L, int T) {
    charwin::DrawAttributeRows(L, T, Actors.PlayerActor->Abil, charwin::SubValuesOf(Character));
    const std::array<charwin::TextRow, 4> currencies = charwin::CurrencyRows();
    for (size_t i = 0; i < currencies.size(); ++i) {
        DrawText(L + 58, T + 62 + 14 * (12 + int(i)), kSilver, currencies[i].label);
        DrawText(L + 143, T + 62 + 14 * (12 + int(i)), kSilver, currencies[i].value);
    }
}

// The strip and panel are drawn before the rows, which would otherwise be covered.
void PaintInnerForceStatus(int L, int T) {
    DrawPicture(LibSlot::Prguse, 802, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 0, true);
    charwin::DrawWithoutEdge(LibSlot::Prguse2, 741, L + 38, T + 52);
    charwin::DrawInnerForceRows(L, T, charwin::InnerForceOf(Character, *Actors.PlayerActor));
}

}  // namespace

// Chooses the page by StateTabGroup first, then by that group's own page number, StatePage2 or
// StatePage. Actors.PlayerActor must be set for the pages that read its values.
void TStateWindow::PaintStatusPages(int L, int T) {
    TFrmDlg& f = form_;
    // Selects between two sets of strip pictures ten apart, such as 793 with the hero switch on
    // and 803 with it off, and is passed on to the tab labels.
    const bool hero = World.HeroSwitchOn();
    if (StateTabGroup == 1) {
        if (StatePage2 == 0) {
            PaintInnerForceStatus(L, T);
        } else if (StatePage2 == 1) {
            PaintInnerSkills(L, T);
        }
        // Leaves before the switch, because StatePage keeps its value while the second group is
        // open and its page would be painted on top.
        return;
    }
    switch (StatePage) {
        case kPageStatus:
            DrawPicture(LibSlot::Prguse, hero ? 793 : 803, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 1, hero);
            charwin::DrawStatusValues(L, T, Actors.PlayerActor->Abil);
            f.DLiquorProgress->Visible = true;
            break;
        case kPageAttributes:
            DrawPicture(LibSlot::Prguse3, 32, L + 38, T + 52);
            DrawPicture(LibSlot::Prguse, hero ? 794 : 804, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 2, hero);
            PaintAttributeRows(L, T);
            break;
        case kPageSkills:
            // Laid out as the attribute page, so that the list stands on a page of its own and its tab
            // is lit: the panel, the skill tab's strip and the tab labels, then the magic list.
            DrawPicture(LibSlot::Prguse3, 32, L + 38, T + 52);
            DrawPicture(LibSlot::Prguse, hero ? 795 : 805, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 3, hero);
            // Borrows the magic window's painter with this window's corner. It reads the form's
            // MagicPageNo, so both windows show the same page of the list.
            f.MagicWindow().PaintMagicList(L, T);
            break;
        case kPageFifth:
            DrawPicture(LibSlot::Prguse3, 32, L + 38, T + 52);
            DrawPicture(LibSlot::Prguse, 796, L, T + 62);
            charwin::DrawFirstTabLabels(L, T, 4, true);
            break;
        // Any other page of the first group draws nothing here.
        default: break;
    }
}

void TStateWindow::PaintInnerSkills(int L, int T) {
    // F and G are the panel's corner, 38 right of and 52 below the window's; the skill rows are
    // placed from it, while the strip and labels use L and T.
    const int F = L + 38, G = T + 52;
    DrawPicture(LibSlot::Prguse, 803, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 1, true);
    charwin::DrawWithoutEdge(LibSlot::Prguse2, 743, F, G);
    auto& list = MagicLists.InnerMagicList;
    const int64_t top = int64_t(form_.InnerSkillPageNo) * 6;
    for (int r = 0; r < 6; ++r) {
        const int64_t index = top + r;
        // The first index outside the list ends the page, so an empty list leaves just the panel,
        // strip and labels.
        if (index < 0 || index >= int64_t(list.size())) break;
        magicrows::PaintSkillRow(list[size_t(index)], F, G, r);
    }
}

}  // namespace vq
