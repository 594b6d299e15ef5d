/*
 * Paints the value pages of the hero state window from the companion actor and the shared Hero
 * record, and lets the player choose the deputy hero's job. The Paint methods take the window's
 * corner and add fixed offsets to it. The liquor bar and the job buttons are controls of their
 * own, painted by handlers that Bind sets and not by the page methods. A job click changes
 * Hero.DeputyHeroJob, which the buttons' paint handler reads back to decide which of them is
 * marked.
 */
#include "dialogs/hero/HeroValuePages.h"

#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

constexpr int32_t kStatePicture = 30;       // of the interface pictures
constexpr int32_t kToBattlePicture = 32;    // of the third library
constexpr int32_t kInnerForcePicture = 749;  // of the second library
constexpr int32_t kJobMarked = 8, kJobUnmarked = 7;
constexpr int32_t kJobTextShift = 20;
constexpr int32_t kPanelX = 38, kPanelY = 52;

constexpr std::array<const char8_t*, 3> kJobTexts = {u8"副将英雄以战士状态出战", u8"副将英雄以法师状态出战",
                                                     u8"副将英雄以道士状态出战"};

}  // namespace

void THeroValuePages::Bind() {
    TFrmDlg& f = form_;
    f.DHeroLiquorProgress->OnDirectPaint = [this](TEngDConTrol* sender, int32_t) {
        DHeroLiquorProgressDirectPaint(sender);
    };
    const std::array<engine::TEngDButton*, 3> jobs{f.DHeroAttZhanshi, f.DHeroAttFashi, f.DHeroAttDaoshi};
    // The position in the array is the job number: it is captured by value, compared with
    // DeputyHeroJob and used as the index into kJobTexts, so both arrays must keep the same order.
    for (uint8_t job = 0; job < jobs.size(); ++job) {
        jobs[job]->OnDirectPaint = [this, job](TEngDConTrol* sender, int32_t) { DHeroAttZhanshiDirectPaint(sender, job); };
        jobs[job]->OnClick = [this, job](TEngDConTrol*, int, int) { DHeroAttZhanshiClick(job); };
    }
}

void THeroValuePages::PaintState(int32_t L, int32_t T) {
    const TActor* hero = Actors.CompanionActor;
    if (!hero) return;
    charwin::DrawPicture(frmMain ? frmMain->UiImages(kStatePicture) : nullptr, L + kPanelX, T + kPanelY);
    charwin::DrawStatusValues(L, T, hero->Abil);
    // The bar is a separate control, so painting this page has to switch it on; with no hero the
    // early return leaves its visibility as it was.
    form_.DHeroLiquorProgress->Visible = true;
}

void THeroValuePages::PaintAttributes(int32_t L, int32_t T) {
    if (const TActor* hero = Actors.CompanionActor) charwin::DrawAttributeRows(L, T, hero->Abil, charwin::SubValuesOf(Hero));
}

void THeroValuePages::PaintToBattle(int32_t L, int32_t T) {
    charwin::DrawPicture(LibSlot::Prguse3, kToBattlePicture, L + kPanelX, T + kPanelY);
}

void THeroValuePages::PaintInnerForce(int32_t L, int32_t T) {
    const TActor* hero = Actors.CompanionActor;
    if (!hero) return;
    charwin::DrawWithoutEdge(LibSlot::Prguse2, kInnerForcePicture, L + kPanelX, T + kPanelY);
    charwin::DrawInnerForceRows(L, T, charwin::InnerForceOf(Hero, *hero));
}

void THeroValuePages::DHeroLiquorProgressDirectPaint(TEngDConTrol* sender) {
    const TActor* hero = Actors.CompanionActor;
    // Without a hero the bar's drawing is still called, with a null ability record.
    charwin::DrawLiquorBar(*sender, hero ? &hero->Abil : nullptr);
}

void THeroValuePages::DHeroAttZhanshiDirectPaint(TEngDConTrol* sender, uint8_t job) {
    // With DeputyHeroJob 1, button 1 gets picture 8 and buttons 0 and 2 get picture 7. If the
    // picture is not there, the caption is left out too.
    engine::TEngEIImages* mark =
        charwin::Picture(LibSlot::Fenmolai, job == Hero.DeputyHeroJob ? kJobMarked : kJobUnmarked);
    if (!mark) return;
    const int32_t x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    charwin::DrawPicture(mark, x, y);
    // The cast holds because Bind gives this handler to TEngDButton controls only.
    const bool hovered = static_cast<const engine::TEngDButton*>(sender)->Hovered;
    charwin::DrawText(x + kJobTextShift, y, hovered ? charwin::kWhite : charwin::kSilver, GbkText(kJobTexts[job]));
}

void THeroValuePages::DHeroAttZhanshiClick(uint8_t job) {
    // Stored before the send, which is not given the job as an argument. The mark moves at the
    // next paint without waiting for an answer.
    Hero.DeputyHeroJob = job;
    if (frmMain) frmMain->HeroArea().SendDeputyHeroJob();
}

}  // namespace vq
