/*
 * Connects the hero's meridian page to the shared meridianpage helpers, handing them the hero's
 * own levels. HeroMeridian is the state that ties it together: a tab sets it, and the five
 * acupoint buttons serve whichever meridian it names. Their positions must therefore be laid out
 * again after each change. Double clicks and the training button send requests to the server,
 * while Paint reads the current levels from Hero.
 */
#include "dialogs/hero/HeroMeridianPage.h"

#include <array>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainMeridian.h"
#include "dialogs/FState.h"
#include "dialogs/MeridianPage.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

// The hero's notices name it first.
std::string HeroNotice(const char8_t* text) { return GbkText(u8"英雄 ") + GbkText(text); }

}  // namespace

void THeroMeridianPage::Bind() {
    TFrmDlg& d = form_;
    int32_t tag = 0;
    for (engine::TEngDButton* b : {d.HerocmButt, d.HeroyqButt, d.HeroywButt, d.HerormButt}) {
        // The Tag is the meridian's index, 0 to 3, so the order of this list matters.
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { HerocmButtClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { meridianpage::PaintTab(sender, HeroMeridian); };
    }
    tag = 0;
    for (engine::TEngDButton* b :
         {d.HeroOpenmaiButt1, d.HeroOpenmaiButt2, d.HeroOpenmaiButt3, d.HeroOpenmaiButt4, d.HeroOpenmaiButt5}) {
        // Here the Tag is the acupoint's index within the meridian, 0 to 4. The handlers read
        // HeroMeridian when they run, so they follow a later change of tab without being bound
        // again.
        b->Tag = tag++;
        b->OnDblClick = [this](engine::TEngDConTrol* sender) { HeroOpenmaiButt1DblClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
            meridianpage::PaintMarker(sender, Hero.MeridianState, HeroMeridian);
        };
        b->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int x, int y) {
            meridianpage::ShowPointHint(sender, x, y, Hero.MeridianState, HeroMeridian, Hero.InnerForceLevel);
        };
    }
    d.HeroButtChongmai->OnClick = [this](engine::TEngDConTrol*, int, int) { HeroButtChongmaiClick(); };
    d.HeroButtChongmai->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        meridianpage::PaintTrainingButton(sender, HeroMeridian);
    };
    SetHeroMeridianLayout();
}

void THeroMeridianPage::HerocmButtClick(engine::TEngDConTrol* sender) {
    HeroMeridian = static_cast<uint8_t>(sender->Tag);
    SetHeroMeridianLayout();
}

void THeroMeridianPage::SetHeroMeridianLayout() {
    TFrmDlg& d = form_;
    meridianpage::LayoutPoints(
        {d.HeroOpenmaiButt1, d.HeroOpenmaiButt2, d.HeroOpenmaiButt3, d.HeroOpenmaiButt4, d.HeroOpenmaiButt5},
        HeroMeridian);
}

void THeroMeridianPage::HeroOpenmaiButt1DblClick(engine::TEngDConTrol* sender) {
    const meridianpage::PointAnswer answer = meridianpage::DoubleClickPoint(Hero.MeridianState, HeroMeridian, sender->Tag);
    // A notice takes precedence over a request. An answer with no notice and acupoint 0 does
    // nothing.
    if (answer.notice) {
        form_.OpenNpcDialog(0, 0, 0, "", HeroNotice(answer.notice));
    } else if (answer.acupoint != 0 && frmMain) {
        frmMain->MeridianArea().SendHeroOpenPulseQuery(HeroMeridian, answer.acupoint);
    }
}

void THeroMeridianPage::HeroButtChongmaiClick() {
    // The range check comes first because HeroMeridian is used as an index into the hero's stages.
    if (HeroMeridian >= meridianpage::kMeridians || !frmMain) return;
    // The request names the stage wanted, not the present one: at stage 2 it asks for 3.
    frmMain->MeridianArea().SendHeroRushPulse(HeroMeridian, Hero.MeridianStage(HeroMeridian) + 1);
}

void THeroMeridianPage::Paint(int left, int top) {
    TFrmDlg& d = form_;
    const meridianpage::Levels& levels = Hero.MeridianState;
    // Checked at each paint, so a tab appears as soon as the levels allow it. The first meridian's
    // tab is left alone here; the state window shows it with the page.
    d.HeroyqButt->Visible = meridianpage::TabShown(levels, 1);
    d.HeroywButt->Visible = meridianpage::TabShown(levels, 2);
    d.HerormButt->Visible = meridianpage::TabShown(levels, 3);
    // With no companion actor the figure is drawn as for sex 0.
    const TActor* hero = Actors.CompanionActor;
    meridianpage::PaintMeridian(left, top, levels, HeroMeridian, !hero || hero->Sex == 0, meridianpage::kNameColor);
}

}  // namespace vq
