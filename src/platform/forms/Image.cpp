/*
 * Draws a picture, if there is one, and keeps its control out of the tab order.
 */
#include "platform/forms/Image.h"

namespace vq::forms {

Image::Image(Form& owner) : Control(owner) { SetTabStop(false); }

void Image::Paint(Canvas& canvas, const Rect& area) {
    if (!picture_.Empty()) canvas.Picture(area.left, area.top, picture_.pixels.data(), picture_.width, picture_.height);
}

}  // namespace vq::forms
