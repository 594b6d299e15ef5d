#pragma once
// The text of an edit or memo with its caret and selection, and the editing operations both share.
// Text is GBK; positions are byte offsets that always lie on character boundaries. A multi-line
// text breaks its lines at "\n".
//
// What the user puts in is checked here: a typed character must be one printable single-byte
// character or one complete double-byte character; a paste that holds a control byte (a tab would
// split a request; a multi-line text takes its line breaks) is refused whole, and one longer than the
// room left is cut at a character boundary. Bytes below 32 are never inserted.
#include <cstddef>
#include <string>
#include <string_view>

namespace vq::forms {

class EditText {
public:
    explicit EditText(bool multiLine) : multiLine_(multiLine) {}

    const std::string& Text() const { return text_; }
    // Sets the text as given (the program's own text is not checked); the caret goes to its end.
    void SetText(std::string_view gbk);

    // The most bytes the user can bring the text to; 0 for no limit. Text already there is kept.
    size_t MaxLength() const { return maxLength_; }
    void SetMaxLength(size_t bytes) { maxLength_ = bytes; }

    size_t Caret() const { return caret_; }
    size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }
    // Selects [start, start + length), each end moved back to a character boundary; the caret ends
    // at the far end.
    void Select(size_t start, size_t length);
    void SelectAll() { Select(0, text_.size()); }

    // Editing; each returns true when the text changed.
    bool Type(std::string_view gbkCharacter);
    bool Paste(std::string_view gbk);
    bool InsertLineBreak();  // multi-line only
    bool Backspace();
    bool DeleteForward();
    bool DeleteSelection();

    // Caret movement; `extend` keeps the selection's anchor (shift held).
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend);  // start of the caret's line
    void MoveEnd(bool extend);   // end of the caret's line
    void MoveLines(int lines, bool extend);  // multi-line: up (negative) or down, same byte column
    void MoveTo(size_t pos, bool extend);

    // Character and line boundaries around a position.
    size_t NextBoundary(size_t pos) const;
    size_t PrevBoundary(size_t pos) const;
    size_t Floor(size_t pos) const;  // the boundary at or before pos
    size_t LineStart(size_t pos) const;
    size_t LineEnd(size_t pos) const;

private:
    bool Insert(std::string_view clean);
    size_t Room() const;

    bool multiLine_;
    std::string text_;
    size_t maxLength_ = 0;
    size_t caret_ = 0;
    size_t anchor_ = 0;
};

// One complete character: a printable single byte or a GBK lead byte with a valid trail byte.
bool IsInsertableCharacter(std::string_view gbkCharacter);

}  // namespace vq::forms
