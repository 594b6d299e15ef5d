// Drawn controls and the window manager, driven by scripted mouse and key sequences on a small tree:
// a window holding a button, a grid and two edit fields, with pictures from a library fixture.
#include "engine/EngVorn3WinCtl.h"

#include <gtest/gtest.h>

#include "support/GoldenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngFixture.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureDecode.h"
#include "platform/image/PictureWrite.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "support/TempFolder.h"

namespace vq::engine {
namespace {

using window::kCtrl;
using window::kLeftButton;
using window::kRightButton;
constexpr auto kLeft = MouseButton::Left;
constexpr auto kRight = MouseButton::Right;

// Picture 0: a 40 × 20 button whose left half is transparent. Picture 1: a 200 × 160 window face.
tools::FixturePictures ButtonAndFacePictures() {
    tools::FixturePicture button{40, 20, 0, 0, {}};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) button.argb.push_back(x < 20 ? 0u : 0xFFC04020u);
    tools::FixturePicture face{200, 160, 0, 0, std::vector<uint32_t>(200 * 160, 0xFF204060u)};
    return {button, face};
}

class WinCtlTest : public EngFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        previousFolder = fs::GameFolder();
        fs::SetGameFolder(folder.Path().string());
        ASSERT_TRUE(tools::WriteLibraryFiles((folder.Path() / "Ui.qil").string(),
                                             tools::BuildPlainLibrary(ButtonAndFacePictures(), tools::DemoPalette(),
                                                                      {.bytesPerPixel = 4})));
        library.FileName = "Ui.qil";
        library.OpenLibrary();
        ASSERT_EQ(library.ImageCount(), 2);

        EngWinCtlHooks.clipboardText = [this] { return clipboard; };
        win.Left = 100, win.Top = 100;
        win.UseLibraryImage(&library, 1);
        button.Left = 10, button.Top = 10;
        button.UseLibraryImage(&library, 0);
        button.ClickCount = csGlass;
        grid.Left = 10, grid.Top = 40, grid.ColCount = 3, grid.RowCount = 2, grid.ColWidth = 20, grid.RowHeight = 20;
        grid.Width = 60, grid.Height = 40;
        for (TEngDEDIT* e : {&edit1, &edit2}) {
            e->Left = 10, e->Width = 100, e->Height = 16, e->MaxLen = 30;
        }
        edit1.Top = 100, edit1.Tag = 1;
        edit2.Top = 124, edit2.Tag = 2;
        for (TEngDConTrol* c : std::initializer_list<TEngDConTrol*>{&button, &grid, &edit1, &edit2}) c->DParent = &win;
        win.Loaded({&button, &grid, &edit1, &edit2});
        manager.RegisterWindow(&win, true);
    }
    void TearDown() override {
        EngWinCtlHooks = {};
        EngModalWindow = nullptr;
        fs::SetGameFolder(previousFolder);
        EngFixture::TearDown();
    }

    // A press and a release at the same point (picture coordinates).
    void Click(int x, int y, MouseButton b = kLeft) {
        manager.RouteMouseDown(b, 0, x, y);
        manager.RouteMouseUp(b, 0, x, y);
    }
    void Type(std::string_view gbk) {
        for (char c : gbk) {
            char key = c;
            manager.RouteKeyPress(key);
        }
    }
    void Key(uint16_t vk) { manager.RouteKeyDown(vk, 0); }
    std::vector<uint32_t> Frame(const std::function<void()>& paint) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF101010);
        paint();
        engine->Gfx_FinishScene();
        const uint32_t* p = Dev().BackBuffer();
        return {p, p + size_t(800) * 600};
    }

    test::TempFolder folder;
    std::string previousFolder;
    std::string clipboard;
    TEngZvImages library;
    TEngDWinManager manager;
    TEngDWindow win;
    TEngDButton button;
    TEngDGrid grid;
    TEngDEDIT edit1, edit2;
};

TEST_F(WinCtlTest, BindingToALibraryOpenedLaterSizesTheControlWhenThePictureIsAtHand) {
    ASSERT_TRUE(tools::WriteLibraryFiles((folder.Path() / "Late.qil").string(),
                                         tools::BuildPlainLibrary(ButtonAndFacePictures(), tools::DemoPalette(),
                                                                  {.bytesPerPixel = 4})));
    TEngZvImages late;
    late.FileName = "Late.qil";
    TEngDButton painted, clicked;
    painted.UseLibraryImage(&late, 1);
    clicked.UseLibraryImage(&late, 0);
    clicked.Left = 300, clicked.Top = 300;
    EXPECT_EQ(painted.ImageLibrary, &late);
    EXPECT_EQ(painted.Width, 80);  // not open yet: the size stays
    Frame([&] { painted.PaintTree(2); });
    EXPECT_EQ(painted.Width, 80);

    late.OpenLibrary();
    Frame([&] { painted.PaintTree(2); });
    EXPECT_EQ(painted.Width, 200);
    EXPECT_EQ(painted.Height, 160);
    // The hit test sizes it too: the right half of the 40 x 20 button is opaque.
    EXPECT_TRUE(clicked.HitTest(335, 315));
    EXPECT_EQ(clicked.Width, 40);
    // Once sized, a size set by its owner stays.
    painted.Width = 50;
    Frame([&] { painted.PaintTree(2); });
    EXPECT_EQ(painted.Width, 50);
}

// A control marked for its plain face gets it, before its own painter, only while it has no picture:
// none bound, or one its library does not hold.
TEST_F(WinCtlTest, ThePlainFaceIsPaintedOnlyWithoutAPicture) {
    std::vector<std::string> painted;
    EngWinCtlHooks.paintPlainFace = [&](TEngDConTrol&) { painted.push_back("plain"); };
    TEngDButton control;
    control.PlainFace = true;
    control.OnDirectPaint = [&](TEngDConTrol*, int32_t) { painted.push_back("painter"); };
    const struct {
        const char* what;
        TEngZvImages* library;
        int index;
        bool plain;
        std::vector<std::string> expected;
    } cases[] = {
        {"no picture bound", nullptr, 0, true, {"plain", "painter"}},
        {"a missing picture", &library, 7, true, {"plain", "painter"}},
        {"its picture", &library, 0, true, {"painter"}},
        {"not marked", nullptr, 0, false, {"painter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control.ImageLibrary = c.library;
        control.ImageIndex = c.index;
        control.PlainFace = c.plain;
        painted.clear();
        Frame([&] { control.PaintTree(2); });
        EXPECT_EQ(painted, c.expected);
    }
}

TEST_F(WinCtlTest, TransparentPixelsPassTheClickToTheControlBehind) {
    std::vector<std::string> events;
    button.OnClick = [&](TEngDConTrol*, int, int) { events.push_back("click"); };
    button.OnClickSound = [&](TEngDConTrol*, TClickSound s) { events.push_back("sound" + std::to_string(int(s))); };
    win.OnMouseDown = [&](TEngDConTrol*, MouseButton, ShiftState, int, int) { events.push_back("window"); };

    EXPECT_EQ(button.Width, 40);  // sized from its picture
    Click(100 + 10 + 5, 100 + 15);  // the transparent half
    EXPECT_EQ(events, std::vector<std::string>{"window"});
    events.clear();
    Click(100 + 10 + 30, 100 + 15);  // the opaque half: sound first, then the click
    EXPECT_EQ(events, (std::vector<std::string>{"sound2", "click"}));
    EXPECT_EQ(EngCaptureControl, nullptr);

    // A picture the library cannot give is never hit.
    button.ImageIndex = 7;
    EXPECT_FALSE(button.HitTest(40, 25));
    button.ImageIndex = 0;
    // The owner's area test wins over the picture.
    button.OnInRealArea = [](TEngDConTrol*, int x, int, bool& real) { real = x < 5; };
    EXPECT_TRUE(button.HitTest(12, 15));
    EXPECT_FALSE(button.HitTest(40, 15));
}

TEST_F(WinCtlTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    int clicks = 0;
    button.OnClick = [&](TEngDConTrol*, int, int) { ++clicks; };
    const int inX = 140, inY = 115, outX = 400, outY = 400;

    manager.RouteMouseDown(kLeft, kLeftButton, inX, inY);
    EXPECT_TRUE(button.Pressed);
    EXPECT_EQ(EngCaptureControl, &button);
    manager.RouteMouseMove(kLeftButton, outX, outY);
    EXPECT_TRUE(manager.RouteMouseUp(kLeft, 0, outX, outY));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.Pressed);
    EXPECT_EQ(EngCaptureControl, nullptr);

    manager.RouteMouseDown(kLeft, kLeftButton, inX, inY);
    manager.RouteMouseMove(kLeftButton, outX, outY);
    manager.RouteMouseMove(kLeftButton, inX, inY);
    manager.RouteMouseUp(kLeft, 0, inX, inY);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WinCtlTest, FloatingWindowDragStopsWithAGripOnScreen) {
    win.Floating = true;
    struct Case {
        int toX, toY, left, top;
    } cases[] = {
        {-1000, 110, 60 - 200, 100},  // far left: 60 pixels stay on screen
        {2000, 110, 740, 100},        // far right: stops at x = 740
        {150, 2000, 100, 570 - 160},  // down: the bottom edge stays above y = 570
        {150, -2000, 100, 60 - 160},  // up
        {170, 130, 120, 120},         // a plain move
    };
    for (const Case& c : cases) {
        win.Left = 100, win.Top = 100;
        manager.RouteMouseDown(kLeft, kLeftButton, 150, 110);  // on the window's face, off its controls
        ASSERT_EQ(EngCaptureControl, &win);
        manager.RouteMouseMove(kLeftButton, c.toX, c.toY);
        manager.RouteMouseUp(kLeft, 0, c.toX, c.toY);
        EXPECT_EQ(win.Left, c.left) << c.toX << "," << c.toY;
        EXPECT_EQ(win.Top, c.top) << c.toX << "," << c.toY;
    }
}

TEST_F(WinCtlTest, GridSelectsTheCellWherePressAndReleaseMeet) {
    std::vector<std::array<int, 3>> selected;
    grid.OnGridSelect = [&](TEngDConTrol*, int col, int row, ShiftState shift) {
        selected.push_back({col, row, int(shift)});
    };
    const auto cell = [](int col, int row) { return std::pair{100 + 10 + col * 20 + 5, 100 + 40 + row * 20 + 5}; };

    // Right button: the shift state is reported as exactly the right button, whatever was held.
    auto [x, y] = cell(2, 1);
    manager.RouteMouseDown(kRight, kRightButton | kCtrl, x, y);
    EXPECT_NE(EngCaptureControl, &grid);  // only the left button makes the grid capture
    manager.RouteMouseUp(kRight, kCtrl, x, y);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], (std::array<int, 3>{2, 1, kRightButton}));
    EXPECT_EQ(grid.SelectedCol, 2);
    EXPECT_EQ(grid.SelectedRow, 1);

    // Left press in one cell, release in another: no selection; the capture is let go.
    auto [x0, y0] = cell(0, 0);
    manager.RouteMouseDown(kLeft, kLeftButton, x0, y0);
    EXPECT_EQ(EngCaptureControl, &grid);
    manager.RouteMouseUp(kLeft, 0, x, y);
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_EQ(EngCaptureControl, nullptr);

    // A grid never takes a click; with the grid's press cell marked when painted.
    EXPECT_FALSE(grid.HandleClick(x0, y0));
    int marked = 0, cells = 0;
    grid.OnGridPaint = [&](TEngDConTrol*, int col, int row, const TEngIntRect& r, TGridDrawState s, int32_t) {
        ++cells;
        if (s == gdSelected) {
            ++marked;
            EXPECT_EQ((std::array<int, 4>{col, row, r.Left, r.Bottom}), (std::array<int, 4>{0, 0, 10, 59}));
        }
    };
    grid.PaintTree(2);
    EXPECT_EQ(cells, 6);
    EXPECT_EQ(marked, 1);
}

TEST_F(WinCtlTest, ModalWindowSwallowsOutsideInputAndHandsOverWhenHidden) {
    TEngDWindow modal, other;
    modal.Left = 500, modal.Top = 400;
    other.Left = 120, other.Top = 120;  // overlaps `win`, registered after it
    int otherDowns = 0, winDowns = 0;
    other.OnMouseDown = [&](TEngDConTrol*, MouseButton, ShiftState, int, int) { ++otherDowns; };
    win.OnMouseDown = [&](TEngDConTrol*, MouseButton, ShiftState, int, int) { ++winDowns; };
    manager.RegisterWindow(&other, true);

    // The window registered first gets the mouse where both lie.
    Click(130, 130);
    EXPECT_EQ(winDowns, 1);
    EXPECT_EQ(otherDowns, 0);

    EXPECT_EQ(modal.OpenModal(), 0);
    EXPECT_EQ(EngModalWindow, &modal);
    EXPECT_EQ(EngFocusControl, &modal);
    EXPECT_TRUE(manager.RouteMouseDown(kLeft, kLeftButton, 130, 130));  // outside: taken, nobody sees it
    EXPECT_TRUE(manager.RouteMouseMove(0, 130, 130));
    manager.RouteMouseUp(kLeft, 0, 130, 130);
    EXPECT_EQ(winDowns, 1);

    // Hidden, the modal window drops out at the next key, which reaches the focus control as #0.
    std::vector<int> keys;
    edit1.OnKeyPress = [&](TEngDConTrol*, char& k) { keys.push_back(k); };
    edit1.TakeFocus();
    modal.SetVisible(false);
    char key = 'a';
    manager.RouteKeyPress(key);
    EXPECT_EQ(EngModalWindow, nullptr);
    EXPECT_EQ(keys, std::vector<int>{0});
    EXPECT_TRUE(edit1.Text.empty());

    // A focus control that has been hidden loses the focus at the next key.
    edit1.Visible = false;
    key = 'b';
    EXPECT_FALSE(manager.RouteKeyPress(key));
    EXPECT_EQ(EngFocusControl, nullptr);
}

// A pressed button holds the focus; keys reach it only while it is on screen and has a key handler,
// otherwise they go on to the main form (the route reports them not taken).
TEST_F(WinCtlTest, KeysReachTheFocusedButtonOnlyOnScreenWithAHandler) {
    Click(100 + 10 + 30, 100 + 10 + 10);
    ASSERT_EQ(EngFocusControl, &button);
    uint16_t vk = 'V';
    char key = 'v';
    EXPECT_FALSE(manager.RouteKeyDown(vk, 0));
    EXPECT_FALSE(manager.RouteKeyPress(key));
    EXPECT_EQ(EngFocusControl, &button);

    int downs = 0, presses = 0;
    button.OnKeyDown = [&](TEngDConTrol*, uint16_t&, ShiftState) { ++downs; };
    EXPECT_TRUE(manager.RouteKeyDown(vk, 0));
    EXPECT_FALSE(manager.RouteKeyPress(key));  // no key-press handler
    button.OnKeyPress = [&](TEngDConTrol*, char&) { ++presses; };
    EXPECT_TRUE(manager.RouteKeyPress(key));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(presses, 1);

    // Its window hidden, the button's own flag still set: the key goes on and the focus is dropped.
    win.Visible = false;
    EXPECT_FALSE(manager.RouteKeyDown(vk, 0));
    EXPECT_EQ(EngFocusControl, nullptr);
    EXPECT_EQ(downs, 1);
}

TEST_F(WinCtlTest, HoverFocusesAnEditAndUpDownMoveByTag) {
    manager.RouteMouseMove(0, 100 + 20, 100 + 105);
    EXPECT_EQ(EngFocusControl, &edit1);
    edit2.Text = u"xyz";
    Key(window::kVkDown);  // ignored: edit1 is empty
    EXPECT_EQ(EngFocusControl, &edit1);
    Type("ab");
    Key(window::kVkDown);
    EXPECT_EQ(EngFocusControl, &edit2);
    EXPECT_EQ(edit2.CaretX(), 18.0f);
    Key(window::kVkUp);
    EXPECT_EQ(EngFocusControl, &edit1);
}

TEST_F(WinCtlTest, EditTyping) {
    const std::string zhong = GbkText(u8"中"), wen = GbkText(u8"文");
    const std::string oddTrail = "\x81\x40";  // a double-byte character whose second byte is below 128
    struct Case {
        const char* name;
        uint16_t maxLen;
        int width;
        std::string typed;
        std::u16string text;
    } cases[] = {
        {"pair whole", 30, 100, "a" + zhong + "b", u"a中b"},
        {"second byte below 128", 30, 100, oddTrail + "c", WideFromGbk(oddTrail) + u"c"},
        {"at MaxLen", 3, 100, "abcd", u"abc"},
        {"pair at MaxLen", 2, 100, "a" + zhong + wen, u"a中"},
        {"pixel width", 30, 20, "abcd", u"abc"},  // 6 pixels each, 18 of 18 fit
        {"control bytes", 30, 100, std::string("a\x01\x08\x09\x0d\x1f" "b"), u"ab"},
    };
    for (const Case& c : cases) {
        edit1.Text.clear();
        edit1.MaxLen = c.maxLen;
        edit1.Width = c.width;
        edit1.RebuildChars();
        edit1.TakeFocus();
        Type(c.typed);
        EXPECT_EQ(edit1.Text, c.text) << c.name;
        EXPECT_LE(edit1.Chars().size(), size_t(c.maxLen)) << c.name;
    }
}

TEST_F(WinCtlTest, EditCaretMovesAndDeletes) {
    edit1.TakeFocus();
    Type("abcd");
    EXPECT_EQ(edit1.CaretX(), 24.0f);
    int keyDowns = 0;
    edit1.OnKeyDown = [&](TEngDConTrol*, uint16_t&, ShiftState) { ++keyDowns; };

    Key(window::kVkDelete);  // at the end: nothing
    EXPECT_EQ(edit1.Text, u"abcd");
    Key(window::kVkLeft);
    Key(window::kVkLeft);
    EXPECT_EQ(edit1.CaretX(), 12.0f);
    Type("X");  // inserted at the caret
    EXPECT_EQ(edit1.Text, u"abXcd");
    EXPECT_EQ(edit1.CaretX(), 18.0f);
    Key(window::kVkBack);
    EXPECT_EQ(edit1.Text, u"abcd");
    EXPECT_EQ(edit1.CaretX(), 12.0f);
    Key(window::kVkDelete);
    EXPECT_EQ(edit1.Text, u"abd");

    Key(window::kVkLeft);
    Key(window::kVkLeft);  // reaches the start
    EXPECT_EQ(edit1.CaretX(), 0.0f);
    Key(window::kVkBack);  // at the start: nothing
    Type("Z");             // the caret before the first character inserts nothing
    EXPECT_EQ(edit1.Text, u"abd");
    EXPECT_GT(keyDowns, 0);

    // An empty field ignores key down entirely.
    edit2.TakeFocus();
    keyDowns = 0;
    edit2.OnKeyDown = [&](TEngDConTrol*, uint16_t&, ShiftState) { ++keyDowns; };
    for (uint16_t k : {window::kVkLeft, window::kVkRight, window::kVkBack, window::kVkDelete}) Key(k);
    EXPECT_EQ(keyDowns, 0);
}

TEST_F(WinCtlTest, PasteGoesToTheEndWithinMaxLenAndWidth) {
    const std::string zhong = GbkText(u8"中");
    struct Case {
        const char* name;
        uint16_t maxLen;
        int width;
        std::string start, clip;
        std::u16string text;
    } cases[] = {
        {"whole", 30, 100, "", "  abc ", u"abc"},
        {"width leaves two", 30, 2 + 12, "", "abc", u"ab"},
        {"cut at MaxLen", 4, 200, "a", "bcdefgh", u"abcd"},
        {"never half a pair", 3, 200, "a", zhong + zhong + zhong, u"a中中"},
        {"control bytes dropped", 30, 200, "", "a\tb\x01" "c", u"abc"},
    };
    for (const Case& c : cases) {
        edit1.Text.clear();
        edit1.MaxLen = c.maxLen;
        edit1.Width = c.width;
        edit1.RebuildChars();
        edit1.TakeFocus();
        Type(c.start);
        clipboard = c.clip;
        Type("\x16");
        EXPECT_EQ(edit1.Text, c.text) << c.name;
        EXPECT_EQ(edit1.CaretX(), float(6 * std::count_if(c.text.begin(), c.text.end(), [](char16_t ch) {
                                      return ch < 0x2000;
                                  }) + 12 * std::count_if(c.text.begin(), c.text.end(),
                                                          [](char16_t ch) { return ch >= 0x2000; })))
            << c.name;
    }
}

TEST_F(WinCtlTest, PasswordFieldDrawsStars) {
    edit1.Left = 10, edit1.Top = 10;
    edit2.Left = 10, edit2.Top = 10;
    edit1.Text = u"abc";
    edit1.ISPassWord = true;
    edit2.Text = u"***";
    EXPECT_EQ(Frame([&] { edit1.PaintTree(2); }), Frame([&] { edit2.PaintTree(2); }));
    edit2.Text = u"abc";
    EXPECT_NE(Frame([&] { edit1.PaintTree(2); }), Frame([&] { edit2.PaintTree(2); }));
}

TEST_F(WinCtlTest, CaretBlinksEveryHalfSecond) {
    edit1.Left = 10, edit1.Top = 10;
    edit1.TakeFocus();
    const auto caretDrawn = [&] {
        auto frame = Frame([&] { edit1.PaintTree(2); });
        // Inside the window at (100, 100): x + CaretX + 2, y + Height / 2.
        return frame[size_t(110 + 8) * 800 + 110 + 2] == 0xFFFFFFFFu;
    };
    std::vector<bool> seen;
    for (uint32_t step : {0u, 400u, 101u, 500u, 1u, 501u}) {
        clock.Advance(step);
        seen.push_back(caretDrawn());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, true}));
}

// A demo window (button, grid, edit) after a scripted sequence, against a golden picture. When the
// drawing changes on purpose, run the test with VQ_WRITE_GOLDEN=1 and look at
// tests/engine/golden/winctl_demo.png before committing it.
TEST_F(WinCtlTest, DemoWindowMatchesTheGoldenPicture) {
    grid.OnGridPaint = [&](TEngDConTrol*, int, int, const TEngIntRect& r, TGridDrawState s, int32_t mode) {
        engine->Gfx_Rectangle(s == gdSelected ? 0xFFE0E000 : 0xFF606060, s == gdSelected, float(grid.AbsoluteX(r.Left)),
                              float(grid.AbsoluteY(r.Top)), float(r.Right - r.Left), float(r.Bottom - r.Top), mode);
    };
    win.Floating = true;
    manager.RouteMouseDown(kLeft, kLeftButton, 250, 110);  // drag the window by its face
    manager.RouteMouseMove(kLeftButton, 300, 150);
    manager.RouteMouseUp(kLeft, 0, 300, 150);
    Click(150 + 10 + 25, 140 + 40 + 25);  // grid cell (1, 1)
    manager.RouteMouseMove(0, 150 + 20, 140 + 105);
    Type("Hi " + GbkText(u8"中文"));
    edit2.Text = u"pw";
    edit2.ISPassWord = true;

    auto frame = Frame([&] { manager.PaintWindows(2); });
    test::ExpectMatchesGolden(frame, 800, 600, test::GoldenFile("engine", "winctl_demo.png"));
}

}  // namespace
}  // namespace vq::engine
