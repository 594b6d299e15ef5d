#pragma once
// A control's own picture drawn at its place (the windows that show their bound picture and draw over
// it), and the guild window's captioned buttons (storage, log and the category tabs).
#include <cstdint>
#include <string>

#include "dialogs/FStateCharDraw.h"
#include "engine/EngVorn3QIL.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

// The picture `offset` after the control's own (before it when negative); nothing without a library.
inline void DrawControlPicture(const engine::TEngDConTrol& control, int32_t offset = 0) {
    if (control.ImageLibrary)
        charwin::DrawPicture(control.ImageLibrary->ImageAt(control.ImageIndex + offset), control.AbsoluteX(control.Left),
                             control.AbsoluteY(control.Top));
}

// A captioned button of the guild window: down, the picture before its own and the caption (x, y)
// from its corner shifted by one pixel each way; up, its own picture and the caption at (x, y).
inline void DrawCaptionButton(const engine::TEngDConTrol& button, bool down, int x, int y, const std::string& caption) {
    constexpr uint32_t kCaptionColor = 0xFFEFA54A;
    if (!button.ImageLibrary) return;
    const int shift = down ? 1 : 0;
    DrawControlPicture(button, -shift);
    charwin::DrawPlainText(button.AbsoluteX(button.Left) + x + shift, button.AbsoluteY(button.Top) + y + shift,
                           kCaptionColor, caption);
}

}  // namespace vq
