// The main form's sound: the device, the effect engine and music player only on a device that
// plays, the sound lists, and their release.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "core/ClMain.h"
#include "engine/EngImpl.h"
#include "engine/SoundUtil.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/MessageBox.h"
#include "support/TempFolder.h"

using namespace vq;

namespace {

class MainFormSound : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        fs::SetGameFolder(folder_.Path().string());
        window::SetErrorBoxHandler([this](const std::string& text) { errorBoxes_.push_back(text); });
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, GbkText(u8"木剑"), {}) + "\r\n");
        folder_.Write("wav/sound.lst", "5: wav\\a.wav\r\n");
    }
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::TEngImpl::SetBassLibraryName("");
        window::SetErrorBoxHandler(nullptr);
        fs::SetGameFolder(".");
    }

    std::unique_ptr<TfrmMain> MakeForm() {
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        return std::make_unique<TfrmMain>(std::move(setup));
    }

    test::TempFolder folder_;
    app::Application application_;
    std::vector<std::string> errorBoxes_;
};

// "dummy" opens an output that plays nowhere; an unknown driver is a machine without a sound card.
INSTANTIATE_TEST_SUITE_P(Drivers, MainFormSound, ::testing::Values("dummy", "no-such-driver"));

TEST_P(MainFormSound, SoundFollowsTheDeviceAndGoesWithTheForm) {
    const bool plays = std::string(GetParam()) == "dummy";
    auto form = MakeForm();
    testing::internal::CaptureStderr();
    form->FormCreate();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(audio::AudioDevice::Current(), nullptr);
    EXPECT_EQ(audio::AudioDevice::Current()->Silent(), !plays);
    // Without sound the terminal is told so in one line, with the reason.
    EXPECT_EQ(printed, plays ? "" : "vqclient: sound is off: " + audio::AudioDevice::Current()->Failure() + "\n");
    EXPECT_EQ(engine::SoundEngine != nullptr, plays);
    EXPECT_EQ(engine::MediaPlayer != nullptr, plays);
    EXPECT_EQ(engine::Sound.SoundList[5], "wav\\a.wav");
    EXPECT_TRUE(engine::Sound.MusicEnabled);
    EXPECT_TRUE(engine::SoundUtilHooks.log);

    // The engine starts whether or not there is sound, and the sound routines run without errors.
    form->FormShow();
    EXPECT_TRUE(form->EngineReady());
    engine::PlaySound(5);
    engine::PlayMp3(".\\Music\\1.mp3", true);
    EXPECT_TRUE(errorBoxes_.empty());

    form->FormDestroy();
    EXPECT_EQ(engine::SoundEngine, nullptr);
    EXPECT_EQ(engine::MediaPlayer, nullptr);
    EXPECT_EQ(audio::AudioDevice::Current(), nullptr);
    EXPECT_EQ(form->UiImages(0), nullptr) << "no pictures once the engine is gone";
}

}  // namespace
