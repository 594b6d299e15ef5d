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
#include <unordered_map>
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
#include "world/PathFind.h"
#include "world/QuickSearchMap.h"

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
    // then go to the message box while it is shown (ClMainInput.cpp).
    void FormKeyDown(uint16_t& key, window::ShiftState shift);
    // Request 1076: the dice of the message box have stopped.
    void SendDiceDone();

    // Frame: the engine's callbacks and the idle pump.
    bool EngineFrame();
    bool RenderFrame();
    void AppIdle(bool& done);
    void RunIdleFrame();

    // Connection (ClMainNet.cpp). Requests: "#" + counter + payload + "!" on the game socket, nothing
    // while it is closed; mode 2 writes the counter modulo 10.
    void SendFrame(const std::string& payload, int counterMode) override;
    void SendFrameText(const std::string& text);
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
    void ResetForGameGate();
    // Received text not yet cut into frames.
    size_t PendingReceiveText() const;

    // Server messages (ClMainDecode.cpp): one payload, the text between "#" and "!".
    void DecodePacket(const std::string& payload);
    // The debug-log lines of a message without an arm, written only in play. An arm whose handler is
    // not built yet writes them too.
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
    // The player's last own action was refused by the server.
    void ActionRefused();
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

    // The login fields' Enter and the login button: the login screen submits the typed account.
    void SubmitLogin();
    TLoginScene& LoginScene() { return *loginScene_; }

    // Shared services.
    uint32_t PaletteColor(int index) const;     // 0xFFRRGGBB
    uint32_t PaletteColorBGR(int index) const;  // 0x00BBGGRR

    // Interface pictures not in image libraries, by slot; nullptr out of range or without an engine.
    engine::TEngEIImages* UiImages(int index);
    // Pictures of a human character's layers from its codes and animation frame, with their drawing
    // offsets in the out values (left as they were when there is no picture); nil when the library
    // has no such picture. Sex 0 or 1, job 3 the assassin class, horse 0 not riding. A nil body is
    // the caller's to ask again with dress 0.
    static engine::TEngEIImages* SelectStateItemImage(int32_t index);
    static engine::TEngEIImages* SelectStateItemImageXY(int32_t index, int& x, int& y);
    // image2 (x2, y2): the second hand of an assassin's two-handed weapon, else nil.
    static engine::TEngEIImages* SelectWeaponImage(int32_t weapon, int32_t sex, int32_t job, int32_t frame, int& x,
                                                   int& y, int& x2, int& y2, engine::TEngEIImages*& image2);
    static engine::TEngEIImages* SelectWeaponLayerImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y);
    // horseImage (horseX, horseY): the horse when riding, else nil.
    static engine::TEngEIImages* SelectDressImage(int32_t dress, int32_t sex, int32_t job, int32_t weapon,
                                                  int32_t frame, int& x, int& y, int& horseX, int& horseY,
                                                  engine::TEngEIImages*& horseImage, int32_t horse);
    // index is the picture number itself (hair base plus frame).
    static engine::TEngEIImages* SelectHairImage(int32_t hair, int32_t index, int& x, int& y, int32_t horse,
                                                 int32_t job, int32_t dress, int32_t weapon, int32_t sex);
    static engine::TEngEIImages* SelectComboWeaponImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y);
    static engine::TEngEIImages* SelectComboDressImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y);
    static engine::TEngEIImages* SelectComboHairImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y);
    static engine::TEngEIImages* SelectComboEffectImage(int32_t effect, int32_t sex, int32_t frame, int& x, int& y);
    // The character-selection screen's report of the chosen character: nothing to do.
    void CharacterChosen(const std::string& /*name*/) {}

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
    // Processes the application's pending messages until ms have passed.
    void WaitProcessingMessages(uint32_t ms);
    // The main switch; false when the ident has no arm.
    bool DispatchMessage(const TMessageHeader& msg, const std::string& body);
    void HoldMapChange(const TMessageHeader& msg, const std::string& body);
    void DecodeActionReply(const std::string& word);
    void CloseGameSocket();
    void LoadPalette();
    void CentreOnDesktop();
    void StepSceneTransition();
    void CreateSound();
    void FreeSound();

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
    // A request with Recog, Param and a name as body.
    void SendItemRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& name);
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

    // ---- The player's input: action gates and the frame step (ClMainAction*.cpp), mouse
    // (ClMainMouse*.cpp), keys (ClMainKeys*.cpp), magic (ClMainMagic*.cpp), free move (ClMainActionAutoRun.cpp)
public:
    // Gates of the player's own actions: no answer outstanding (one lost for 10 s is given up), the
    // player at rest, the attack interval passed (stamps it), no refusal in the last second.
    bool CanSendAction();
    bool CanStartAction();
    bool AttackIntervalPassed();
    bool ActionLockFree();
    // Once per frame in play: a pending magic key is cast, then the step toward the walk target.
    void StepPlayInput();
    void StepTowardTarget();
    // The own-action requests; nothing while the own stall is set up. Both mark an answer as awaited.
    void SendActMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir);
    void SendSpellMsg(uint16_t ident, int32_t x, int32_t y, int32_t magicId, int32_t targetId);
    uint32_t ActionSentTick = 0;
    TickStamp AttackTick;
    uint8_t ActionLocked = 0;
    uint32_t ActionLockTick = 0;

    // Mouse events of the game window (after the native windows), and the click decision.
    void FormMouseDown(window::MouseButton button, window::ShiftState shift, int x, int y);
    void FormMouseMove(window::ShiftState shift, int x, int y);
    void FormMouseUp(window::MouseButton button, window::ShiftState shift, int x, int y);
    // A notch of the wheel: down (toward the user) or up, for the window under the mouse.
    void FormMouseWheel(bool down);
    void HandleMouseAction(window::MouseButton button, window::ShiftState shift, int x, int y);
    // Attacks the creature when next to it, else walks or runs toward it.
    void AttackTarget(TActor* actor);
    bool TargetInSwordLongAttackRange(int32_t dir);
    static bool TargetOnLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool CanWideHit(int32_t dir);
    bool CanCrossHit(int32_t dir);
    // Request 1002 when a closed door is on the cell.
    bool RequestDoorOpen(int32_t x, int32_t y);
    void AutoPickUp();
    // Request 3069 toward the creature last attacked (nothing when it has left).
    void SendFollowUpHit();
    // Every 5 ms: the held button's repetition, the repeated attack and digging, automatic pick-up.
    void MouseTimerTimer();
    // The mouse timer's first step: the native windows, full screen and F10 follow whether the window
    // is minimised or in front.
    void FollowWindowState();
    uint32_t MouseDownTick = 0;

    // Keys of the game window besides FormKeyDown: characters, key release, Tab.
    void FormKeyPress(char& key);
    void FormKeyUp(uint16_t& key, window::ShiftState shift);
    void CMDialogKey(uint16_t key);

    // The eight shortcut actions, in the order of their shortcut settings. A shortcut is a key code
    // with the modifier bits 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt; 0 is none. The assistant
    // window assigns them.
    enum class KeyAction : uint8_t {
        CallHero, HeroAttackTarget, HeroUnionHit, HeroState, HeroGuard, AttackMode, MiniMap, UseBatter
    };
    std::array<uint16_t, 8> ActionShortcuts{};
    // Runs the action whose shortcut the key is (in play); false when none is.
    bool RunShortcutAction(uint16_t key, window::ShiftState shift);
    void ActCallHeroKeyExecute(KeyAction action);

    // Magic: the hot key waiting for the next frame (112..119 F1..F8, 12..19 Ctrl+F1..F8, 0 none).
    void CastMagic(int32_t x, int32_t y, const TClientMagic* magic);
    void CastPendingMagicKey();
    void EnsureSpellSupply(const TClientMagic& magic);
    uint16_t PendingMagicKey = 0;

    // The free move the server orders: a path over the whole map and the 10 ms auto-run.
    bool FindPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, bool announce);
    void FreeTree();
    void ClearRoad();
    void StartAutoRun();
    // Message 20101: the server orders a free move to the cell.
    void ClientPathTarget(int32_t targetX, int32_t targetY);
    bool AutoRunning() const { return Timer2.Enabled(); }
    void Timer2Timer();
    void Autorun();
    std::unique_ptr<TQuickSearchMap> SearchMap;
    std::vector<Cell> WaypointList;
    int32_t AutoRunWaypointX = -1;
    int32_t AutoRunWaypointY = -1;

private:
    void InstallInput();
    // The key table of the play screen; false when the key also skips the scroll table.
    bool PlayKeyDown(uint16_t& key, window::ShiftState shift);
    void ScrollKeyDown(uint16_t key);
    // One line up or down on the small (or the enlarged) chat board, within its lines; false when it
    // stays where it is.
    bool StepChatBoardLine(bool full, bool down);
    void ResetChatItemRects();
    // Shows the chat line with the text, the caret at its end.
    void OpenChatLine(const std::string& text);
    // The minimap key: a shown minimap grows from the small view to the large one, then closes; a
    // hidden one is asked for.
    void MiniMapKey();
    // Request 1033 for the current map's minimap, at most once a second (the shared request guard).
    void AskForMiniMap();
    // The hero's target: the creature under the mouse (request 5007).
    void SendHeroAttackTarget();
    // The combo skill on the focused creature, else on the mouse cell (request 3080).
    void UseBatterKey();
    // Puts the name on the black list or takes it off, and says which on the chat board.
    void ToggleBlackListed(const std::string& name);
    // A request whose body is a character name (the group keys).
    void SendNamedRequest(uint16_t ident, const std::string& name);
    // F1..F8: the magic of the key waits for the next frame when its intervals have passed; false
    // (the scroll keys skipped) when no magic has the key.
    bool MagicKeyDown(uint16_t& key, bool ctrl);
    // Parts of the click decision.
    bool ReturnCarriedEquipment();
    std::string GroupPanelMember(int32_t x, int32_t y) const;
    bool RightButtonAction(window::ShiftState shift, const std::string& member);
    void LeftButtonAction(window::ShiftState shift, const std::string& member);
    void HitEmptyCell(window::ShiftState shift);
    // The creature under the point (skipping Input.ActorPickSkip hits), with the skip reset when
    // fewer hits lie there.
    TActor* PickActorUnderMouse(int32_t x, int32_t y, bool skipDead);
    // Hints of the mouse move: the names of the ground items on the hovered item's cell, and the text
    // of the timed status mark whose icon at the top right is under the point.
    void ShowGroundItemHint(const TDropItem& item, const std::string& names);
    void ShowBuffHint(int32_t x, int32_t y);
    void QueueOwnAction(uint16_t ident, int32_t x, int32_t y, int32_t dir);
    void WalkTowardTarget(int32_t dir);
    void RunTowardTarget(int32_t dir);
    void TurnToward(int32_t dir);
    void StopAutoRun(bool arrived);

    app::Timer MouseTimer{5, true};
    app::Timer Timer2{10, false};
    window::ShiftState heldShift_ = 0;
    int32_t lastAttackedId_ = 0;
    // When each creature's name was last asked for (request 80), by id.
    std::unordered_map<uint32_t, uint32_t> nameQueryTicks_;
    TPathFinder pathFinder_;
    // Every cell of the free move's path, and the one walked toward.
    std::vector<Cell> autoRunCells_;
    size_t autoRunIndex_ = 0;
    // The poison colour the next automatic supply asks for: yellow first, then grey, in turn.
    bool poisonGreyNext_ = false;
};

// The one main form (nullptr before its creation and after its destruction).
extern TfrmMain* frmMain;

}  // namespace vq
