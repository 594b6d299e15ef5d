/*
 * Flips a checked state on a left release inside the control or on Space, and paints the box, tick
 * and caption. Both inputs go through Toggle, whereas SetChecked changes the state without a
 * click.
 */
#include "platform/forms/CheckBox.h"

namespace vq::forms {

CheckBox::CheckBox(Form& owner) : Control(owner) {}

void CheckBox::Toggle() {
    // Flipped before Click, so code run by the click reads the new state.
    checked_ = !checked_;
    Click();
}

void CheckBox::DoKeyPress(const std::string& c) {
    if (c == " ") Toggle();
}

void CheckBox::MouseUp(window::MouseButton button, int x, int y, window::ShiftState) {
    if (button == window::MouseButton::Left && x >= 0 && y >= 0 && x < Width() && y < Height()) Toggle();
}

void CheckBox::Paint(Canvas& canvas, const Rect& area) {
    const int top = area.top + (area.Height() - kBoxSize) / 2;
    const Rect box = Rect::Sized(area.left, top, kBoxSize, kBoxSize);
    canvas.FillRect(box, kWhite);
    canvas.FrameRect(box, Focused() ? kBlack : kShadow);
    if (checked_) {
        // A tick two pixels thick: down-right for three columns, then up-right for four.
        for (int i = 0; i < 7; ++i) {
            // For i from 0 to 6 this gives 5, 6, 7, 6, 5, 4, 3, with the lowest point in the third
            // column.
            const int y = i < 3 ? 5 + i : 7 - (i - 2);
            canvas.FillRect(Rect::Sized(box.left + 3 + i, box.top + y, 1, 2), kBlack);
        }
    }
    font::FontFace* face = Face();
    if (!face) return;
    canvas.Text(area.left + kBoxSize + 4, area.top + (area.Height() - face->Height()) / 2, caption_, face,
                Enabled() ? FontColor() : kGray);
}

}  // namespace vq::forms
