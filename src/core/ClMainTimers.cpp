// The main form's housekeeping timers: the picture clean-up, the download timer and the countdown
// timer (a prepared password change, the countdowns of the screen layer), and the bonus-point
// button's step of the receive timer.
#include "core/ChgPass.h"
#include "core/ClMain.h"
#include "core/ClMainDownloads.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {
namespace {

constexpr uint32_t kCountdownStepMs = 1000;
constexpr int32_t kCountUpLimit = 86400;

// One step of every countdown, last to first: a second has passed when more than 1000 ms lie since the
// last one; a countdown that has reached its end goes.
void StepCountdowns(std::vector<std::unique_ptr<TCountdown>>& countdowns, uint32_t now) {
    for (size_t i = countdowns.size(); i-- > 0;) {
        TCountdown& countdown = *countdowns[i];
        countdown.StepTick = now;
        if (now - countdown.SecondTick <= kCountdownStepMs) continue;
        countdown.SecondTick = now;
        bool ended = false;
        if (countdown.CountDown) {
            if (countdown.Seconds > 0) ended = --countdown.Seconds <= 0;
        } else if (countdown.Seconds < kCountUpLimit) {
            ended = ++countdown.Seconds >= kCountUpLimit;
        }
        if (ended) countdowns.erase(countdowns.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

void TfrmMain::InstallHousekeeping() {
    downloadsArea_->InstallHooks();
    Timer3.SetOnTimer([this] { Timer3Timer(); });
    Timer5.SetOnTimer([this] { downloadsArea_->Timer5Timer(); });
    CountDownTimer.SetOnTimer([this] { CountDownTimerTimer(); });
}

void TfrmMain::Timer3Timer() { downloadsArea_->DecodedPictures().Sweep(); }

// The window's client area is the fixed 800 × 600 picture, so there is no size or place to keep.
void TfrmMain::CountDownTimerTimer() {
    SendPendingPasswordChange();
    if (drawScreen_) StepCountdowns(drawScreen_->Countdowns, sys::TickMs());
}

void TfrmMain::ShowBonusPointButton() {
    if (FrmDlg) FrmDlg->DBotPlusAbil->Visible = Bonus.BonusPoints > 0;
}

}  // namespace vq
