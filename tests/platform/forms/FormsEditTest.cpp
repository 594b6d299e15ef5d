/*
 * Drives an edit box on a borderless form with synthetic keys and characters, and checks the
 * result in its text, the clipboard, the keyboard focus and the painted frame. Input goes through
 * the form manager, so focus decides which control gets it. Painting tests render into a memory
 * frame and count pixels by colour, which makes the distinct ink and paper colours part of the
 * check. Time comes from a manual clock, so the caret changes phase only when a test advances it.
 */
#include "platform/forms/Edit.h"

#include <gtest/gtest.h>

#include "platform/forms/FormsFixture.h"
#include "platform/text/Gbk.h"

using namespace forms_test;
using namespace vq::forms;
using vq::window::kCtrl;
using vq::window::kShift;

namespace {

// Written as 0xRRGGBB without alpha. Count adds the opaque 0xFF itself, while a direct comparison
// with Pixel has to add it by hand.
constexpr Colour kInk = 0xC00000;
constexpr Colour kPaper = 0x00C0C0;
constexpr uint32_t kBlinkMs = TextControl::kCaretBlinkMs;

// The form owns both edits and the references only borrow them. Since edit is added first, it has
// the focus once the constructor shows the form.
struct FormsEditTest : FormsTest {
    Form form{manager};
    Edit& edit = form.Add<Edit>();
    Edit& other = form.Add<Edit>();
    int changes = 0;

    FormsEditTest() {
        form.SetBorderStyle(BorderStyle::None);
        form.SetBounds(10, 10, 180, 80);
        edit.SetBounds(5, 5, 120, 20);  // screen (15, 15)-(135, 35)
        other.SetBounds(5, 40, 120, 20);
        edit.SetFontColor(kInk);
        edit.SetColor(kPaper);
        edit.OnChange = [this] { ++changes; };
        form.Show();
    }
    Rect EditArea() const { return edit.ScreenBounds(); }
};

TEST_F(FormsEditTest, TypedCharacterEventsBecomeGbkText) {
    EXPECT_TRUE(edit.Focused());
    EXPECT_TRUE(Type(GbkText(u8"中")));
    EXPECT_TRUE(Type("a"));
    // The two steps left pass "a" and then both bytes of 中, so the next character lands at the
    // very start.
    EXPECT_TRUE(Press(vq::window::kVkLeft));
    EXPECT_TRUE(Press(vq::window::kVkLeft));
    EXPECT_TRUE(Type(GbkText(u8"文")));
    // The literal is split because a hex escape would otherwise take the "a" as one more digit.
    EXPECT_EQ(edit.Text(), "\xCE\xC4\xD6\xD0" "a");
    EXPECT_TRUE(Press(vq::window::kVkBack, "\b"));
    EXPECT_TRUE(Press(vq::window::kVkDelete));
    EXPECT_EQ(edit.Text(), "a");
    EXPECT_TRUE(Press(vq::window::kVkTab, "\t"));  // moves on; never typed
    EXPECT_EQ(edit.Text(), "a");
    EXPECT_TRUE(other.Focused());
    // Three typed characters, one Backspace and one Delete make five; caret moves and Tab do not
    // count.
    EXPECT_EQ(changes, 5);
}

TEST_F(FormsEditTest, CopyCutAndPasteGoThroughTheWindowsClipboard) {
    edit.SetMaxLength(6);
    edit.SetText("abc");
    Press('A', "\x01", kCtrl);  // select all
    Press('C', "\x03", kCtrl);
    EXPECT_EQ(window.ClipboardText(), "abc");
    Press(vq::window::kVkLeft, {}, kShift);  // selection shrinks to "ab"
    Press('X', "\x18", kCtrl);
    EXPECT_EQ(window.ClipboardText(), "ab");
    EXPECT_EQ(edit.Text(), "c");

    window.SetClipboardText("1" + GbkText(u8"中文") + "2");  // 6 bytes into 5 of room
    Press(vq::window::kVkHome);
    Press('V', "\x16", kCtrl);
    // The remaining "c" takes 1 of the 6 bytes, so "1" and the two double-byte characters fill the
    // other 5 and "2" is cut off.
    EXPECT_EQ(edit.Text(), "1" + GbkText(u8"中文") + "c");
    window.SetClipboardText("x\ty");
    edit.SetText("");
    Press('V', "\x16", kCtrl);
    EXPECT_EQ(edit.Text(), "");

    // A password never leaves its field.
    edit.SetPasswordChar('*');
    edit.SetText("secret");
    // A known value in the clipboard shows that neither copy nor cut wrote to it.
    window.SetClipboardText("before");
    Press('A', "\x01", kCtrl);
    Press('C', "\x03", kCtrl);
    Press('X', "\x18", kCtrl);
    EXPECT_EQ(window.ClipboardText(), "before");
    EXPECT_EQ(edit.Text(), "secret");
}

TEST_F(FormsEditTest, HandlersSeeEnterAndEscapeAndCanSwallowKeys) {
    std::vector<std::string> seen;
    edit.OnKeyDown = [&](uint16_t& key, vq::window::ShiftState) {
        seen.push_back("down " + std::to_string(key));
        // Zeroing the key stops the edit from acting on it, but the Enter character still reaches
        // OnKeyPress, as the log below shows.
        if (key == vq::window::kVkReturn || key == vq::window::kVkDelete) key = 0;
    };
    edit.OnKeyPress = [&](std::string& c) {
        seen.push_back("press " + std::to_string(int(c[0])));
        if (c == "\r" || c == "\x1B" || c == "q") c.clear();
    };
    edit.SetText("ab");
    EXPECT_TRUE(Press(vq::window::kVkReturn, "\r"));
    EXPECT_TRUE(Press(vq::window::kVkEscape, "\x1B"));
    EXPECT_TRUE(Press('Q', "q"));
    Press(vq::window::kVkHome);
    EXPECT_TRUE(Press(vq::window::kVkDelete));  // swallowed: nothing deleted
    EXPECT_EQ(edit.Text(), "ab");
    // 81 is the Q key and 113 the character "q". Home and Delete bring no character, so they log
    // only "down".
    EXPECT_EQ(seen, (std::vector<std::string>{"down 13", "press 13", "down 27", "press 27", "down 81", "press 113",
                                              "down 36", "down 46"}));
}

TEST_F(FormsEditTest, PaintsTextInItsColourInsideTheBoxAndLeavesTheRestAlone) {
    other.SetFocus();  // no caret in the edit
    edit.SetText(GbkText(u8"中a"));
    Paint();
    const Rect box = EditArea();
    const Rect inner = box.Inflated(-1);
    vq::font::FontFace* face = edit.Face();
    ASSERT_NE(face, nullptr);
    const int textWidth = face->MeasureText(std::string_view(edit.Text())).width;
    const int textTop = box.top + (box.Height() - face->Height()) / 2;
    const Rect cell{box.left + 3, textTop, box.left + 3 + textWidth, textTop + face->Height()};

    EXPECT_GT(Count(cell, kInk), 20);
    // Every pixel of the text cell is pure ink or pure paper, so blended glyph edges would fail
    // here.
    EXPECT_EQ(Count(cell, kInk) + Count(cell, kPaper), cell.Width() * cell.Height());
    // Ink is counted only in the cell but paper in the whole inside, so a stray ink pixel
    // elsewhere breaks the sum.
    EXPECT_EQ(Count(inner, kPaper) + Count(cell, kInk), inner.Width() * inner.Height());
    // The four corners belong to two sides each, hence the minus 4: 240 + 40 - 4 = 276.
    EXPECT_EQ(Count(box, kShadow), 2 * box.Width() + 2 * box.Height() - 4);  // the border
    EXPECT_EQ(Pixel(box.right, box.top), 0xFF000000 | kFace);                // the form beside it
    EXPECT_EQ(Pixel(5, 5), kBackdrop);                                        // outside the form
}

TEST_F(FormsEditTest, PasswordCharacterPaintsOneStarPerCharacter) {
    other.SetFocus();
    for (Edit* e : {&edit, &other}) {
        e->SetFontColor(kInk);
        e->SetColor(kPaper);
    }
    edit.SetPasswordChar('*');
    edit.SetText(GbkText(u8"中") + "ab");
    edit.SetFocus();
    Type("c");  // typed characters are masked too
    // Four stars for four characters, although the masked text is five bytes long.
    other.SetText("****");
    manager.SetFocus(nullptr);  // no caret in either
    Paint();
    const Rect a = edit.ScreenBounds();
    const Rect b = other.ScreenBounds();
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += Pixel(a.left + x, a.top + y) != Pixel(b.left + x, b.top + y);
    EXPECT_EQ(differing, 0);
    // Two blank boxes would also be equal, so some ink must be there.
    EXPECT_GT(Count(a, kInk), 0);
    EXPECT_EQ(edit.Text(), GbkText(u8"中") + "abc");
}

TEST_F(FormsEditTest, CaretBlinksOnTheClockAndRestartsWithEachKey) {
    // An empty edit has no text pixels: ink in its box is the caret.
    const int caretHeight = edit.Face()->Height();
    auto caretPixels = [&] {
        Paint();
        return Count(EditArea(), kInk);
    };
    // The caret is one pixel wide and as tall as the font, so its pixel count equals the height.
    EXPECT_EQ(caretPixels(), caretHeight);
    clock.Advance(kBlinkMs - 1);
    EXPECT_EQ(caretPixels(), caretHeight);
    clock.Advance(1);
    EXPECT_EQ(caretPixels(), 0);
    clock.Advance(kBlinkMs);
    EXPECT_EQ(caretPixels(), caretHeight);
    clock.Advance(kBlinkMs);
    EXPECT_EQ(caretPixels(), 0);
    Press(vq::window::kVkHome);  // any key shows it again at once
    EXPECT_EQ(caretPixels(), caretHeight);
    other.SetFocus();
    EXPECT_EQ(caretPixels(), 0);
}

TEST_F(FormsEditTest, LongTextScrollsToKeepTheCaretInTheBox) {
    edit.SetMaxLength(60);
    for (int i = 0; i < 40; ++i) Type("W");
    // Two blink intervals are one full cycle, which brings the caret back to its visible phase.
    clock.Advance(2 * kBlinkMs);  // caret shown
    Paint();
    const Rect box = EditArea();
    // The caret is drawn at the right end of the view, inside the border.
    int caretColumn = -1;
    for (int x = box.left; x < box.right; ++x) {
        int ink = 0;
        for (int y = box.top; y < box.bottom; ++y) ink += Pixel(x, y) == (0xFF000000 | kInk);
        // A column with as many ink pixels as the font is tall is taken for the caret; the
        // rightmost match wins.
        if (ink == edit.Face()->Height()) caretColumn = x;
    }
    // With the box ending at 135, columns 131 to 133 pass; 134 is the border.
    EXPECT_GE(caretColumn, box.right - 4);
    EXPECT_LT(caretColumn, box.right - 1);
}

}  // namespace
