/*
 * Runs the whole program inside the test process, with a headless window in most cases, a
 * temporary game folder and a manual clock, and checks how a run starts, draws and ends. The tests
 * pass ProgramOptions to RunProgram, which returns only when the run is over, so whatever has to
 * happen during a run hangs on timers that beforeRun arms. The engine and the image libraries are
 * reached through global accessors, which is how the tests see afterwards that they were freed.
 */
#include "core/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "core/Splash.h"
#include "engine/EngImpl.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SdlWindow.h"
#include "support/TempFolder.h"
#include "world/ImageLibraries.h"

using namespace vq;

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::SetGameFolder(folder_.Path().string());
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        // Collects the error texts instead of showing boxes. The handler captures this, so
        // TearDown has to remove it before the fixture goes.
        window::SetErrorBoxHandler([this](const std::string& text) { errorBoxes_.push_back(text); });
        options_.makeWindow = [this](const TLauncherBlock&) {
            auto window = std::make_unique<window::HeadlessWindow>();
            // The program owns the window. This raw pointer is good only while the run lasts, so
            // it is read from inside a timer.
            window_ = window.get();
            return window;
        };
    }
    void TearDown() override {
        window::SetErrorBoxHandler(nullptr);
        engine::TEngImpl::SetBassLibraryName("");
        fs::SetGameFolder(".");
    }

    sys::ManualClock clock_{10000};
    // Declared after clock_ and so destroyed before it: the scope never outlives the clock it
    // refers to.
    sys::ScopedClock clockScope_{clock_};
    test::TempFolder folder_;
    ProgramOptions options_;
    window::HeadlessWindow* window_ = nullptr;
    std::vector<std::string> errorBoxes_;
};

}  // namespace

TEST_F(ProgramTest, StartsRunsFramesAndEndsWhenTheWindowCloses) {
    tools::StdItemNumbers numbers{};
    folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n");

    int presentedAfterTwoSeconds = 0;
    int framesPerSecond = 0;
    bool visible = false;
    app::Timer closer(2000, true);
    options_.beforeRun = [&](app::Application&) {
        closer.SetOnTimer([&] {
            // Switched off first so that the window is closed once. The readings are taken here
            // because the engine is gone and window_ may dangle once RunProgram has returned.
            closer.SetEnabled(false);
            presentedAfterTwoSeconds = window_->PresentCount();
            framesPerSecond = engine::TEngImpl::Instance()->Timer_FramesPerSecond();
            visible = window_->IsVisible();
            window::WindowEvent close;
            close.kind = window::EventKind::Close;
            window_->PushEvent(close);
        });
    };
    EXPECT_EQ(RunProgram(options_), 0);

    EXPECT_TRUE(errorBoxes_.empty());
    EXPECT_TRUE(visible);
    // One frame every 31 ms gives 1000 / 31 = 32 whole frames a second. Over the two seconds that
    // is 1970 / 31 = 63 frames, so 61 to 65 pass below.
    EXPECT_EQ(framesPerSecond, 32);
    // Frames start at the splash form's first tick (30 ms) and follow every 31 ms.
    EXPECT_NEAR(presentedAfterTwoSeconds, (2000 - 30) / 31, 2);
    EXPECT_FALSE(LibrariesLoading.load());
    // The exchange reads the level and also sets it back to 0 for the tests that follow in the
    // same process.
    EXPECT_EQ(UiLevel.exchange(0), 30) << "the loader ran to its end before the main form went";
    EXPECT_EQ(ImageLibrary(LibSlot::Prguse), nullptr) << "the libraries are freed with the main form";
    EXPECT_EQ(engine::TEngImpl::Instance(), nullptr) << "the engine is finished with the main form";
}

// Nothing writes Vq/StdItem.txt here, so the item list cannot be loaded. The failure shows only in
// the error box, as the exit code is still 0.
TEST_F(ProgramTest, WithoutItemListTheProgramShowsTheErrorAndEnds) {
    EXPECT_EQ(RunProgram(options_), 0);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"Load ItemDB Error!"});
}

// A window that cannot be made (no display, a video driver that does not exist) ends the run at the
// start-up tick with the reason; the run would otherwise go on without a window until the guard, a
// minute later on the manual clock, stops it.
TEST_F(ProgramTest, AWindowThatCannotBeMadeEndsTheRunWithTheReason) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<window::Window>()> make;
        std::string reason;
    };
    const Case cases[] = {
        {"no display", [] () -> std::unique_ptr<window::Window> { throw std::runtime_error("no display"); },
         "no display"},
        {"a video driver that does not exist", [] { return std::make_unique<window::SdlWindow>(window::SdlWindowOptions{}); },
         "SDL video"},
    };
    const char* const driver = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string driverBefore = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options_.makeWindow = [&](const TLauncherBlock&) { return c.make(); };
        bool ranOn = false;
        // The guard and ranOn live for one round only, so beforeRun is set anew in each round
        // before RunProgram uses it.
        app::Timer guard(60000, true);
        options_.beforeRun = [&](app::Application& application) {
            guard.SetOnTimer([&] {
                ranOn = true;
                application.Terminate();
            });
        };
        std::string reason;
        try {
            RunProgram(options_);
        } catch (const std::exception& e) {
            reason = e.what();
        }
        EXPECT_FALSE(ranOn) << "the run went on without a window";
        // Only the start is compared, as more text may follow the prefix. A run that throws
        // nothing leaves reason empty and fails here.
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason);
    }
    // The environment belongs to the whole process, so a variable that was unset before is removed
    // again, not left empty.
    if (driver) {
        setenv("SDL_VIDEODRIVER", driverBefore.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}
