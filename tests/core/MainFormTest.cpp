/*
 * Runs a complete TfrmMain on a headless window and checks its creation, engine start, frames,
 * input handling and the requests it sends. A test first writes the game files it needs into a
 * temporary folder, since FormCreate reads them. It then either calls MakeForm and FormCreate
 * itself, to look at creation alone, or takes a running, connected form from StartedForm. Results
 * are read from the form, the headless window, the fake gate or shared globals such as Fade and
 * ImageDraw, which TearDown resets through ResetGameState.
 */
#include "core/ClMain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/HeaderCodec.h"
#include "engine/DrawEIImages.h"
#include "engine/EngImpl.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/VirtualKey.h"
#include "support/FakeGateServer.h"
#include "support/TempFolder.h"
#include "world/GameState.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

using namespace vq;

namespace {

// Holds what must outlive a form: the clock, the folder, the application and the gate. The form
// itself is a local of the test body, so it is already destroyed when TearDown runs.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::SetGameFolder(folder_.Path().string());
        window::SetErrorBoxHandler([this](const std::string& text) { errorBoxes_.push_back(text); });
    }
    // The error box handler captures this fixture, so it has to be removed before the fixture
    // goes. The game state is reset because it is global and would carry over into the next test.
    void TearDown() override {
        engine::TEngImpl::SetBassLibraryName("");
        window::SetErrorBoxHandler(nullptr);
        fs::SetGameFolder(".");
        ResetGameState();
    }

    // The smallest item list that lets FormCreate succeed: one item with zeroed numbers. Without
    // it creation ends the application.
    void WriteStdItems() {
        tools::StdItemNumbers numbers{};
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n");
    }

    std::unique_ptr<TfrmMain> MakeForm(TLauncherBlock launcher = {}) {
        MainFormSetup setup;
        auto headless = std::make_unique<window::HeadlessWindow>();
        // The raw pointer is taken before ownership moves into the setup. It refers to the window
        // of the latest form made and must not be used once that form is gone.
        window_ = headless.get();
        setup.window = std::move(headless);
        setup.launcher = std::move(launcher);
        return std::make_unique<TfrmMain>(std::move(setup));
    }

    // A created and shown main form whose engine runs on the headless window, connected to the fake
    // login gate.
    std::unique_ptr<TfrmMain> StartedForm() {
        WriteStdItems();
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        TLauncherBlock launcher;
        launcher.loginAddress = "127.0.0.1";
        // The gate picks its port at run time, so the form learns it through the launcher block,
        // which has to be filled before the form is made.
        launcher.loginPort = gate_.Port(test::FakeGate::Login);
        auto form = MakeForm(launcher);
        form->FormCreate();
        form->FormShow();
        // The connection completes only while messages are pumped. EXPECT is used because ASSERT
        // cannot appear in a function that returns a value.
        EXPECT_TRUE(test::PumpUntil([&] { return form->CSocket.Socket().Connected(); }));
        return form;
    }

    sys::ManualClock clock_{5000};
    // Puts clock_ in place of the system clock for the fixture's lifetime, so it must be declared
    // after clock_.
    sys::ScopedClock clockScope_{clock_};
    test::TempFolder folder_;
    app::Application application_;
    window::HeadlessWindow* window_ = nullptr;
    std::vector<std::string> errorBoxes_;
    test::FakeGateServer gate_;
};

}  // namespace

// WriteStdItems is left out on purpose: the missing list must give exactly one error box and a
// terminated application.
TEST_F(MainFormTest, MissingItemListShowsTheErrorAndEndsTheApplication) {
    auto form = MakeForm();
    form->FormCreate();
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"Load ItemDB Error!"});
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(MainFormTest, CreationTakesTheLauncherValues) {
    WriteStdItems();
    folder_.Write("ver.dat", "abc");
    TLauncherBlock launcher;
    launcher.caption = "Caption";
    launcher.areaText = "12345678North-0123456789South";
    launcher.versionFilePath = "ver.dat";
    auto form = MakeForm(launcher);
    form->FormCreate();
    EXPECT_TRUE(errorBoxes_.empty());
    EXPECT_FALSE(application_.Terminated());
    // The digits in front of each name, eight and ten of them here, are dropped, and the dash
    // between the names stays.
    EXPECT_EQ(form->AreaName(), "North-South");
    EXPECT_EQ(application_.Title(), "ZelunVorn-North-South");
    // The part before the slash is the MD5 digest of the file's content, the three bytes abc.
    EXPECT_EQ(form->VersionText(), "900150983cd24fb0d6963f7d28e17f72/2.31");
    EXPECT_EQ(window_->Caption(), "Caption");
}

// Comment lines and blank lines give no entry. A skill line is split at its first two commas, so
// the third stays in the description, and an item line is split at its first equals sign only. A
// line without separators still gives an entry, with an empty description.
TEST_F(MainFormTest, DescriptionLists) {
    WriteStdItems();
    folder_.Write("Vq/Data/SkillDesc.lst", ";comment\r\n\r\nFire,Ball,burns the, target\r\nOnly\r\n");
    folder_.Write("Vq/Data/ItemDesc.lst", "Sword=sharp=very\r\n;x=y\r\n");
    auto form = MakeForm();
    form->FormCreate();
    ASSERT_EQ(form->SkillDescs().size(), 2u);
    EXPECT_EQ(form->SkillDescs()[0].name, "Fire");
    EXPECT_EQ(form->SkillDescs()[0].second, "Ball");
    EXPECT_EQ(form->SkillDescs()[0].description, "burns the, target");
    EXPECT_EQ(form->SkillDescs()[1].name, "Only");
    EXPECT_EQ(form->SkillDescs()[1].description, "");
    ASSERT_EQ(form->ItemDescs().size(), 1u);
    EXPECT_EQ(form->ItemDescs()[0].name, "Sword");
    EXPECT_EQ(form->ItemDescs()[0].description, "sharp=very");
}

TEST_F(MainFormTest, CreationReadsTheHintAndMagicNameListsAndEmptiesTheEmoteSlots) {
    WriteStdItems();
    folder_.Write("Vq/Data/TzHintList.txt", "first\r\n\r\nthird");
    auto form = MakeForm();
    form->FormCreate();
    // Unlike the description lists, this one keeps its blank line, so an entry's index matches its
    // line in the file.
    EXPECT_EQ(form->TzHintList(), (std::vector<std::string>{"first", "", "third"}));
    EXPECT_TRUE(form->MagicNames().empty()) << "a missing file leaves its list empty";
    for (int32_t slot : form->EmoteSlots) EXPECT_EQ(slot, -1);
}

TEST_F(MainFormTest, CreationKeepsTheDesktopSizeAndCentresTheFormOnIt) {
    WriteStdItems();
    struct Case {
        int desktopWidth, desktopHeight, left, top;
    };
    // The form is 800 by 600, so a 1366 by 768 desktop gives (1366 - 800) / 2 = 283 and (768 -
    // 600) / 2 = 84. One spare pixel rounds to 0, and a desktop smaller than the form gives
    // negative positions, not clamped ones.
    for (const Case& c : {Case{1366, 768, 283, 84}, Case{801, 601, 0, 0}, Case{640, 480, -80, -60}}) {
        auto form = MakeForm();
        // Must come before FormCreate, which reads the desktop size and places the window.
        window_->SetDesktopSize(c.desktopWidth, c.desktopHeight);
        form->FormCreate();
        EXPECT_EQ(form->DesktopWidth, c.desktopWidth);
        EXPECT_EQ(form->DesktopHeight, c.desktopHeight);
        int left = 0, top = 0;
        window_->Position(left, top);
        EXPECT_EQ(left, c.left) << c.desktopWidth;
        EXPECT_EQ(top, c.top) << c.desktopHeight;
    }
}

// The limit is exclusive: Tab 500 ms after Alt does nothing, and at 499 ms it minimises. The hook
// returns false for the Tab that minimises and true for the one that came too late.
TEST_F(MainFormTest, AltThenTabWithinHalfASecondMinimises) {
    WriteStdItems();
    auto form = MakeForm();
    form->FormCreate();
    form->KeyboardHookProc(window::kVkAlt);
    clock_.Advance(500);
    EXPECT_TRUE(form->KeyboardHookProc(window::kVkTab));
    EXPECT_FALSE(window_->IsMinimised());

    // A fresh Alt restarts the interval; counted from the first one, the next Tab would come after
    // 999 ms.
    form->KeyboardHookProc(window::kVkAlt);
    clock_.Advance(499);
    EXPECT_FALSE(form->KeyboardHookProc(window::kVkTab));
    EXPECT_TRUE(window_->IsMinimised());
}

TEST_F(MainFormTest, FramingCountsFrom100AndCyclesThrough101To109) {
    auto form = StartedForm();
    std::vector<test::FakeStep> steps;
    for (int i = 0; i < 12; ++i) {
        // The fourth frame passes 2 instead of 1 and goes out with the counter 3. It still uses up
        // the turn of 103, so the next frame carries 104. After 109 the count returns to 101, not
        // to 100.
        form->SendFrame(EncodeHeader(BuildHeader(static_cast<uint16_t>(1000 + i), 0, 0, 0, 0, 0)), i == 3 ? 2 : 1);
        steps.push_back(test::ExpectRequest(static_cast<uint16_t>(1000 + i)));
    }
    gate_.Run(test::FakeGate::Login, std::move(steps));
    ASSERT_TRUE(gate_.WaitDone());
    EXPECT_TRUE(gate_.Failures().empty());
    std::vector<std::string> counters;
    for (const auto& received : gate_.Received(test::FakeGate::Login)) counters.push_back(received.counter);
    const std::vector<std::string> expected = {"100", "101", "102", "3",   "104", "105",
                                               "106", "107", "108", "109", "101", "102"};
    EXPECT_EQ(counters, expected);
}

TEST_F(MainFormTest, PaletteColoursComeFromTheColourTable) {
    std::string colors(1024, '\0');
    colors[4 * 7 + 0] = 10;  // blue
    colors[4 * 7 + 1] = 20;  // green
    colors[4 * 7 + 2] = 30;  // red
    folder_.Write("Vq/color.DAT", colors);  // found whatever the letter case
    auto form = StartedForm();
    ASSERT_TRUE(form->EngineReady());
    // The table stores blue, green, red, and 10, 20, 30 are 0A, 14, 1E in hex. PaletteColor puts
    // red in the high colour byte and adds full alpha; PaletteColorBGR puts blue there and leaves
    // the top byte zero.
    EXPECT_EQ(form->PaletteColor(7), 0xFF1E140Au);
    EXPECT_EQ(form->PaletteColorBGR(7), 0x000A141Eu);
    EXPECT_EQ(form->PaletteColor(8), 0xFF000000u);
}

TEST_F(MainFormTest, WithoutColourTableThePaletteIsBlack) {
    auto form = StartedForm();
    EXPECT_EQ(form->PaletteColor(0), 0xFF000000u);
    EXPECT_EQ(form->PaletteColorBGR(255), 0u);
}

TEST_F(MainFormTest, ADamagedImageLibraryIsNamedInTheDebugLog) {
    folder_.Write("Vq/V-GamePlan.qzl", "damaged");
    auto form = StartedForm();
    const std::string log = folder_.Read("!FAQQ9Log.ui");
    const std::string line = "Image library Vq\\V-GamePlan.qzl cannot be opened\r\n";
    // Checked first because the comparison below would also hold for a missing line, when both
    // searches return npos.
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

TEST_F(MainFormTest, EngineStartsAt32FramesPerSecondOnTheFormsWindow) {
    auto form = StartedForm();
    engine::IEng* eng = form->Engine();
    ASSERT_NE(eng, nullptr);
    EXPECT_EQ(eng->System_ReadWindow(engine::kStateHostWindow), &form->Window());
    EXPECT_EQ(eng->System_ReadInt(engine::kStateFps), 32);
    EXPECT_EQ(eng->System_ReadInt(engine::kStateScreenWidth), 800);
    EXPECT_EQ(eng->System_ReadInt(engine::kStateScreenHeight), 600);
    // Each idle call runs one frame, which presents the cleared picture.
    form->RunIdleFrame();
    form->RunIdleFrame();
    EXPECT_EQ(window_->PresentCount(), 2);
    EXPECT_EQ(window_->FramePixel(400, 300) & 0x00FFFFFFu, 0u);
}

TEST_F(MainFormTest, EngineStartMakesTheDrawingObjectAndDestructionFreesIt) {
    auto form = StartedForm();
    ASSERT_NE(ImageDraw, nullptr);
    EXPECT_EQ(ImageDraw->FontName, u"宋体");
    EXPECT_EQ(ImageDraw->FontSize, 12);
    ASSERT_NE(ImageDraw->Font(0), nullptr);
    EXPECT_TRUE(ImageDraw->Font(0)->Ready());
    // Only the destructor runs here, with no FormDestroy call before it, so it alone must release
    // the drawing object and clear the global pointer.
    form.reset();
    EXPECT_EQ(ImageDraw, nullptr);
}

TEST_F(MainFormTest, PeriodicRequestOnlyInPlayEveryThreeSeconds) {
    auto form = StartedForm();
    form->Session = 77;
    form->RunIdleFrame();  // no request before play

    TActor player;
    // Setting the player's actor is what puts the game in play for this test; the frame above ran
    // without one.
    Actors.PlayerActor = &player;
    // Starts the interval now. 97 frames of 31 ms make 3007 ms, so three requests take about 291
    // of the 300 frames and a fourth does not fit.
    form->PeriodicRequestTick.Mark(sys::TickMs());
    for (int frame = 0; frame < 300; ++frame) form->RunIdleFrame();  // each frame moves the clock by 31 ms
    test::FakeRequest periodic;
    periodic.ident = 1062;
    periodic.session = 77;
    gate_.Run(test::FakeGate::Login,
              {test::ExpectRequest(periodic), test::ExpectRequest(periodic), test::ExpectRequest(periodic)});
    ASSERT_TRUE(gate_.WaitDone());
    EXPECT_TRUE(gate_.Failures().empty());
    std::vector<int32_t> counters;
    // The request carries its running number, counted from 0, in the header's recog field.
    for (const auto& received : gate_.Received(test::FakeGate::Login)) counters.push_back(received.header.recog);
    // 300 frames of 31 ms are 9.3 s: three requests, the first once 3000 ms have passed.
    EXPECT_EQ(counters, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(form->PeriodicRequestCount, 3);
}

TEST_F(MainFormTest, FadeStepsTwoPerFrame) {
    auto form = StartedForm();
    Fade.FadeOutActive = true;
    Fade.FadeLevel = 7;
    std::vector<int32_t> levels;
    // The cap of 20 ends the loop if the fade never finishes.
    while (Fade.FadeOutActive && levels.size() < 20) {
        form->RenderFrame();
        levels.push_back(Fade.FadeLevel);
    }
    // A step from 1 would leave the range, so the fourth frame keeps the level and only clears the
    // active flag. Fading in ends the same way at 29.
    EXPECT_EQ(levels, (std::vector<int32_t>{5, 3, 1, 1}));
    Fade.FadeInActive = true;
    Fade.FadeLevel = 25;
    levels.clear();
    while (Fade.FadeInActive && levels.size() < 20) {
        form->RenderFrame();
        levels.push_back(Fade.FadeLevel);
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{27, 29, 29}));
}

TEST_F(MainFormTest, MouseAndTypedTextReachTheDrawnWindowsAndFramesPaintThem) {
    auto form = StartedForm();
    engine::TEngDWindow win;
    engine::TEngDEDIT edit;
    win.Left = 100, win.Top = 100;
    // The field's position is relative to its parent, so it starts at 110, 110 on the screen and
    // the pointer at 115, 115 lies inside it.
    edit.Left = 10, edit.Top = 10, edit.MaxLen = 30, edit.DParent = &win;
    win.Loaded({&edit});
    int downs = 0, paints = 0;
    win.OnMouseDown = [&](engine::TEngDConTrol*, window::MouseButton, window::ShiftState, int, int) { ++downs; };
    form->WinManager().RegisterWindow(&win, true);
    window_->SetClipboardText("xy");

    const auto send = [&](window::EventKind kind, int x, int y, std::string text = {},
                          window::MouseButton button = window::MouseButton::Left) {
        window::WindowEvent e;
        e.kind = kind, e.x = x, e.y = y, e.text = std::move(text), e.button = button;
        form->HandleWindowEvent(e);
    };
    send(window::EventKind::MouseMove, 115, 115);  // hovering focuses the edit field
    // A two-byte GBK character arrives as one event, and the control character 0x16 is Ctrl+V,
    // which pastes the clipboard's xy.
    for (std::string typed : {std::string("a"), GbkText(u8"中"), std::string("\x16")})
        send(window::EventKind::Char, 0, 0, typed);
    EXPECT_EQ(edit.Text, u"a中xy");

    send(window::EventKind::MouseDown, 180, 180, {}, window::MouseButton::Middle);  // not routed
    EXPECT_EQ(downs, 0);
    send(window::EventKind::MouseDown, 180, 180);
    send(window::EventKind::MouseUp, 180, 180);
    EXPECT_EQ(downs, 1);

    win.OnDirectPaint = [&](engine::TEngDConTrol*, int32_t mode) {
        ++paints;
        EXPECT_EQ(mode, 2);
    };
    form->RenderFrame();
    EXPECT_EQ(paints, 1);
    // The manager holds pointers to windows that are locals here and die before the form, so they
    // must be taken out first.
    form->WinManager().ClearWindows();
}

TEST_F(MainFormTest, DrawnControlsCaptureTheMouseAndShowTheTextBeamOverEditFields) {
    auto form = StartedForm();
    engine::TEngDWindow win;
    engine::TEngDEDIT edit;
    engine::TEngDButton button;
    win.Left = 100, win.Top = 100, win.Width = 200, win.Height = 200;
    edit.Left = 10, edit.Top = 10, edit.DParent = &win;
    // On the screen the button starts at 110, 200, below the edit field, so a press at 115, 205
    // hits it.
    button.Left = 10, button.Top = 100, button.DParent = &win;
    win.Loaded({&edit, &button});
    form->WinManager().RegisterWindow(&win, true);
    const auto send = [&](window::EventKind kind, int x, int y) {
        window::WindowEvent e;
        e.kind = kind, e.x = x, e.y = y, e.button = window::MouseButton::Left;
        form->HandleWindowEvent(e);
    };

    send(window::EventKind::MouseMove, 115, 115);
    EXPECT_EQ(window_->Cursor(), window::CursorShape::TextBeam);
    send(window::EventKind::MouseMove, 250, 250);
    EXPECT_EQ(window_->Cursor(), window::CursorShape::Arrow);

    send(window::EventKind::MouseDown, 115, 205);  // on the button: it holds the mouse until the release
    EXPECT_TRUE(window_->MouseCaptured());
    // This point is outside both the drawn window and the 800 by 600 screen; the capture must last
    // until the button is released there.
    send(window::EventKind::MouseMove, 900, 700);
    EXPECT_TRUE(window_->MouseCaptured());
    send(window::EventKind::MouseUp, 900, 700);
    EXPECT_FALSE(window_->MouseCaptured());
    form->WinManager().ClearWindows();
}

// A carried item follows the mouse: each frame draws its picture centred on where the window's mouse
// events last put the pointer, for the player's item and the hero's alike.
TEST_F(MainFormTest, TheCarriedItemIsDrawnAtTheMousePointer) {
    constexpr int kPicture = 40, kW = 20, kH = 16;
    constexpr uint32_t kItemColour = 0xFFC08020;
    // The item refers to its picture by index, so the library needs 41 entries for index 40 to
    // exist; the others stay empty.
    tools::FixturePictures pictures(kPicture + 1);
    pictures[kPicture] = {kW, kH, 0, 0, std::vector<uint32_t>(size_t(kW) * kH, kItemColour)};
    ASSERT_TRUE(tools::WriteLibraryFiles((folder_.Path() / "Vq/Data/Items.qil").string(),
                                         tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4})));
    auto form = StartedForm();
    OpenImageLibraries();
    // Moves go through the window's own queue and the application to the form, so the window's
    // pointer position is updated as in the running program.
    application_.SetWindow(window_);
    application_.SetOnEvent([&](const window::WindowEvent& e) { form->HandleWindowEvent(e); });
    TClientItem item;
    item.Std.SetPicture(kPicture);
    const auto drawnAt = [&](int x, int y) { return (window_->FramePixel(x, y) & 0xFFFFFFu) == (kItemColour & 0xFFFFFFu); };

    struct Case {
        bool hero;
        int x, y;
    } cases[] = {{false, 120, 90}, {false, 700, 520}, {true, 300, 200}};
    // The first round has no earlier position, so the middle of the screen stands for it.
    int lastX = 400, lastY = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Exactly one of the two flags is set in each round, so the picture can come only from the
        // item under test.
        ItemTables.CarriedItemActive = !c.hero;
        ItemExtras.HeroCarriedActive = c.hero;
        (c.hero ? ItemExtras.HeroCarriedItem : ItemTables.CarriedItem).Item = item;
        window::WindowEvent move;
        move.kind = window::EventKind::MouseMove;
        move.x = c.x, move.y = c.y;
        window_->PushEvent(move);
        application_.ProcessMessages();
        form->RenderFrame();
        EXPECT_TRUE(drawnAt(c.x, c.y));
        // For a pointer at 120, 90 the 20 by 16 picture starts at 110, 82; the check below looks
        // at column 109, just outside it.
        EXPECT_TRUE(drawnAt(c.x - kW / 2, c.y - kH / 2)) << "centred on the pointer";
        EXPECT_FALSE(drawnAt(c.x - kW / 2 - 1, c.y));
        EXPECT_FALSE(drawnAt(lastX, lastY)) << "nothing stays where the pointer was";
        lastX = c.x, lastY = c.y;
    }
    // The handler and the window belong to this test's form, while the application outlives it, so
    // both are withdrawn before the form is destroyed.
    application_.SetOnEvent(nullptr);
    application_.SetWindow(nullptr);
    FreeImageLibraries();
}

TEST_F(MainFormTest, AFailingFrameLeavesTheSceneOpenAndTheNextFramePresentsIt) {
    auto form = StartedForm();
    engine::TEngDWindow win;
    bool fail = true;
    win.OnDirectPaint = [&](engine::TEngDConTrol*, int32_t) {
        if (fail) throw std::runtime_error("paint failed");
    };
    form->WinManager().RegisterWindow(&win, true);
    gpu::Device* device = static_cast<engine::TEngImpl*>(form->Engine())->Device();
    const int presented = window_->PresentCount();

    // The exception from the paint handler must not leave RenderFrame. It skips the end of the
    // scene and the presentation, so the next frame starts with a scene already open and has to
    // finish it.
    form->RenderFrame();
    EXPECT_TRUE(device->InScene());
    EXPECT_EQ(window_->PresentCount(), presented);

    fail = false;
    form->RenderFrame();
    EXPECT_FALSE(device->InScene());
    EXPECT_EQ(window_->PresentCount(), presented + 1);
    form->WinManager().ClearWindows();
}
