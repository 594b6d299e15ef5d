// The modal message box: button rows of every set and style, answers by button, key and mouse, the
// dice on the manual clock, its one-shot settings, a box asked for while one is open, the program's
// end during a box, the text input laid over it, and a golden picture.
#include <filesystem>
#include <optional>

#include "core/EdChat.h"
#include "core/MsgEdit.h"
#include "core/NativeForms.h"
#include "dialogs/DialogFixture.h"
#include "engine/EngImpl.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "support/GoldenPicture.h"

namespace vq::test {
namespace {

using engine::TEngDButton;

// An answer button's Left and Top inside the box window, not on the screen: the mouse test has to
// add the window's own Left and Top to reach the button.
struct Placed {
    int x, y;
};

// Show runs the box's loop and returns only once the box is gone, so these tests do their clicking
// and looking from onFrame, which is called during the loop with the frame number. With frames set
// to 0 beforehand, the first call gets 1. A callback that never ends the box leaves Show waiting,
// unless the box is one that closes itself.
class MsgBoxTest : public DialogFixture {
protected:
    TMessageBoxWindow& box() const { return dlg->MessageBox(); }

    // Where each answer button stands while the box is open (nullopt when hidden).
    struct Row {
        std::optional<Placed> ok, yes, cancel, no;
        bool close = false;
        int left = 0, top = 0, width = 0, height = 0, textX = 0, textY = 0;
    };

    // Opens a box, copies its layout on the first frame and closes it there. The layout has to be
    // read inside the callback, while the box is open and its buttons are still shown. The close
    // handler is called directly, so this also works for styles that hide the close button, and it
    // answers Cancel even when the set has no Cancel button.
    Row OpenAndRead(int buttons, int style) {
        Row row;
        box().MsgDlgStyle = style;
        onFrame = [&](int) {
            const auto at = [](TEngDButton* b) { return b->Visible ? std::optional<Placed>{{b->Left, b->Top}} : std::nullopt; };
            row = {at(dlg->DMsgDlgOk), at(dlg->DMsgDlgYes), at(dlg->DMsgDlgCancel), at(dlg->DMsgDlgNo),
                   dlg->DbtCloseMsgDlg->Visible, dlg->DMsgDlg->Left, dlg->DMsgDlg->Top, dlg->DMsgDlg->Width,
                   dlg->DMsgDlg->Height, box().MsgDlgTextX, box().MsgDlgTextY};
            box().DbtCloseMsgDlgClick();
        };
        frames = 0;
        EXPECT_EQ(box().Show("text", buttons), mrCancel);
        // The callback holds a reference to the local row, so it must be gone before this method
        // returns.
        onFrame = nullptr;
        return row;
    }

    // Runs a box whose frame-1 step is `step`; a box still open at frame 3 is closed by its close button.
    int RunBox(int buttons, const std::function<void()>& step) {
        // An mrCancel from here can mean that the step did nothing and the close at frame 3 ended
        // the box; tests that expect Cancel from the step itself need a further check to tell the
        // two apart.
        onFrame = [&](int frame) {
            if (frame == 1) step();
            if (frame == 3 && dlg->DMsgDlg->Visible) box().DbtCloseMsgDlgClick();
        };
        // Without the reset a second RunBox in the same test would count on from the first: frames
        // 1 and 3 would not come again, the step would not run and nothing would close the box.
        frames = 0;
        const int result = box().Show("text", buttons);
        onFrame = nullptr;
        return result;
    }
};

// Lets std::optional<Placed> be compared in the expectations: two hidden buttons are equal, and a
// hidden one never equals a placed one.
bool operator==(const Placed& a, const Placed& b) { return a.x == b.x && a.y == b.y; }

TEST_F(MsgBoxTest, ButtonRowsRunRightToLeftForEverySetAndStyle) {
    struct Case {
        int buttons, style;
        std::optional<Placed> ok, yes, cancel, no;
        bool close;
    };
    // From the right the order is Cancel, No, Yes, OK, 110 pixels apart, and a missing button
    // leaves no gap. With all four in style 0: Cancel 324, No 214, Yes 104, OK -6. With Cancel and
    // Yes alone, Yes moves up to 214. Style 2 starts at 108 instead, so OK lands at -2. A set that
    // names no answer button, 0 or mbInput alone, still gets an OK.
    const Case cases[] = {
        {mbCancel | mbYes, 1, std::nullopt, Placed{214, 126}, Placed{324, 126}, std::nullopt, true},
        {0, 1, Placed{324, 126}, std::nullopt, std::nullopt, std::nullopt, true},
        {mbOK | mbCancel | mbNo, 1, Placed{104, 126}, std::nullopt, Placed{324, 126}, Placed{214, 126}, true},
        {mbYes | mbNo | mbOK | mbCancel, 0, Placed{-6, 126}, Placed{104, 126}, Placed{324, 126}, Placed{214, 126}, false},
        {mbOK | mbCancel, 2, Placed{-2, 305}, std::nullopt, Placed{108, 305}, std::nullopt, false},
        {mbInput, 1, Placed{324, 126}, std::nullopt, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " style " << c.style);
        const Row row = OpenAndRead(c.buttons, c.style);
        EXPECT_EQ(row.ok, c.ok);
        EXPECT_EQ(row.yes, c.yes);
        EXPECT_EQ(row.cancel, c.cancel);
        EXPECT_EQ(row.no, c.no);
        EXPECT_EQ(row.close, c.close);
        const bool tall = c.style == 2;
        EXPECT_EQ(row.width, tall ? kTallWidth : kFrameWidth);
        EXPECT_EQ(row.left, (800 - row.width) / 2);
        EXPECT_EQ(row.top, (600 - row.height) / 2);
        EXPECT_EQ(row.textX, tall ? 23 : 39);
        EXPECT_EQ(row.textY, tall ? 35 : 38);
    }
}

TEST_F(MsgBoxTest, WithoutItsFramePictureTheBoxKeepsItsLastFrameAndTextOrigin) {
    // The tall box comes first so that its width and text origin are there to be kept; otherwise
    // the checks below could not tell a kept frame from a newly set one.
    OpenAndRead(mbOK, 2);
    box().Libs.skin = nullptr;
    const Row row = OpenAndRead(mbOK, 1);
    EXPECT_EQ(row.width, kTallWidth);
    EXPECT_EQ(row.textX, 23);
    EXPECT_EQ(row.ok, (Placed{324, 126})) << "the row of styles 0 and 1";
    EXPECT_FALSE(row.close) << "no frame, no close button";
    // Any other style leaves the window as it is.
    box().Libs.skin = skin.get();
    // The frame picture is back, yet style 7 has no frame of its own, so the tall width from the
    // first box still stands.
    EXPECT_EQ(OpenAndRead(mbOK, 7).width, kTallWidth);
}

TEST_F(MsgBoxTest, EachButtonAnswersAndCountsTheClose) {
    struct Case {
        // A pointer to member, since the table names the buttons by field and the dialog object is
        // only applied at the click, as (*dlg).*c.button.
        TEngDButton* TFrmDlg::*button;
        int answer;
    };
    for (const Case& c : {Case{&TFrmDlg::DMsgDlgOk, mrOk}, Case{&TFrmDlg::DMsgDlgYes, mrYes},
                          Case{&TFrmDlg::DMsgDlgCancel, mrCancel}, Case{&TFrmDlg::DMsgDlgNo, mrNo}}) {
        const int before = MsgBoxState.MsgBoxCloseCount;
        // All four buttons share one click handler, which picks the answer from the button passed
        // as sender. The full set is shown so that each of them is visible when clicked.
        EXPECT_EQ(RunBox(mbYes | mbNo | mbOK | mbCancel, [&] { box().DMsgDlgOkClick((*dlg).*c.button); }), c.answer);
        EXPECT_EQ(MsgBoxState.MsgBoxCloseCount, before + 1);
        EXPECT_FALSE(dlg->DMsgDlg->Visible);
    }
    // The close button answers Cancel even in a box that offers only OK.
    EXPECT_EQ(RunBox(mbOK, [&] { box().DbtCloseMsgDlgClick(); }), mrCancel);
}

TEST_F(MsgBoxTest, AMouseClickOnAButtonReachesItThroughTheWindowManager) {
    engine::TEngDWinManager manager;
    manager.RegisterWindow(dlg->DBackground, true);
    // The click lands 5 pixels inside the button, so the button needs a size to be hit. At 60
    // wide, OK and Cancel do not overlap, as they stand 110 apart.
    for (TEngDButton* b : {dlg->DMsgDlgOk, dlg->DMsgDlgCancel}) b->Width = 60, b->Height = 22;
    const int result = RunBox(mbOK | mbCancel, [&] {
        // The manager takes screen coordinates, so the window's position and the button's place
        // inside it are added up.
        const int x = dlg->DMsgDlg->Left + dlg->DMsgDlgCancel->Left + 5, y = dlg->DMsgDlg->Top + dlg->DMsgDlgCancel->Top + 5;
        manager.RouteMouseDown(window::MouseButton::Left, 0, x, y);
        manager.RouteMouseUp(window::MouseButton::Left, 0, x, y);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(MsgBoxState.MsgBoxCloseCount, 1) << "closed by the button, not by the test's close";
}

TEST_F(MsgBoxTest, EnterAnswersOnlyBoxesWithASingleWayToAgree) {
    struct Case {
        int buttons;
        uint16_t key;
        bool quitQuestion;
        int answer;  // Cancel: Enter was ignored and the close button ended the box
    };
    // Enter means OK when the box has OK and no Yes, with or without Cancel, and means Yes only
    // when Yes stands alone. Yes beside any other button makes Enter do nothing, and so does an
    // open quit question, even with OK and Cancel. Escape and Space do nothing either.
    const Case cases[] = {
        {mbOK | mbCancel, window::kVkReturn, false, mrOk},
        {mbOK, window::kVkReturn, false, mrOk},
        {0, window::kVkReturn, false, mrOk},
        {mbYes, window::kVkReturn, false, mrYes},
        {mbYes | mbNo, window::kVkReturn, false, mrCancel},
        {mbYes | mbCancel, window::kVkReturn, false, mrCancel},
        {mbOK | mbYes, window::kVkReturn, false, mrCancel},
        {mbOK | mbCancel, window::kVkReturn, true, mrCancel},
        {mbOK | mbCancel, window::kVkEscape, false, mrCancel},
        {mbOK | mbCancel, window::kVkSpace, false, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " key " << c.key << " quit " << c.quitQuestion);
        // Shared state that outlasts a box, so it is set for every case, false included; otherwise
        // the quit case would switch Enter off for the cases after it.
        MsgBoxState.QuitQuestionOpen = c.quitQuestion;
        const int closesBefore = MsgBoxState.MsgBoxCloseCount;
        EXPECT_EQ(RunBox(c.buttons, [&] {
                      uint16_t key = c.key;
                      dlg->DMsgDlg->OnKeyDown(dlg->DMsgDlg, key, 0);
                  }),
                  c.answer);
        // An ignored key leaves the box to the close button at frame 3, which counts one close. An
        // Enter that answers ends the box without touching the count.
        EXPECT_EQ(MsgBoxState.MsgBoxCloseCount - closesBefore, c.answer == mrCancel ? 1 : 0) << "Enter is no button";
    }
}

// Three dice: limits 20, 25 and 30 steps of 100 ms; the third die rolls picture 13 over its last
// steps; request 1076 goes out once; the box closes itself about 1.2 s after the last step.
TEST_F(MsgBoxTest, ThreeDiceRollToTheirLimitsSendOneRequestAndCloseThemselves) {
    box().DiceCount = 3;
    for (int i = 0; i < 3; ++i) box().DiceRolls[size_t(i)].FinalFace = 4 + i;
    box().MsgDlgStyle = 0;
    std::vector<int> thirdDieFaces;  // the face after each of its steps
    int lastStep = 0;
    uint32_t lastStepTime = 0;
    onFrame = [&](int) {
        if (!box().DiceRolling) return;  // set from the first pass of the loop on
        const TDieRoll& third = box().RollingDice()[2];
        // Several frames can pass within one 100 ms step, so a face is recorded only when the step
        // number has changed. That gives one entry per step, entry 0 being step 1.
        if (third.Step != lastStep) {
            thirdDieFaces.push_back(third.Face);
            lastStep = third.Step;
            lastStepTime = third.LastStepTick;
        }
    };
    EXPECT_EQ(box().Show("", 0), mrOk) << "a box that closes itself answers as its one button";
    const uint32_t closedAt = clock.NowMs();

    const auto& dice = box().RollingDice();
    EXPECT_EQ(dice[0].StepLimit, 20);
    EXPECT_EQ(dice[1].StepLimit, 25);
    EXPECT_EQ(dice[2].StepLimit, 30);
    // The third die still shows picture 13 when its step 30 is recorded, so the final face is put
    // on only after the last step.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dice[size_t(i)].Face, 4 + i) << "die " << i << " ends on its face";
    ASSERT_EQ(thirdDieFaces.size(), 30u);
    // The rolling picture changes every five steps: steps 1 to 5 show 8, 6 to 10 show 9, 11 to 15
    // show 10 and 16 to 20 show 11.
    for (int step = 1; step <= 20; ++step)
        EXPECT_EQ(thirdDieFaces[size_t(step - 1)], 8 + (step - 1) / 5) << "rolling picture of step " << step;
    // These five steps show ordinary faces that are not fixed in advance, so only the range 1 to 6
    // can be checked.
    for (int step = 21; step <= 25; ++step) {
        EXPECT_GE(thirdDieFaces[size_t(step - 1)], 1);
        EXPECT_LE(thirdDieFaces[size_t(step - 1)], 6);
    }
    for (int step = 26; step <= 30; ++step) EXPECT_EQ(thirdDieFaces[size_t(step - 1)], 13) << "step " << step;
    EXPECT_EQ(mainForm->Idents(), std::vector<uint16_t>{1076});
    // The wait is tested once per frame, so the box may close up to one frame length after the
    // 1199 ms have passed, but not before.
    EXPECT_GT(closedAt - lastStepTime, 1199u);
    EXPECT_LE(closedAt - lastStepTime, 1199u + kFrameMs);
    EXPECT_FALSE(box().DiceRolling);
}

TEST_F(MsgBoxTest, OneDieClosesAboutOneAndAHalfSecondsAfterItStopsAndSendsNothing) {
    box().DiceCount = 1;
    box().DiceRolls[0].FinalFace = 6;
    uint32_t stoppedAt = 0;
    uint32_t drawnFace = 0;
    onFrame = [&](int) {
        const TDieRoll& die = box().RollingDice()[0];
        if (die.Step == 20 && stoppedAt == 0) stoppedAt = die.LastStepTick;
        // Zero means not drawn yet. The target is cleared to an opaque colour, so a pixel read
        // back is not zero and the box is painted only once.
        if (die.Face != 6 || drawnFace) return;
        // The die picture stands at the box + the die's place + (-14, 38).
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        dlg->DMsgDlg->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        const int x = dlg->DMsgDlg->Left + die.X - 14 + 5, y = dlg->DMsgDlg->Top + die.Y + 38 + 5;
        // The back buffer is read row by row, 800 pixels to a row; the sample lies 5 pixels inside
        // the die's picture, where a missing picture would leave the black background.
        drawnFace = device.BackBuffer()[size_t(y) * 800 + size_t(x)];
    };
    EXPECT_EQ(box().Show("", 0), mrOk);
    EXPECT_EQ(box().RollingDice()[0].Face, 6);
    EXPECT_EQ(drawnFace, 0xFF666666u) << "the picture of face 6";
    EXPECT_GT(clock.NowMs() - stoppedAt, 1500u);
    EXPECT_LE(clock.NowMs() - stoppedAt, 1500u + kFrameMs);
    // Request 1076 goes out for the boxes with two and three dice, but not for a single die.
    EXPECT_TRUE(mainForm->Idents().empty());
}

TEST_F(MsgBoxTest, StyleAndDiceApplyToTheNextBoxOnly) {
    box().MsgDlgStyle = 2;
    box().DiceCount = 2;
    EXPECT_EQ(box().Show("", 0), mrOk);
    EXPECT_EQ(box().MsgDlgStyle, 1);
    EXPECT_EQ(box().DiceCount, 0);
    EXPECT_FALSE(box().DiceRolling);

    bool rolled = false;
    frames = 0;
    // The second box is held open for 100 frames so that a roll left over from the first would
    // have time to show.
    onFrame = [&](int frame) {
        rolled = rolled || box().DiceRolling;
        if (frame == 100) box().DMsgDlgOkClick(dlg->DMsgDlgOk);
    };
    EXPECT_EQ(box().Show("", mbOK), mrOk);
    EXPECT_FALSE(rolled);
    EXPECT_EQ(dlg->DMsgDlg->Width, kFrameWidth) << "style 1 again";
    EXPECT_EQ(mainForm->Idents(), std::vector<uint16_t>{1076}) << "only the dice box's request";
}

// A handler running inside an open box asks for another: it is refused at once, and neither its text,
// buttons, style nor dice reach the open box.
TEST_F(MsgBoxTest, ABoxAskedForWhileOneIsOpenIsRefusedAndLeavesTheOpenOneAlone) {
    // No real answer, so a nested Show that was never reached cannot pass for a refusal.
    int nested = -1;
    bool openBoxChanged = false;
    onFrame = [&](int frame) {
        if (frame == 1) {
            // Style and dice are set while the first box is already open, as a handler preparing
            // its own box would do. The refused request must not leave them behind for a later box
            // either, which the last two checks confirm.
            box().MsgDlgStyle = 2;
            box().DiceCount = 3;
            nested = box().Show("second", mbYes | mbNo);
        }
        // Checked on every frame up to the 60th and kept once true, so even a change that lasts a
        // single frame is caught.
        openBoxChanged = openBoxChanged || box().MsgDlgText != "first" || dlg->DMsgDlgYes->Visible ||
                         !dlg->DMsgDlgOk->Visible || box().DiceRolling || dlg->DMsgDlg->Width != kFrameWidth;
        if (frame == 60) box().DMsgDlgOkClick(dlg->DMsgDlgOk);
    };
    EXPECT_EQ(box().Show("first", mbOK | mbCancel), mrOk);
    EXPECT_EQ(nested, mrCancel);
    EXPECT_FALSE(openBoxChanged);
    EXPECT_EQ(frames, 60) << "the open box ran on undisturbed";
    EXPECT_TRUE(mainForm->Idents().empty());
    EXPECT_EQ(box().MsgDlgStyle, 1);
    EXPECT_EQ(box().DiceCount, 0);
}

TEST_F(MsgBoxTest, AnAnswerNeverCarriesOverToTheNextBox) {
    EXPECT_EQ(RunBox(mbYes | mbNo, [&] { box().DMsgDlgOkClick(dlg->DMsgDlgNo); }), mrNo);
    // Hidden by someone else than its buttons: Cancel, not the last box's No.
    EXPECT_EQ(RunBox(mbYes | mbNo, [&] { dlg->DMsgDlg->SetVisible(false); }), mrCancel);
    // A dice box that closes itself answers OK whatever the box before it answered.
    EXPECT_EQ(RunBox(mbYes | mbNo, [&] { box().DMsgDlgOkClick(dlg->DMsgDlgNo); }), mrNo);
    // The last answer was No, and no button is clicked in the dice box, so an answer left standing
    // would come back here as No.
    box().DiceCount = 1;
    EXPECT_EQ(box().Show("", 0), mrOk);
}

// The order of the members matters: the manager is built on the window and both forms on the
// manager, and they are destroyed in the reverse order.
struct NativeEdits {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm4 chat{manager};
    TForm6 input{manager};
};

TEST_F(MsgBoxTest, TheProgramsEndAnswersCancelAndBringsTheHiddenEditsBack) {
    app::Application application;
    NativeEdits edits;
    edits.chat.Show();
    box().MsgDlgStyle = 2;
    bool chatHiddenMeanwhile = false;
    onFrame = [&](int frame) {
        chatHiddenMeanwhile = !edits.chat.Visible();
        // Terminate stands in for the program closing under an open box. No further frame runs,
        // hence the count of 2, and the box still cleans up after itself: it hides, shows the chat
        // edit again and puts the style back to 1.
        if (frame == 2) application.Terminate();
    };
    EXPECT_EQ(box().Show("quit?", mbOK | mbCancel), mrCancel);
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(chatHiddenMeanwhile);
    EXPECT_TRUE(edits.chat.Visible());
    EXPECT_FALSE(dlg->DMsgDlg->Visible);
    EXPECT_FALSE(box().IsOpen());
    EXPECT_EQ(box().MsgDlgStyle, 1);
}

TEST_F(MsgBoxTest, InputModeLaysTheMessageInputOverTheBoxAndEnterThereAnswersOk) {
    NativeEdits edits;
    // Text from an earlier use, which opening the box has to clear before the player types.
    edits.input.Edit1.SetText("left over");
    std::optional<forms::Rect> placed;
    onFrame = [&](int frame) {
        if (frame != 1) return;
        EXPECT_TRUE(edits.input.Visible());
        EXPECT_EQ(edits.input.Edit1.Text(), "");
        // The bounds are taken while the input is shown, since it is hidden again when Show
        // returns. The optional also proves that the callback ran.
        placed = edits.input.Bounds();
        edits.input.Edit1.SetText("guild name");
        uint16_t enter = window::kVkReturn;
        // Enter is given to the edit itself, not to the box window; it answers OK, and the typed
        // text ends up in MsgDlgInput.
        edits.input.Edit1KeyDown(enter, 0);
    };
    EXPECT_EQ(box().Show("name?", mbOK | mbInput), mrOk);
    EXPECT_EQ(box().MsgDlgInput, "guild name");
    EXPECT_FALSE(edits.input.Visible());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->left, dlg->DMsgDlg->Left + 40);
    EXPECT_EQ(placed->top, dlg->DMsgDlg->Top + dlg->DMsgDlg->Height / 2 - 10);

    // A box without input leaves the input and its last text alone.
    edits.input.Show();
    EXPECT_EQ(RunBox(mbOK, [&] { box().DMsgDlgOkClick(dlg->DMsgDlgOk); }), mrOk);
    EXPECT_TRUE(edits.input.Visible());
    EXPECT_EQ(box().MsgDlgInput, "guild name");
}

// Style 1 with OK and Cancel and two lines of text, drawn over a plain background. When the drawing
// changes on purpose, run the test with VQ_WRITE_GOLDEN=1 and look at
// tests/dialogs/golden/msgbox_style1.png before committing it.
TEST_F(MsgBoxTest, StyleOneBoxMatchesTheGoldenPicture) {
    dlg->DMsgDlgOk->UseLibraryImage(skin.get(), kOkFace);
    dlg->DMsgDlgCancel->UseLibraryImage(skin.get(), kCancelFace);
    dlg->DbtCloseMsgDlg->UseLibraryImage(skin.get(), kCloseFace);
    dlg->DbtCloseMsgDlg->Left = kFrameWidth - 24;
    dlg->DbtCloseMsgDlg->Top = 8;
    std::vector<uint32_t> frame;
    onFrame = [&](int) {
        // Set on every call, but the callback also answers the box, so just one picture is taken.
        dlg->DMsgDlgCancel->Pressed = true;  // shows the pressed face
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF406080);
        dlg->DMsgDlg->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        // The pixels are copied out while the box is still open, because the comparison runs only
        // after Show has returned.
        frame.assign(device.BackBuffer(), device.BackBuffer() + size_t(800) * 600);
        box().DMsgDlgOkClick(dlg->DMsgDlgOk);
    };
    // The doubled backslash in the source is a single one in the text, and it separates the two
    // lines.
    box().Show(GbkText(u8"是否确认退出游戏？\\Version 2.31 (ABC)"), mbOK | mbCancel);
    // Stops here if the callback never drew, as the comparison would otherwise read an empty frame
    // as 800 by 600 pixels.
    ASSERT_EQ(frame.size(), size_t(800) * 600);
    ExpectMatchesGolden(frame, 800, 600, test::GoldenFile("dialogs", "msgbox_style1.png"));
}

}  // namespace
}  // namespace vq::test
