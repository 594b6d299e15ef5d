#pragma once
// A drop-down list of texts with one chosen item (ItemIndex, -1 for none); the text cannot be typed.
// A click or F4 (or Alt+Down) opens the list over everything; Up and Down choose the previous or
// next item (in the open list they move the mark, Enter takes it, Esc closes). OnChange fires when
// the user chooses another item.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace vq::forms {

class ComboBox : public Control {
public:
    static constexpr int kButtonWidth = 16;
    static constexpr int kDropDownCount = 8;

    explicit ComboBox(Form& owner);

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    void AddItem(std::string gbk) { items_.push_back(std::move(gbk)); }
    int ItemIndex() const { return itemIndex_; }
    // An index outside the items chooses none.
    void SetItemIndex(int index);
    std::string Text() const;
    bool DroppedDown() const { return dropped_; }
    void SetDroppedDown(bool dropped);

    std::function<void()> OnChange;

    bool Focusable() const override { return true; }
    void Paint(Canvas& canvas, const Rect& area) override;
    void MouseWheel(int delta) override;
    Rect PopupBounds() const override;
    void PaintPopup(Canvas& canvas) override;
    void PopupMouseMove(int x, int y) override;
    void PopupMouseDown(int x, int y) override;
    void PopupWheel(int delta) override;
    void ClosePopup() override { dropped_ = false; }

protected:
    void DoKeyDown(uint16_t key, window::ShiftState shift) override;
    void DoMouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) override;

private:
    int ItemHeight();
    int Rows() const;
    void Choose(int index);  // the user's choice
    void MarkItem(int index);

    std::vector<std::string> items_;
    int itemIndex_ = -1;
    bool dropped_ = false;
    int marked_ = -1;   // the item under the mark in the open list
    int listTop_ = 0;   // the open list's first shown item
    int itemHeight_ = 16;
};

}  // namespace vq::forms
