// The start-up logo DLOGO: shown centred for its first six seconds over the login screen, whose text
// fields it hides meanwhile; a click closes it.
#include "core/ClMain.h"
#include "core/IdPassWin1.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int kLogoPicture = 34;      // interface picture
constexpr int32_t kLogoSteps = 6;     // seconds the logo stays
constexpr uint32_t kLogoStepMs = 1000;

// Shows the login fields again when the logo hid them and the login window still wants them.
void ShowLoginFieldsAgain(bool& hidden, bool loginShown) {
    if (hidden && loginShown && Form7) Form7->Show();
    hidden = false;
}

}  // namespace

void TFrmDlg::BindLogo() {
    DLOGO->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) {
        if (ImageDraw) DLOGODirectPaint();
    };
}

void TFrmDlg::DLOGODirectPaint() {
    const uint32_t now = sys::TickMs();
    if (!LogoStarted) {
        LogoStarted = true;
        LogoStepTick = now;
    }
    if (LogoSteps < kLogoSteps && now - LogoStepTick > kLogoStepMs) {
        LogoStepTick = now;
        ++LogoSteps;
    }
    if (LogoSteps >= kLogoSteps) {
        ShowLoginFieldsAgain(LogoHidLoginFields, DLogIn->Visible);
        return;
    }
    // The login fields lie over the logo while it shows.
    if (Form7 && Form7->Visible()) {
        Form7->Hide();
        LogoHidLoginFields = true;
    }
    engine::TEngEIImages* logo = frmMain ? frmMain->UiImages(kLogoPicture) : nullptr;
    if (!logo) return;
    ImageDraw->DrawImage(logo, (Screen.ScreenWidth - logo->Width) / 2, (Screen.ScreenHeight - logo->Height) / 2, 2,
                         255);
}

void TFrmDlg::DLOGOClick() {
    DLOGO->Visible = false;
    ShowLoginFieldsAgain(LogoHidLoginFields, DLogIn->Visible);
}

}  // namespace vq
