/*
 * Runs the one-line edit that lies over an engine-drawn dialog. Showing the form sets the shared
 * input flag and starts the timer, and hiding it undoes both. While shown, each timer tick takes
 * back lost focus and moves the edit to its dialog, whose place comes from NativeHooks. Enter is
 * passed on to the message box through the same hooks.
 */
#include "core/MsgEdit.h"

#include "core/NativeForms.h"
#include "platform/forms/FormManager.h"
#include "platform/window/VirtualKey.h"

namespace vq {

TForm6* Form6 = nullptr;

TForm6::TForm6(forms::FormManager& manager) : Form(manager), Edit1(Add<forms::Edit>()) {
    Form6 = this;
    SetBorderStyle(forms::BorderStyle::None);
    SetBounds(0, 0, 334, 19);
    Edit1.SetBounds(0, 0, 334, 19);
    Edit1.SetBordered(false);
    Edit1.SetColor(forms::kBlack);
    Edit1.SetFontColor(forms::kWhite);
    Edit1.SetFont("Courier New", 13);
    Edit1.SetMaxLength(100);
    Edit1.OnKeyDown = [this](uint16_t& key, window::ShiftState shift) { Edit1KeyDown(key, shift); };
    Edit1.OnKeyPress = [this](std::string& c) { Edit1KeyPress(c); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    timer1_.SetOnTimer([this] { Timer1Timer(); });
}

TForm6::~TForm6() {
    // Only the form that is still the published one clears the pointer.
    if (Form6 == this) Form6 = nullptr;
}

void TForm6::FormShow() {
    SetStayOnTop(true);
    NativeInput.NativeInputShown = 1;
    timer1_.SetEnabled(true);
}

void TForm6::FormHide() {
    NativeInput.NativeInputShown = 0;
    timer1_.SetEnabled(false);
}

void TForm6::Edit1KeyDown(uint16_t& key, window::ShiftState) {
    if (key != window::kVkReturn) return;
    // Enter does nothing unless the message box is shown, so over the price input it neither
    // confirms nor closes. The OK hook runs before Close and still finds this form open.
    if (NativeHooks.msgDlg && NativeHooks.msgDlg()) {
        if (NativeHooks.msgDlgOkClick) NativeHooks.msgDlgOkClick();
        Close();
    }
}

void TForm6::Edit1KeyPress(std::string& character) {
    // Emptying the character keeps Enter and Escape from reaching the edit as text.
    if (character == "\r" || character == "\x1b") character.clear();
}

// Takes the keyboard back from the game while shown and keeps over the dialog it serves.
void TForm6::Timer1Timer() {
    if (!Visible()) return;
    // Focus is taken only when no native form holds it, so another native window can keep the
    // keyboard.
    if (!Manager().Focused()) Edit1.SetFocus();
    if (NativeHooks.sellInput) {
        if (const auto input = NativeHooks.sellInput()) MoveTo(input->left + 100, input->top + 78);
    }
    // Placed last, so the message box wins when both dialogs are shown. With a height of 200 the
    // edit goes to top + 90, about the middle for its 19 pixels.
    if (NativeHooks.msgDlg) {
        if (const auto box = NativeHooks.msgDlg()) MoveTo(box->left + 40, box->top + box->Height() / 2 - 10);
    }
}

}  // namespace vq
