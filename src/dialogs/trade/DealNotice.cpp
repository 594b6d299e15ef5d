#include "dialogs/trade/DealNotice.h"

#include "core/ClMain.h"
#include "core/ClMainDeal.h"
#include "dialogs/FState.h"
#include "dialogs/NoticeButton.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"

namespace vq {
namespace {

constexpr int kNoticeWidth = 92, kNoticeHeight = 24;
// The room left between an NPC's say text and a notice moved beside it.
constexpr int kBesideGap = 4;

}  // namespace

engine::TEngDButton& TRequestNoticeWindow::Button() const { return *(form_.*parts_.button); }

void TRequestNoticeWindow::Bind() {
    // No picture gives the button its size: it takes the caption's field, so that it can be clicked.
    Button().Width = kNoticeWidth;
    Button().Height = kNoticeHeight;
    Button().OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DirectPaint(); };
    Button().OnClick = [this](engine::TEngDConTrol*, int, int) { Click(); };
}

void TRequestNoticeWindow::PlaceControls() { ApplyPlace({&Button(), parts_.left, parts_.top}); }

void TRequestNoticeWindow::StandClearOfSayText() {
    PlaceControls();
    engine::TEngDButton& button = Button();
    for (const engine::TEngDWindow* say : {form_.DMerchantDlg, form_.DMerchantDlg1})
        if (say->Visible && Overlap(OwnBox(*say), OwnBox(button)) &&
            say->Left + say->Width + kBesideGap + button.Width <= Screen.ScreenWidth)
            button.Left = say->Left + say->Width + kBesideGap;
}

void TRequestNoticeWindow::ResetForPlay() { Button().Visible = false; }

void TRequestNoticeWindow::ShowNotice(const std::string& gbkName) {
    *parts_.name = text::GbkSafeCut(gbkName, kNoticeNameMax);
    *parts_.tick = sys::TickMs();
    StandClearOfSayText();
    Button().Visible = true;
}

bool TRequestNoticeWindow::Shown() const { return Button().Visible; }

std::string TRequestNoticeWindow::Question() const {
    // Joined, never formatted: a name is text, not a pattern.
    return GbkText(parts_.questionBefore) + *parts_.name + GbkText(parts_.questionAfter);
}

void TRequestNoticeWindow::DirectPaint() {
    StandClearOfSayText();
    PaintNoticeButton(Button(), GbkText(parts_.caption), *parts_.name, *parts_.tick, sys::TickMs());
}

void TRequestNoticeWindow::Click() {
    // A press held while the notice ran out (or while leaving play hid it) is released on an ended
    // notice: it asks nothing.
    const bool ended = !Shown() || NoticeExpired(*parts_.tick, sys::TickMs());
    Button().Visible = false;
    if (ended) return;
    // The name asked about is the one accepted, whatever arrives while the box is open.
    const std::string asked = *parts_.name;
    if (form_.MessageBox().Show(Question(), mbOK | mbCancel) == mrOk && frmMain)
        (frmMain->DealArea().*parts_.accept)(asked);
}

TDealNoticeWindow::TDealNoticeWindow(TFrmDlg& form)
    : TRequestNoticeWindow(form, {&TFrmDlg::dbtTryDeal, 358, 70, u8"交易信息", u8"玩家", u8"申请与你交易，确定交易？",
                                  &DealState.DealNoticeName, &DealState.DealNoticeTick, &TDealArea::SendDealAccept}) {}

TChallengeNoticeWindow::TChallengeNoticeWindow(TFrmDlg& form)
    : TRequestNoticeWindow(form, {&TFrmDlg::dbtChallenge, 562, 293, u8"挑战信息", u8"玩家", u8"申请与你挑战，确定？",
                                  &ChallengeState.ChallengeNoticeName, &ChallengeState.ChallengeNoticeTick,
                                  &TDealArea::SendChallengeAccept}) {}

}  // namespace vq
