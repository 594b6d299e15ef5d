#pragma once
// A fixture for the game's sound routines: a game folder, a manual clock, recording stand-ins for
// the effect engine and the music player, and recording hooks. The shared sound state is reset
// before and after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SoundUtil.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "support/TempFolder.h"

namespace vq::test {

class LoggingSoundEngine : public engine::TSoundEngine {
public:
    explicit LoggingSoundEngine(std::vector<std::string>& events)
        : TSoundEngine(nullptr), events_(events) {}
    bool EffectFile(std::string_view file, bool loop) override {
        events_.push_back((loop ? "loop " : "play ") + std::string(file));
        return true;
    }
    void Clear() override { events_.push_back("clear"); }

private:
    std::vector<std::string>& events_;
};

class RecordingMpeg : public engine::TMPEG {
public:
    explicit RecordingMpeg(std::vector<std::string>& events) : TMPEG(nullptr), events_(events) {}
    bool PlayFile(std::string_view file) override {
        events_.push_back("music " + std::string(file));
        return true;
    }
    void StopPlay() override { events_.push_back("stop music"); }

private:
    std::vector<std::string>& events_;
};

// The sound state and what the tests install: hooks, effect engine and music player.
inline void ResetSoundState() {
    using namespace vq::engine;
    SoundUtilHooks = {};
    SoundEngine.reset();
    MediaPlayer.reset();
    Sound.Reset();
}

struct SoundFixture : ::testing::Test {
    sys::ManualClock clock{10000};
    sys::ScopedClock scope{clock};
    TempFolder folder;
    std::string oldGameFolder = fs::GameFolder();
    std::vector<std::string> events, requests, logs;
    int reconnects = 0;
    bool linkUp = true;

    void SetUp() override {
        using namespace vq::engine;
        ResetSoundState();
        fs::SetGameFolder(folder.Path().string());
        SoundEngine = std::make_unique<LoggingSoundEngine>(events);
        MediaPlayer = std::make_unique<RecordingMpeg>(events);
        Sound.MusicEnabled = true;
        SoundUtilHooks.log = [this](const std::string& text) { logs.push_back(text); };
        SoundUtilHooks.requestDownload = [this](const std::string& file) { requests.push_back(file); };
        SoundUtilHooks.downloadLinkConnected = [this] { return linkUp; };
        SoundUtilHooks.reconnectDownloadLink = [this] { ++reconnects; };
    }
    void TearDown() override {
        ResetSoundState();
        fs::SetGameFolder(oldGameFolder);
    }
    // A file of the game folder (its content does not matter to the recording engine).
    void Put(const std::string& relative) { folder.Write(relative, "RIFF"); }
};

}  // namespace vq::test
