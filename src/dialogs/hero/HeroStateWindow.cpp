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

constexpr int32_t kFirstPages = 5, kSecondPages = 4;
constexpr int32_t kFirstPagePicture = 792, kSecondPagePicture = 802;
constexpr int32_t kPageArrowsPage2 = 1, kMeridianPage2 = 2, kComboPage2 = 3;
constexpr int32_t kMagicPage = 3, kEquipPage = 0, kToBattlePage = 4;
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
            view.PageArrows = arrowsShown;
            view.MeridianTabs[0] = true;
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
    f.DStateHero->OnClick = [&f](TEngDConTrol*, int, int) { f.StateWindow().DStateWinClick(); };
    f.DCloseHeroState->OnClick = [this](TEngDConTrol*, int, int) { Close(); };
    f.DCloseHeroState->OnDirectPaint = [&f](TEngDConTrol* sender, int32_t) { f.DCloseHeroStateDirectPaint(sender); };
    for (engine::TEngDButton* arrow : {f.DSHPageUp, f.DSHPageDown})
        arrow->OnDirectPaint = [&f](TEngDConTrol* sender, int32_t) { f.DCloseHeroStateDirectPaint(sender); };
    f.DHeroStateTab->OnDirectPaint = [this](TEngDConTrol*, int32_t) { DHeroStateTabDirectPaint(); };
    f.DHeroStateTab->OnClick = [this](TEngDConTrol*, int x, int) { DHeroStateTabClick(x); };
    const std::array<engine::TEngDButton*, kFirstPages> first{f.HeroState1, f.HeroState2, f.HeroState3,
                                                              f.HeroState4, f.DHeroAttect};
    for (int32_t tag = 0; tag < kFirstPages; ++tag)
        first[size_t(tag)]->OnClick = [this, tag](TEngDConTrol*, int, int) { HeroState1Click(tag); };
    const std::array<engine::TEngDButton*, kSecondPages> second{f.HeroState5, f.HeroState6, f.HeroState7,
                                                                f.HeroState8};
    for (int32_t tag = 0; tag < kSecondPages; ++tag)
        second[size_t(tag)]->OnClick = [this, tag](TEngDConTrol*, int, int) { HeroState5Click(tag); };
}

void THeroStateWindow::ResetForPlay() {
    Close();
    form_.DHeroStateTab->Visible = false;
}

void THeroStateWindow::Close() { form_.DStateHero->SetVisible(false); }

void THeroStateWindow::HeroAppeared() {
    HeroTabGroup = 0;
    HeroPage = 0;
    HeroPageChanged();
}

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
    const int32_t group = HeroTabAt(x - form_.DHeroStateTab->Left);
    if (group < 0) return;
    HeroTabGroup = static_cast<uint8_t>(group);
    if (group == 0) {
        HeroPageChanged();
        return;
    }
    ShowAll({form_.DSHPageUp, form_.DSHPageDown}, HeroPage2 == kPageArrowsPage2);
    HeroTab2PageChanged();
}

void THeroStateWindow::DHeroStateTabDirectPaint() {
    const TEngDConTrol* tab = form_.DHeroStateTab;
    if (!tab->ImageLibrary) return;
    const int32_t index = tab->ImageIndex + (HeroTabGroup == 1 ? 1 : 0);
    charwin::DrawPicture(tab->ImageLibrary->ImageAt(index), tab->AbsoluteX(tab->Left), tab->AbsoluteY(tab->Top));
}

void THeroStateWindow::DStateHeroMouseMove() {
    HideHint();
    // Off the slot buttons: the slot hint ends.
    Hero.HeroSlotHoverItem = TClientItem{};
}

void THeroStateWindow::HeroPageChanged() {
    HideHint();
    ApplyView();
    if (HeroTabGroup == 0 && HeroPage == kMagicPage) form_.HeroMagicPage().FirstMagicPage();
}

void THeroStateWindow::HeroTab2PageChanged() {
    HideHint();
    ApplyView();
    if (HeroTabGroup == 1 && HeroPage2 == kPageArrowsPage2) form_.HeroMagicPage().FirstSkillPage();
}

void THeroStateWindow::ApplyView() {
    TFrmDlg& f = form_;
    const uint8_t open[3] = {Hero.OpenAcupoints(0), Hero.OpenAcupoints(1), Hero.OpenAcupoints(2)};
    const THeroPageView v = HeroPageView(HeroTabGroup, HeroPage, HeroPage2, f.DSHPageUp->Visible, open);
    ShowAll({f.HeroState1, f.HeroState2, f.HeroState3, f.HeroState4, f.DHeroAttect}, v.FirstTabs);
    ShowAll({f.HeroState5, f.HeroState6, f.HeroState7, f.HeroState8}, v.SecondTabs);
    ShowAll({f.DSHWeapon, f.DSHDress, f.DSHHelmet, f.DSHNecklace, f.DSHLight, f.DSHArmRingL, f.DSHArmRingR,
             f.DSHRingL, f.DSHRingR, f.DSHBujuk, f.DSHBelt, f.DSHBoots, f.DSHCharm},
            v.EquipSlots);
    ShowAll({f.DStMagHero1, f.DStMagHero2, f.DStMagHero3, f.DStMagHero4, f.DStMagHero5, f.DStMagHero6}, v.MagicIcons);
    ShowAll({f.DSHPageUp, f.DSHPageDown}, v.PageArrows);
    ShowAll({f.DHeroAttZhanshi, f.DHeroAttFashi, f.DHeroAttDaoshi}, v.JobButtons);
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
    AcupointNameColor = kAcupointNameColor;
    if (!Actors.CompanionActor) return;
    const engine::TEngDWindow* window = form_.DStateHero;
    form_.DHeroLiquorProgress->Visible = false;
    const int32_t L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    if (window->ImageLibrary) charwin::DrawPicture(window->ImageLibrary->ImageAt(window->ImageIndex), L, T);
    PaintPage(L, T);
}

// The page picture and names, then the page's own painter.
void THeroStateWindow::PaintPage(int32_t L, int32_t T) {
    TFrmDlg& f = form_;
    if (HeroTabGroup == 0) {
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

}  // namespace vq
