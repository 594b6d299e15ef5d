// The drawn one-line edit field: a table of measured characters that the caret snaps to, typing of
// single- and double-byte GBK characters at the caret, deletion, clipboard paste at the end, the
// password mask and the blinking caret.
#include <algorithm>

#include "engine/EngVorn3WinCtl.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"

namespace vq::engine {

namespace {
constexpr uint32_t kBlinkMs = 500;
constexpr float kLineZ = 0.5f;

// Swaps only the top byte, so WithAlpha(0xFF000000, 128) gives 0x80000000 whatever alpha the
// colour had before.
uint32_t WithAlpha(uint32_t color, uint8_t alpha) { return (color & 0x00FFFFFFu) | (uint32_t(alpha) << 24); }

// Returns a view into the caller's characters, so the source string must outlive the result.
// Control characters count as blanks too, since anything up to the space is cut from both ends.
std::u16string_view Trimmed(std::u16string_view s) {
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    return s;
}
}  // namespace

TEngDEDIT::TEngDEDIT()
    : font_(std::make_unique<TGfxFont>(u"\u5B8B\u4F53", 12, false, false, false)) {
    Width = 100;
    Height = 24;
}

// Defined here because the header only forward-declares TGfxFont, and unique_ptr needs the
// complete type to delete it.
TEngDEDIT::~TEngDEDIT() = default;

// Every caret position comes from this whole-pixel width. Spacing aside, the size 12 font gives 6
// for a character below 0x2000 and 12 for others.
int TEngDEDIT::TextWidth(std::u16string_view text) const { return font_->MeasureText(text).width; }

// RebuildChars fills the table from the front, so the first entry without bytes ends the count.
int TEngDEDIT::FilledCount() const {
    int n = 0;
    while (size_t(n) < chars_.size() && !chars_[size_t(n)].CharText.empty()) ++n;
    return n;
}

// Exact float comparison works because the table's ends are whole pixels and RebuildChars puts the
// caret on one of them. A caret before the first character matches no entry and gives -1.
int TEngDEDIT::EntryEndingAtCaret() const {
    const int filled = FilledCount();
    for (int i = 0; i < filled; ++i)
        if (float(chars_[size_t(i)].EndX) == caretX_) return i;
    return -1;
}

// Must run after each change to Text, or the table no longer matches it. The caret snaps forward
// to the first end at or past it: with "ab" ending at 6 and 12, a caret at 8 moves to 12.
void TEngDEDIT::RebuildChars() {
    // Measuring stops at a NUL, so one left in front would make the whole text zero wide.
    if (!Text.empty() && Text.front() == 0) Text.erase(0, 1);
    chars_.assign(MaxLen, TextArray{});
    int32_t end = 0;
    // The table holds MaxLen characters; text beyond that (set by the owner) is not measured.
    for (size_t i = 0; i < Text.size() && i < chars_.size(); ++i) {
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') break;
        const int w = TextWidth(std::u16string_view(&Text[i], 1));
        end += w;
        // The stored width is capped to fit its byte, while the running end keeps the full value.
        chars_[i] = {GbkFromWide(std::u16string_view(&Text[i], 1)), uint8_t(std::min(w, 255)), end};
    }
    if (caretX_ >= 0) {
        for (const TextArray& c : chars_)
            if (float(c.EndX) >= caretX_) {
                caretX_ = float(c.EndX);
                break;
            }
    }
    // Any rebuild also drops a lead byte still waiting for its partner.
    pending_.clear();
    const float width = float(TextWidth(Text));
    // A caret past the last character found no entry above and is pulled back here, as after a
    // click to the right of the text.
    if (width < caretX_) caretX_ = width;
}

void TEngDEDIT::Paste() {
    const std::string clip = EngWinCtlHooks.clipboardText ? EngWinCtlHooks.clipboardText() : std::string();
    // Control characters never go into the field, and it never holds more than MaxLen characters.
    const std::u16string wide = WideFromGbk(clip);
    std::u16string s;
    for (char16_t ch : Trimmed(wide))
        if (ch >= 32) s.push_back(ch);
    const size_t room = Text.size() < MaxLen ? MaxLen - Text.size() : 0;
    if (s.size() > room) s.resize(room);

    const int limit = Width - 2;
    if (TextWidth(Text) + TextWidth(s) <= limit) {
        Text += s;
        caretX_ = float(TextWidth(Text));
    } else {
        for (char16_t ch : s) {
            // A character that doesn't fit is skipped, not the end of the paste. With a limit of
            // 98 and 90 used, a 12-wide character is passed over but a later 6-wide one still goes
            // in.
            if (TextWidth(Text) + TextWidth(std::u16string_view(&ch, 1)) > limit) continue;
            Text.push_back(ch);
            caretX_ = float(TextWidth(Text));
        }
    }
    RebuildChars();
}

// Handles a caret inside the text or exactly at its end; a caret beyond the end inserts nothing.
void TEngDEDIT::InsertAtCaret(char16_t ch) {
    const float width = float(TextWidth(Text));
    if (width > caretX_) {
        const int at = EntryEndingAtCaret();
        const int filled = FilledCount();
        // Typing with the caret before the first character inserts nothing; a full table neither.
        if (at < 0 || at == filled - 1 || chars_.empty() || !chars_.back().CharText.empty()) return;
        // With "ab" and the caret at 6, typing c gives "acb". The rebuild leaves the caret at 6,
        // as the entries before it are unchanged, and the step after it moves the caret to 12.
        Text.insert(size_t(at) + 1, 1, ch);
        RebuildChars();
        caretX_ += float(TextWidth(std::u16string_view(&ch, 1)));
    } else if (width == caretX_) {
        Text.push_back(ch);
        RebuildChars();
        caretX_ = float(TextWidth(Text));
    }
}

void TEngDEDIT::TypeByte(uint8_t byte) {
    // A lead byte waits for its second byte (whatever its value), so a pair always goes in whole.
    if (pending_.size() == 1 && text::IsGbkLeadByte(uint8_t(pending_[0]))) {
        pending_.push_back(char(byte));
    } else if (byte > 128) {
        // Nothing is inserted yet: for the pair C4 E3, C4 waits in pending_ and the next call
        // completes it.
        pending_.assign(1, char(byte));
        return;
    } else {
        pending_.assign(1, char(byte));
    }
    const std::u16string wide = WideFromGbk(pending_);
    pending_.clear();
    // InsertAtCaret takes a single UTF-16 unit, so input that decodes to none or to several is
    // dropped.
    if (wide.size() != 1) return;
    if (Text.size() >= MaxLen || TextWidth(Text) + TextWidth(wide) > Width - 2) return;
    InsertAtCaret(wide[0]);
}

bool TEngDEDIT::HandleKeyPress(char& key) {
    TEngDConTrol::HandleKeyPress(key);
    // Read after the base call, which gets the key by reference, so a changed key is the one
    // typed.
    const uint8_t k = uint8_t(key);
    if (k == 22) {
        Paste();
    } else if (k >= 32) {
        // Backspace, Enter and Tab belong to key down and the form; no control byte is typed.
        TypeByte(k);
    }
    return false;
}

void TEngDEDIT::RemoveChar(int index) {
    // Table index and text index are the same. Delete at the end of the text asks for one entry
    // too many and is turned away here.
    if (index < 0 || index >= FilledCount()) return;
    Text.erase(size_t(index), 1);
    RebuildChars();
}

// Moves to the first sibling edit whose Tag differs by exactly tagStep, so Down in field 2 looks
// for field 3. Without a match the focus stays.
void TEngDEDIT::FocusSibling(int tagStep) {
    if (!DParent) return;
    for (TEngDConTrol* c : DParent->ChildControls) {
        auto* edit = dynamic_cast<TEngDEDIT*>(c);
        if (!edit || edit->Tag != Tag + tagStep) continue;
        SetControlFocus(edit);
        edit->caretX_ = float(edit->TextWidth(edit->Text));
        return;
    }
}

bool TEngDEDIT::HandleKeyDown(uint16_t& key, ShiftState shift) {
    if (Text.empty()) return false;
    const int filled = FilledCount();
    switch (key) {
        case window::kVkLeft: {
            for (int i = 0; i < filled; ++i) {
                const TextArray& c = chars_[size_t(i)];
                if (float(c.EndX) < caretX_) continue;
                caretX_ = float(c.EndX - c.CharWidth);
                // Leaves before RebuildChars, which would snap a caret at 0 forward to the end of
                // the first character.
                if (caretX_ == 0) return false;
                break;
            }
            RebuildChars();
            break;
        }
        case window::kVkRight: {
            const float width = float(TextWidth(Text));
            if (width <= caretX_) break;
            for (int i = 0; i < filled; ++i) {
                const TextArray& c = chars_[size_t(i)];
                if (float(c.EndX) < caretX_) continue;
                caretX_ = float(c.EndX + c.CharWidth);
                // The sum may fall inside a wider next character, and the rebuild then carries the
                // caret to that one's end: 6 + 6 = 12 becomes 18 when it ends at 18.
                if (caretX_ < width) {
                    RebuildChars();
                    break;
                }
                caretX_ = width;
                return false;
            }
            break;
        }
        case window::kVkDown:
            FocusSibling(1);
            return false;
        case window::kVkUp:
            FocusSibling(-1);
            return false;
        case window::kVkBack: {
            const int at = EntryEndingAtCaret();
            if (at >= 0) {
                // The width has to be read before RemoveChar rebuilds the table. In "abc" with the
                // caret at 12, the caret goes to 6 and b is erased.
                caretX_ -= float(chars_[size_t(at)].CharWidth);
                RemoveChar(at);
            }
            break;
        }
        case window::kVkDelete: {
            const int at = EntryEndingAtCaret();
            if (at >= 0) RemoveChar(at + 1);
            break;
        }
        default:
            break;
    }
    TEngDConTrol::HandleKeyDown(key, shift);
    return false;
}

bool TEngDEDIT::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    const bool taken = TEngDConTrol::HandleMouseDown(button, shift, x, y);
    if (taken && !IsBackdrop && !EngCaptureControl) {
        // A raw pixel offset that the rebuild snaps to a character end.
        caretX_ = float(x - Left);
        RebuildChars();
    }
    return taken;
}

void TEngDEDIT::PaintTree(int32_t) {
    const float x = float(AbsoluteX(Left)), y = float(AbsoluteY(Top));
    const float w = float(Width), h = float(Height);
    const uint32_t line = WithAlpha(LineColor, LineAlpha);
    if (DrawLine && engine_) {
        engine_->Gfx_Line(x, y, x + w, y, line, kLineZ);
        engine_->Gfx_Line(x, y - 1, x, y + h, line, kLineZ);
        engine_->Gfx_Line(x, y + h, x + w, y + h, line, kLineZ);
        engine_->Gfx_Line(x + w, y, x + w, y + h, line, kLineZ);
    }
    if (DrawBackGround && engine_)
        engine_->Gfx_Rectangle(WithAlpha(BackGroundColor, BackGroundAlpha), true, x, y, w - 1, h - 1, 2);

    if (!Trimmed(Text).empty()) {
        const std::u16string shown = ISPassWord ? std::u16string(Text.size(), u'*') : Text;
        font_->Render(shown, false, x + 2, y + 4);
    } else {
        // Text is public, so the owner may empty it without a rebuild; the next paint then resets
        // table and caret.
        chars_.assign(MaxLen, TextArray{});
        caretX_ = 0;
    }

    if (blinkCounter_ == 255) blinkCounter_ = 0;
    const uint32_t now = sys::TickMs();
    // Unsigned subtraction keeps the interval right when the tick counter wraps. The blink
    // advances only while the field is painted.
    if (now - blinkTick_ > kBlinkMs) {
        const uint8_t old = blinkCounter_++;
        caretVisible_ = (old & 1) != 0;
        blinkTick_ = now;
    }

    if (EngFocusControl == this && caretVisible_ && engine_)
        engine_->Gfx_Line(x + caretX_ + 2, y + 2, x + caretX_ + 2, y + h - 2, line, kLineZ);
}

}  // namespace vq::engine
