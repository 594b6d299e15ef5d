/*
 * Drives form controls the way a user would and checks their state, their text or the painted
 * pixels. Each test adds a control to the fixture's form, sends mouse and key events through the
 * helpers of FormsTest, and calls Paint before it reads pixels. The JPEG for the image test is
 * encoded here with libjpeg, so that test needs no data file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/FormsFixture.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/text/Gbk.h"

using namespace forms_test;
using namespace vq::forms;

namespace {

// The form has no border and sits at 0, 0, so a control's bounds can be used directly as the
// coordinates of clicks and pixels. StatusBar's test puts a border back on purpose.
struct FormsControlsTest : FormsTest {
    Form form{manager};
    FormsControlsTest() {
        form.SetBorderStyle(BorderStyle::None);
        form.SetBounds(0, 0, 200, 100);
    }
};

TEST_F(FormsControlsTest, ComboBoxChoosesFromItsListByMouseAndKeys) {
    ComboBox& combo = form.Add<ComboBox>();
    combo.SetBounds(10, 10, 100, 20);
    std::vector<std::string> items;
    for (int i = 0; i < 12; ++i) items.push_back("item" + std::to_string(i));
    combo.SetItems(items);
    combo.SetItemIndex(1);
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    form.Show();

    EXPECT_TRUE(Click(50, 20));
    ASSERT_TRUE(combo.DroppedDown());
    const Rect list = combo.PopupBounds();
    // The list opens flush with the bottom of the box, 10 + 20.
    EXPECT_EQ(list.top, 30);
    EXPECT_EQ(list.left, 10);
    // The 2 is the list's one-pixel border above and below; the rest is shared by the rows, so
    // clicks can aim at the middle of a row.
    const int row = (list.Height() - 2) / ComboBox::kDropDownCount;
    // The list lies over everything and is painted last, past the form's own edge if need be.
    Paint();
    EXPECT_EQ(Pixel(list.left, list.top), 0xFF000000u);
    // A press on the third row chooses it and closes the list.
    EXPECT_TRUE(Click(50, list.top + 1 + 2 * row + row / 2));
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Text(), "item2");
    EXPECT_EQ(changes, 1);

    // Closed: Up and Down step the choice, stopping at the ends.
    Press(vq::window::kVkUp);
    Press(vq::window::kVkUp);
    Press(vq::window::kVkUp);
    // Three presses from item 2 go to 1, to 0 and then nowhere. The last one must not raise
    // OnChange, so the count grows by two, from 1 to 3.
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(changes, 3);
    // Open: Down moves the mark, Esc drops it, Enter takes it.
    Press(vq::window::kVkF1 + 3);
    // kVkF1 + 3 is F4, which opened the list. Moving the mark does not touch ItemIndex until Enter
    // takes it.
    Press(vq::window::kVkDown);
    Press(vq::window::kVkEscape);
    EXPECT_EQ(combo.ItemIndex(), 0);
    // Alt with Down is the second way to open the list. Nine steps from item 0 lead past the
    // eighth row, so the list has to scroll to keep the mark in view.
    Press(vq::window::kVkDown, {}, vq::window::kAlt);
    for (int i = 0; i < 9; ++i) Press(vq::window::kVkDown);  // scrolls the eight-row list
    Press(vq::window::kVkReturn);
    EXPECT_EQ(combo.ItemIndex(), 9);

    // The wheel scrolls the open list; a press outside it only closes it.
    Click(50, 20);
    WindowEvent wheel = Mouse(EventKind::MouseWheel, 50, 60);
    wheel.wheelDelta = 120;  // up: to the top of the list
    // The list opened around item 9, and five notches up are enough to bring it back to item 0.
    for (int i = 0; i < 5; ++i) Send(wheel);
    // The point lies outside both the box and its list. Closing this way keeps the choice at 9.
    EXPECT_TRUE(Click(190, 5));
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.ItemIndex(), 9);
    Click(50, 20);
    for (int i = 0; i < 5; ++i) Send(wheel);
    // Hits the first row, which shows item 0 only because the wheel scrolled there. The old `list`
    // bounds still fit, as the box has not moved.
    Click(50, list.top + 1 + row / 2);
    EXPECT_EQ(combo.ItemIndex(), 0);
}

TEST_F(FormsControlsTest, CheckBoxTogglesByClickAndSpace) {
    CheckBox& box = form.Add<CheckBox>();
    box.SetBounds(10, 10, 80, 16);
    box.SetChecked(true);
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    form.Show();
    Click(15, 15);
    EXPECT_FALSE(box.Checked());
    Press(vq::window::kVkSpace, " ");
    EXPECT_TRUE(box.Checked());
    // Press and release are sent apart, since the toggle depends on where the button comes up.
    Send(Mouse(EventKind::MouseDown, 15, 15));
    Send(Mouse(EventKind::MouseUp, 150, 15));  // released elsewhere: no toggle
    EXPECT_TRUE(box.Checked());
    // The click and the Space key each raise OnClick once; the release outside raises none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormsControlsTest, DateTimePickerKeepsItsFixedFormatAndValidValues) {
    DateTimePicker& picker = form.Add<DateTimePicker>();
    picker.SetBounds(10, 10, 100, 20);
    form.Show();
    struct Case {
        DateTimeKind kind;
        DateTimeValue set;
        std::vector<uint16_t> keys;
        const char* text;
    } cases[] = {
        {DateTimeKind::Date, {2026, 3, 5, 7, 8, 9}, {}, "2026-03-05"},
        {DateTimeKind::Time, {2026, 3, 5, 7, 8, 9}, {}, "07:08:09"},
        {DateTimeKind::Date, {2026, 13, 40}, {}, "2026-12-31"},  // brought into range
        {DateTimeKind::Date, {2026, 1, 31}, {vq::window::kVkRight, vq::window::kVkRight, vq::window::kVkUp}, "2026-01-01"},
        {DateTimeKind::Date, {2024, 3, 31}, {vq::window::kVkRight, vq::window::kVkDown}, "2024-02-29"},
        {DateTimeKind::Date, {2024, 2, 29}, {vq::window::kVkDown}, "2023-02-28"},
        {DateTimeKind::Time, {2026, 1, 1, 23, 59, 0}, {vq::window::kVkUp}, "00:59:00"},
        {DateTimeKind::Time, {2026, 1, 1, 0, 0, 0}, {vq::window::kVkRight, vq::window::kVkDown}, "00:59:00"},
    };
    for (const Case& c : cases) {
        picker.SetKind(c.kind);
        picker.SetValue(c.set);
        // The marked field carries over from the case before. Two steps left reach the first of
        // the three fields from any of them, so the keys of each case start from a known place.
        Press(vq::window::kVkLeft);
        Press(vq::window::kVkLeft);
        for (uint16_t key : c.keys) Press(key);
        // A field wraps within itself without carrying over: day 31 goes up to 01 in the same
        // month, and minute 00 goes down to 59 in the same hour. When the month or year changes,
        // the day is cut to what the month has: 31 March becomes 29 February in 2024, and that
        // becomes 28 in 2023.
        EXPECT_EQ(picker.Text(), c.text);
    }
}

TEST_F(FormsControlsTest, MemoKeepsLinesAndScrollsToTheEnd) {
    Memo& memo = form.Add<Memo>();
    memo.SetBounds(0, 0, 150, 60);
    form.Show();
    memo.SetLines({"one", GbkText(u8"二"), ""});
    EXPECT_EQ(memo.LineCount(), 3);
    EXPECT_EQ(memo.Line(1), GbkText(u8"二"));
    // An index past the last line answers an empty string.
    EXPECT_EQ(memo.Line(5), "");
    Type("x");
    Press(vq::window::kVkReturn, "\r");
    Type("y");
    // The typed text landed on the empty third line, so SetLines leaves the caret at the end.
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"one", GbkText(u8"二"), "x", "y"}));

    memo.SetReadOnly(true);
    Type("z");
    Press(vq::window::kVkReturn, "\r");
    Press(vq::window::kVkBack, "\b");
    EXPECT_EQ(memo.LineCount(), 4);
    Press('A', "\x01", vq::window::kCtrl);
    Press('C', "\x03", vq::window::kCtrl);  // copying still works
    // Lines are joined with a single newline and none follows the last.
    EXPECT_EQ(window.ClipboardText(), "one\n" + GbkText(u8"二") + "\nx\ny");

    memo.Clear();
    for (int i = 0; i < 20; ++i) memo.AddLine("line" + std::to_string(i));
    Paint();
    // Adding lines keeps the last one in view, so the top line is 20 less the number of lines that
    // fit.
    EXPECT_EQ(memo.TopLine(), 20 - memo.VisibleLines());
    WindowEvent wheel = Mouse(EventKind::MouseWheel, 50, 30);
    wheel.wheelDelta = 120;
    Send(wheel);
    EXPECT_EQ(memo.TopLine(), 20 - memo.VisibleLines() - Memo::kWheelLines);
    memo.SetTopLine(-5);
    // A top line below zero is held to the first.
    EXPECT_EQ(memo.TopLine(), 0);
}

TEST_F(FormsControlsTest, MemoDrawsTabsToStopsEightDigitsApart) {
    Memo& memo = form.Add<Memo>();
    memo.SetBounds(0, 0, 190, 40);
    memo.SetScrollBar(false);
    memo.SetFontColor(0xFF0000);
    memo.SetText("1\t2");
    form.Show();
    manager.SetFocus(nullptr);
    Paint();
    const int stop = 8 * memo.Face()->Advance(U'0');
    const int textLeft = 1 + 2;  // border, margin
    int firstAfterOne = -1;
    // Looks for the first column with ink to the right of the "1", one pixel column at a time; -1
    // means none was found yet.
    for (int x = textLeft + memo.Face()->Advance(U'1'); x < 190 && firstAfterOne < 0; ++x) {
        if (Count({x, 0, x + 1, 40}, 0xFF0000) > 0) firstAfterOne = x;
    }
    // The "2" must start at the tab stop, measured from the text's left edge and not from the end
    // of the "1". Its ink may begin anywhere in its cell, hence the range.
    EXPECT_GE(firstAfterOne, textLeft + stop);
    EXPECT_LT(firstAfterOne, textLeft + stop + memo.Face()->Advance(U'2'));
}

TEST_F(FormsControlsTest, LabelWrapsAtBlanksOrBetweenDoubleByteCharacters) {
    Label& label = form.Add<Label>();
    label.SetBounds(0, 0, 50, 60);
    label.SetCaption(GbkText(u8"此功能暂未开放！！！"));
    label.SetWordWrap(true);
    const int width = label.Face()->MeasureText(std::string_view(GbkText(u8"此"))).width;
    ASSERT_EQ(width, 12);
    // At 12 pixels a character, four fit into 50 (48 used), so the ten characters break into 4, 4
    // and 2.
    EXPECT_EQ(label.PaintedLines(),
              (std::vector<std::string>{GbkText(u8"此功能暂"), GbkText(u8"未开放！"), GbkText(u8"！！")}));
    label.SetCaption("ab cd efghijklmn\r\nx");
    // A break at a blank leaves the blank on the upper line. A word too long for the width is cut
    // after 8 letters of 6 pixels, and the CR LF pair counts as one line end.
    EXPECT_EQ(label.PaintedLines(), (std::vector<std::string>{"ab cd ", "efghijkl", "mn", "x"}));
    label.SetWordWrap(false);
    EXPECT_EQ(label.PaintedLines(), (std::vector<std::string>{"ab cd efghijklmn", "x"}));
}

TEST_F(FormsControlsTest, StatusBarSitsAlongTheBottomWithItsPanels) {
    form.SetBorderStyle(BorderStyle::Single);
    form.SetCaption("log");
    StatusBar& bar = form.Add<StatusBar>();
    bar.SetPanelWidths({60, 60, 0});
    bar.SetPanelText(0, GbkText(u8"未连接"));
    // Three widths make panels 0 to 2. Setting a panel that does not exist does nothing, and
    // reading it gives an empty string.
    bar.SetPanelText(3, "ignored");
    const Rect client = form.ClientRect();
    // The bar is placed by the client rectangle, inside the border and caption, without any
    // SetBounds call.
    EXPECT_EQ(bar.ScreenBounds().bottom, client.bottom);
    EXPECT_EQ(bar.ScreenBounds().Height(), StatusBar::kHeight);
    EXPECT_EQ(bar.ScreenBounds().Width(), client.Width());
    EXPECT_EQ(bar.PanelText(0), GbkText(u8"未连接"));
    EXPECT_EQ(bar.PanelText(3), "");
}

TEST_F(FormsControlsTest, ProgressBarFillsInProportionAndStaysInRange) {
    ProgressBar& bar = form.Add<ProgressBar>();
    bar.SetBounds(0, 0, 102, 10);  // 100 pixels inside its border
    bar.SetBarColor(0x00FF00);
    form.Show();
    bar.SetPosition(37);
    Paint();
    // 37 of 100 fills 37 columns, each 8 pixels high within the border.
    EXPECT_EQ(Count({0, 0, 102, 10}, 0x00FF00), 37 * 8);
    bar.SetPosition(250);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetRange(10, 10);  // refused
    EXPECT_EQ(bar.Max(), 100);
    bar.SetRange(0, 50);
    // Narrowing the range pulls the position along, from 100 to the new maximum of 50.
    EXPECT_EQ(bar.Position(), 50);
}

// A JPEG of one colour made with the library's own encoder.
std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and may replace it as
    // the data grows. `out` and `size` are final only after jpeg_finish_compress, and freeing the
    // buffer is left to the caller.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from `in_color_space`, so that must be set first; the quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) row[size_t(x) * 3] = r, row[size_t(x) * 3 + 1] = g, row[size_t(x) * 3 + 2] = b;
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

bool Near(uint32_t argb, uint32_t rgb) {
    for (int shift : {0, 8, 16}) {
        // JPEG is lossy, so each colour channel may be off by up to 4; the alpha byte must be
        // exactly 0xFF.
        if (std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 4) return false;
    }
    return (argb >> 24) == 0xFF;
}

TEST_F(FormsControlsTest, ImageShowsADecodedJpegAndRefusesBrokenData) {
    const std::vector<uint8_t> jpeg = SolidJpeg(20, 10, 0xC8, 0x20, 0x40);
    Image& image = form.Add<Image>();
    image.SetBounds(30, 40, 50, 50);
    ASSERT_TRUE(image.LoadJpeg(jpeg.data(), jpeg.size()));
    EXPECT_EQ(image.GetPicture().width, 20);
    EXPECT_EQ(image.GetPicture().height, 10);
    form.Show();
    Paint();
    EXPECT_TRUE(Near(Pixel(30, 40), 0xC82040));
    // The picture keeps its 20 by 10 pixels in the larger control, so it covers 30 to 49 across
    // and 40 to 49 down, and this is its last pixel.
    EXPECT_TRUE(Near(Pixel(49, 49), 0xC82040));
    EXPECT_EQ(Pixel(50, 45), 0xFF000000 | kFace);  // beside the picture: the form

    // The first 40 bytes begin like a real JPEG but stop before any image data, while the other
    // block is not a JPEG at all.
    const std::vector<uint8_t> header(jpeg.begin(), jpeg.begin() + 40);
    const std::vector<uint8_t> garbage(300, 0x5A);
    for (const std::vector<uint8_t>* bad : {&header, &garbage}) {
        EXPECT_FALSE(image.LoadJpeg(bad->data(), bad->size()));
        // A failed load also drops the picture shown before instead of keeping it.
        EXPECT_TRUE(image.GetPicture().Empty());
    }
    EXPECT_FALSE(image.LoadJpeg(nullptr, 0));
}

}  // namespace
