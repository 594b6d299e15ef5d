/*
 * Turns mouse and key input into clicks and paints the button in its raised or pressed look. A
 * left press sets held_, moves update pressed_ while it is held, and a release inside goes to
 * PerformClick, as Enter and Space do.
 */
#include "platform/forms/Button.h"

#include "platform/forms/Form.h"

namespace vq::forms {

Button::Button(Form& owner) : Control(owner) { SetColor(kFace); }

void Button::PerformClick() {
    if (!Enabled() || !Visible()) return;
    // The form receives its result before Click runs, so the click's own code finds it already
    // set.
    if (modalResult_ != kMrNone) Owner().SetModalResult(modalResult_);
    Click();
}

void Button::DoKeyPress(const std::string& c) {
    if (c == "\r" || c == " ") PerformClick();
}

void Button::DoMouseDown(window::MouseButton button, int, int, window::ShiftState) {
    if (button != window::MouseButton::Left) return;
    pressed_ = held_ = true;
}

void Button::MouseMove(int x, int y, window::ShiftState) { pressed_ = held_ && Inside(x, y); }

void Button::MouseUp(window::MouseButton button, int x, int y, window::ShiftState) {
    if (button != window::MouseButton::Left || !held_) return;
    // Cleared wherever the release happens; releasing outside cancels the click.
    pressed_ = held_ = false;
    if (Inside(x, y)) PerformClick();
}

void Button::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, pressed_ ? kSilver : Color());
    canvas.FrameRect(area, Focused() ? kBlack : kShadow);
    font::FontFace* face = Face();
    if (!face) return;
    // A pressed caption moves one pixel right and down: a 30-pixel text in an 80-pixel button
    // starts at 25, or 26 when pressed.
    const int shift = pressed_ ? 1 : 0;
    const int width = face->MeasureText(std::string_view(caption_)).width;
    canvas.Text(area.left + (area.Width() - width) / 2 + shift, area.top + (area.Height() - face->Height()) / 2 + shift,
                caption_, face, Enabled() ? FontColor() : kGray);
}

}  // namespace vq::forms
