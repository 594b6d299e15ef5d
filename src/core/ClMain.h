#pragma once
// The main form: the game's window and owner of what the client does at run time: the engine and its
// callbacks, the screens, the connection state and the player's input.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/Grobal2.h"
#include "core/JSocket.h"
#include "core/LauncherBlock.h"
#include "core/MachineIdentity.h"
#include "core/MessageArea.h"
#include "core/UiImages.h"
#include "dialogs/TickGuard.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/app/Timer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/window/Window.h"
#include "world/MapUnit.h"

namespace vq::app {
class Application;
}

namespace vq {

// The player's input works on creatures and magics.
class TActor;
class TClientMagic;

class TDrawScreen;
class TIntroScene;
class TLoginScene;
class TSelectChrScene;
class TLoginNotice;
class TPlayScene;
class TClientItem;
class TActor;
struct TDropItem;
class IMapCells;
class TClientMagic;
class ResourceLinks;
class TBarRequestsArea;
class TCharRequestsArea;
class TChallengeArea;
class TAssistantArea;
class TChatArea;
class TCraftArea;
class TDealArea;
class TDownloadsArea;
class TItemsArea;
class TGroupGuildArea;
class THeroArea;
class TDrinkArea;
class TFeatureArea;
class TLoginArea;
class TMeridianArea;
class TWorldArea;
class TNpcArea;
class TStallShopArea;
class TMiniMapArea;
class TSelChrArea;
class TStateWindowsArea;
class TPlayerInput;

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

class TfrmMain : public IGameLink {
public:
    explicit TfrmMain(MainFormSetup setup);
    virtual ~TfrmMain();
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormClose();
    // The server's order to end the client: the same orderly stop as closing the window (the bag cache,
    // the game socket, one log line).
    void StopClientOrderly();
    void FormDestroy();
    void AppException(const std::exception& e);

    // Window input and window commands, as the application loop delivers them.
    void HandleWindowEvent(const window::WindowEvent& event);
    // Hands the double click to the drawn windows (the other input reaches them through the form's
    // mouse and key handlers).
    void RouteToDrawnWindows(const window::WindowEvent& event);
    void WMSysCommand(uint32_t command);
    // The thread keyboard hook: false when the event was taken (Alt then Tab minimises the window).
    bool KeyboardHookProc(uint16_t key);

    void ConfirmExitGame();
    void LoadDescriptionLists();

    // ---- Message box ----
    // The game window's key down, after the native windows: the drawn windows first; Enter and Esc
    // then go to the message box while it is shown; while the play input is frozen only an open modal
    // window takes keys (ClMainInput.cpp).
    void FormKeyDown(uint16_t& key, window::ShiftState shift);

    // Frame: the engine's callbacks and the idle pump.
    bool EngineFrame();
    bool RenderFrame();
    void AppIdle(bool& done);
    void RunIdleFrame();

    // Connection (ClMainNet.cpp). Requests: "#" + counter + payload + "!" on the game socket, nothing
    // while it is closed; mode 2 writes the counter modulo 10.
    void SendFrame(const std::string& payload, int counterMode) override;
    void SendRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series) override;
    int32_t SessionNumber() const override { return Session; }
    // What CmdTimer does next.
    enum class StageCommand : uint8_t { CloseSocket, ToSelectionGate, QueryCharacters };
    void SetStageCommand(StageCommand command);
    void ConfirmLogout();
    void ResetPlayWindows();
    // Closes the NPC's dialog windows when one is open.
    void CloseNpcDialogs();
    void ClearGroundItems();
    void ResetForSelection();
    // The screens (draw screen, intro, login, selection, notice and play) and the play screen's map
    // cells; part of FormCreate.
    void CreateScenes();
    void ResetForGameGate();
    // Received text not yet cut into frames.
    size_t PendingReceiveText() const;

    // Server messages (ClMainDecode.cpp): one payload, the text between "#" and "!".
    void DecodePacket(const std::string& payload);
    // The debug-log lines of a message without an arm, written only in play. An area's handler writes
    // them too for an ident of its rows that it does not take.
    void LogUnhandledMessage(const TMessageHeader& msg);

    // Login and selection (ClMainHandlers.cpp).
    void SendGameGateLogin();
    // The arm of a login-stage message; false when the payload ends after it.
    bool ClientLoginStageMessage(const TMessageHeader& msg, const std::string& body);
    void ClientGetPasswdSuccess(const std::string& body);
    void ClientGetStartPlay(const std::string& body);
    void ClientGetReconnect(const std::string& body);
    void ClientGetServerClosing();
    // A map change starts: only its message 634 is taken until the change is complete.
    void ClientGetMapChanging();
    // The character selection screen (its gate's requests and messages are the selection area's).
    TSelectChrScene* SelectChrScene() { return selectChrScene_.get(); }
    // The arm of the idents that change nothing the client reads.
    void ClientQuietMessage(const TMessageHeader&, const std::string&) {}
    // Message 50 brought the player's own creature: the play screen shows and a gate hand-off is over.
    void EnterPlayScene();


    // ---- Message areas, each in core/ClMain<Area>.h: made with the form, given out here ----
    TBarRequestsArea& BarRequestsArea() { return *barRequestsArea_; }
    TCharRequestsArea& CharRequestsArea() { return *charRequestsArea_; }
    TChallengeArea& ChallengeArea() { return *challengeArea_; }
    TAssistantArea& AssistantArea() { return *assistantArea_; }
    TChatArea& ChatArea() { return *chatArea_; }
    TCraftArea& CraftArea() { return *craftArea_; }
    TDealArea& DealArea() { return *dealArea_; }
    TDownloadsArea& DownloadsArea() { return *downloadsArea_; }
    TItemsArea& ItemsArea() { return *itemsArea_; }
    TGroupGuildArea& GroupGuildArea() { return *groupGuildArea_; }
    THeroArea& HeroArea() { return *heroArea_; }
    TDrinkArea& DrinkArea() { return *drinkArea_; }
    TFeatureArea& FeatureArea() { return *featureArea_; }
    TLoginArea& LoginArea() { return *loginArea_; }
    TMeridianArea& MeridianArea() { return *meridianArea_; }
    TWorldArea& WorldArea() { return *worldArea_; }
    TNpcArea& NpcArea() { return *npcArea_; }
    TStallShopArea& StallShopArea() { return *stallShopArea_; }
    TMiniMapArea& MiniMapArea() { return *miniMapArea_; }
    TSelChrArea& SelChrArea() { return *selChrArea_; }
    TStateWindowsArea& StateWindowsArea() { return *stateWindowsArea_; }
    // The player's input in play (core/ClMainInput.h): the form hands the window's events on to it.
    TPlayerInput& PlayerInput() { return *playerInput_; }

    // The login fields' Enter and the login button: the login screen submits the typed account.
    void SubmitLogin();
    TLoginScene& LoginScene() { return *loginScene_; }

    // Shared services.
    uint32_t PaletteColor(int index) const;     // 0xFFRRGGBB
    uint32_t PaletteColorBGR(int index) const;  // 0x00BBGGRR

    // Interface pictures not in image libraries, by slot; nullptr out of range or without an engine.
    engine::TEngEIImages* UiImages(int index);

    window::Window& Window() { return *window_; }
    engine::IEng* Engine() const { return engine_.get(); }
    bool EngineReady() const { return engineReady_; }
    TDrawScreen& DrawScreen() { return *drawScreen_; }
    TPlayScene& PlayScene() { return *playScene_; }
    engine::TEngDWinManager& WinManager() { return winManager_; }

    const std::vector<TSkillDesc>& SkillDescs() const { return skillDescs_; }
    const std::vector<TItemDesc>& ItemDescs() const { return itemDescs_; }
    const std::vector<std::string>& BindItems() const { return bindItems_; }
    // The lines of "Vq\Data\TzHintList.txt" (for the screen layer) and of "Vq\Data\MagicName.txt" (for
    // the item descriptions); empty without the file.
    const std::vector<std::string>& TzHintList() const { return tzHintList_; }
    const std::vector<std::string>& MagicNames() const { return magicNames_; }

    // The six emote slots of the emote keys; -1 is an empty slot.
    std::array<int32_t, 6> EmoteSlots{};

    // Values taken from the launcher block.
    const std::string& AreaName() const { return areaName_; }
    const std::string& VersionText() const { return versionText_; }
    bool FullScreen() const { return fullScreen_; }

    // The desktop's size when the form was made; the form is centred on it.
    int DesktopWidth = 0;
    int DesktopHeight = 0;

    // Connection values.
    TClientSocket CSocket;
    // Read also by the picture loader and the image link's threads, which put it in their requests.
    std::atomic<int32_t> Session{0};
    std::string Account;
    std::string CharName;
    // Set when one of the player's own actions went out; cleared by the server's reply.
    uint8_t ActionWaiting = 0;
    // The held message 634 of a map change.
    TMessageHeader HeldMapChangeHeader;
    std::string HeldMapChangeName;

    // The periodic in-play request: the tick of the last one and the counter sent in the next.
    TickStamp PeriodicRequestTick;
    int32_t PeriodicRequestCount = 0;

    // True while a window of the program is in front.
    bool HotKeyRegistered = false;
    // While on, in play and with no window of the program in front, frames draw nothing.
    bool AutoSleep = false;


protected:
    // Where framed requests go: the game socket (the native windows' tests record them instead).
    virtual bool SocketConnected() { return CSocket.Socket().Connected(); }
    virtual void SocketWriteText(const std::string& text);
    // Where the read event takes the received text from, and where the game socket connects to (the
    // receive path's fuzz target hands over its own text and connects nowhere).
    virtual std::string SocketReadText(TCustomWinSocket& socket) { return socket.ReadText(); }
    virtual void OpenGameSocket(const std::string& address, int32_t port);

private:
    void DXDrawInitialize();
    void CSocketConnect(TCustomWinSocket& socket);
    void CSocketDisconnect(TCustomWinSocket& socket);
    void CSocketRead(TCustomWinSocket& socket);
    void CSocketError(TCustomWinSocket& socket, TErrorEvent kind, int& errorCode);
    void Timer1Timer();
    void CutReceivedFrames();
    void CmdTimerTimer();
    void SelChrWaitTimerTimer();
    void CloseTimerTimer();
    void WaitMsgTimerTimer();
    void InstallConnection();
    void ResetPlayState();
    // The deal's and the wager's items on both sides and the own change waiting for its answer.
    void ResetTradeItems();
    // The hero's bag, equipment, carried item and items waiting for an answer: the hero leaves with the
    // player, and the server sends its lists again when it comes.
    // The main switch; false when the ident has no arm.
    bool DispatchMessage(const TMessageHeader& msg, const std::string& body);
    void HoldMapChange(const TMessageHeader& msg, const std::string& body);
    void DecodeActionReply(const std::string& word);
    void CloseGameSocket();
    void StepSceneTransition();
    void CreateSound();
    void FreeSound();
    // Enter and Esc go to a shown message box.
    void MessageBoxKeyDown(uint16_t& key, window::ShiftState shift);

    MainFormSetup setup_;
    std::unique_ptr<window::Window> window_;
    std::unique_ptr<TBarRequestsArea> barRequestsArea_;
    std::unique_ptr<TCharRequestsArea> charRequestsArea_;
    std::unique_ptr<TChallengeArea> challengeArea_;
    std::unique_ptr<TAssistantArea> assistantArea_;
    std::unique_ptr<TChatArea> chatArea_;
    std::unique_ptr<TCraftArea> craftArea_;
    std::unique_ptr<TDealArea> dealArea_;
    std::unique_ptr<TDownloadsArea> downloadsArea_;
    std::unique_ptr<TItemsArea> itemsArea_;
    std::unique_ptr<TGroupGuildArea> groupGuildArea_;
    std::unique_ptr<THeroArea> heroArea_;
    std::unique_ptr<TDrinkArea> drinkArea_;
    std::unique_ptr<TFeatureArea> featureArea_;
    std::unique_ptr<TLoginArea> loginArea_;
    std::unique_ptr<TMeridianArea> meridianArea_;
    std::unique_ptr<TWorldArea> worldArea_;
    std::unique_ptr<TNpcArea> npcArea_;
    std::unique_ptr<TStallShopArea> stallShopArea_;
    std::unique_ptr<TMiniMapArea> miniMapArea_;
    std::unique_ptr<TSelChrArea> selChrArea_;
    std::unique_ptr<TStateWindowsArea> stateWindowsArea_;
    std::unique_ptr<TPlayerInput> playerInput_;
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
    std::vector<std::string> tzHintList_;
    std::vector<std::string> magicNames_;

    std::string areaName_;
    std::string versionText_;
    bool fullScreen_ = false;
    bool msgInputHidden_ = false;  // the message input was shown when the window was minimised

    mutable std::mutex receiveLock_;
    std::string receiveBuffer_;  // appended by the read event, under the receive lock
    std::string workBuffer_;     // the receive timer's
    uint32_t workGeneration_ = 0;  // changes whenever a connect empties the buffers
    bool receiveBusy_ = false;
    uint8_t frameCounter_ = 100;
    StageCommand stageCommand_ = StageCommand::CloseSocket;
    bool logoutPending_ = false;
    uint32_t mapChangeHeldTick_ = 0;
    // The 1 ms receive timer. Its steady ticks are also what keeps idle frames coming while nothing
    // else happens: the application calls idle after every turn that handled something.
    app::Timer timer1_{1, true};
    app::Timer CmdTimer{500, false};
    app::Timer SelChrWaitTimer{50, false};
    app::Timer CloseTimer{2000, false};
    app::Timer WaitMsgTimer{1, false};

    std::unique_ptr<TDrawScreen> drawScreen_;
    engine::TEngDWinManager winManager_;
    std::unique_ptr<TIntroScene> introScene_;
    std::unique_ptr<TLoginScene> loginScene_;
    std::unique_ptr<TSelectChrScene> selectChrScene_;
    std::unique_ptr<TPlayScene> playScene_;
    std::unique_ptr<TLoginNotice> loginNotice_;
    // The map window as the play screen asks it.
    std::unique_ptr<IMapCells> mapCells_;

    // Keyboard hook: the last key seen and when.
    uint16_t lastHookKey_ = 0;
    uint32_t lastHookTick_ = 0;
public:
    // The receive timer's last step: the bonus-point button shows exactly while points are left.
    void ShowBonusPointButton();
    // The screen layer, made with the form's creation; nullptr before.
    TDrawScreen* DrawScreenIfMade() { return drawScreen_.get(); }
    TPlayScene* PlaySceneIfMade() { return playScene_.get(); }

private:
    void DrawCarriedItems();

    // ---- Housekeeping (ClMainTimers.cpp, ClMainScreenshot.cpp) ----
public:
    // Frees library pictures unused for a minute (1 ms, from engine start).
    void Timer3Timer();
    // Sends a prepared password change once due, and steps the countdowns (1 ms, always on).
    void CountDownTimerTimer();
    // Saves the program's picture as "Images\Images" + number + ".bmp" and tells the chat board.
    void SaveScreenshot();
    // Where request 1018 reads the machine.
    MachineIdentityProviders IdentitySource = SystemIdentityProviders();

private:
    void InstallHousekeeping();

    app::Timer Timer3{1, false};
    app::Timer Timer5{1, true};
    app::Timer CountDownTimer{1, true};
    // The next screenshot number to try; it only grows.
    int32_t screenshotNumber_ = 0;
};

// The one main form (nullptr before its creation and after its destruction).
extern TfrmMain* frmMain;

}  // namespace vq
