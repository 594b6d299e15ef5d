#pragma once
// The main form: the game's window and owner of what the client does at run time: the engine and its
// callbacks, the screens, the connection state and the player's input.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/LauncherBlock.h"
#include "core/UiImages.h"
#include "engine/Eng.h"
#include "platform/app/Timer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/window/Window.h"

namespace vq::app {
class Application;
}

namespace vq {

class TDrawScreen;
class TIntroScene;
class TLoginScene;
class TSelectChrScene;
class TLoginNotice;
class TPlayScene;

struct TSkillDesc {
    std::string name;
    std::string second;
    std::string description;
};

struct TItemDesc {
    std::string name;
    std::string description;
};

// What the main form is made with: the program's window, the launcher's settings and the command line.
struct MainFormSetup {
    std::unique_ptr<window::Window> window;
    TLauncherBlock launcher;
    std::string tagArgument;  // the third command-line argument, or empty
};

class TfrmMain {
public:
    explicit TfrmMain(MainFormSetup setup);
    virtual ~TfrmMain();
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void AppException(const std::exception& e);

    // Window input and window commands, as the application loop delivers them.
    void HandleWindowEvent(const window::WindowEvent& event);
    void WMSysCommand(uint32_t command);
    // The thread keyboard hook: false when the event was taken (Alt then Tab minimises the window).
    bool KeyboardHookProc(uint16_t key);

    void ConfirmExitGame();
    void LoadDescriptionLists();

    // Frame: the engine's callbacks and the idle pump.
    bool EngineFrame();
    bool RenderFrame();
    void AppIdle(bool& done);
    void RunIdleFrame();

    // Requests: "#" + counter + payload + "!" on the game socket; mode 2 writes the counter modulo 10.
    void SendFrame(const std::string& payload, int counterMode);
    void SendRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series);

    // Shared services.
    uint32_t PaletteColor(int index) const;     // 0xFFRRGGBB
    uint32_t PaletteColorBGR(int index) const;  // 0x00BBGGRR

    // Interface pictures not in image libraries, by slot; nullptr out of range or without an engine.
    engine::TEngEIImages* UiImages(int index);
    // The character-selection screen's report of the chosen character: nothing to do.
    void CharacterChosen(const std::string& /*name*/) {}

    window::Window& Window() { return *window_; }
    engine::IEng* Engine() const { return engine_.get(); }
    bool EngineReady() const { return engineReady_; }
    TDrawScreen& DrawScreen() { return *drawScreen_; }

    const std::vector<TSkillDesc>& SkillDescs() const { return skillDescs_; }
    const std::vector<TItemDesc>& ItemDescs() const { return itemDescs_; }
    const std::vector<std::string>& BindItems() const { return bindItems_; }

    // Values taken from the launcher block.
    const std::string& AreaName() const { return areaName_; }
    const std::string& VersionText() const { return versionText_; }
    bool FullScreen() const { return fullScreen_; }

    // Connection values.
    int32_t Session = 0;
    std::string CharName;

    // The periodic in-play request: the tick of the last one and the counter sent in the next.
    uint32_t PeriodicRequestTick = 0;
    int32_t PeriodicRequestCount = 0;

    // True while a window of the program is in front.
    bool HotKeyRegistered = false;
    // While on, in play and with no window of the program in front, frames draw nothing.
    bool AutoSleep = false;

protected:
    // The game socket's side of sending; the socket component takes these over.
    virtual bool SocketConnected() const { return false; }
    virtual void SocketWriteText(const std::string& /*text*/) {}

private:
    void DXDrawInitialize();
    void Timer1Timer();
    void LoadPalette();
    void StepSceneTransition();
    void CreateSound();
    void FreeSound();

    MainFormSetup setup_;
    std::unique_ptr<window::Window> window_;
    engine::Ref<engine::IEng> engine_;
    std::unique_ptr<TUiImages> uiImages_;
    std::unique_ptr<audio::AudioDevice> soundDevice_;
    bool engineReady_ = false;
    bool shown_ = false;
    bool destroyed_ = false;

    std::array<uint8_t, 1024> colorBuffer_{};
    std::vector<TSkillDesc> skillDescs_;
    std::vector<TItemDesc> itemDescs_;
    std::vector<std::string> bindItems_;

    std::string areaName_;
    std::string versionText_;
    bool fullScreen_ = false;

    std::mutex receiveLock_;
    uint8_t frameCounter_ = 100;
    // The 1 ms receive timer. Its steady ticks are also what keeps idle frames coming while nothing
    // else happens: the application calls idle after every turn that handled something.
    app::Timer timer1_{1, true};

    std::unique_ptr<TDrawScreen> drawScreen_;
    std::unique_ptr<TIntroScene> introScene_;
    std::unique_ptr<TLoginScene> loginScene_;
    std::unique_ptr<TSelectChrScene> selectChrScene_;
    std::unique_ptr<TPlayScene> playScene_;
    std::unique_ptr<TLoginNotice> loginNotice_;

    // Keyboard hook: the last key seen and when.
    uint16_t lastHookKey_ = 0;
    uint32_t lastHookTick_ = 0;
    bool exitConfirmOpen_ = false;
};

// The one main form (nullptr before its creation and after its destruction).
extern TfrmMain* frmMain;

}  // namespace vq
