#pragma once
// Static text: one caption, left, centred or right aligned, optionally word-wrapped to the label's
// width ("\n" always breaks). Transparent by default (the form or a picture shows through).
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace vq::forms {

enum class Alignment { Left, Center, Right };

class Label : public Control {
public:
    explicit Label(Form& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string gbk) { caption_ = std::move(gbk); }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

    // The caption cut into the lines it is painted as.
    std::vector<std::string> PaintedLines();
    void Paint(Canvas& canvas, const Rect& area) override;

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
    bool transparent_ = true;
};

}  // namespace vq::forms
