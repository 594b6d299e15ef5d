#pragma once
// What the edit and the memo share: the text with its caret and selection, the editing characters
// (Backspace, Ctrl+A select all, Ctrl+C copy, Ctrl+X cut, Ctrl+V paste through the window's
// clipboard as GBK), the caret's blink on the program's tick and the change event.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/Control.h"
#include "platform/forms/EditText.h"

namespace vq::forms {

class TextControl : public Control {
public:
    // The caret is shown and hidden in turn for this long while the control has the focus.
    static constexpr uint32_t kCaretBlinkMs = 530;

    const std::string& Text() const { return text_.Text(); }
    // Fires OnChange when the text differs.
    void SetText(std::string_view gbk);
    // In bytes; 0 for no limit.
    size_t MaxLength() const { return text_.MaxLength(); }
    void SetMaxLength(size_t bytes) { text_.SetMaxLength(bytes); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    size_t SelStart() const { return text_.SelStart(); }
    size_t SelLength() const { return text_.SelEnd() - text_.SelStart(); }
    void Select(size_t start, size_t length) { text_.Select(start, length); }
    void SelectAll() { text_.SelectAll(); }
    std::string SelectedText() const { return text_.SelectedText(); }

    std::function<void()> OnChange;

    bool Focusable() const override { return true; }
    void FocusChanged(bool focused) override;

protected:
    TextControl(Form& owner, bool multiLine);

    void DoKeyPress(const std::string& character) override;
    // Left, Right, Home, End and Delete; true when the key was one of them.
    bool EditingKey(uint16_t key, window::ShiftState shift);
    // Whether the selection may go to the clipboard (not from a password field).
    virtual bool CopyAllowed() const { return true; }

    bool CaretShown() const;
    void RestartCaret();
    // After an edit: the caret restarts and OnChange fires when the text changed.
    void Edited(bool changed);
    // The boundary in [from, to] whose x (given by xOf) is nearest to x.
    size_t NearestBoundary(size_t from, size_t to, int x, const std::function<int(size_t)>& xOf) const;
    // Paints `draw` again in the selection's colours inside the columns [x0, x1) of `row`.
    void PaintSelected(Canvas& canvas, const Rect& row, int x0, int x1, const std::function<void(Colour)>& draw);

    EditText text_;

private:
    bool readOnly_ = false;
    uint32_t caretTick_ = 0;
};

}  // namespace vq::forms
