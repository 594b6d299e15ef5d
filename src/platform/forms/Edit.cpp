/*
 * Shows one line of text and turns pixels into byte positions and back, while the text, caret and
 * selection live in text_. Measuring goes through Shown, so with a password character the caret
 * and the mouse follow the substitutes and not the real glyphs. Paint also settles scrollX_, which
 * PosAt then uses for later mouse input.
 */
#include "platform/forms/Edit.h"

#include <algorithm>

namespace vq::forms {

Edit::Edit(Form& owner) : TextControl(owner, false) {}

std::string Edit::Shown(size_t bytes) const {
    const std::string& text = text_.Text();
    if (!passwordChar_) return text.substr(0, bytes);
    size_t count = 0;
    // Steps by whole characters, so a double-byte character yields one substitute, not two.
    for (size_t pos = 0; pos < bytes && pos < text.size(); pos = text_.NextBoundary(pos)) ++count;
    return std::string(count, passwordChar_);
}

int Edit::XOf(size_t pos) {
    font::FontFace* face = Face();
    return face ? face->MeasureText(std::string_view(Shown(pos))).width : 0;
}

size_t Edit::PosAt(int x) {
    // Undoes the offset used in Paint, where the text starts at Margin() - scrollX_ within the
    // control.
    return NearestBoundary(0, text_.Text().size(), x - Margin() + scrollX_, [this](size_t pos) { return XOf(pos); });
}

void Edit::DoKeyDown(uint16_t key, window::ShiftState shift) { EditingKey(key, shift); }

void Edit::DoMouseDown(window::MouseButton button, int x, int, window::ShiftState shift) {
    if (button != window::MouseButton::Left) return;
    text_.MoveTo(PosAt(x), shift & window::kShift);
    RestartCaret();
}

void Edit::MouseMove(int x, int, window::ShiftState shift) {
    if (!(shift & window::kLeftButton)) return;
    // Extends from the anchor that the button press left behind.
    text_.MoveTo(PosAt(x), true);
    RestartCaret();
}

void Edit::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, Color());
    if (bordered_) canvas.FrameRect(area, kShadow);
    font::FontFace* face = Face();
    if (!face) return;
    const Rect inner = bordered_ ? area.Inflated(-1) : area;
    // Margin() counts the border pixel, but inner has already lost it, so it is taken off here.
    const int view = std::max(inner.Width() - 2 * (Margin() - (bordered_ ? 1 : 0)), 1);
    const std::string shown = Shown(text_.Text().size());
    const int caretX = XOf(text_.Caret());
    const int total = XOf(text_.Text().size());
    // Keep the caret in view and no more empty room on the right than needed.
    scrollX_ = std::min(scrollX_, std::max(total - view + 1, 0));
    // The caret needs a column of its own: with a view of 100 and the caret at 150, scrollX_
    // becomes 51 and the caret lands on column 99, the last one.
    if (caretX - scrollX_ > view - 1) scrollX_ = caretX - view + 1;
    if (caretX < scrollX_) scrollX_ = caretX;

    const Rect former = canvas.NarrowClip(inner);
    const int x0 = area.left + Margin() - scrollX_;
    const int y = area.top + (area.Height() - face->Height()) / 2;
    canvas.Text(x0, y, shown, face, FontColor());
    if (Focused() && text_.HasSelection()) {
        PaintSelected(canvas, inner, x0 + XOf(text_.SelStart()), x0 + XOf(text_.SelEnd()),
                      [&](Colour colour) { canvas.Text(x0, y, shown, face, colour); });
    }
    if (CaretShown()) canvas.Line(x0 + caretX, y, x0 + caretX, y + face->Height() - 1, FontColor());
    canvas.RestoreClip(former);
}

}  // namespace vq::forms
