/*
 * Edits GBK text held as bytes, with a caret and an anchor whose span is the selection. Typing,
 * pasting and deleting all end in Insert, which replaces the selection and collapses it; a delete
 * without a selection first makes one by moving the anchor. Checks on characters and length are
 * made before Insert, which makes none itself. Caret moves pass through MoveTo, which puts the
 * position on a character boundary.
 */
#include "platform/forms/EditText.h"

#include <algorithm>

#include "platform/text/Gbk.h"

namespace vq::forms {

namespace {

bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }
bool IsPrintableSingle(uint8_t b) { return b >= 0x20 && b < 0x7F; }

// The user's text with its broken characters left out and, for a multi-line text, its line breaks
// made "\n"; false when it holds a control byte.
bool CleanPaste(std::string_view in, bool multiLine, std::string& out) {
    for (size_t i = 0; i < in.size(); ++i) {
        const auto b = static_cast<uint8_t>(in[i]);
        if (multiLine && (b == '\r' || b == '\n')) {
            // A "\r\n" pair counts as one break, while a lone "\r" also becomes "\n".
            if (b == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
            out += '\n';
        } else if (b < 0x20 || b == 0x7F) {
            // out may already hold part of the text here, so the caller must discard it on false.
            return false;
        } else if (IsPrintableSingle(b)) {
            out += static_cast<char>(b);
        } else if (text::IsGbkLeadByte(b) && i + 1 < in.size() && IsTrailByte(static_cast<uint8_t>(in[i + 1]))) {
            // Both bytes are taken together. A byte that fits none of the branches is dropped
            // alone, and the scan resumes at the byte after it.
            out.append(in.substr(i, 2));
            ++i;
        }
    }
    return true;
}

}  // namespace

bool IsInsertableCharacter(std::string_view c) {
    if (c.size() == 1) return IsPrintableSingle(static_cast<uint8_t>(c[0]));
    return c.size() == 2 && text::IsGbkLeadByte(static_cast<uint8_t>(c[0])) && IsTrailByte(static_cast<uint8_t>(c[1]));
}

void EditText::SetText(std::string_view gbk) {
    text_.assign(gbk);
    caret_ = anchor_ = text_.size();
}

size_t EditText::NextBoundary(size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    // A lead byte at the very end of the text has no partner and counts as one byte, so the result
    // never passes the end.
    const bool dbcs = text::IsGbkLeadByte(static_cast<uint8_t>(text_[pos])) && pos + 1 < text_.size();
    return pos + (dbcs ? 2 : 1);
}

size_t EditText::Floor(size_t pos) const {
    pos = std::min(pos, text_.size());
    // Trail bytes share values with lead bytes, so boundaries are found by walking from a line start.
    size_t at = multiLine_ ? LineStart(pos) : 0;
    // Stops at the last boundary not beyond pos: inside a double-byte character at 0, Floor(1)
    // sees next = 2 and stays at 0. The test against the size ends the loop at the text's end,
    // where NextBoundary no longer advances.
    for (size_t next = NextBoundary(at); next <= pos && at < text_.size(); next = NextBoundary(at)) at = next;
    return at;
}

size_t EditText::PrevBoundary(size_t pos) const { return pos == 0 ? 0 : Floor(pos - 1); }

size_t EditText::LineStart(size_t pos) const {
    if (!multiLine_) return 0;
    pos = std::min(pos, text_.size());
    // Searching for the bare byte is sound because a GBK trail byte is at least 0x40 and cannot
    // equal "\n". The search begins before pos, so a position on a "\n" belongs to the line it
    // ends; pos 0 is handled apart because pos - 1 would wrap.
    size_t nl = pos == 0 ? std::string::npos : text_.rfind('\n', pos - 1);
    return nl == std::string::npos ? 0 : nl + 1;
}

size_t EditText::LineEnd(size_t pos) const {
    if (!multiLine_) return text_.size();
    size_t nl = text_.find('\n', std::min(pos, text_.size()));
    return nl == std::string::npos ? text_.size() : nl;
}

void EditText::Select(size_t start, size_t length) {
    start = std::min(start, text_.size());
    anchor_ = Floor(start);
    // The length is cut to what remains before it is added, so a huge length cannot overflow the
    // sum.
    caret_ = Floor(start + std::min(length, text_.size() - start));
}

size_t EditText::Room() const {
    if (maxLength_ == 0) return std::string::npos;
    // The selection will be replaced, so its bytes count as free: with a limit of 10, 8 bytes of
    // text and 3 selected, 5 may be inserted. Text already over the limit gives 0 and not a
    // wrapped difference.
    const size_t kept = text_.size() - (SelEnd() - SelStart());
    return maxLength_ > kept ? maxLength_ - kept : 0;
}

bool EditText::Insert(std::string_view clean) {
    const size_t start = SelStart();
    const size_t removed = SelEnd() - start;
    if (clean.empty() && removed == 0) return false;
    text_.replace(start, removed, clean);
    caret_ = anchor_ = start + clean.size();
    return true;
}

bool EditText::Type(std::string_view c) {
    if (!IsInsertableCharacter(c) || c.size() > Room()) return false;
    return Insert(c);
}

bool EditText::Paste(std::string_view gbk) {
    std::string clean;
    if (!CleanPaste(gbk, multiLine_, clean)) return false;
    return Insert(std::string_view(clean).substr(0, text::GbkSafeCutLength(clean, Room())));
}

bool EditText::InsertLineBreak() {
    if (!multiLine_ || Room() == 0) return false;
    return Insert("\n");
}

bool EditText::DeleteSelection() { return HasSelection() && Insert({}); }

bool EditText::Backspace() {
    if (HasSelection()) return DeleteSelection();
    if (caret_ == 0) return false;
    anchor_ = PrevBoundary(caret_);
    return Insert({});
}

bool EditText::DeleteForward() {
    if (HasSelection()) return DeleteSelection();
    if (caret_ >= text_.size()) return false;
    anchor_ = NextBoundary(caret_);
    return Insert({});
}

void EditText::MoveTo(size_t pos, bool extend) {
    caret_ = Floor(pos);
    if (!extend) anchor_ = caret_;
}

void EditText::MoveLeft(bool extend) {
    // Without shift, a selection collapses to its near edge and the caret goes no further.
    if (!extend && HasSelection()) return MoveTo(SelStart(), false);
    MoveTo(PrevBoundary(caret_), extend);
}

void EditText::MoveRight(bool extend) {
    if (!extend && HasSelection()) return MoveTo(SelEnd(), false);
    MoveTo(NextBoundary(caret_), extend);
}

void EditText::MoveHome(bool extend) { MoveTo(LineStart(caret_), extend); }
void EditText::MoveEnd(bool extend) { MoveTo(LineEnd(caret_), extend); }

void EditText::MoveLines(int lines, bool extend) {
    if (!multiLine_) return;
    const size_t column = caret_ - LineStart(caret_);
    size_t line = LineStart(caret_);
    // line - 1 is the "\n" that ends the previous line, so its LineStart is that line's beginning.
    for (; lines < 0 && line > 0; ++lines) line = LineStart(line - 1);
    for (; lines > 0 && LineEnd(line) < text_.size(); --lines) line = LineEnd(line) + 1;
    // A shorter target line stops the caret at its end: in "abcd\nef", moving down from 3 gives
    // min(5 + 3, 7) = 7. MoveTo then moves back a column that falls inside a double-byte
    // character.
    MoveTo(std::min(line + column, LineEnd(line)), extend);
}

}  // namespace vq::forms
