// The meridian page: one meridian at a time with its body picture, acupoints and state; the buttons
// that choose the meridian, open the next acupoint (request 26002) and train the meridian (26001).
#include <array>
#include <initializer_list>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainMeridian.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MeridianPage.h"
#include "dialogs/state/StateWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {

// The tags set here are what the handlers work with: a tab's tag is its meridian number, a
// marker's tag its place among the five points. The painters read SelectedMeridian when they run,
// so a new selection shows at the next paint without binding again.
void TStateWindow::BindMeridianPage() {
    TFrmDlg& f = form_;
    int32_t tag = 0;
    for (engine::TEngDButton* b : {f.cmButt, f.yqButt, f.ywButt, f.rmButt}) {
        // Tags 0 to 3 in this order; cmButtClick stores them as SelectedMeridian, and
        // PaintMeridianPage uses the same numbers for TabShown.
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { cmButtClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
            meridianpage::PaintTab(sender, SelectedMeridian);
        };
    }
    tag = 0;
    for (engine::TEngDButton* b : {f.OpenmaiButt1, f.OpenMaiButt2, f.OpenMaiButt3, f.OpenMaiButt4, f.OpenMaiButt5}) {
        b->Tag = tag++;
        b->OnDblClick = [this](engine::TEngDConTrol* sender) { OpenmaiButt1DblClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
            meridianpage::PaintMarker(sender, Character.MeridianState, SelectedMeridian);
        };
        b->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int x, int y) {
            meridianpage::ShowPointHint(sender, x, y, Character.MeridianState, SelectedMeridian,
                                        Character.InnerForceLevel);
        };
    }
    f.ButtChongmai->OnClick = [this](engine::TEngDConTrol*, int, int) { ButtChongmaiClick(); };
    f.ButtChongmai->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        meridianpage::PaintTrainingButton(sender, SelectedMeridian);
    };
}

void TStateWindow::cmButtClick(engine::TEngDConTrol* sender) {
    SelectedMeridian = static_cast<uint8_t>(sender->Tag);
    // The same five markers serve each meridian, so they have to be laid out again after the
    // selection changes, or they would keep the places of the previous one.
    LayoutMeridianPoints();
}

void TStateWindow::LayoutMeridianPoints() {
    TFrmDlg& f = form_;
    // Listed in the order in which BindMeridianPage tagged them, so that a marker's place and its
    // tag mean the same point.
    meridianpage::LayoutPoints({f.OpenmaiButt1, f.OpenMaiButt2, f.OpenMaiButt3, f.OpenMaiButt4, f.OpenMaiButt5},
                               SelectedMeridian);
}

void TStateWindow::OpenmaiButt1DblClick(engine::TEngDConTrol* sender) {
    TFrmDlg& f = form_;
    const meridianpage::PointAnswer answer =
        meridianpage::DoubleClickPoint(Character.MeridianState, SelectedMeridian, sender->Tag);
    // A notice takes precedence and sends nothing. Without one, a nonzero acupoint is requested,
    // and 0 means there is nothing to do.
    if (answer.notice) {
        f.OpenNpcDialog(0, 0, 0, "", GbkText(answer.notice));
    } else if (answer.acupoint != 0 && frmMain) {
        frmMain->MeridianArea().SendOpenPulseQuery(SelectedMeridian, answer.acupoint);
    }
}

void TStateWindow::ButtChongmaiClick() {
    // The range check comes before MeridianStage is asked for the selected meridian.
    if (SelectedMeridian >= meridianpage::kMeridians || !frmMain) return;
    // Asks for the stage after the present one: at stage 2 the request carries 3.
    frmMain->MeridianArea().SendRushPulse(SelectedMeridian, Character.MeridianStage(SelectedMeridian) + 1);
}

void TStateWindow::PaintMeridianPage(int L, int T) {
    TFrmDlg& f = form_;
    const meridianpage::Levels& levels = Character.MeridianState;
    // Visibility is worked out at each paint, so a tab follows a change of the levels at the next
    // one. The tab of meridian 0 is left as it is.
    f.yqButt->Visible = meridianpage::TabShown(levels, 1);
    f.ywButt->Visible = meridianpage::TabShown(levels, 2);
    f.rmButt->Visible = meridianpage::TabShown(levels, 3);
    charwin::DrawPicture(LibSlot::Prguse, 804, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 2, true);
    meridianpage::PaintMeridian(L, T, levels, SelectedMeridian, Actors.PlayerActor->Sex == 0, meridianTextColor_);
}

}  // namespace vq
