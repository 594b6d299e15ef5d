/*
 * Asks the player for a magic's hot key in a modal window and returns the choice. SelectMagicKey
 * stores the icon, name and current key in members that the painters read, then runs its own
 * message loop for as long as the window is visible. A click on a key button only changes key_,
 * and OK hides the window, which ends the loop. One table of buttons and keys serves the binding,
 * the highlight and the click.
 */
#include "dialogs/state/MagicKeyWindow.h"

#include <array>

#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/EngVorn3QIL.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {
namespace {

using charwin::DrawPicture;

// The hot key each selector button gives.
struct KeyButton {
    engine::TEngDButton* button;
    uint8_t key;
};

// Key 0 belongs to DKsNone and means no hot key. Bind also hooks up its handlers from this table,
// so a button missing here would neither paint its highlight nor react to a click.
std::array<KeyButton, 17> KeyButtons(const TFrmDlg& d) {
    return {{{d.DKsF1, '1'},    {d.DKsF2, '2'},    {d.DKsF3, '3'},    {d.DKsF4, '4'},    {d.DKsF5, '5'},
             {d.DKsF6, '6'},    {d.DKsF7, '7'},    {d.DKsF8, '8'},    {d.DKsConF1, 'E'}, {d.DKsConF2, 'F'},
             {d.DKsConF3, 'G'}, {d.DKsConF4, 'H'}, {d.DKsConF5, 'I'}, {d.DKsConF6, 'J'}, {d.DKsConF7, 'K'},
             {d.DKsConF8, 'L'}, {d.DKsNone, 0}}};
}

}  // namespace

void TMagicKeyWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DKeySelDlg, Centred(376), Centred(179)},
        {f.DKsIcon, 26, 33},
        {f.DKsF1, 57, 79},
        {f.DKsF2, 89, 79},
        {f.DKsF3, 123, 79},
        {f.DKsF4, 155, 79},
        {f.DKsNone, 277, 121},
        {f.DKsOk, 213, 121},
        {f.DKsF5, 193, 79},
        {f.DKsF6, 227, 79},
        {f.DKsF7, 259, 79},
        {f.DKsF8, 290, 79},
        {f.DKsConF1, 57, 79},
        {f.DKsConF2, 89, 79},
        {f.DKsConF3, 123, 79},
        {f.DKsConF4, 155, 79},
        {f.DKsConF8, 290, 79},
        {f.DKsConF7, 259, 79},
        {f.DKsConF6, 227, 79},
        {f.DKsConF5, 193, 79},
    });
    // clang-format on
    // The Ctrl keys' buttons lie under the plain keys' and start hidden.
    for (engine::TEngDButton* b :
         {f.DKsConF1, f.DKsConF2, f.DKsConF3, f.DKsConF4, f.DKsConF5, f.DKsConF6, f.DKsConF7, f.DKsConF8})
        b->Visible = false;
}

void TMagicKeyWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DKeySelDlg, P3, 126).IfPresent(),
        ImageOf(f.DKsF1, P, 232), ImageOf(f.DKsF2, P, 234), ImageOf(f.DKsF3, P, 236), ImageOf(f.DKsF4, P, 238),
        ImageOf(f.DKsF5, P, 240), ImageOf(f.DKsF6, P, 242), ImageOf(f.DKsF7, P, 244), ImageOf(f.DKsF8, P, 246),
        ImageOf(f.DKsNone, P3, 129),
        ImageOf(f.DKsOk, P3, 127),
        ImageOf(f.DKsConF1, P3, 132), ImageOf(f.DKsConF2, P3, 134), ImageOf(f.DKsConF3, P3, 136),
        ImageOf(f.DKsConF4, P3, 138), ImageOf(f.DKsConF5, P3, 140), ImageOf(f.DKsConF6, P3, 142),
        ImageOf(f.DKsConF7, P3, 144), ImageOf(f.DKsConF8, P3, 146),
        // the skin
        ImageOf(f.DKeySelDlg, S, 229),
        ImageOf(f.DKsF1, S, 232), ImageOf(f.DKsF2, S, 234), ImageOf(f.DKsF3, S, 236), ImageOf(f.DKsF4, S, 238),
        ImageOf(f.DKsF5, S, 240), ImageOf(f.DKsF6, S, 242), ImageOf(f.DKsF7, S, 244), ImageOf(f.DKsF8, S, 246),
        ImageOf(f.DKsNone, S, 231),
        ImageOf(f.DKsOk, S, 256),
    });
}

void TMagicKeyWindow::Bind() {
    TFrmDlg& f = form_;
    f.DKeySelDlg->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
        if (sender->ImageLibrary) DrawPicture(sender->ImageLibrary->ImageAt(sender->ImageIndex), x, y);
        charwin::DrawText(x + 95, y + 38, charwin::kWhite, name_ + GbkText(u8"  快捷键盘被设置为."));
    };
    f.DKsIcon->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        DrawPicture(LibSlot::MagIcon, icon_, sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top));
    };
    for (const KeyButton& k : KeyButtons(f)) {
        k.button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DKsF1DirectPaint(sender); };
        k.button->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DKsF1Click(sender); };
    }
    f.DKsOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DKsOkClick(); };
}

// The call blocks until OK is clicked or the application ends. The members have to be set before
// the window opens, because its painters use them from the first frame.
uint8_t TMagicKeyWindow::SelectMagicKey(int32_t icon, const std::string& name, uint8_t key) {
    icon_ = icon;
    name_ = name;
    key_ = key;
    engine::TEngDWindow* window = form_.DKeySelDlg;
    // The window is centred afresh on each call from its present size and the present screen size.
    window->Left = (Screen.ScreenWidth - window->Width) / 2;
    window->Top = (Screen.ScreenHeight - window->Height) / 2;
    form_.HideVisibleEdits();
    window->OpenModal();
    app::Application* application = app::Application::Current();
    // The loop does the work of the main loop meanwhile: ModalFrame runs a frame, or a 1 ms sleep
    // keeps the loop from spinning. The clicks arrive through ProcessMessages, and without it OK
    // could not end the loop.
    while (window->Visible) {
        if (ModalFrame) {
            ModalFrame();
        } else {
            sys::SleepMs(1);
        }
        if (application) application->ProcessMessages();
        // When the application is ending, the key passed in is returned and any choice made so far
        // is dropped.
        if (application && application->Terminated()) return key;
    }
    form_.RestoreHiddenEdits();
    return key_;
}

void TMagicKeyWindow::DKsF1DirectPaint(engine::TEngDConTrol* sender) const {
    auto* button = static_cast<engine::TEngDButton*>(sender);
    if (!button->ImageLibrary) return;
    bool chosen = false;
    // DKsNone is left out on purpose, so with key_ at 0 no button is highlighted.
    for (const KeyButton& k : KeyButtons(form_))
        if (k.button == button && k.key != 0) chosen = k.key == key_;
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    // The button's own picture shows while it is pressed and the next one when its key is the
    // chosen one: with index 232 the chosen picture is 233. In any other state nothing is drawn
    // here.
    if (button->Pressed) {
        DrawPicture(button->ImageLibrary->ImageAt(button->ImageIndex), x, y);
    } else if (chosen) {
        DrawPicture(button->ImageLibrary->ImageAt(button->ImageIndex + 1), x, y);
    }
}

// The choice is only noted and the window stays open, so the player can change it until OK. A
// sender that is not in the table leaves key_ as it was.
void TMagicKeyWindow::DKsF1Click(engine::TEngDConTrol* sender) {
    for (const KeyButton& k : KeyButtons(form_))
        if (k.button == sender) key_ = k.key;
}

// Hiding the window is what lets the loop in SelectMagicKey finish and return key_.
void TMagicKeyWindow::DKsOkClick() { form_.DKeySelDlg->SetVisible(false); }

}  // namespace vq
