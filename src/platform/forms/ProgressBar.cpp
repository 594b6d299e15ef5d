/*
 * Draws a bar whose filled part follows a position that both setters clamp into a range that is
 * never empty, so Paint can divide by its length.
 */
#include "platform/forms/ProgressBar.h"

#include <algorithm>

namespace vq::forms {

ProgressBar::ProgressBar(Form& owner) : Control(owner) { SetTabStop(false); }

void ProgressBar::SetRange(int min, int max) {
    if (max <= min) return;
    min_ = min;
    max_ = max;
    SetPosition(position_);
}

void ProgressBar::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void ProgressBar::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, Color());
    canvas.FrameRect(area, kShadow);
    const Rect inner = area.Inflated(-1);
    // Widened to 64 bits since width times position can overflow int; 200 inner pixels at 30 of
    // 0..100 fill 60.
    const long long done = static_cast<long long>(inner.Width()) * (position_ - min_) / (static_cast<long long>(max_) - min_);
    canvas.FillRect({inner.left, inner.top, inner.left + int(done), inner.bottom}, barColour_);
}

}  // namespace vq::forms
