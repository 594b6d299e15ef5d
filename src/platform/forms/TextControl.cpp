/*
 * Turns characters and editing keys into calls on the shared text_ and keeps the caret's blink and
 * the change event in step with it. SetText, typing, paste, cut, Backspace and Delete all end in
 * Edited, which fires OnChange only when told the text changed. Caret moves and focus changes just
 * restart the blink.
 */
#include "platform/forms/TextControl.h"

#include <cstdlib>

#include "platform/forms/Form.h"
#include "platform/forms/FormManager.h"
#include "platform/sys/Clock.h"
#include "platform/window/VirtualKey.h"

namespace vq::forms {

TextControl::TextControl(Form& owner, bool multiLine) : Control(owner), text_(multiLine) {}

void TextControl::SetText(std::string_view gbk) {
    // Compared first, because the old text is gone after the next line.
    const bool changed = gbk != text_.Text();
    text_.SetText(gbk);
    Edited(changed);
}

void TextControl::FocusChanged(bool) { RestartCaret(); }

void TextControl::RestartCaret() { caretTick_ = sys::TickMs(); }

bool TextControl::CaretShown() const {
    // Counted from the last restart: shown for 0 to 529 ms, hidden for 530 to 1059, then shown
    // again.
    return Focused() && ((sys::TickMs() - caretTick_) / kCaretBlinkMs) % 2 == 0;
}

void TextControl::Edited(bool changed) {
    RestartCaret();
    if (changed && OnChange) OnChange();
}

void TextControl::DoKeyPress(const std::string& c) {
    FormManager& manager = Owner().Manager();
    if (c == "\x01") return text_.SelectAll(), RestartCaret();
    if (c == "\x03" || c == "\x18") {
        if (!CopyAllowed() || !text_.HasSelection()) return;
        manager.SetClipboardText(text_.SelectedText());
        // On read-only text a cut still copies but removes nothing.
        if (c == "\x18" && !readOnly_) Edited(text_.DeleteSelection());
        return;
    }
    if (readOnly_) return;
    if (c == "\x16") return Edited(text_.Paste(manager.ClipboardText()));
    if (c == "\b") return Edited(text_.Backspace());
    Edited(text_.Type(c));
}

bool TextControl::EditingKey(uint16_t key, window::ShiftState shift) {
    const bool extend = shift & window::kShift;
    switch (key) {
        case window::kVkLeft: text_.MoveLeft(extend); break;
        case window::kVkRight: text_.MoveRight(extend); break;
        case window::kVkHome: text_.MoveHome(extend); break;
        case window::kVkEnd: text_.MoveEnd(extend); break;
        case window::kVkDelete:
            if (!readOnly_) return Edited(text_.DeleteForward()), true;
            // With read-only text Delete has no effect on it, yet the key still counts as handled.
            break;
        default: return false;
    }
    RestartCaret();
    return true;
}

// Measures each boundary with xOf and keeps the closest. A tie goes to the earlier one: boundaries
// at 0, 10 and 20 with x = 15 give the one at 10.
size_t TextControl::NearestBoundary(size_t from, size_t to, int x, const std::function<int(size_t)>& xOf) const {
    size_t best = from;
    int bestDistance = std::abs(xOf(from) - x);
    for (size_t pos = text_.NextBoundary(from); pos <= to && pos > from; pos = text_.NextBoundary(pos)) {
        const int distance = std::abs(xOf(pos) - x);
        if (distance < bestDistance) best = pos, bestDistance = distance;
        if (pos == to) break;
    }
    return best;
}

void TextControl::PaintSelected(Canvas& canvas, const Rect& row, int x0, int x1, const std::function<void(Colour)>& draw) {
    const Rect former = canvas.NarrowClip({x0, row.top, x1, row.bottom});
    canvas.FillRect(canvas.Clip(), kHighlight);
    draw(kHighlightText);
    canvas.RestoreClip(former);
}

}  // namespace vq::forms
