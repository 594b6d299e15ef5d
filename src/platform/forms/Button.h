#pragma once
// A push button with a caption: a click (left press and release on it, or Enter or Space while it
// has the focus) fires OnClick; a button with a modal result first gives it to its form.
#include <string>

#include "platform/forms/Control.h"

namespace vq::forms {

class Button : public Control {
public:
    explicit Button(Form& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string gbk) { caption_ = std::move(gbk); }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Clicks it as the user would.
    void PerformClick();

    bool Focusable() const override { return true; }
    void Paint(Canvas& canvas, const Rect& area) override;
    void MouseMove(int x, int y, window::ShiftState shift) override;
    void MouseUp(window::MouseButton button, int x, int y, window::ShiftState shift) override;

protected:
    void DoKeyPress(const std::string& character) override;
    void DoMouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) override;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    std::string caption_;
    int modalResult_ = 0;
    bool pressed_ = false;  // held down with the pointer over it
    bool held_ = false;     // held down
};

}  // namespace vq::forms
