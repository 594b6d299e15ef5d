#pragma once
// A one-line text field: GBK text of at most MaxLength bytes (never half a double-byte character),
// an optional password character shown once per character, font and background colours, a border
// or none, a blinking caret, selection with Shift and the arrows or the mouse, and the editing keys.
// The text scrolls sideways to keep the caret in view.
#include "platform/forms/TextControl.h"

namespace vq::forms {

class Edit : public TextControl {
public:
    explicit Edit(Form& owner);

    char PasswordChar() const { return passwordChar_; }
    // 0 shows the text itself; otherwise a printable single-byte character.
    void SetPasswordChar(char c) { passwordChar_ = c; }
    bool Bordered() const { return bordered_; }
    void SetBordered(bool bordered) { bordered_ = bordered; }

    void Paint(Canvas& canvas, const Rect& area) override;
    void MouseMove(int x, int y, window::ShiftState shift) override;

protected:
    void DoKeyDown(uint16_t key, window::ShiftState shift) override;
    void DoMouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) override;
    bool CopyAllowed() const override { return passwordChar_ == 0; }

private:
    // What is shown for the text's first `bytes` bytes.
    std::string Shown(size_t bytes) const;
    int XOf(size_t pos);  // pixels from the text's start
    int Margin() const { return bordered_ ? 3 : 1; }
    size_t PosAt(int x);  // x in the control's coordinates

    char passwordChar_ = 0;
    bool bordered_ = true;
    int scrollX_ = 0;
};

}  // namespace vq::forms
