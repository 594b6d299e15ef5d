/*
 * Draws one frame of a notice button without keeping any state of its own: the notice's age
 * decides whether the caller's askerName and the button's Visible are cleared, and the clock alone
 * picks the blink.
 */
#include "dialogs/NoticeButton.h"

#include "dialogs/FStateCharDraw.h"
#include "dialogs/PlainFace.h"
#include "engine/EngVorn3QIL.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {
namespace {

constexpr int32_t kCaptionCentre = 46, kCaptionTop = 5;
constexpr uint32_t kCaptionColor = 0xFFFFFFFF;

}  // namespace

void PaintNoticeButton(engine::TEngDButton& button, const std::string& gbkCaption, std::string& askerName,
                       uint32_t shownTick, uint32_t now) {
    // The ticks subtract unsigned, so a wrap does no harm: shown at 0xFFFFFFF0 and painted at 0x10
    // gives 32 ms.
    if (NoticeExpired(shownTick, now)) {
        askerName.clear();
        button.Visible = false;
    }
    const int32_t left = button.AbsoluteX(button.Left), top = button.AbsoluteY(button.Top);
    const bool lit = NoticeBlinkLit(now);
    if (button.HasPicture())
        charwin::DrawPicture(button.ImageLibrary->ImageAt(button.ImageIndex + (lit ? 1 : 0)), left, top);
    else
        PaintRaisedFace(button, lit);
    const int32_t shift = button.Pressed ? 0 : 1;
    charwin::DrawPlainText(left + kCaptionCentre - shift - charwin::TextWidth(gbkCaption) / 2,
                           top + kCaptionTop - shift, kCaptionColor, gbkCaption);
}

}  // namespace vq
