/*
 * Collects an account and passwords, and keeps them in the shared PasswordChange state until a
 * later step sends them. The OK button fills that state and notes the tick;
 * SendPendingPasswordChange has to be called repeatedly, and sends and clears it once the delay is
 * over.
 */
#include "core/ChgPass.h"

#include "core/ClMain.h"
#include "core/ClMainLogin.h"
#include "core/NativeForms.h"
#include "platform/sys/Clock.h"

namespace vq {

TFrmChgPass* FrmChgPass = nullptr;

void SendPendingPasswordChange() {
    TPasswordChangeState& change = PasswordChange;
    // An empty account means nothing is armed. The wait must be exceeded: armed at tick 1000, the
    // change is still held at 1100 and goes at 1101.
    if (change.PendingAccount.empty() || sys::TickMs() - change.PasswordChangeTick <= TFrmChgPass::kSendDelayMs) return;
    if (frmMain) {
        frmMain->LoginArea().SendPasswordChange(change.PendingAccount, change.PendingOldPassword,
                                                change.PendingNewPassword, change.PendingNewPassword2);
    }
    // Runs even without a main form, so the passwords are dropped either way and never sent twice.
    change.Reset();
}

TFrmChgPass::TFrmChgPass(forms::FormManager& manager)
    : Form(manager),
      Image1(Add<forms::Image>()),
      Edit1(Add<forms::Edit>()),
      Edit2(Add<forms::Edit>()),
      Edit3(Add<forms::Edit>()),
      Edit4(Add<forms::Edit>()),
      RzBmpButton1(Add<forms::Button>()),
      RzBmpButton2(Add<forms::Button>()) {
    FrmChgPass = this;
    SetBorderStyle(forms::BorderStyle::None);
    SetBounds(0, 0, 236, 184);
    Image1.SetBounds(0, 0, 236, 184);
    // The four rows start at 33, 60, 87 and 114.
    int top = 33;
    for (forms::Edit* edit : {&Edit1, &Edit2, &Edit3, &Edit4}) {
        edit->SetBounds(100, top, 103, 13);
        edit->SetBordered(false);
        edit->SetColor(forms::kBlack);
        edit->SetFontColor(forms::kWhite);
        edit->SetFont("Tahoma", 11);
        edit->SetMaxLength(10);
        if (edit != &Edit1) edit->SetPasswordChar('*');
        top += 27;
    }
    // Must follow the loop, which gave this field a limit of 10 as well.
    Edit1.SetMaxLength(11);
    RzBmpButton1.SetBounds(81, 141, 41, 20);
    RzBmpButton1.OnClick = [this] { RzBmpButton1Click(); };
    RzBmpButton2.SetBounds(160, 141, 41, 20);
    RzBmpButton2.OnClick = [this] { RzBmpButton2Click(); };
    OnShow = [this] { FormShow(); };
}

TFrmChgPass::~TFrmChgPass() {
    if (FrmChgPass == this) FrmChgPass = nullptr;
}

// Centres in a fixed 800 by 600 area: 282, 208 for this size.
void TFrmChgPass::FormShow() { MoveTo((800 - Bounds().Width()) / 2, (600 - Bounds().Height()) / 2); }

void TFrmChgPass::RzBmpButton1Click() {
    const bool complete = !Edit1.Text().empty() && !Edit2.Text().empty() && !Edit3.Text().empty() &&
                          !Edit4.Text().empty();
    if (complete) {
        // A second OK replaces a change still waiting and restarts its delay. With a field left
        // empty nothing is armed, yet the window still closes.
        PasswordChange.Reset();
        PasswordChange.PasswordChangeTick = sys::TickMs();
        PasswordChange.PendingAccount = Edit1.Text();
        PasswordChange.PendingOldPassword = Edit2.Text();
        PasswordChange.PendingNewPassword = Edit3.Text();
        PasswordChange.PendingNewPassword2 = Edit4.Text();
    }
    // The passwords are not kept in the fields once they are taken.
    for (forms::Edit* secret : {&Edit2, &Edit3, &Edit4}) secret->SetText("");
    Close();
}

}  // namespace vq
