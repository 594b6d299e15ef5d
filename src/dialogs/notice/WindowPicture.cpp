/*
 * Draws a control's current picture at absolute coordinates, worked out from the control's own
 * Left and Top on each call.
 */
#include "dialogs/notice/WindowPicture.h"

#include "dialogs/FStateCharDraw.h"
#include "engine/EngVorn3QIL.h"

namespace vq {

void DrawWindowPicture(const engine::TEngDConTrol& control) {
    if (control.ImageLibrary)
        charwin::DrawPicture(control.ImageLibrary->ImageAt(control.ImageIndex), control.AbsoluteX(control.Left),
                             control.AbsoluteY(control.Top));
}

}  // namespace vq
