/*
 * Runs the login screen, from entering it to the change to character selection. EnterScene resets
 * the door and asks for the fields, which the next DrawScene shows. SubmitLogin sends what was
 * typed; StartDoorOpening sets DoorOpening, after which DrawScene steps the door, starts the
 * shared fade and switches the scene once that has run down. Fields and windows are reached
 * through Form7, FrmDlg and frmMain, each tested for null first.
 */
#include "core/IntroScn.h"

#include "core/ClMain.h"
#include "core/ClMainLogin.h"
#include "core/IdPassWin1.h"
#include "core/NativeForms.h"
#include "core/OptionsFile.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int32_t kPlainBlend = 2;
constexpr int32_t kFadeStartLevel = 29;
constexpr int32_t kDoorWidth = 264;
constexpr int32_t kDoorHeight = 35;
constexpr int32_t kDoorSound = 100;

}  // namespace

void DrawLoginVersionText() {
    if (ImageDraw) ImageDraw->DrawFontText(u"版本号：2.31", 720, 5, false, 0, false, 0xFFFFFF00, false, 0);
}

void TLoginScene::EnterScene() {
    DoorFrame = 0;
    DoorFrameCount = kDoorFrames;
    AccountText.clear();
    ShowLoginFieldsPending = true;
    if (FrmDlg) {
        FrmDlg->DLogIn->SetVisible(true);
        FrmDlg->DNewAccount->SetVisible(false);
    }
    DoorOpening = false;
    ReadSoundOption();
}

void TLoginScene::LeaveScene() {
    if (FrmDlg) FrmDlg->DLogIn->SetVisible(false);
    engine::StopAllSounds();
}

void TLoginScene::DrawScene() {
    engine::TEngZvImages* skin = ImageLibrary(LibSlot::VGamePlan);
    if (engine::TEngEIImages* background = skin ? skin->ImageAt(kBackgroundPicture) : nullptr; background && ImageDraw) {
        ImageDraw->DrawImage(background, 0, 0, kPlainBlend, 255);
        DrawLoginVersionText();
    }
    if (ShowLoginFieldsPending) {
        // Cleared at once, so that the fields and the music start once per entry and not in each
        // frame.
        ShowLoginFieldsPending = false;
        if (Form7) Form7->Show();
        engine::PlayBGM("wav\\log-in-long2.wav");
    }
    if (!DoorOpening) return;

    const uint32_t now = sys::TickMs();
    // The unsigned difference stays right when the tick count wraps. At most one step is made per
    // drawn frame, so no door picture is skipped; frame 9 comes after nine steps of more than 300
    // ms, about 2.7 seconds at the earliest.
    if (now - DoorTick > kDoorStepMs) {
        DoorTick = now;
        ++DoorFrame;
    }
    // The last picture, 157 + 9 = 166, stays up while the fade runs.
    if (DoorFrame >= DoorFrameCount - 1) {
        DoorFrame = DoorFrameCount - 1;
        // The fade countdown starts once; a countdown under way is not restarted.
        if (!Fade.FadeOutActive && !Fade.FadeInActive) {
            Fade.FadeOutActive = true;
            Fade.FadeInActive = true;
            Fade.FadeLevel = kFadeStartLevel;
        }
    }
    if (engine::TEngEIImages* door = skin ? skin->ImageAt(kFirstDoorPicture + DoorFrame) : nullptr; door && ImageDraw) {
        ImageDraw->DrawImage(door, (Screen.ScreenWidth - kDoorWidth) / 2, (Screen.ScreenHeight - kDoorHeight) / 2,
                             kPlainBlend, 255);
    }
    // A fade started in this same frame still stands at 29, so the switch waits for a later one.
    if (Fade.FadeOutActive && Fade.FadeLevel <= 1) {
        // The login pictures are decoded again when needed; the selection screen needs the memory.
        for (LibSlot slot : {LibSlot::Prguse, LibSlot::ChrSel}) {
            // A library the loader has not opened yet has nothing decoded, and is not touched.
            engine::TEngZvImages* library = ImageLibrary(slot);
            if (library && library->ImageCount() > 0) library->FreeAllTextures();
        }
        if (frmMain) frmMain->DrawScreen().SwitchScene(kSceneSelectChr);
    }
}

bool RequestFieldAccepted(const std::string& text) { return text.find('/') == std::string::npos; }

void TLoginScene::SubmitLogin() {
    if (!Form7) return;
    AccountText = Form7->EdID.Text();
    // A local copy: from here every normal path through the function ends at WipeText.
    std::string password = Form7->EdPass.Text();
    if (!AccountText.empty() && !password.empty()) {
        if (RequestFieldAccepted(AccountText) && RequestFieldAccepted(password)) {
            if (frmMain) frmMain->LoginArea().SendLoginAccount(AccountText, password);
            // The password is not kept once it has gone out; a refused login asks for it again.
            Form7->EdPass.SetText("");
            Form7->Hide();
        } else {
            // Nothing is sent and the fields stay open; if both texts hold "/", the account gets
            // the focus.
            if (FrmDlg) FrmDlg->MessageBox().Show(GbkText(u8"帐号和密码中不能含有字符“/”，请重新输入。"), mbOK);
            (RequestFieldAccepted(AccountText) ? Form7->EdPass : Form7->EdID).SetFocus();
        }
    } else if (Form7->Visible() && AccountText.empty()) {
        // Only a missing account moves the focus; with the password alone missing, nothing
        // happens.
        Form7->EdID.SetFocus();
    }
    WipeText(password);
}

void TLoginScene::ShowLoginFieldsAgain() {
    if (!Form7) return;
    Form7->Show();
    Form7->EdPass.SetText("");
    Form7->EdPass.SetFocus();
}

void TLoginScene::StartDoorOpening() {
    DoorOpening = true;
    // Counting from now gives the first door picture its full time; an old tick could step the
    // door in the very next frame. DoorFrame itself was set to 0 by EnterScene.
    DoorTick = sys::TickMs();
    HideEntryWindows();
    engine::PlaySound(kDoorSound);
}

void TLoginScene::HideEntryWindows() {
    if (!FrmDlg) return;
    FrmDlg->DNewAccount->SetVisible(false);
    FrmDlg->DChgPw->SetVisible(false);
    FrmDlg->DLogIn->SetVisible(false);
}

// Only the arrival of the message counts; the record is not read.
void TLoginScene::SetAccountUpdate(std::span<const uint8_t> /*accountRecord*/) { AccountUpdatePending = true; }

}  // namespace vq
