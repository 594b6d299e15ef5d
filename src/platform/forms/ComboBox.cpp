/*
 * Shows one chosen item and, when dropped down, a scrolling list handled as a popup of the form
 * manager. itemIndex_ is the choice, with -1 for none, while marked_ is only the highlighted row
 * and becomes the choice through Choose, on Enter or a mouse press. listTop_ is the first visible
 * item. SetDroppedDown opens and closes the list and prepares this state before the manager is
 * told.
 */
#include "platform/forms/ComboBox.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/FormManager.h"
#include "platform/window/VirtualKey.h"

namespace vq::forms {

ComboBox::ComboBox(Form& owner) : Control(owner) {}

void ComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The choice is kept by position, not by text, and is dropped without OnChange when the new
    // list is too short.
    if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
}

void ComboBox::SetItemIndex(int index) { itemIndex_ = index >= 0 && index < int(items_.size()) ? index : -1; }

std::string ComboBox::Text() const { return itemIndex_ >= 0 ? items_[size_t(itemIndex_)] : std::string(); }

int ComboBox::Rows() const { return std::min(int(items_.size()), kDropDownCount); }

int ComboBox::ItemHeight() {
    font::FontFace* face = Face();
    // Stored as well as returned, because the popup methods use itemHeight_ directly. A face 12
    // high gives 14, one 16 high gives 18.
    itemHeight_ = face ? std::max(face->Height() + 2, 14) : 16;
    return itemHeight_;
}

void ComboBox::Choose(int index) {
    const int former = itemIndex_;
    SetItemIndex(index);
    // Choosing the current item again, or an invalid index when nothing is chosen, does not fire
    // OnChange.
    if (itemIndex_ != former && OnChange) OnChange();
}

void ComboBox::MarkItem(int index) {
    if (items_.empty()) return;
    marked_ = std::clamp(index, 0, int(items_.size()) - 1);
    // Scrolls just far enough to show the marked row: with 8 rows and listTop_ 0, marking item 10
    // moves listTop_ to 3, showing items 3 to 10.
    if (marked_ < listTop_) listTop_ = marked_;
    if (marked_ >= listTop_ + Rows()) listTop_ = marked_ - Rows() + 1;
}

void ComboBox::SetDroppedDown(bool dropped) {
    if (dropped == dropped_) return;
    FormManager& manager = Owner().Manager();
    if (dropped && !items_.empty() && Visible() && Owner().Visible()) {
        // PopupBounds is empty until dropped_ is set and needs the row height, so both come before
        // OpenPopup.
        dropped_ = true;
        ItemHeight();
        listTop_ = 0;
        MarkItem(std::max(itemIndex_, 0));
        manager.OpenPopup(*this);
    } else if (!dropped) {
        // Cleared before the manager is told, so a nested request to close returns at once.
        dropped_ = false;
        manager.PopupClosed(*this);
    }
}

void ComboBox::DoKeyDown(uint16_t key, window::ShiftState shift) {
    const bool alt = shift & window::kAlt;
    // F4, or Alt with an up or down arrow, opens or closes the list.
    if (key == window::kVkF1 + 3 || (alt && (key == window::kVkDown || key == window::kVkUp))) {
        return SetDroppedDown(!dropped_);
    }
    if (dropped_) {
        if (key == window::kVkUp) MarkItem(marked_ - 1);
        if (key == window::kVkDown) MarkItem(marked_ + 1);
        if (key == window::kVkReturn) Choose(marked_);
        // Enter has already chosen the marked item by this point; Escape closes with the choice
        // unchanged.
        if (key == window::kVkReturn || key == window::kVkEscape) SetDroppedDown(false);
        return;
    }
    // With nothing chosen, either arrow picks item 0. In an empty list SetItemIndex turns the
    // index back into -1, so nothing changes.
    if (key == window::kVkUp) Choose(std::max(itemIndex_ - 1, 0));
    if (key == window::kVkDown) Choose(std::min(itemIndex_ + 1, int(items_.size()) - 1));
}

void ComboBox::DoMouseDown(window::MouseButton button, int, int, window::ShiftState) {
    if (button == window::MouseButton::Left) SetDroppedDown(!dropped_);
}

void ComboBox::MouseWheel(int delta) {
    if (items_.empty()) return;
    // One wheel notch is 120, positive away from the user: from item 5, a delta of 240 chooses
    // item 3.
    Choose(std::clamp(itemIndex_ - delta / 120, 0, int(items_.size()) - 1));
}

Rect ComboBox::PopupBounds() const {
    if (!dropped_) return {};
    const Rect at = ScreenBounds();
    // The two extra pixels are the frame's top and bottom lines.
    return Rect::Sized(at.left, at.bottom, at.Width(), Rows() * itemHeight_ + 2);
}

// Subtracting 1 skips the frame's top line: with rows 14 high and listTop_ 3, y = 30 marks item 5.
// MarkItem clamps the rest, so a pointer beyond the visible rows scrolls the list.
void ComboBox::PopupMouseMove(int, int y) { MarkItem(listTop_ + (y - 1) / itemHeight_); }

void ComboBox::PopupMouseDown(int, int y) {
    Choose(std::clamp(listTop_ + (y - 1) / itemHeight_, 0, int(items_.size()) - 1));
    SetDroppedDown(false);
}

void ComboBox::PopupWheel(int delta) {
    // Moves the view but not the mark, and stops where the last item sits on the bottom row.
    listTop_ = std::clamp(listTop_ - delta / 120, 0, std::max(int(items_.size()) - Rows(), 0));
}

void ComboBox::PaintPopup(Canvas& canvas) {
    const Rect list = PopupBounds();
    canvas.FillRect(list, kWhite);
    canvas.FrameRect(list, kBlack);
    font::FontFace* face = Face();
    if (!face) return;
    // Keeps long items from painting over the frame; the former clip must be put back afterwards.
    const Rect former = canvas.NarrowClip(list.Inflated(-1));
    for (int row = 0; row < Rows(); ++row) {
        const int item = listTop_ + row;
        if (item >= int(items_.size())) break;
        const Rect line = Rect::Sized(list.left + 1, list.top + 1 + row * itemHeight_, list.Width() - 2, itemHeight_);
        if (item == marked_) canvas.FillRect(line, kHighlight);
        canvas.Text(line.left + 2, line.top + (itemHeight_ - face->Height()) / 2, items_[size_t(item)], face,
                    item == marked_ ? kHighlightText : FontColor());
    }
    canvas.RestoreClip(former);
}

void ComboBox::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, Color());
    canvas.FrameRect(area, kShadow);
    const Rect button{area.right - 1 - kButtonWidth, area.top + 1, area.right - 1, area.bottom - 1};
    canvas.FillRect(button, kFace);
    // The down arrow: a small triangle in the middle of the button.
    const int cx = button.left + kButtonWidth / 2;
    const int cy = button.top + button.Height() / 2 - 1;
    // Four rows of 7, 5, 3 and 1 pixels, centred on cx.
    for (int i = 0; i < 4; ++i) canvas.Line(cx - 3 + i, cy + i, cx + 3 - i, cy + i, Enabled() ? kBlack : kGray);
    font::FontFace* face = Face();
    if (!face) return;
    const Rect text{area.left + 1, area.top + 1, button.left, area.bottom - 1};
    // While the list is open, its marked row carries the highlight instead.
    const bool marked = Focused() && !dropped_;
    if (marked) canvas.FillRect(text.Inflated(-1), kHighlight);
    const Rect former = canvas.NarrowClip(text);
    canvas.Text(text.left + 2, area.top + (area.Height() - face->Height()) / 2, Text(), face,
                marked ? kHighlightText : FontColor());
    canvas.RestoreClip(former);
}

}  // namespace vq::forms
