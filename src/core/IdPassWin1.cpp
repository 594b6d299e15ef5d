/*
 * Lays two borderless edit fields over a picture and ties their key events, the form's show and
 * hide and a timer to the handlers below. While the form is shown the timer watches whether it is
 * still the active one; NativeInput.NativeInputShown is the flag these handlers keep up to date.
 * Enter leads from the account to the password and from there to frmMain's SubmitLogin.
 */
#include "core/IdPassWin1.h"

#include "core/ClMain.h"
#include "core/NativeForms.h"
#include "platform/window/VirtualKey.h"

namespace vq {

TForm7* Form7 = nullptr;

TForm7::TForm7(forms::FormManager& manager)
    : Form(manager), Image1(Add<forms::Image>()), EdID(Add<forms::Edit>()), EdPass(Add<forms::Edit>()) {
    Form7 = this;
    FormCreate();
}

TForm7::~TForm7() {
    // A newer form may have taken over the pointer by now; it must not be cleared then.
    if (Form7 == this) Form7 = nullptr;
}

void TForm7::FormCreate() {
    SetBorderStyle(forms::BorderStyle::None);
    SetColor(forms::kBlack);
    SetBounds(228, 499, 392, 41);
    Image1.SetBounds(0, 0, 392, 41);
    EdID.SetBounds(29, 14, 116, 22);
    EdID.SetMaxLength(11);
    EdPass.SetBounds(270, 14, 109, 22);
    EdPass.SetMaxLength(10);
    EdPass.SetPasswordChar('*');
    for (forms::Edit* edit : {&EdID, &EdPass}) {
        edit->SetBordered(false);
        edit->SetColor(forms::kBlack);
        edit->SetFontColor(forms::kWhite);
        edit->SetFont("Courier New", 13);
    }
    EdID.OnKeyDown = [this](uint16_t& key, window::ShiftState shift) { EdIDKeyDown(key, shift); };
    EdPass.OnKeyDown = [this](uint16_t& key, window::ShiftState shift) { EdPassKeyDown(key, shift); };
    EdID.OnKeyPress = [this](std::string& c) { EdIDKeyPress(c); };
    EdPass.OnKeyPress = [this](std::string& c) { EdPassKeyPress(c); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    tmr1_.SetOnTimer([this] { tmr1Timer(); });
}

void TForm7::FormShow() {
    NativeInput.NativeInputShown = 1;
    tmr1_.SetEnabled(true);
}

void TForm7::FormHide() {
    NativeInput.NativeInputShown = 0;
    tmr1_.SetEnabled(false);
}

// The fields lie in the drawing area and need no moving; while they do not have the keyboard the
// game's hot keys work again.
void TForm7::tmr1Timer() {
    if (Visible() && !Active()) NativeInput.NativeInputShown = 0;
}

void TForm7::EdIDKeyDown(uint16_t& key, window::ShiftState) {
    // With the account still empty, Enter does nothing and the focus stays here.
    if (key == window::kVkReturn && !EdID.Text().empty()) EdPass.SetFocus();
}

void TForm7::EdPassKeyDown(uint16_t& key, window::ShiftState) {
    if (key == window::kVkReturn && frmMain) frmMain->SubmitLogin();
}

void TForm7::EdIDKeyPress(std::string& character) {
    // Emptying the character keeps Enter and Escape out of the text; the Enter key itself is acted
    // on in the key-down handlers.
    if (character == "\r" || character == "\x1b") character.clear();
}

}  // namespace vq
