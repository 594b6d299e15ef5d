#include "platform/forms/EditText.h"

#include <gtest/gtest.h>

#include "platform/text/Gbk.h"

using vq::forms::EditText;

namespace {

const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文

TEST(FormsEditTextTest, TypesOnlyWholePrintableCharacters) {
    struct Case {
        std::string typed;
        bool taken;
    } cases[] = {
        {"a", true}, {kZhong, true}, {" ", true}, {"~", true},
        {"\t", false}, {"\r", false}, {"\x1B", false}, {"\x7F", false},  // controls
        {"\xD6", false},      // a lead byte alone would swallow the next character
        {"\xD6\x0A", false},  // a lead byte before a control byte is no character
        {"ab", false},        // one character per event
    };
    for (const Case& c : cases) {
        EditText text(false);
        EXPECT_EQ(text.Type(c.typed), c.taken) << vq::text::GbkToUtf8(c.typed);
        EXPECT_EQ(text.Text(), c.taken ? c.typed : "");
    }
}

TEST(FormsEditTextTest, MaxLengthCountsBytesAndNeverHalvesACharacter) {
    EditText text(false);
    text.SetMaxLength(5);
    for (const char* c : {"a", "\xD6\xD0", "\xCE\xC4"}) text.Type(c);
    EXPECT_EQ(text.Text(), "a" + kZhong + kWen);
    EXPECT_FALSE(text.Type("b"));  // full
    text.Backspace();              // takes the whole of 文
    EXPECT_EQ(text.Text(), "a" + kZhong);
    EXPECT_TRUE(text.Type("b"));
    EXPECT_FALSE(text.Type(kWen));  // one byte of room is not enough for a double-byte character
    EXPECT_TRUE(text.Type("c"));
    EXPECT_EQ(text.Text(), "a" + kZhong + "bc");
}

TEST(FormsEditTextTest, PasteIsCleanedRefusedOrCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string before;
        std::string pasted;
        std::string after;
    } cases[] = {
        {"fits", "", "ab" + kZhong, "ab" + kZhong},
        {"fills to the last byte", "ab", "cd" + kZhong + kWen, "abcd" + kZhong + kWen},
        {"cut where a character would cross max", "abc", "de" + kZhong + kWen, "abcde" + kZhong},
        {"tab refused whole", "ab", "x\ty", "ab"},
        {"line break refused whole", "ab", "x\r\ny", "ab"},
        {"nul refused whole", "ab", std::string("x\0y", 3), "ab"},
        {"trailing lead byte dropped", "", "ab\xD6", "ab"},
        {"stray high byte dropped", "", "a\x80" "b\xFF", "ab"},
    };
    for (const Case& c : cases) {
        EditText text(false);
        text.SetMaxLength(8);
        text.SetText(c.before);
        text.Paste(c.pasted);
        EXPECT_EQ(text.Text(), c.after) << c.name;
        EXPECT_EQ(text.Caret(), c.after.size()) << c.name;
    }
}

TEST(FormsEditTextTest, SelectionWithShiftAndArrowsIsReplacedByAPaste) {
    EditText text(false);
    text.SetMaxLength(10);
    text.SetText("ab" + kZhong + "cd");
    text.MoveHome(false);
    text.MoveRight(false);      // a|b
    text.MoveRight(true);       // a[b]
    text.MoveRight(true);       // a[b中]
    EXPECT_EQ(text.SelectedText(), "b" + kZhong);
    // The room counts the selection as gone: 6 bytes, 3 selected, max 10 leaves room for 7.
    EXPECT_TRUE(text.Paste("1234567" + kWen));
    EXPECT_EQ(text.Text(), "a1234567cd");
    EXPECT_FALSE(text.HasSelection());
    EXPECT_EQ(text.Caret(), 8u);

    text.SelectAll();
    text.MoveLeft(false);  // collapses to the start
    EXPECT_EQ(text.Caret(), 0u);
    EXPECT_FALSE(text.HasSelection());
}

TEST(FormsEditTextTest, MovesAndDeletesWholeDoubleByteCharacters) {
    EditText text(false);
    // 中 then 文: D6 D0 CE C4. Byte 1 (D0) could also start a character; walking from the start
    // must not stop there.
    text.SetText(kZhong + kWen);
    text.MoveLeft(false);
    EXPECT_EQ(text.Caret(), 2u);
    text.MoveLeft(false);
    EXPECT_EQ(text.Caret(), 0u);
    EXPECT_TRUE(text.DeleteForward());
    EXPECT_EQ(text.Text(), kWen);
    text.Select(1, 0);  // inside 文: moved back to its start
    EXPECT_EQ(text.Caret(), 0u);
    text.MoveEnd(false);
    EXPECT_TRUE(text.Backspace());
    EXPECT_EQ(text.Text(), "");
    EXPECT_FALSE(text.Backspace());
}

TEST(FormsEditTextTest, MultiLineTakesLineBreaksAndMovesByLines) {
    EditText text(true);
    text.SetText("abc");
    EXPECT_TRUE(text.InsertLineBreak());
    text.Paste("d\r\n" + kZhong + "x\ry");
    EXPECT_EQ(text.Text(), "abc\nd\n" + kZhong + "x\ny");
    EXPECT_FALSE(text.Paste("a\tb"));  // tabs still refused

    text.MoveTo(2, false);  // ab|c
    text.MoveLines(2, false);
    EXPECT_EQ(text.Caret(), 6u + 2u);  // same byte column on line 3: after 中
    text.MoveLines(-1, true);
    EXPECT_EQ(text.Caret(), 5u);  // line 2 is shorter: its end
    EXPECT_EQ(text.SelectedText(), "\n" + kZhong);
    text.MoveHome(false);
    EXPECT_EQ(text.Caret(), 4u);

    EditText single(false);
    EXPECT_FALSE(single.InsertLineBreak());
}

}  // namespace
