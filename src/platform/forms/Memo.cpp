/*
 * Lays out, scrolls and edits text held as one string with "\n" between lines; line numbers and
 * pixel positions are worked out from that string whenever they are needed. Keys and mouse move
 * the caret in text_, after which ScrollToCaret adjusts topLine_ and sets followCaret_. The next
 * Paint uses that flag to bring the caret into view sideways, then clamps topLine_ and draws.
 * Measuring, drawing and hit-testing share XIn, so tabs fall in the same place for each.
 */
#include "platform/forms/Memo.h"

#include <algorithm>

#include "platform/window/VirtualKey.h"

namespace vq::forms {

Memo::Memo(Form& owner) : TextControl(owner, true) {}

// Empty text has no lines, while "a\n" has two, "a" and ""; LineCount follows the same rule.
std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> lines;
    const std::string& text = text_.Text();
    if (text.empty()) return lines;
    for (size_t start = 0;;) {
        const size_t end = text_.LineEnd(start);
        lines.push_back(text.substr(start, end - start));
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

int Memo::LineCount() const {
    const std::string& text = text_.Text();
    return text.empty() ? 0 : int(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string Memo::Line(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    const size_t start = LineStartOf(index);
    return text_.Text().substr(start, text_.LineEnd(start) - start);
}

// A list holding a single empty string gives empty text, so it reads back as no lines.
void Memo::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    SetText(text);
    topLine_ = 0;
}

// The first line added to an empty memo gets no break before it. The view itself moves at the next
// Paint.
void Memo::AddLine(std::string_view gbk) {
    std::string text = text_.Text();
    if (!text.empty()) text += '\n';
    text.append(gbk);
    SetText(text);
    followCaret_ = true;
}

int Memo::LineOf(size_t pos) const {
    const std::string& text = text_.Text();
    return int(std::count(text.begin(), text.begin() + std::min(pos, text.size()), '\n'));
}

size_t Memo::LineStartOf(int line) const {
    size_t start = 0;
    for (int i = 0; i < line; ++i) start = text_.LineEnd(start) + 1;
    // Stepping beyond the last line lands one past the text's end, which the limit brings back.
    return std::min(start, text_.Text().size());
}

// At 200 wide with a bar, text runs from x 3 to 183 and the bar takes 183 to 199, leaving a pixel
// for the frame.
Rect Memo::TextArea() const {
    Rect r = Rect::Sized(0, 0, Width(), Height()).Inflated(-1);
    if (scrollBar_) r.right -= kScrollBarWidth;
    r.left += 2;
    return r;
}

// At least 1, because VisibleLines and PosAt divide by it.
int Memo::LineHeight() {
    font::FontFace* face = Face();
    return face ? std::max(face->Height(), 1) : 1;
}

int Memo::VisibleLines() { return std::max(TextArea().Height() / LineHeight(), 1); }

// The last page stays full: 30 lines with 10 visible allow tops 0 to 20. With fewer lines than
// fit, only 0 remains.
void Memo::SetTopLine(int line) { topLine_ = std::clamp(line, 0, std::max(LineCount() - VisibleLines(), 0)); }

// Adds up the pieces between tabs, each tab moving x to the next stop. With digits 7 wide the
// stops are 56 apart: text 14 wide continues at 56, and text ending exactly on 56 continues at
// 112.
int Memo::XIn(size_t lineStart, size_t pos) {
    font::FontFace* face = Face();
    if (!face) return 0;
    const int tab = 8 * face->Advance(U'0');
    const std::string& text = text_.Text();
    int x = 0;
    size_t segment = lineStart;
    for (size_t i = lineStart; i <= pos && i <= text.size(); ++i) {
        if (i == pos || text[i] == '\t') {
            x += face->MeasureText(std::string_view(text).substr(segment, i - segment)).width;
            if (i == pos) break;
            x = tab > 0 ? (x / tab + 1) * tab : x;
            segment = i + 1;
        }
    }
    return x;
}

// Draws the pieces between tabs, each placed by XIn; the tab characters themselves are not drawn.
void Memo::DrawLine(Canvas& canvas, int x, int y, size_t start, size_t end, Colour colour) {
    const std::string& text = text_.Text();
    size_t segment = start;
    for (size_t i = start; i <= end; ++i) {
        if (i == end || text[i] == '\t') {
            canvas.Text(x + XIn(start, segment), y, std::string_view(text).substr(segment, i - segment), Face(), colour);
            segment = i + 1;
        }
    }
}

// A y above the area gives a line before topLine_, so dragging past the upper edge scrolls the
// view. Lines are clamped to the text, and scrollX_ turns the view's x into the line's.
size_t Memo::PosAt(int x, int y) {
    const Rect area = TextArea();
    const int line = std::clamp(topLine_ + (y - area.top) / LineHeight(), 0, std::max(LineCount() - 1, 0));
    const size_t start = LineStartOf(line);
    return NearestBoundary(start, text_.LineEnd(start), x - area.left + scrollX_,
                           [&](size_t pos) { return XIn(start, pos); });
}

void Memo::ScrollToCaret() {
    const int line = LineOf(text_.Caret());
    if (line < topLine_) topLine_ = line;
    if (line >= topLine_ + VisibleLines()) topLine_ = line - VisibleLines() + 1;
    followCaret_ = true;
}

void Memo::DoKeyDown(uint16_t key, window::ShiftState shift) {
    const bool extend = shift & window::kShift;
    switch (key) {
        case window::kVkUp: text_.MoveLines(-1, extend); break;
        case window::kVkDown: text_.MoveLines(1, extend); break;
        case window::kVkPageUp: text_.MoveLines(-VisibleLines(), extend); break;
        case window::kVkPageDown: text_.MoveLines(VisibleLines(), extend); break;
        default:
            // A key that edits or moves nothing leaves the view where the user scrolled it.
            if (!EditingKey(key, shift)) return;
            ScrollToCaret();
            return;
    }
    RestartCaret();
    ScrollToCaret();
}

void Memo::DoKeyPress(const std::string& c) {
    if (c == "\r") {
        // Enter is handled here even when read-only, where it changes nothing.
        if (!ReadOnly()) Edited(text_.InsertLineBreak());
    } else {
        TextControl::DoKeyPress(c);
    }
    ScrollToCaret();
}

void Memo::DoMouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) {
    if (button != window::MouseButton::Left) return;
    if (scrollBar_ && x >= Width() - 1 - kScrollBarWidth) {
        // A press on the bar pages towards the side it was made on.
        const int page = VisibleLines();
        SetTopLine(y < Height() / 2 ? topLine_ - page : topLine_ + page);
        return;
    }
    text_.MoveTo(PosAt(x, y), shift & window::kShift);
    RestartCaret();
    followCaret_ = true;
}

void Memo::MouseMove(int x, int y, window::ShiftState shift) {
    // Moves over the scroll bar's strip do not extend the selection.
    if (!(shift & window::kLeftButton) || (scrollBar_ && x >= Width() - 1 - kScrollBarWidth)) return;
    text_.MoveTo(PosAt(x, y), true);
    ScrollToCaret();
}

// A delta of 120 scrolls three lines up and -240 six down; the caret stays where it is.
void Memo::MouseWheel(int delta) { SetTopLine(topLine_ - delta / 120 * kWheelLines); }

void Memo::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, Color());
    canvas.FrameRect(area, kShadow);
    font::FontFace* face = Face();
    if (!face) return;
    const Rect local = TextArea();
    const Rect text{area.left + local.left, area.top + local.top, area.left + local.right, area.top + local.bottom};
    const int lineHeight = LineHeight();
    const int caretLine = LineOf(text_.Caret());
    const size_t caretStart = LineStartOf(caretLine);
    if (followCaret_) {
        // Sideways: the caret in view, as in the edit.
        const int caretX = XIn(caretStart, text_.Caret());
        const int view = std::max(text.Width(), 1);
        // Puts the caret on the last visible pixel column: with a view 100 wide and the caret at
        // 250, scrollX_ becomes 151.
        if (caretX - scrollX_ > view - 1) scrollX_ = caretX - view + 1;
        if (caretX < scrollX_) scrollX_ = caretX;
        ScrollToCaret();
        // Cleared after ScrollToCaret, which sets it again; otherwise each paint would pull the
        // view back to the caret and undo wheel scrolling.
        followCaret_ = false;
    }
    // The text may have shrunk or the memo been resized since topLine_ was set.
    SetTopLine(topLine_);

    const Rect former = canvas.NarrowClip(text);
    const int x0 = text.left - scrollX_;
    const bool selection = Focused() && text_.HasSelection();
    size_t start = LineStartOf(topLine_);
    // One line beyond the full ones is drawn so that a partly visible last line appears; the clip
    // cuts it off.
    for (int line = topLine_; line < LineCount() && line < topLine_ + VisibleLines() + 1; ++line) {
        const size_t end = text_.LineEnd(start);
        const int y = text.top + (line - topLine_) * lineHeight;
        DrawLine(canvas, x0, y, start, end, FontColor());
        // Both ends are inclusive, so a line is still handled when only its break is selected.
        if (selection && text_.SelStart() <= end && text_.SelEnd() >= start) {
            const size_t from = std::max(text_.SelStart(), start);
            const size_t to = std::min(text_.SelEnd(), end);
            // A selected line break shows as a little room after the line.
            const int extra = text_.SelEnd() > end ? face->Advance(U' ') : 0;
            PaintSelected(canvas, {text.left, y, text.right, y + lineHeight}, x0 + XIn(start, from),
                          x0 + XIn(start, to) + extra, [&](Colour colour) { DrawLine(canvas, x0, y, start, end, colour); });
        }
        if (line == caretLine && CaretShown()) {
            const int cx = x0 + XIn(start, text_.Caret());
            canvas.Line(cx, y, cx, y + lineHeight - 1, FontColor());
        }
        start = end + 1;
    }
    // The bar lies outside the text's clip, so the clip is restored before it is drawn.
    canvas.RestoreClip(former);

    if (scrollBar_) {
        const Rect bar{area.right - 1 - kScrollBarWidth, area.top + 1, area.right - 1, area.bottom - 1};
        canvas.FillRect(bar, kFace);
        // With 40 lines, 10 visible and a bar 200 high, the thumb is 50 high, and at the last top
        // line, 30, it starts 150 down and ends at the bottom. Text that fits gives a thumb
        // filling the bar.
        const int lines = std::max(LineCount(), VisibleLines());
        const int thumbHeight = std::max(bar.Height() * VisibleLines() / lines, 8);
        const int thumbTop = bar.top + (bar.Height() - thumbHeight) * topLine_ / std::max(lines - VisibleLines(), 1);
        canvas.FillRect({bar.left + 2, thumbTop, bar.right - 2, thumbTop + thumbHeight}, kShadow);
    }
}

}  // namespace vq::forms
