/*
 * Draws a notice icon that blinks between two pictures, and sends Bar.NoticeText to the server
 * when it is clicked. The painter also drives the blinking: there is no separate timer, so lit_
 * changes only while the icon is being painted. Show and Hide switch visibility and leave the text
 * and the blink state alone.
 */
#include "core/ClMainBarRequests.h"
#include "dialogs/notice/SighIconWindow.h"

#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"
#include "world/MShareBar.h"

namespace vq {
namespace {

constexpr uint32_t kBlinkMs = 1000;

}  // namespace

void TSighIconWindow::PlaceControls() { ApplyPlace({form_.DSighIcon, 625, 360}); }

void TSighIconWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DSighIcon, DialogLib::P, 460));
}

void TSighIconWindow::Bind() {
    engine::TEngDButton* icon = form_.DSighIcon;
    icon->OnDirectPaint = [this, icon](engine::TEngDConTrol*, int32_t) { DSighIconDirectPaint(*icon); };
    icon->OnClick = [this](engine::TEngDConTrol*, int, int) { DSighIconClick(); };
}

void TSighIconWindow::Show() { form_.DSighIcon->Visible = true; }
void TSighIconWindow::Hide() { form_.DSighIcon->Visible = false; }
bool TSighIconWindow::Shown() const { return form_.DSighIcon->Visible; }

void TSighIconWindow::DSighIconDirectPaint(engine::TEngDButton& button) {
    const uint32_t now = sys::TickMs();
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
    if (now - blinkTick_ > kBlinkMs) {
        blinkTick_ = now;
        lit_ = !lit_;
    }
    if (!ImageDraw || !button.ImageLibrary) return;
    // Pressed wins over the blink: from base picture 460 the icon shows 460 or 461, and 462 while
    // held down.
    const int face = button.Pressed ? 2 : lit_ ? 1 : 0;
    ImageDraw->DrawImage(button.ImageLibrary->ImageAt(button.ImageIndex + face), button.AbsoluteX(button.Left),
                         button.AbsoluteY(button.Top), 2, 255);
}

// The text goes back to the server as it came, and only while there is one.
void TSighIconWindow::DSighIconClick() {
    if (!Bar.NoticeText.empty() && frmMain) frmMain->BarRequestsArea().SendSighIconMsg(Bar.NoticeText);
}

}  // namespace vq
