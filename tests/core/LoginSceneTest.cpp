// The login screen: door and fade timing, the options it reads, the windows it shows and hides, the
// login taken from the login fields, and its frames drawn through the running engine.
#include "core/IntroScn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MainFormGate.h"
#include "core/IdPassWin1.h"
#include "core/NativeFormsFixture.h"
#include "engine/EngImpl.h"
#include "engine/SoundUtil.h"
#include "lib/GateCodec.h"
#include "lib/ImageLibraryWriter.h"
#include "support/DialogFormScope.h"
#include "world/DrawScrn.h"
#include "world/GameState.h"
#include "world/ImageLibraries.h"

using namespace vq;

namespace {

// The shared values the login screen writes, put back after each test.
struct SharedValuesReset {
    // Declared as the first member of the fixtures below, it is destroyed after their other
    // members, so nothing of theirs can write the shared values after the reset.
    ~SharedValuesReset() { ResetGameState(); }
};

// Runs the scene alone on a manual clock, without a main form. The clock scope comes before the
// scene, so the scene is built and destroyed under the manual clock.
struct LoginSceneTest : ::testing::Test {
    SharedValuesReset reset;
    sys::ManualClock clock{10000};
    sys::ScopedClock scope{clock};
    TLoginScene scene;

    // Time moves before the drawing, so the frame already sees the ms that have just passed.
    void Frame(uint32_t ms) {
        clock.Advance(ms);
        scene.DrawScene();
    }
};

// The wait adds up over frames: 300 ms leave frame 0, one more makes 301 and gives frame 1. After
// the single step to 2, seven of the twenty frames reach 9 and the other thirteen must change
// nothing.
TEST_F(LoginSceneTest, DoorStepsOnlyAfterMoreThan300MsAndStopsAtTheLastFrame) {
    scene.EnterScene();
    scene.StartDoorOpening();
    Frame(300);
    EXPECT_EQ(scene.DoorFrame, 0);
    Frame(1);
    EXPECT_EQ(scene.DoorFrame, 1);
    Frame(100000);
    EXPECT_EQ(scene.DoorFrame, 2) << "one step per frame, however long the wait";
    for (int i = 0; i < 20; ++i) Frame(301);
    EXPECT_EQ(scene.DoorFrame, 9);
}

TEST_F(LoginSceneTest, TheFadeCountdownStartsOnlyWhenNoneRuns) {
    scene.StartDoorOpening();
    // Starting at 7 saves most of the steps: the first 301 ms give frame 8 without a fade, the
    // second give 9 and start the countdown in the same frame.
    scene.DoorFrame = 7;
    Frame(301);
    EXPECT_FALSE(Fade.FadeOutActive);
    Frame(301);
    EXPECT_EQ(scene.DoorFrame, 9);
    EXPECT_TRUE(Fade.FadeOutActive);
    EXPECT_TRUE(Fade.FadeInActive);
    EXPECT_EQ(Fade.FadeLevel, 29);

    // 15 is a marker: a restart would put the level back to 29.
    Fade.FadeLevel = 15;
    Frame(301);
    EXPECT_EQ(Fade.FadeLevel, 15) << "a countdown under way is not restarted";
    Fade.FadeOutActive = false;
    Frame(301);
    EXPECT_EQ(Fade.FadeLevel, 15) << "nor while the level rises again";
    // With both flags clear no fade is running, so the next frame starts the countdown from 29
    // again.
    Fade.FadeInActive = false;
    Frame(1);
    EXPECT_EQ(Fade.FadeLevel, 29);
}

// One key sets both the sound and the music volume. A missing file and a file without the key both
// give 0; -5000 also mutes, while -100 does not.
TEST_F(LoginSceneTest, EnteringReadsTheSoundOptionAndStartsAfresh) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    struct Case {
        std::optional<std::string> config;
        int32_t volume;
        bool muted;
    } const cases[] = {
        {std::nullopt, 0, false},
        {"[Setup]\r\nVolumn=-5000\r\n", -5000, true},
        {"[Setup]\r\nVolumn=-100\r\n", -100, false},
        {"[Setup]\r\nOther=1\r\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.value_or("no file"));
        // Takes away the file of the row before, so a row without a config really finds none.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(folder.Path() / "Vq" / "Config.ini");
        if (c.config) folder.Write("Vq/Config.ini", *c.config);
        // Leftovers of an earlier visit, planted in every row so that the checks below prove
        // EnterScene clears them.
        scene.DoorOpening = true;
        scene.DoorFrame = 9;
        scene.AccountText = "player";
        scene.EnterScene();
        EXPECT_EQ(engine::Sound.SoundVolume, c.volume);
        EXPECT_EQ(engine::Sound.MusicVolume, c.volume);
        EXPECT_EQ(engine::Sound.SoundOff, c.muted);
        EXPECT_FALSE(scene.DoorOpening);
        EXPECT_EQ(scene.DoorFrame, 0);
        EXPECT_EQ(scene.DoorFrameCount, 10);
        EXPECT_TRUE(scene.AccountText.empty());
        EXPECT_TRUE(scene.ShowLoginFieldsPending);
    }
    // The game folder is a global setting and must not go on naming the temporary folder, which is
    // deleted when the test ends.
    fs::SetGameFolder(".");
}

TEST_F(LoginSceneTest, EntryWindowsFollowTheScreen) {
    test::DialogFormScope dialogs;
    TFrmDlg& dlg = dialogs.dlg;
    // Each window starts in the opposite state to the one expected, so the checks cannot pass
    // unless EnterScene changes both.
    dlg.DLogIn->Visible = false;
    dlg.DNewAccount->Visible = true;
    scene.EnterScene();
    EXPECT_TRUE(dlg.DLogIn->Visible);
    EXPECT_FALSE(dlg.DNewAccount->Visible);

    // Shown again by hand, since entering has just hidden it; opening the door has to hide all
    // three windows.
    dlg.DNewAccount->Visible = true;
    dlg.DChgPw->Visible = true;
    scene.StartDoorOpening();
    EXPECT_FALSE(dlg.DLogIn->Visible);
    EXPECT_FALSE(dlg.DNewAccount->Visible);
    EXPECT_FALSE(dlg.DChgPw->Visible);

    dlg.DLogIn->Visible = true;
    scene.LeaveScene();
    EXPECT_FALSE(dlg.DLogIn->Visible);
}

// The login fields over a main form that only records its requests.
struct LoginFieldsTest : native_test::NativeFormsTest {
    SharedValuesReset reset;
    test::DialogFormScope dialogs;
    std::unique_ptr<native_test::RecordingMainForm> main = MakeMainForm();
    TForm7 fields{manager};
    TLoginScene scene;

    // Leaves the focus on the password, so a test that finds it on the account knows that
    // SubmitLogin moved it.
    void Fill(const std::string& account, const std::string& password) {
        fields.Show();
        fields.EdID.SetText(account);
        fields.EdPass.SetText(password);
        fields.EdPass.SetFocus();
    }
};

// EnterScene only marks the fields as pending and the first frame shows them. Hiding them by hand
// and drawing again proves that the mark is used up.
TEST_F(LoginFieldsTest, TheFirstFrameShowsTheLoginFieldsOnce) {
    scene.EnterScene();
    EXPECT_FALSE(fields.Visible());
    scene.DrawScene();
    EXPECT_TRUE(fields.Visible());
    fields.Hide();
    scene.DrawScene();
    EXPECT_FALSE(fields.Visible());
}

// The frame is "#", one counter digit, 32 characters of header, the encoded body and "!". The body
// therefore starts at 34 and is 35 characters shorter than the frame.
TEST_F(LoginFieldsTest, BothFieldsFilledSendOneLoginAndHideTheFields) {
    Fill("player", "secret");
    scene.SubmitLogin();
    ASSERT_EQ(main->sent.size(), 1u);
    const std::string& frame = main->sent[0];
    // Stops the test on a frame without a body, where the unsigned size - 35 below could wrap
    // round.
    ASSERT_GT(frame.size(), 35u);
    EXPECT_EQ(frame.substr(0, 2), "#0") << "the first frame, counter written modulo 10";
    EXPECT_EQ(frame.back(), '!');
    EXPECT_EQ(tools::GateDecodeHeader(frame.substr(2, 32)).ident, 2001);
    EXPECT_EQ(tools::GateSixBitDecode(frame.substr(34, frame.size() - 35)), "player/secret/2.31");
    EXPECT_FALSE(fields.Visible());
    EXPECT_TRUE(Conn.LoginSent);
    EXPECT_EQ(main->Account, "player");
    EXPECT_EQ(scene.AccountText, "player");
    EXPECT_EQ(fields.EdPass.Text(), "") << "the password is not kept once sent";
    EXPECT_TRUE(dialogs.boxes.empty());
}

// An empty account moves the focus there, an empty password leaves it where Fill put it, and
// neither shows a message. With a separator in both fields the account comes first and only one
// message appears.
TEST_F(LoginFieldsTest, IncompleteOrSeparatorHoldingFieldsSendNothing) {
    const std::string refusal = GbkText(u8"帐号和密码中不能含有字符“/”，请重新输入。");
    struct Case {
        std::string account;
        std::string password;
        bool refused;           // the "/" message was shown
        bool accountFocused;    // else the password keeps or gets the focus
    } const cases[] = {
        {"", "secret", false, true},
        {"", "", false, true},
        {"player", "", false, false},  // nothing at all happens
        {"pla/yer", "secret", true, true},
        {"player", "se/cret", true, false},
        {"a/b", "c/d", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account + " " + c.password);
        // The boxes pile up over the rows, so they are emptied to compare only this row's
        // messages.
        dialogs.boxes.clear();
        Fill(c.account, c.password);
        scene.SubmitLogin();
        EXPECT_TRUE(main->sent.empty());
        EXPECT_FALSE(Conn.LoginSent);
        EXPECT_TRUE(fields.Visible());
        EXPECT_EQ(dialogs.boxes, c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_EQ(fields.EdID.Focused(), c.accountFocused);
        EXPECT_EQ(fields.EdPass.Focused(), !c.accountFocused);
    }
}

TEST_F(LoginFieldsTest, ARefusedLoginShowsTheFieldsWithAnEmptyPassword) {
    Fill("player", "secret");
    // Hidden as after a sent login, so that the call has to bring the fields back; the account
    // survives and only the password is emptied.
    fields.Hide();
    scene.ShowLoginFieldsAgain();
    EXPECT_TRUE(fields.Visible());
    EXPECT_EQ(fields.EdID.Text(), "player");
    EXPECT_EQ(fields.EdPass.Text(), "");
    EXPECT_TRUE(fields.EdPass.Focused());
}

// The login screen as the running main form draws it.
class LoginSceneFrames : public test::MainFormGate {};

// The index is the door frame, so a pixel's colour tells which picture was drawn. Any two entries
// differ by at least 0x7F in some channel, far beyond the tolerance of DoorShown.
constexpr uint32_t kDoorColours[10] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                       0xFFFF00FF, 0xFFFFFFFF, 0xFF808080, 0xFFFF8000, 0xFF8000FF};

tools::FixturePicture Solid(int width, int height, uint32_t argb) {
    tools::FixturePicture picture;
    picture.width = width;
    picture.height = height;
    picture.argb.assign(size_t(width) * size_t(height), argb);
    return picture;
}

// The door picture whose colour the pixel shows (pictures are stored with five bits a channel), or -1.
int DoorShown(uint32_t pixel) {
    for (int i = 0; i < 10; ++i) {
        // Five bits drop the low three of a channel: 0xFF kept as 0xF8 is off by 7, within the 8
        // allowed. Alpha is not compared.
        bool near = true;
        for (int shift : {0, 8, 16}) {
            near = near && std::abs(int((pixel >> shift) & 0xFF) - int((kDoorColours[i] >> shift) & 0xFF)) <= 8;
        }
        if (near) return i;
    }
    return -1;
}

TEST_F(LoginSceneFrames, DoorFramesPlayAt300MsAndTheFadeCountdownLeadsToTheSelectionScreen) {
    tools::FixturePictures pictures(167);
    // This grey is 64 away per channel from the nearest door colour, so DoorShown gives -1 for it.
    pictures[156] = Solid(8, 8, 0xFF404040);
    // Pictures 157 to 166 are door frames 0 to 9, which is why the library needs 167 entries.
    for (int i = 0; i < 10; ++i) pictures[size_t(157 + i)] = Solid(264, 35, kDoorColours[i]);
    ASSERT_TRUE(tools::WriteLibraryFiles((folder_.Path() / "Vq" / "V-GamePlan.qzl").string(),
                                         tools::BuildCompressedLibrary(pictures, tools::DemoPalette(), {2, false})));
    engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    TfrmMain& form = MakeForm();
    form.FormShow();
    TLoginScene& scene = form.LoginScene();
    ASSERT_TRUE(Pump([&] { return form.DrawScreen().CurrentScene() == &scene; }));
    ASSERT_NE(ImageLibrary(LibSlot::VGamePlan), nullptr);
    ASSERT_EQ(ImageLibrary(LibSlot::VGamePlan)->ImageCount(), 167);
    // The cast to a reference throws if the form's window is not the headless one, so the test
    // cannot go on without readable pixels.
    auto& window = dynamic_cast<window::HeadlessWindow&>(form.Window());

    scene.StartDoorOpening();
    std::vector<int> stepFrames;
    int switchFrame = -1;
    bool risingAtSwitch = false;
    // The clock advances after each pass, so frame n is drawn n * 31 ms after the door was
    // started: frame 9 at 279 ms is too early, frame 10 at 310 ms steps. The limit of 200 ends the
    // loop if the screen never changes.
    for (int frame = 0, shown = 0; frame < 200 && switchFrame < 0; ++frame, clock_.Advance(31)) {
        form.RenderFrame();
        if (frame == 0 || frame == 10) {
            SCOPED_TRACE(frame);
            // The first and last pixel of the 264 by 35 picture must show the door, while the
            // pixels just left of and above its corner must not; this pins both its place and its
            // size.
            EXPECT_EQ(DoorShown(window.FramePixel(268, 282)), scene.DoorFrame);
            EXPECT_EQ(DoorShown(window.FramePixel(268 + 263, 282 + 34)), scene.DoorFrame);
            EXPECT_EQ(DoorShown(window.FramePixel(267, 282)), -1);
            EXPECT_EQ(DoorShown(window.FramePixel(268, 281)), -1);
        }
        if (scene.DoorFrame != shown) {
            stepFrames.push_back(frame);
            shown = scene.DoorFrame;
        }
        if (form.DrawScreen().CurrentScene() != &scene) {
            switchFrame = frame;
            risingAtSwitch = Fade.FadeInActive;
        }
    }
    // 31 ms frames: a step every tenth frame (310 ms); the last door frame from frame 90 on, then the
    // fade level drops from 29 by 2 a frame and the screen changes when it has reached 1.
    EXPECT_EQ(stepFrames, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    // From 29 down to 1 by 2 takes 14 frames, and 90 + 14 = 104.
    EXPECT_EQ(switchFrame, 104);
    EXPECT_EQ(scene.DoorFrame, 9);
    EXPECT_TRUE(risingAtSwitch) << "the selection screen starts while the level rises again";
}

}  // namespace
