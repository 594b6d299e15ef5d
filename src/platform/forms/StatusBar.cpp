/*
 * Lays a strip over the bottom of the owner's client area and paints its panels from left to
 * right. Bounds are worked out from the form on each call, so they follow its size with no stored
 * rectangle to update. A panel's index in panels_ is the number the text methods take.
 */
#include "platform/forms/StatusBar.h"

#include <algorithm>

#include "platform/forms/Form.h"

namespace vq::forms {

StatusBar::StatusBar(Form& owner) : Control(owner) {
    SetTabStop(false);
    SetColor(kFace);
    // One panel from the start, so text 0 can be set before any widths are given.
    panels_.resize(1);
}

Rect StatusBar::Bounds() const {
    const int width = Owner().ClientWidth();
    const int height = Owner().ClientHeight();
    return Rect::Sized(0, std::max(height - kHeight, 0), width, std::min(kHeight, height));
}

void StatusBar::SetPanelWidths(const std::vector<int>& widths) {
    panels_.resize(widths.size());
    for (size_t i = 0; i < widths.size(); ++i) panels_[i].width = std::max(widths[i], 0);
}

std::string StatusBar::PanelText(int index) const {
    return index >= 0 && index < PanelCount() ? panels_[size_t(index)].text : std::string();
}

void StatusBar::SetPanelText(int index, std::string gbk) {
    if (index >= 0 && index < PanelCount()) panels_[size_t(index)].text = std::move(gbk);
}

void StatusBar::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, Color());
    canvas.Line(area.left, area.top, area.right - 1, area.top, kShadow);
    font::FontFace* face = Face();
    int x = area.left;
    for (size_t i = 0; i < panels_.size(); ++i) {
        const bool last = i + 1 == panels_.size();
        // Widths 50 and 80 in an area from 0 to 300 give 0..50 and 50..300: the last panel's own
        // width is not used.
        const Rect panel{x, area.top + 1, last ? area.right : x + panels_[i].width, area.bottom};
        const Rect former = canvas.NarrowClip(panel);
        if (face) canvas.Text(panel.left + 4, panel.top + (panel.Height() - face->Height()) / 2, panels_[i].text, face, FontColor());
        canvas.RestoreClip(former);
        if (!last) canvas.Line(panel.right - 1, panel.top + 2, panel.right - 1, panel.bottom - 2, kShadow);
        x = panel.right;
    }
}

}  // namespace vq::forms
