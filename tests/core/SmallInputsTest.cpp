// The login fields, the message input and the routing of the window's input through the main form.
#include <gtest/gtest.h>

#include "core/EdCharNameWin.h"
#include "core/IdPassWin1.h"
#include "core/MsgEdit.h"
#include "core/NativeFormsFixture.h"

using namespace native_test;
using namespace vq;

namespace {

// Checks the small text inputs laid over the game: typed characters go through the main form to
// the focused field, Enter moves on or confirms, and timers keep an input in place and focused.
// The inputs find their windows through the callbacks in NativeHooks.
TEST_F(NativeFormsTest, WindowInputReachesTheFocusedFieldBeforeTheGame) {
    auto main = MakeMainForm();
    TForm7 fields(manager);
    NativeFormManager = &manager;
    fields.Show();
    EXPECT_EQ(NativeInput.NativeInputShown, 1);
    window::WindowEvent c;
    c.kind = window::EventKind::Char;
    c.text = "u";
    main->HandleWindowEvent(c);
    EXPECT_EQ(fields.EdID.Text(), "u");
    // The manager belongs to the fixture and ends with the test, so the global pointer must not
    // outlive it.
    NativeFormManager = nullptr;
}

TEST_F(NativeFormsTest, LoginFieldsEnterMovesToThePasswordOnlyWithAnAccount) {
    TForm7 fields(manager);
    fields.Show();
    Enter();
    EXPECT_TRUE(fields.EdID.Focused()) << "an empty account ignores Enter";
    Type("player");
    Enter();
    EXPECT_TRUE(fields.EdPass.Focused());
    EXPECT_EQ(fields.EdID.Text(), "player") << "the Enter character is swallowed";
    Type("secret");
    EXPECT_EQ(fields.EdPass.Text(), "secret");
}

TEST_F(NativeFormsTest, MessageInputFollowsTheMessageBoxAndConfirmsIt) {
    TForm6 input(manager);
    forms::Rect box = forms::Rect::Sized(200, 150, 300, 120);
    bool boxOpen = true;
    int okClicks = 0;
    NativeHooks.msgDlg = [&]() -> std::optional<forms::Rect> {
        if (!boxOpen) return std::nullopt;
        return box;
    };
    NativeHooks.msgDlgOkClick = [&] { ++okClicks; };
    input.Show();
    manager.SetFocus(nullptr);  // the game took the keyboard
    RunTimers();
    EXPECT_TRUE(input.Edit1.Focused());
    EXPECT_EQ(input.Bounds().left, 240);
    // The input sits 40 right of the box's left edge and 10 above its middle: 150 + 120 / 2 - 10 =
    // 200.
    EXPECT_EQ(input.Bounds().top, 150 + 60 - 10);
    // The hook reads box by reference, so the next timer run follows the move: 100 + 80 / 2 - 10 =
    // 130.
    box = forms::Rect::Sized(100, 100, 300, 80);
    RunTimers();
    EXPECT_EQ(input.Bounds().left, 140);
    EXPECT_EQ(input.Bounds().top, 130);

    Type("42");
    Enter();
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(input.Visible());
    EXPECT_EQ(NativeInput.NativeInputShown, 0);
    // Hiding the input keeps its text, so the answer can still be read after the confirmation.
    EXPECT_EQ(input.Edit1.Text(), "42");
}

TEST_F(NativeFormsTest, CharacterNameLiesOverTheCreateWindowAndTakesFourteenBytes) {
    // Set before the input is built, because its place, 66 right and 82 down from the window's
    // corner, is checked before Show.
    NativeHooks.createChr = [] { return std::optional<forms::Rect>(forms::Rect::Sized(300, 200, 250, 300)); };
    TForm2 name(manager);
    EXPECT_EQ(name.Bounds().left, 366);
    EXPECT_EQ(name.Bounds().top, 282);
    name.Show();
    Type("abcdefghijklmnopq");
    // Seventeen letters are typed; the last three are dropped.
    EXPECT_EQ(name.Edit1.Text(), "abcdefghijklmn");
}

}  // namespace
