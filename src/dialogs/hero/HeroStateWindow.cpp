/*
 * Runs the hero state window: two tab groups, each with its own set of pages, sharing one frame.
 * Clicks store the group and page, then ApplyView asks HeroPageView which controls belong to that
 * choice and sets their visibility. Painting is separate: HeroNewPaint2 draws the frame and
 * PaintPage hands the window's corner to the page object that owns the content. The group,
 * HeroPage and HeroPage2 are the shared state, so a change to them has to be followed by the
 * matching page-changed method for the controls to agree with the picture.
 */
#include "dialogs/hero/HeroStateWindow.h"

#include <array>
#include <initializer_list>

#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/hero/HeroMagicPage.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "dialogs/hero/HeroValuePages.h"
#include "dialogs/state/StateWindow.h"
#include "engine/EngVorn3QIL.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

// These counts size the button arrays in Bind and bound the page checks in PaintPage, so a new
// page needs them raised along with its case.
constexpr int32_t kFirstPages = 5, kSecondPages = 4;
// Each page's picture follows the first in page order: page 3 of the first group uses 795.
constexpr int32_t kFirstPagePicture = 792, kSecondPagePicture = 802;
constexpr int32_t kPageArrowsPage2 = 1, kMeridianPage2 = 2, kComboPage2 = 3;
constexpr int32_t kMagicPage = 3, kEquipPage = 0, kToBattlePage = 4;
// Pixel offsets from the tab strip's left edge. The first tab ends just before 84, while the
// second includes 152.
constexpr int32_t kTabFirstFrom = 13, kTabSecondFrom = 84, kTabSecondTo = 152;
// A meridian's tab shows once the meridian before it has more than this many open acupoints.
constexpr uint8_t kAcupointsToNextMeridian = 4;
constexpr uint32_t kAcupointNameColor = 0xFF93F4F2;
constexpr int32_t kPageTop = 62;

void ShowAll(std::initializer_list<TEngDConTrol*> controls, bool visible) {
    for (TEngDConTrol* control : controls) control->Visible = visible;
}

void HideHint() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

}  // namespace

// Works out the visible controls from its arguments alone and touches no window, which keeps the
// rules in one place. Group 0 looks at page and ignores page2; any other group does the reverse.
THeroPageView HeroPageView(uint8_t group, int32_t page, int32_t page2, bool arrowsShown,
                           const uint8_t (&openAcupoints)[3]) {
    THeroPageView view;
    if (group == 0) {
        view.FirstTabs = true;
        view.EquipSlots = page == kEquipPage;
        view.MagicIcons = view.PageArrows = page == kMagicPage;
        view.JobButtons = page == kToBattlePage;
        return view;
    }
    view.SecondTabs = true;
    switch (page2) {
        case kPageArrowsPage2:
            view.PageArrows = true;
            break;
        case kMeridianPage2:
            // The meridian and combo pages keep the arrows as they already are, so the caller's
            // arrowsShown decides. DHeroStateTabClick sets them beforehand for this reason.
            view.PageArrows = arrowsShown;
            view.MeridianTabs[0] = true;
            // Each meridian opens the tab after it: with 5 open acupoints in the first, the second
            // tab shows, with 4 it does not. The fourth meridian has no successor, so three counts
            // are enough.
            for (size_t m = 0; m < 3; ++m) view.MeridianTabs[m + 1] = openAcupoints[m] > kAcupointsToNextMeridian;
            view.Acupoints = true;
            break;
        case kComboPage2:
            view.PageArrows = arrowsShown;
            view.ComboButtons = true;
            break;
        default:
            break;
    }
    return view;
}

// Offsets 13 to 83 give the first group and 84 to 152 the second; anything else, the strip's
// margins included, gives -1.
int32_t HeroTabAt(int32_t d) {
    if (d >= kTabFirstFrom && d < kTabSecondFrom) return 0;
    if (d >= kTabSecondFrom && d <= kTabSecondTo) return 1;
    return -1;
}

void THeroStateWindow::Bind() {
    TFrmDlg& f = form_;
    // The window's prior and next buttons take no part in it.
    ShowAll({f.DPrevStateHero, f.DNextStateHero}, false);
    f.DStateHero->OnDirectPaint = [this](TEngDConTrol*, int32_t) { HeroNewPaint2(); };
    f.DStateHero->OnMouseMove = [this](TEngDConTrol*, engine::ShiftState, int, int) { DStateHeroMouseMove(); };
    // A click on the window body runs the player's state window handler, so a change there affects
    // this window too.
    f.DStateHero->OnClick = [&f](TEngDConTrol*, int, int) { f.StateWindow().DStateWinClick(); };
    f.DCloseHeroState->OnClick = [this](TEngDConTrol*, int, int) { Close(); };
    f.UsePressedFace({f.DCloseHeroState, f.DSHPageUp, f.DSHPageDown});
    f.DHeroStateTab->OnDirectPaint = [this](TEngDConTrol*, int32_t) { DHeroStateTabDirectPaint(); };
    f.DHeroStateTab->OnClick = [this](TEngDConTrol*, int x, int) { DHeroStateTabClick(x); };
    // The position in the array is the page number passed to HeroState1Click, so the order must
    // match the cases in PaintPage. The second array works the same way for HeroState5Click.
    const std::array<engine::TEngDButton*, kFirstPages> first{f.HeroState1, f.HeroState2, f.HeroState3,
                                                              f.HeroState4, f.DHeroAttect};
    for (int32_t tag = 0; tag < kFirstPages; ++tag)
        first[size_t(tag)]->OnClick = [this, tag](TEngDConTrol*, int, int) { HeroState1Click(tag); };
    const std::array<engine::TEngDButton*, kSecondPages> second{f.HeroState5, f.HeroState6, f.HeroState7,
                                                                f.HeroState8};
    for (int32_t tag = 0; tag < kSecondPages; ++tag)
        second[size_t(tag)]->OnClick = [this, tag](TEngDConTrol*, int, int) { HeroState5Click(tag); };
}

void THeroStateWindow::ResetForPlay() { HeroRemoved(); }

void THeroStateWindow::Close() { form_.DStateHero->SetVisible(false); }

// Goes back to the first group's first page and refreshes the controls, but does not open the
// window. HeroPage2 is not reset, so the second group reopens on the page last used.
void THeroStateWindow::HeroAppeared() {
    HeroTabGroup = 0;
    HeroPage = 0;
    HeroPageChanged();
}

// Clears the page choice without calling ApplyView; the controls are brought in line when
// HeroAppeared runs for the next hero.
void THeroStateWindow::HeroRemoved() {
    HideHeroWindows();
    form_.DHeroStateTab->Visible = false;
    HeroTabGroup = 0;
    HeroPage = 0;
}

void THeroStateWindow::HideHeroWindows() {
    TFrmDlg& f = form_;
    for (engine::TEngDWindow* window : {f.DHeroIcon, f.DStateHero, f.DHeroItemBag, f.DHeroSpleen}) window->SetVisible(false);
}

void THeroStateWindow::HeroState1Click(int32_t tag) {
    HeroPage = tag;
    HeroPageChanged();
}

void THeroStateWindow::HeroState5Click(int32_t tag) {
    HeroPage2 = tag;
    HeroTab2PageChanged();
}

void THeroStateWindow::DHeroStateTabClick(int32_t x) {
    // The click's x is in the same coordinates as the strip's Left, so subtracting it gives the
    // offset. With Left at 38, a click at 100 gives 62, the first group, and one at 130 gives 92,
    // the second.
    const int32_t group = HeroTabAt(x - form_.DHeroStateTab->Left);
    // A click beside the tabs changes nothing, not even the page.
    if (group < 0) return;
    HeroTabGroup = static_cast<uint8_t>(group);
    if (group == 0) {
        HeroPageChanged();
        return;
    }
    // Must come before ApplyView, which reads the arrows' present visibility. Otherwise arrows
    // left from the magic page would stay on when the second group opens on the meridian or combo
    // page.
    ShowAll({form_.DSHPageUp, form_.DSHPageDown}, HeroPage2 == kPageArrowsPage2);
    HeroTab2PageChanged();
}

void THeroStateWindow::DHeroStateTabDirectPaint() {
    const TEngDConTrol* tab = form_.DHeroStateTab;
    if (!tab->ImageLibrary) return;
    // The second group's face is the picture right after the strip's own.
    const int32_t index = tab->ImageIndex + (HeroTabGroup == 1 ? 1 : 0);
    charwin::DrawPicture(tab->ImageLibrary->ImageAt(index), tab->AbsoluteX(tab->Left), tab->AbsoluteY(tab->Top));
}

void THeroStateWindow::DStateHeroMouseMove() {
    HideHint();
    // Off the slot buttons: the slot hint ends.
    Hero.HeroSlotHoverItem = TClientItem{};
}

// The hint goes first, since the control it belongs to may be hidden by the change. Choosing the
// magic page, even when it is already showing, starts its list at the first page.
void THeroStateWindow::HeroPageChanged() {
    HideHint();
    ApplyView();
    if (HeroTabGroup == 0 && HeroPage == kMagicPage) form_.HeroMagicPage().FirstMagicPage();
}

// The second group's counterpart of HeroPageChanged. The group is tested as well as the page,
// because HeroPage2 keeps its value while the first group is showing.
void THeroStateWindow::HeroTab2PageChanged() {
    HideHint();
    ApplyView();
    if (HeroTabGroup == 1 && HeroPage2 == kPageArrowsPage2) form_.HeroMagicPage().FirstSkillPage();
}

void THeroStateWindow::ApplyView() {
    TFrmDlg& f = form_;
    const uint8_t open[3] = {Hero.OpenAcupoints(0), Hero.OpenAcupoints(1), Hero.OpenAcupoints(2)};
    // The arrows' state is read here, before the calls below change it. Reading DSHPageUp is
    // enough because both arrows are set together.
    const THeroPageView v = HeroPageView(HeroTabGroup, HeroPage, HeroPage2, f.DSHPageUp->Visible, open);
    ShowAll({f.HeroState1, f.HeroState2, f.HeroState3, f.HeroState4, f.DHeroAttect}, v.FirstTabs);
    ShowAll({f.HeroState5, f.HeroState6, f.HeroState7, f.HeroState8}, v.SecondTabs);
    ShowAll({f.DSHWeapon, f.DSHDress, f.DSHHelmet, f.DSHNecklace, f.DSHLight, f.DSHArmRingL, f.DSHArmRingR,
             f.DSHRingL, f.DSHRingR, f.DSHBujuk, f.DSHBelt, f.DSHBoots, f.DSHCharm},
            v.EquipSlots);
    ShowAll({f.DStMagHero1, f.DStMagHero2, f.DStMagHero3, f.DStMagHero4, f.DStMagHero5, f.DStMagHero6}, v.MagicIcons);
    ShowAll({f.DSHPageUp, f.DSHPageDown}, v.PageArrows);
    ShowAll({f.DHeroAttZhanshi, f.DHeroAttFashi, f.DHeroAttDaoshi}, v.JobButtons);
    // The order is the meridian index, matching MeridianTabs and the tags given on the meridian
    // page.
    const std::array<TEngDConTrol*, 4> tabs{f.HerocmButt, f.HeroyqButt, f.HeroywButt, f.HerormButt};
    for (size_t m = 0; m < tabs.size(); ++m) tabs[m]->Visible = v.MeridianTabs[m];
    ShowAll({f.HeroOpenmaiButt1, f.HeroOpenmaiButt2, f.HeroOpenmaiButt3, f.HeroOpenmaiButt4, f.HeroOpenmaiButt5,
             f.HeroButtChongmai},
            v.Acupoints);
    ShowAll({f.HeroBatterSkill1, f.HeroBatterSkill2, f.HeroBatterSkill3, f.HeroBatterSkill5, f.HeroBatterSkill6,
             f.HeroBatterSkill7, f.HeroBatterSkill8},
            v.ComboButtons);
}

void THeroStateWindow::HeroNewPaint2() {
    // Shared colour for acupoint names, set at each paint, before the test for a hero.
    AcupointNameColor = kAcupointNameColor;
    // With no companion nothing is drawn, not even the frame.
    if (!Actors.CompanionActor) return;
    const engine::TEngDWindow* window = form_.DStateHero;
    // Hidden at the start of each paint, so a page that needs the gauge has to show it again
    // afterwards.
    form_.DHeroLiquorProgress->Visible = false;
    const int32_t L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    if (window->ImageLibrary) charwin::DrawPicture(window->ImageLibrary->ImageAt(window->ImageIndex), L, T);
    PaintPage(L, T);
}

// The page picture and names, then the page's own painter.
void THeroStateWindow::PaintPage(int32_t L, int32_t T) {
    TFrmDlg& f = form_;
    if (HeroTabGroup == 0) {
        // An unknown page draws only the frame. The check also lets the switch treat its default
        // as the last page, 4.
        if (HeroPage < 0 || HeroPage >= kFirstPages) return;
        charwin::DrawPicture(LibSlot::Prguse, kFirstPagePicture + HeroPage, L, T + kPageTop);
        charwin::DrawFirstTabLabels(L, T, HeroPage, true);
        switch (HeroPage) {
            case 0: f.HeroEquipPage().Paint(L, T); break;
            case 1: f.HeroValuePages().PaintState(L, T); break;
            case 2: f.HeroValuePages().PaintAttributes(L, T); break;
            case 3: f.HeroMagicPage().PaintMagics(L, T); break;
            default: f.HeroValuePages().PaintToBattle(L, T); break;
        }
        return;
    }
    // The same guard for the second group, where the default case stands for page 3, the combo
    // page.
    if (HeroPage2 < 0 || HeroPage2 >= kSecondPages) return;
    charwin::DrawPicture(LibSlot::Prguse, kSecondPagePicture + HeroPage2, L, T + kPageTop);
    charwin::DrawSecondTabLabels(L, T, HeroPage2, HeroPage2 != kComboPage2);
    switch (HeroPage2) {
        case 0: f.HeroValuePages().PaintInnerForce(L, T); break;
        case 1: f.HeroMagicPage().PaintInnerSkills(L, T); break;
        case 2: f.HeroMeridianPage().Paint(L, T); break;
        default: f.HeroComboPage().Paint(L, T); break;
    }
}

// The two groups' side buttons overlap: HeroState1 and HeroState5 both stand at 0, 62. That works
// because ApplyView shows one group at a time. The acupoint places are starting values that the
// meridian page's layout replaces for the meridian chosen. Moving DHeroStateTab needs no change in
// the click code, which subtracts its Left.
void THeroStateWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DStateHero, 477, 0},
        {f.DCloseHeroState, 8, 39},
        {f.DSHHelmet, 115, 93, 18, 18},
        {f.DSHDress, 96, 122, 53, 112},
        {f.DPrevStateHero, 7, 128},
        {f.DSHArmRingR, 42, 176, 34, 31},
        {f.DSHRingR, 42, 215, 34, 31},
        {f.DNextStateHero, 7, 187},
        {f.DSHNecklace, 168, 87, 34, 31},
        {f.DSHLight, 168, 125, 34, 31},
        {f.DSHArmRingL, 168, 176, 34, 31},
        {f.DSHRingL, 168, 215, 34, 31},
        {f.DStMagHero1, 46, 59, 31, 33},
        {f.DStMagHero2, 46, 96, 31, 33},
        {f.DStMagHero3, 46, 134, 31, 33},
        {f.DStMagHero4, 46, 171, 31, 33},
        {f.DStMagHero5, 46, 208, 31, 33},
        {f.DSHPageUp, 213, 113},
        {f.DSHPageDown, 213, 143},
        {f.DSHBujuk, 42, 254, 34, 31},
        {f.DSHBelt, 84, 254, 34, 31},
        {f.DSHBoots, 126, 254, 34, 31},
        {f.DSHCharm, 168, 254, 34, 31},
        {f.DStMagHero6, 46, 245, 31, 33},
        {f.DHeroLiquorProgress, 105, 275},
        {f.DHeroStateTab, 38, 31},
        {f.HeroState3, 0, 152, 20, 46},
        {f.HeroState1, 0, 62, 20, 46},
        {f.HeroState2, 0, 107, 20, 46},
        {f.HeroState4, 0, 197, 20, 46},
        {f.HeroState5, 0, 62, 20, 46},
        {f.HeroState6, 0, 110, 20, 46},
        {f.HeroState7, 0, 158, 20, 46},
        {f.HeroState8, 0, 204, 20, 46},
        {f.HeroOpenmaiButt1, 81, 87, 10, 10},
        {f.HerocmButt, 175, 84, 30, 22},
        {f.HeroOpenmaiButt2, 79, 114, 10, 10},
        {f.HeroyqButt, 175, 105, 30, 22},
        {f.HeroOpenmaiButt3, 81, 140, 10, 10},
        {f.HeroywButt, 175, 126, 30, 22},
        {f.HeroOpenmaiButt4, 89, 162, 10, 10},
        {f.HerormButt, 175, 147, 30, 22},
        {f.HeroOpenmaiButt5, 95, 144, 10, 10},
        {f.HeroBatterSkill1, 57, 62, 32, 32},
        {f.HeroBatterSkill2, 91, 62, 32, 32},
        {f.HeroBatterSkill3, 125, 62, 32, 32},
        {f.HeroBatterSkill4, 159, 62, 32, 32},
        {f.HeroBatterSkill5, 46, 141, 32, 32},
        {f.HeroBatterSkill6, 46, 179, 32, 32},
        {f.HeroBatterSkill7, 46, 216, 32, 32},
        {f.HeroBatterSkill8, 45, 252, 32, 32},
        {f.HeroButtChongmai, 118, 261, 52, 21},
        {f.DHeroAttect, 0, 242, 20, 46},
        {f.DHeroAttZhanshi, 45, 70, 80, 15},
        {f.DHeroAttFashi, 45, 95, 80, 15},
        {f.DHeroAttDaoshi, 45, 120, 80, 15},
        {f.DHeroBatterPopMenu, 895, 479},
        {f.DSHWeapon, 47, 80, 47, 87},
    });
    // clang-format on
}

// The tab strip's painter uses the picture after the one set here for the second group, so a new
// index needs a pair of neighbouring pictures.
void THeroStateWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DStateHero, P3, 384).IfPresent(),
        ImageOf(f.DCloseHeroState, P, 371),
        ImageOf(f.DPrevStateHero, P, 373), ImageOf(f.DNextStateHero, P, 372),
        ImageOf(f.DHeroStateTab, P2, 746),
        ImageOf(f.DSHPageUp, P, 398), ImageOf(f.DSHPageDown, P, 396),
        ImageOf(f.DHeroLiquorProgress, P2, 575),
        ImageOf(f.DHeroBatterPopMenu, P, 911),
    });
}

}  // namespace vq
