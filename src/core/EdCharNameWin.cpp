/*
 * Lays a small borderless edit box over another window and keeps it there. The timer calls Place
 * while the form is visible, and Place takes the window's position from the NativeHooks.createChr
 * hook; without a hook or a window the form stays where it is.
 */
#include "core/EdCharNameWin.h"

#include "core/NativeForms.h"

namespace vq {

TForm2* Form2 = nullptr;

TForm2::TForm2(forms::FormManager& manager) : Form(manager), Edit1(Add<forms::Edit>()) {
    Form2 = this;
    FormCreate();
}

TForm2::~TForm2() {
    // A form made later may own the pointer by now, and then keeps it.
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::FormCreate() {
    SetBorderStyle(forms::BorderStyle::None);
    SetStayOnTop(true);
    SetBounds(0, 0, 129, 21);
    Edit1.SetBounds(0, 0, 129, 21);
    Edit1.SetBordered(false);
    Edit1.SetColor(forms::kBlack);
    Edit1.SetFontColor(forms::kWhite);
    Edit1.SetFont("Tahoma", 11);
    Edit1.SetMaxLength(14);
    tmr1_.SetOnTimer([this] { tmr1Timer(); });
    Place();
}

void TForm2::tmr1Timer() {
    if (Visible()) Place();
}

// Over the name field of the create-character window.
void TForm2::Place() {
    if (!NativeHooks.createChr) return;
    if (const auto window = NativeHooks.createChr()) MoveTo(window->left + 66, window->top + 82);
}

}  // namespace vq
