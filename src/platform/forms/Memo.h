#pragma once
// A multi-line text area: lines broken at "\n" (Enter starts a new line unless read-only), tabs drawn
// to stops eight digits wide, a vertical scroll bar or none, scrolling by wheel, keys and the bar, and
// the lines interface the windows fill it through. Long lines are not wrapped: the view scrolls
// sideways with the caret.
#include <string>
#include <vector>

#include "platform/forms/TextControl.h"

namespace vq::forms {

class Memo : public TextControl {
public:
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kWheelLines = 3;

    explicit Memo(Form& owner);

    std::vector<std::string> Lines() const;
    int LineCount() const;
    std::string Line(int index) const;  // empty outside the lines
    void SetLines(const std::vector<std::string>& lines);
    // Appends a line and brings the end into view.
    void AddLine(std::string_view gbk);
    void Clear() { SetText({}); }

    bool ScrollBar() const { return scrollBar_; }
    void SetScrollBar(bool shown) { scrollBar_ = shown; }
    int TopLine() const { return topLine_; }
    void SetTopLine(int line);
    int VisibleLines();

    void Paint(Canvas& canvas, const Rect& area) override;
    void MouseMove(int x, int y, window::ShiftState shift) override;
    void MouseWheel(int delta) override;

protected:
    void DoKeyDown(uint16_t key, window::ShiftState shift) override;
    void DoKeyPress(const std::string& character) override;
    void DoMouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) override;

private:
    Rect TextArea() const;  // control coordinates
    int LineHeight();
    int LineOf(size_t pos) const;
    size_t LineStartOf(int line) const;
    int XIn(size_t lineStart, size_t pos);  // pixels from the line's start, tabs expanded
    void DrawLine(Canvas& canvas, int x, int y, size_t start, size_t end, Colour colour);
    size_t PosAt(int x, int y);
    void ScrollToCaret();

    bool scrollBar_ = true;
    int topLine_ = 0;
    int scrollX_ = 0;
    bool followCaret_ = false;
};

}  // namespace vq::forms
