#include "platform/forms/FormManager.h"

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormsFixture.h"
#include "platform/forms/Label.h"
#include "platform/text/Gbk.h"

using namespace forms_test;
using namespace vq::forms;

namespace {

// Two forms: `back` at (10, 10) 100 × 60 with two edits, `front` at (60, 30) 100 × 60 with one.
struct FormsManagerTest : FormsTest {
    Form back{manager};
    Edit& first = back.Add<Edit>();
    Edit& second = back.Add<Edit>();
    Form front{manager};
    Edit& third = front.Add<Edit>();

    FormsManagerTest() {
        for (Form* f : {&back, &front}) f->SetBorderStyle(BorderStyle::None);
        back.SetBounds(10, 10, 100, 60);
        first.SetBounds(0, 0, 40, 20);    // screen (10, 10)-(50, 30)
        second.SetBounds(0, 30, 40, 20);  // screen (10, 40)-(50, 60)
        front.SetBounds(60, 30, 100, 60);
        third.SetBounds(10, 10, 40, 20);  // screen (70, 40)-(110, 60)
    }
};

TEST_F(FormsManagerTest, ClickFocusesTheControlUnderItAndOutsideGivesTheKeyboardBack) {
    back.Show();
    front.Show();
    EXPECT_EQ(manager.Focused(), &third);  // shown last, so it has the keyboard

    EXPECT_TRUE(Click(20, 45));
    EXPECT_EQ(manager.Focused(), &second);
    EXPECT_TRUE(Type("x"));
    EXPECT_EQ(second.Text(), "x");

    // The press brought the back form up: (80, 45), in both forms, is its bare part now, which keeps
    // the focus where it was in that form.
    EXPECT_TRUE(Click(80, 45));
    EXPECT_EQ(manager.Focused(), &second);
    EXPECT_TRUE(Click(150, 80));  // the front form only: up again, its control focused
    EXPECT_EQ(manager.Focused(), &third);
    EXPECT_TRUE(Click(80, 45));
    EXPECT_EQ(manager.Focused(), &third);
    EXPECT_TRUE(front.Active());
    EXPECT_FALSE(back.Active());
    // Choosing the active control of a form in the background takes effect when it comes up.
    back.SetActiveControl(&first);
    EXPECT_EQ(manager.Focused(), &third);
    EXPECT_TRUE(Click(100, 15));
    EXPECT_EQ(manager.Focused(), &first);

    // Outside every form: the game's click, and its keys from then on.
    first.SetFocus();
    EXPECT_FALSE(Click(180, 95));
    EXPECT_EQ(manager.Focused(), nullptr);
    EXPECT_FALSE(Press('A', "a"));
    EXPECT_FALSE(Send(Mouse(EventKind::MouseMove, 180, 95)));
    EXPECT_TRUE(Send(Mouse(EventKind::MouseMove, 20, 20)));
}

TEST_F(FormsManagerTest, TabWalksTheFocusableControlsInOrder) {
    Edit& hidden = back.Add<Edit>();
    Edit& disabled = back.Add<Edit>();
    Edit& last = back.Add<Edit>();
    hidden.SetVisible(false);
    disabled.SetEnabled(false);
    back.Show();
    EXPECT_EQ(manager.Focused(), &first);
    Press(vq::window::kVkTab, "\t");
    EXPECT_EQ(manager.Focused(), &second);
    Press(vq::window::kVkTab, "\t");
    EXPECT_EQ(manager.Focused(), &last);
    Press(vq::window::kVkTab, "\t");
    EXPECT_EQ(manager.Focused(), &first);
    Press(vq::window::kVkTab, "\t", vq::window::kShift);
    EXPECT_EQ(manager.Focused(), &last);
    // Hiding the focused control moves the focus on.
    last.SetVisible(false);
    EXPECT_EQ(manager.Focused(), &first);
}

TEST_F(FormsManagerTest, FocusEventsFireAndAnExitHandlerMayKeepTheFocus) {
    std::vector<std::string> log;
    first.OnEnter = [&] { log.push_back("enter first"); };
    first.OnExit = [&] {
        log.push_back("exit first");
        if (first.Text().empty()) first.SetFocus();  // refuses to be left empty
    };
    second.OnEnter = [&] { log.push_back("enter second"); };
    back.Show();
    Click(20, 45);
    EXPECT_EQ(manager.Focused(), &first);
    Type("a");
    Click(20, 45);
    EXPECT_EQ(manager.Focused(), &second);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter first", "exit first", "enter second"}));
}

TEST_F(FormsManagerTest, CharactersFollowTheKeyThatMadeThem) {
    back.Show();
    // Enter in the edit closes its form: the Enter character that follows is still the form's.
    first.OnKeyDown = [&](uint16_t& key, vq::window::ShiftState) {
        if (key == vq::window::kVkReturn) back.Hide();
    };
    EXPECT_TRUE(Send(Key(vq::window::kVkReturn)));
    EXPECT_EQ(manager.Focused(), nullptr);
    EXPECT_TRUE(Send(Char("\r")));
    EXPECT_FALSE(Send(Key(vq::window::kVkReturn, 0, EventKind::KeyUp)));

    // The game's key opens a form: that key's character stays the game's.
    EXPECT_FALSE(Send(Key('T')));
    front.Show();
    EXPECT_FALSE(Send(Char("t")));
    EXPECT_EQ(third.Text(), "");
    Send(Key('T', 0, EventKind::KeyUp));
    // Text from an input method comes without a key: it goes to the focus.
    EXPECT_TRUE(Send(Char(GbkText(u8"中"))));
    EXPECT_EQ(third.Text(), GbkText(u8"中"));
}

TEST_F(FormsManagerTest, APressOnAControlCanStartMovingItsForm) {
    Label& grip = back.Add<Label>();
    grip.SetBounds(50, 0, 50, 20);
    grip.OnMouseDown = [&](MouseButton, int, int, vq::window::ShiftState) { back.BeginMove(); };
    back.Show();
    Send(Mouse(EventKind::MouseDown, 70, 15));
    Send(Mouse(EventKind::MouseMove, 90, 40));
    EXPECT_EQ(back.Bounds().left, 30);
    EXPECT_EQ(back.Bounds().top, 35);
    Send(Mouse(EventKind::MouseUp, 90, 40));
    Send(Mouse(EventKind::MouseMove, 150, 90));
    EXPECT_EQ(back.Bounds().left, 30);
}

TEST_F(FormsManagerTest, PaintsVisibleFormsBottomFirstWithStayOnTopFormsAbove) {
    back.SetColor(0x111111);
    front.SetColor(0x222222);
    back.Show();
    front.Show();
    Paint();
    EXPECT_EQ(Pixel(100, 35), 0xFF222222u);  // the overlap shows the top form
    EXPECT_EQ(Pixel(100, 15), 0xFF111111u);
    EXPECT_EQ(Pixel(5, 5), kBackdrop);
    // A form that stays on top is not covered by one shown after it.
    back.SetStayOnTop(true);
    front.Show();
    Paint();
    EXPECT_EQ(Pixel(100, 35), 0xFF111111u);
    EXPECT_TRUE(Click(100, 35));
    EXPECT_TRUE(back.Active());
    back.Hide();
    Paint();
    EXPECT_EQ(Pixel(100, 35), 0xFF222222u);
    EXPECT_EQ(Pixel(20, 20), kBackdrop);
}

// A modal form over the application loop: events come from the headless window.
struct FormsModalTest : FormsManagerTest {
    vq::app::Application app;
    Form dialog{manager};
    Edit& field = dialog.Add<Edit>();
    Button& ok = dialog.Add<Button>();
    int frames = 0;
    int gameEvents = 0;
    std::function<void(int)> script;  // runs on each frame with the frame's number

    FormsModalTest() {
        app.SetWindow(&window);
        app.SetOnEvent([this](const WindowEvent& e) {
            if (!manager.HandleEvent(e)) ++gameEvents;
        });
        manager.SetModalFrame([this] {
            ++frames;
            if (script) script(frames);
        });
        dialog.SetBorderStyle(BorderStyle::None);
        dialog.SetBounds(100, 0, 100, 60);
        field.SetBounds(0, 0, 80, 20);  // screen (100, 0)-(180, 20)
        ok.SetBounds(0, 30, 40, 20);    // screen (100, 30)-(140, 50)
        ok.SetModalResult(kMrOk);
    }
    void Push(const WindowEvent& e) { window.PushEvent(e); }
};

TEST_F(FormsModalTest, ShowModalRunsFramesUntilAButtonGivesTheResult) {
    back.Show();
    int clicks = 0;
    ok.OnClick = [&] { ++clicks; };
    script = [&](int frame) {
        if (frame == 1) {
            Push(Char("a"));                                // to the dialog's field
            Push(Mouse(EventKind::MouseDown, 20, 15));      // on the form below: taken, ignored
            Push(Mouse(EventKind::MouseDown, 190, 90));     // on the game: taken as well
        }
        if (frame == 3) {
            Push(Mouse(EventKind::MouseDown, 110, 35));
            Push(Mouse(EventKind::MouseUp, 110, 35));
        }
    };
    EXPECT_EQ(dialog.ShowModal(), kMrOk);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field.Text(), "a");
    EXPECT_EQ(gameEvents, 0);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.Modal());
    EXPECT_EQ(manager.Focused(), nullptr);
    EXPECT_FALSE(Send(Mouse(EventKind::MouseDown, 190, 90)));  // the game has its input again
}

TEST_F(FormsModalTest, EscapeHandlerClosesWithCancelAndANestedModalHandsTheFocusBack) {
    Form hint{manager};
    Button& hintOk = hint.Add<Button>();
    hint.SetBounds(0, 0, 50, 50);
    hintOk.SetBounds(0, 0, 40, 20);
    hintOk.SetModalResult(kMrOk);
    int hintResult = -1;
    field.OnKeyDown = [&](uint16_t& key, vq::window::ShiftState) {
        if (key == vq::window::kVkReturn) {
            hintResult = hint.ShowModal();
            EXPECT_EQ(manager.Focused(), &field);
        }
        if (key == vq::window::kVkEscape) dialog.Close();
    };
    script = [&](int frame) {
        if (frame == 1) Push(Key(vq::window::kVkReturn));
        if (frame == 2) {
            EXPECT_EQ(manager.TopModal(), &hint);
            EXPECT_EQ(manager.Focused(), &hintOk);
            Push(Key(vq::window::kVkReturn));
            Push(Char("\r"));  // Enter on the focused button clicks it
        }
        if (frame == 4) Push(Key(vq::window::kVkEscape));
    };
    EXPECT_EQ(dialog.ShowModal(), kMrCancel);
    EXPECT_EQ(hintResult, kMrOk);
}

TEST_F(FormsModalTest, TerminatingTheApplicationEndsTheModalLoopWithCancel) {
    script = [&](int frame) {
        if (frame == 2) app.Terminate();
    };
    EXPECT_EQ(dialog.ShowModal(), kMrCancel);
    EXPECT_EQ(frames, 2);
}

TEST_F(FormsModalTest, WithoutAFrameCallbackTheLoopSleepsOnTheClockAndRunsTimers) {
    manager.SetModalFrame(nullptr);
    vq::app::Timer timer(100);
    timer.SetOnTimer([&] { ok.PerformClick(); });
    const uint32_t start = clock.NowMs();
    EXPECT_EQ(dialog.ShowModal(), kMrOk);
    EXPECT_GE(clock.NowMs() - start, 100u);
    EXPECT_LE(clock.NowMs() - start, 110u);
}

}  // namespace
