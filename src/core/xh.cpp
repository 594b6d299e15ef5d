/*
 * Keeps a borderless native text area over the guild-notice window: while shown, a 1 ms timer
 * follows that window's position and takes the focus when no control has it.
 */
#include "core/xh.h"

#include "core/NativeForms.h"
#include "platform/forms/FormManager.h"

namespace vq {

TForm5* Form5 = nullptr;

TForm5::TForm5(forms::FormManager& manager) : Form(manager), Memo1(Add<forms::Memo>()) {
    Form5 = this;
    SetBorderStyle(forms::BorderStyle::None);
    SetStayOnTop(true);
    SetBounds(0, 0, 569, 241);
    Memo1.SetBounds(0, 0, 569, 241);
    Memo1.SetColor(forms::kBlack);
    Memo1.SetFontColor(forms::kWhite);
    Memo1.SetFont("Courier New", 13);
    Memo1.SetScrollBar(true);
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    timer1_.SetOnTimer([this] { Timer1Timer(); });
}

TForm5::~TForm5() {
    // A newer form may have taken over the global pointer, which must then survive this one's
    // destruction.
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::FormShow() {
    NativeInput.NativeInputShown = 1;
    timer1_.SetEnabled(true);
}

void TForm5::FormHide() {
    NativeInput.NativeInputShown = 0;
    timer1_.SetEnabled(false);
}

void TForm5::Timer1Timer() {
    if (!Visible()) return;
    if (!Manager().Focused()) Memo1.SetFocus();
    if (!NativeHooks.guildEditNotice) return;
    if (const auto notice = NativeHooks.guildEditNotice()) {
        const int left = notice->left + 28;
        const int top = notice->top + 83;
        // Moves only on a real change, since this runs at every tick.
        if (Bounds().left != left || Bounds().top != top) MoveTo(left, top);
    }
}

}  // namespace vq
