#pragma once
// A check box with its caption to the right of the box: a click on it, or Space while it has the
// focus, toggles it and fires OnClick.
#include <string>

#include "platform/forms/Control.h"

namespace vq::forms {

class CheckBox : public Control {
public:
    static constexpr int kBoxSize = 13;

    explicit CheckBox(Form& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string gbk) { caption_ = std::move(gbk); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }

    bool Focusable() const override { return true; }
    void Paint(Canvas& canvas, const Rect& area) override;
    void MouseUp(window::MouseButton button, int x, int y, window::ShiftState shift) override;

protected:
    void DoKeyPress(const std::string& character) override;

private:
    void Toggle();

    std::string caption_;
    bool checked_ = false;
};

}  // namespace vq::forms
