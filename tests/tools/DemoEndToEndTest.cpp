// The whole client against the demo gate, headless: the demo folder as game folder, the login road
// through the client's own screens and windows, then play. The gate's world runs on the test's
// manual clock, which the client's frames move. The last frame is kept as a picture for people to
// look at (it is not compared).
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/IdPassWin1.h"
#include "core/IntroScn.h"
#include "core/SelChrScn.h"
#include "engine/EngImpl.h"
#include "lib/DemoFolder.h"
#include "lib/DemoGate.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureWrite.h"
#include "platform/sys/Clock.h"
#include "platform/window/HeadlessWindow.h"
#include "support/DialogFormScope.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "world/DrawScrn.h"
#include "world/GameState.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq::tools {
namespace {

class DemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteDemoFolder(folder_.Path().string()));
        fs::SetGameFolder(folder_.Path().string());
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        ASSERT_TRUE(gate_.Listening());
        server_ = std::thread([this] { gate_.Run(); });
    }
    void TearDown() override {
        SaveLastFrame();
        form_.reset();
        gate_.Stop();
        if (server_.joinable()) server_.join();
        engine::TEngImpl::SetBassLibraryName("");
        fs::SetGameFolder(".");
        ResetGameState();
    }

    TfrmMain& StartClient() {
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        setup.launcher.loginAddress = "127.0.0.1";
        setup.launcher.loginPort = gate_.Port(DemoGateRole::Login);
        form_ = std::make_unique<TfrmMain>(std::move(setup));
        form_->FormCreate();
        dialogs_.dlg.LayoutGameDialogs();  // as the splash does before the main form shows
        form_->FormShow();
        EXPECT_TRUE(form_->EngineReady());
        // The game's picture libraries, which the start-up loader opens in the whole program.
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
        return *form_;
    }

    // Runs the client's frames (31 ms of the manual clock each) until done() holds; false after
    // timeoutMs of real time.
    bool Play(const std::function<bool()>& done, int timeoutMs = 20000) {
        return test::WaitFor(
            [&] {
                if (done()) return true;
                application_.ProcessMessages();
                form_->RunIdleFrame();
                return done();
            },
            timeoutMs);
    }

    bool GateSaid(const std::string& part) {
        std::lock_guard lock(logLock_);
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // The client's last picture as a PNG beside the test program, for people to look at.
    void SaveLastFrame() {
        engine::TEngImpl* engine = engine::TEngImpl::Instance();
        gpu::Device* device = engine ? engine->Device() : nullptr;
        if (!device) return;
        image::Picture frame;
        frame.width = device->BackBufferWidth();
        frame.height = device->BackBufferHeight();
        frame.pixels.assign(device->BackBuffer(), device->BackBuffer() + static_cast<size_t>(frame.width) * frame.height);
        for (uint32_t& pixel : frame.pixels) pixel |= 0xFF000000u;
        std::filesystem::create_directories(VQ_TEST_ARTIFACTS);
        image::WriteFileBytes(std::string(VQ_TEST_ARTIFACTS) + "/demo-end-to-end.png", image::EncodePng(frame));
    }

    sys::ManualClock clock_{5000};
    sys::ScopedClock clockScope_{clock_};
    vq::test::TempFolder folder_;
    app::Application application_;
    window::HeadlessWindow formsWindow_;
    forms::FormManager manager_{&formsWindow_};
    vq::test::DialogFormScope dialogs_;
    TForm7 fields_{manager_};
    std::mutex logLock_;
    std::vector<std::string> log_;
    DemoGate gate_{[this](const std::string& line) {
        std::lock_guard lock(logLock_);
        log_.push_back(line);
    }};
    std::thread server_;
    std::unique_ptr<TfrmMain> form_;
};

TEST_F(DemoEndToEndTest, TheClientWalksTheLoginRoadAndEntersTheDemoWorld) {
    TfrmMain& form = StartClient();

    // The login screen: account and password typed into the login fields, then OK.
    ASSERT_TRUE(Play([&] { return form.DrawScreen().CurrentScene() == &form.LoginScene() && fields_.Visible(); }));
    fields_.EdID.SetText("newbie");
    fields_.EdPass.SetText("any-password");
    dialogs_.dlg.DLoginOk->OnClick(dialogs_.dlg.DLoginOk, 0, 0);

    // The only server is chosen; the selection screen lists the two characters; start the first.
    TSelectChrScene& selection = *form.SelectChrScene();
    ASSERT_TRUE(Play([&] { return selection.Slots[1].Used; }));
    ASSERT_TRUE(selection.Slots[0].Selected);
    dialogs_.dlg.DscSelect1Click(dialogs_.dlg.DscStart);

    // Play: the player stands where the gate put it.
    ASSERT_TRUE(Play([&] { return Actors.PlayerActor != nullptr; }));
    EXPECT_EQ(Actors.PlayerActor->CellX, kDemoStart.x);
    EXPECT_EQ(Actors.PlayerActor->CellY, kDemoStart.y);
    EXPECT_EQ(form.DrawScreen().CurrentScene(), &form.PlayScene());

    // A few seconds of the world: the NPC and the monsters are in the scene.
    ASSERT_TRUE(Play([&] { return GateSaid("game gate: "); }));
    for (int frame = 0; frame < 100; ++frame) form.RunIdleFrame();
    EXPECT_GE(form.PlayScene().ActorList.size(), 5u) << "the player, the NPC and three monsters";
    EXPECT_EQ(Actors.PlayerActor->DressCode, kDemoDressCode);
    EXPECT_EQ(Actors.PlayerActor->WeaponCode, kDemoWeaponCode);

    EXPECT_TRUE(GateSaid("account \"newbie\" logs in"));
    EXPECT_TRUE(GateSaid("two characters listed"));
    EXPECT_TRUE(GateSaid("enters play at 30,33 on map 0"));
    EXPECT_FALSE(GateSaid("any-password"));
}

}  // namespace
}  // namespace vq::tools
