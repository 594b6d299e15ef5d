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
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {

void TFrmDlg::BindMeridianPage() {
    int32_t tag = 0;
    for (engine::TEngDButton* b : {cmButt, yqButt, ywButt, rmButt}) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { cmButtClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
            meridianpage::PaintTab(sender, SelectedMeridian);
        };
    }
    tag = 0;
    for (engine::TEngDButton* b : {OpenmaiButt1, OpenMaiButt2, OpenMaiButt3, OpenMaiButt4, OpenMaiButt5}) {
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
    ButtChongmai->OnClick = [this](engine::TEngDConTrol*, int, int) { ButtChongmaiClick(); };
    ButtChongmai->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        meridianpage::PaintTrainingButton(sender, SelectedMeridian);
    };
}

void TFrmDlg::cmButtClick(engine::TEngDConTrol* sender) {
    SelectedMeridian = static_cast<uint8_t>(sender->Tag);
    LayoutMeridianPoints();
}

void TFrmDlg::LayoutMeridianPoints() {
    meridianpage::LayoutPoints({OpenmaiButt1, OpenMaiButt2, OpenMaiButt3, OpenMaiButt4, OpenMaiButt5}, SelectedMeridian);
}

void TFrmDlg::OpenmaiButt1DblClick(engine::TEngDConTrol* sender) {
    const meridianpage::PointAnswer answer =
        meridianpage::DoubleClickPoint(Character.MeridianState, SelectedMeridian, sender->Tag);
    if (answer.notice) {
        OpenNpcDialog(0, 0, 0, "", GbkText(answer.notice));
    } else if (answer.acupoint != 0 && frmMain) {
        frmMain->MeridianArea().SendOpenPulseQuery(SelectedMeridian, answer.acupoint);
    }
}

void TFrmDlg::ButtChongmaiClick() {
    if (SelectedMeridian >= meridianpage::kMeridians || !frmMain) return;
    frmMain->MeridianArea().SendRushPulse(SelectedMeridian, Character.MeridianStage(SelectedMeridian) + 1);
}

void TFrmDlg::PaintMeridianPage(int L, int T) {
    const meridianpage::Levels& levels = Character.MeridianState;
    yqButt->Visible = meridianpage::TabShown(levels, 1);
    ywButt->Visible = meridianpage::TabShown(levels, 2);
    rmButt->Visible = meridianpage::TabShown(levels, 3);
    charwin::DrawPicture(LibSlot::Prguse, 804, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 2, true);
    meridianpage::PaintMeridian(L, T, levels, SelectedMeridian, Actors.PlayerActor->Sex == 0, MeridianTextColor);
}

}  // namespace vq
