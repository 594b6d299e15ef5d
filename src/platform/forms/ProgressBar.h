#pragma once
// A bar filled in proportion to Position between Min and Max.
#include "platform/forms/Control.h"

namespace vq::forms {

class ProgressBar : public Control {
public:
    explicit ProgressBar(Form& owner);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // A range whose Max is not above Min is refused; the position stays within the range.
    void SetRange(int min, int max);
    void SetPosition(int position);
    void SetBarColor(Colour colour) { barColour_ = colour; }

    void Paint(Canvas& canvas, const Rect& area) override;

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    Colour barColour_ = kHighlight;
};

}  // namespace vq::forms
