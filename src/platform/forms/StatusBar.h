#pragma once
// The strip along the bottom of its form's client area, cut into panels of fixed widths (the last
// takes what is left), each with one text.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace vq::forms {

class StatusBar : public Control {
public:
    static constexpr int kHeight = 19;

    explicit StatusBar(Form& owner);

    // Sets the number of panels and their widths; texts of panels that remain are kept.
    void SetPanelWidths(const std::vector<int>& widths);
    int PanelCount() const { return int(panels_.size()); }
    std::string PanelText(int index) const;
    void SetPanelText(int index, std::string gbk);  // ignored outside the panels

    Rect Bounds() const override;
    void Paint(Canvas& canvas, const Rect& area) override;

private:
    struct Panel {
        int width = 0;
        std::string text;
    };
    std::vector<Panel> panels_;
};

}  // namespace vq::forms
