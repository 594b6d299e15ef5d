// The main form's life: creation, engine start, window commands and shutdown.
#include "core/ClMain.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "core/ClMainBarRequests.h"
#include "core/ClMainCharRequests.h"
#include "core/ClMainChallenge.h"
#include "core/ClMainAssistant.h"
#include "core/ClMainChat.h"
#include "core/ClMainCraft.h"
#include "core/ClMainDeal.h"
#include "core/ClMainDownloads.h"
#include "core/ClMainItems.h"
#include "core/ClMainGroupGuild.h"
#include "core/ClMainHero.h"
#include "core/ClMainDrink.h"
#include "core/ClMainFeature.h"
#include "core/ClMainInput.h"
#include "core/ClMainLogin.h"
#include "core/ClMainMeridian.h"
#include "core/ClMainWorld.h"
#include "core/ClMainNpc.h"
#include "core/ClMainStallShop.h"
#include "core/ClMainMiniMap.h"
#include "core/ClMainSelChr.h"
#include "core/ClMainStateWindows.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/IntroScn.h"
#include "core/SelChrScn.h"
#include "core/NativeForms.h"
#include "core/Splash.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/DrawEIImages.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/fs/GamePath.h"
#include "platform/fs/TextLines.h"
#include "platform/text/Gbk.h"
#include "platform/sys/Clock.h"
#include "platform/window/MessageBox.h"
#include "platform/window/VirtualKey.h"
#include "world/DrawScrn.h"
#include "world/BagCache.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShareDeal.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareDrink.h"
#include "world/MShareFeature.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareUserState.h"
#include "world/MShareWorld.h"
#include "world/MapCells.h"
#include "world/PlayScn.h"

namespace vq {

// Set by the constructor and cleared by the destructor, so code that may run outside the form's
// life has to test it first.
TfrmMain* frmMain = nullptr;

namespace {

// The lines of a game-folder text file; an empty list when it does not exist.
std::vector<std::string> ReadLines(std::string_view gbkPath) {
    std::vector<std::string> lines;
    fs::ReadTextLines(gbkPath, lines);
    return lines;
}

// Blank lines and lines starting with a semicolon are skipped. Only the first character is looked
// at, so a semicolon after a space still makes a data line.
bool IsDataLine(const std::string& line) { return !line.empty() && line[0] != ';'; }

// The form keeps the drawing area's size and sits in the middle of the desktop (halves toward zero).
void CentreOnDesktop(window::Window& window, int desktopWidth, int desktopHeight) {
    // A window larger than the desktop gets a negative position: 800 - 1025 is -225, which gives
    // -112.
    window.MoveTo((desktopWidth - window.ClientWidth()) / 2, (desktopHeight - window.ClientHeight()) / 2);
}

// The palette of Color.dat: 256 entries of blue, green, red and a reserved byte; zeros where it is short.
void LoadPalette(std::array<uint8_t, 1024>& colors) {
    // Zeroed before reading, so a missing or short file leaves zeros in the entries it does not
    // reach.
    colors.fill(0);
    std::ifstream file(fs::ResolvePath("Vq\\Color.dat"), std::ios::binary);
    file.read(reinterpret_cast<char*>(colors.data()), colors.size());
}

}  // namespace

// The window is moved out of setup_, so from here on it is reached through window_ only. That
// initialiser reads setup_, which must therefore stay declared before window_. The areas are then
// built around this form and its state groups, and the global hooks are pointed at it.
TfrmMain::TfrmMain(MainFormSetup setup) : setup_(std::move(setup)), window_(std::move(setup_.window)) {
    frmMain = this;
    const AreaContext areas{*this, *this, FrmDlg};
    barRequestsArea_ = std::make_unique<TBarRequestsArea>(areas);
    charRequestsArea_ = std::make_unique<TCharRequestsArea>(areas, Bonus);
    challengeArea_ = std::make_unique<TChallengeArea>(areas, ChallengeState, Character, Slots, Guards);
    assistantArea_ = std::make_unique<TAssistantArea>(areas);
    chatArea_ = std::make_unique<TChatArea>(areas, Chat, NativeInput);
    craftArea_ = std::make_unique<TCraftArea>(areas, ItemExtras);
    dealArea_ = std::make_unique<TDealArea>(areas, DealState, Slots, Guards);
    downloadsArea_ = std::make_unique<TDownloadsArea>(*this);
    itemsArea_ = std::make_unique<TItemsArea>(areas, ItemTables, ItemWaits, ItemExtras, Slots, MagicLists, Actors,
                                              Input, LoginStage, ChestWheel);
    groupGuildArea_ =
        std::make_unique<TGroupGuildArea>(areas, GroupGuild, Character, ItemTables, Merchant, Guards, Actors);
    heroArea_ = std::make_unique<THeroArea>(areas, Hero, HeroMagicLists);
    drinkArea_ = std::make_unique<TDrinkArea>(areas, DrinkState, Merchant, ItemExtras, Actors);
    featureArea_ = std::make_unique<TFeatureArea>(areas, Feature, Character, Bar, Merchant, Actors);
    loginArea_ = std::make_unique<TLoginArea>(areas, LoginStage, Conn, Fade);
    meridianArea_ = std::make_unique<TMeridianArea>(areas, Character, Hero, Bar);
    worldArea_ = std::make_unique<TWorldArea>(areas, WorldInfo, World, Chat);
    npcArea_ = std::make_unique<TNpcArea>(areas, Merchant, ItemTables, Actors, Texts);
    stallShopArea_ = std::make_unique<TStallShopArea>(areas, Shop, Stall, SellOff, ChestWheel, ItemExtras, Merchant);
    miniMapArea_ = std::make_unique<TMiniMapArea>(areas, WorldInfo, Guards, ItemTables, Actors);
    selChrArea_ = std::make_unique<TSelChrArea>(areas, LoginStage);
    stateWindowsArea_ = std::make_unique<TStateWindowsArea>(areas, UserStateView, WorldInfo);
    // The control hooks capture this form and outlive any single call, so each one tests window_
    // before use, and the destructor empties the whole set.
    engine::EngWinCtlHooks.clipboardText = [this] { return window_ ? window_->ClipboardText() : std::string(); };
    // A drawn control that holds the mouse keeps it outside the window too; edit fields show the text beam.
    engine::EngWinCtlHooks.setMouseCapture = [this](bool capture) {
        if (window_) window_->SetMouseCapture(capture);
    };
    engine::EngWinCtlHooks.setCursor = [this](engine::TEngCursor cursor) {
        if (window_) window_->SetCursorShape(cursor);
    };
    ModalFrame = [this] { RunIdleFrame(); };
    NativeHooks.sendChatLine = [this](const std::string& text) { chatArea_->SendChatLine(text); };
    InstallConnection();
    InstallHousekeeping();
    playerInput_ = std::make_unique<TPlayerInput>(areas);
    // The chat line hands the function keys on to the game window.
    NativeHooks.mainKeyDown = [this](uint16_t key, window::ShiftState shift) { FormKeyDown(key, shift); };
}

TfrmMain::~TfrmMain() {
    // Comes first because it waits for the loader and shuts down scenes, socket and engine while
    // the areas still exist. It does its work once, so an earlier call is harmless. The hooks that
    // captured this form are cleared afterwards, so that no later call reaches a dead object.
    FormDestroy();
    downloadsArea_->RemoveHooks();
    engine::EngWinCtlHooks = {};
    NativeHooks.mainKeyDown = nullptr;
    ModalFrame = nullptr;
    NativeHooks.sendChatLine = nullptr;
    if (frmMain == this) frmMain = nullptr;
}

// Loads the tables and text lists, takes over the launcher's settings, then makes libraries,
// sound, scenes and map, and opens the login connection last. The engine is not started here; that
// waits for FormShow.
void TfrmMain::FormCreate() {
    // Only a negative result counts as failure; zero is accepted.
    if (LoadStdItems() < 0) {
        window::ShowErrorBox("Load ItemDB Error!");
        app::Application::Current()->Terminate();
    }
    bindItems_.clear();
    for (std::string& line : ReadLines(".\\Vq\\BindItem.lst")) {
        if (IsDataLine(line)) bindItems_.push_back(std::move(line));
    }
    // Fills the two desktop sizes that CentreOnDesktop needs further down.
    window_->DesktopSize(DesktopWidth, DesktopHeight);
    HotKeyRegistered = true;
    MapState.MapDescs.LoadFromFile("Data\\MapDesc1.lst");
    LoadDescriptionLists();

    const TLauncherBlock& launcher = setup_.launcher;
    fullScreen_ = launcher.fullScreen;
    areaName_ = AreaNameFromText(launcher.areaText);
    app::Application::Current()->SetTitle(ApplicationTitleFor(areaName_));
    versionText_ = VersionTextFor(launcher.versionFilePath);
    EmoteSlots.fill(-1);
    window_->SetCaption(launcher.caption);
    CreateImageLibraries();
    CreateSound();
    CentreOnDesktop(*window_, DesktopWidth, DesktopHeight);

    // Must come before the hint list is handed over, since it creates drawScreen_.
    CreateScenes();
    tzHintList_ = ReadLines("Vq\\Data\\TzHintList.txt");
    drawScreen_->SetSetList(tzHintList_);
    magicNames_ = ReadLines("Vq\\Data\\MagicName.txt");
    Actors.PlayerActor = nullptr;
    // The map window: the map messages switch it (SwitchMap), the play screen moves it with the player.
    Map = std::make_unique<TMap>();
    Map->SetDownloadHooks(downloadsArea_->MapLinkHooks());

    // Set before the socket is opened, so that whatever the connection sets off already finds the
    // login gate stage.
    Conn.ConnStage = ConnectionStage::LoginGate;
    OpenGameSocket(launcher.loginAddress, launcher.loginPort);

    // The handler captures this form; FormDestroy takes it off again.
    app::Application::Current()->SetOnException([this](const std::exception& e) { AppException(e); });
}

void TfrmMain::CreateScenes() {
    drawScreen_ = std::make_unique<TDrawScreen>();
    introScene_ = std::make_unique<TIntroScene>();
    loginScene_ = std::make_unique<TLoginScene>();
    selectChrScene_ = std::make_unique<TSelectChrScene>();
    playScene_ = std::make_unique<TPlayScene>();
    // The play scene asks the map window about cells; the map message that starts play switches it.
    mapCells_ = std::make_unique<TMapCells>();
    // The play scene is given a plain pointer, so mapCells_ has to outlive it. FormDestroy frees
    // the scene, while mapCells_ stays until the form itself goes.
    playScene_->UseMap(mapCells_.get());
    loginNotice_ = std::make_unique<TLoginNotice>();
    // The draw screen gets plain pointers and this form remains the owner, which is why
    // FormDestroy frees the draw screen before the scenes.
    drawScreen_->SetScenes({introScene_.get(), loginScene_.get(), selectChrScene_.get(), loginNotice_.get(),
                            playScene_.get()});
    // The colour is looked up at each call, so the palette may be loaded after this point, as
    // DXDrawInitialize does.
    drawScreen_->SetPalette([this](int index) { return PaletteColor(index); });
}

// The window gets its mode and becomes visible before the engine is started on it.
void TfrmMain::FormShow() {
    window_->SetFullScreen(fullScreen_);
    window_->Show();
    DXDrawInitialize();
    Timer3.SetEnabled(true);
}

// Opens the start-up libraries and the palette, then configures and starts the engine, and only
// then the fonts, idle handler and scenes that depend on it. A failure on the way returns early
// with engineReady_ still false, which tells FormDestroy not to finish the engine.
void TfrmMain::DXDrawInitialize() {
    if (shown_) return;
    // Set before the work starts, so a failed start is not tried again on a later call.
    shown_ = true;
    OpenStartupLibraries();
    LoadPalette(colorBuffer_);

    engine_ = engine::GetEngineInterface(engine::kEngineVersion);
    if (!engine_) return;
    engine_->System_PutCallback(engine::kStateFrameFunc, [this] { return EngineFrame(); });
    engine_->System_PutWindow(engine::kStateHostWindow, window_.get());
    engine_->System_PutCallback(engine::kStateRenderFunc, [this] { return RenderFrame(); });
    engine_->System_PutBool(engine::kStateUseSound, true);
    // The engine is told it is windowed even in full-screen mode: the form's own window does the
    // switching, and the engine only drops the frame.
    engine_->System_PutBool(engine::kStateWindowed, true);
    engine_->System_PutBool(engine::kStateFrameless, fullScreen_);
    engine_->System_PutBool(engine::kStateHideMouse, true);
    engine_->System_PutBool(engine::kStateDontSuspend, true);
    engine_->System_PutInt(engine::kStateScreenWidth, Screen.ScreenWidth);
    engine_->System_PutInt(engine::kStateScreenHeight, Screen.ScreenHeight);
    engine_->System_PutInt(engine::kStateScreenBpp, 32);
    engine_->System_PutInt(engine::kStateFps, 32);
    // The callbacks, host window and sizes are all put in place before this call. On failure no
    // idle handler is installed.
    if (!engine_->System_Initiate()) return;
    ImageDraw = std::make_unique<engine::TEiImageDraw>();
    ImageDraw->FontName = u"宋体";
    ImageDraw->FontSize = 12;
    ImageDraw->InitFonts();

    // Installed only after ImageDraw has its fonts, so no idle frame runs without them.
    app::Application::Current()->SetOnIdle([this](bool& done) { AppIdle(done); });
    drawScreen_->Initialize();
    playScene_->SetupScene();
    if (FrmDlg) FrmDlg->AssignControlImages();
    engineReady_ = true;
}

// Gives opaque alpha, red, green, blue from the top byte down: file bytes 10 20 30 in hex become
// FF302010. An index outside 0 to 255 gives opaque black.
uint32_t TfrmMain::PaletteColor(int index) const {
    if (index < 0 || index > 255) return 0xFF000000u;
    const uint8_t* entry = &colorBuffer_[index * 4];  // blue, green, red, reserved
    return 0xFF000000u | (uint32_t(entry[2]) << 16) | (uint32_t(entry[1]) << 8) | entry[0];
}

// The same entry with blue on top and no alpha: file bytes 10 20 30 in hex become 102030. An index
// outside the palette gives 0.
uint32_t TfrmMain::PaletteColorBGR(int index) const {
    if (index < 0 || index > 255) return 0;
    const uint8_t* entry = &colorBuffer_[index * 4];
    return (uint32_t(entry[0]) << 16) | (uint32_t(entry[1]) << 8) | entry[2];
}

// Both lists are emptied first, so loading again replaces the entries instead of adding them
// twice.
void TfrmMain::LoadDescriptionLists() {
    skillDescs_.clear();
    itemDescs_.clear();
    for (const std::string& line : ReadLines(".\\Vq\\Data\\SkillDesc.lst")) {
        if (!IsDataLine(line)) continue;
        TSkillDesc desc;
        std::string rest;
        SplitNextField(line, ",", desc.name, rest);
        // Continues on what the first split left over, so the order of the two calls decides which
        // field is which.
        SplitNextField(rest, ",", desc.second, desc.description);
        skillDescs_.push_back(std::move(desc));
    }
    for (const std::string& line : ReadLines(".\\Vq\\Data\\ItemDesc.lst")) {
        if (!IsDataLine(line)) continue;
        TItemDesc desc;
        SplitNextField(line, "=", desc.name, desc.description);
        itemDescs_.push_back(std::move(desc));
    }
}

// Offers the event to the native forms, and an event they take goes no further. Otherwise double
// clicks go to the drawn windows, and the remaining kinds to the player input, the keyboard hook
// or the window commands.
void TfrmMain::HandleWindowEvent(const window::WindowEvent& event) {
    using window::EventKind;
    // The native windows over the picture take their input first; the rest is the game's.
    if (NativeFormManager && NativeFormManager->HandleEvent(event)) return;
    RouteToDrawnWindows(event);
    switch (event.kind) {
        case EventKind::MouseMove:
            playerInput_->FormMouseMove(event.shift, event.x, event.y);
            break;
        case EventKind::MouseDown:
            playerInput_->FormMouseDown(event.button, event.shift, event.x, event.y);
            break;
        case EventKind::MouseUp:
            playerInput_->FormMouseUp(event.button, event.shift, event.x, event.y);
            break;
        case EventKind::MouseWheel:
            // A zero movement is dropped; otherwise the handler is told whether the wheel delta
            // was negative, so -120 passes true.
            if (event.wheelDelta != 0) playerInput_->FormMouseWheel(event.wheelDelta < 0);
            break;
        case EventKind::Char:
            // One GBK character per event; the edit fields take it byte by byte.
            for (char byte : event.text) playerInput_->FormKeyPress(byte);
            break;
        case EventKind::KeyDown: {
            // The handlers work on this copy, so KeyboardHookProc below still gets the key as the
            // event brought it. Tab goes through CMDialogKey before the ordinary key handling.
            uint16_t key = event.key;
            if (key == window::kVkTab) playerInput_->CMDialogKey(key);
            FormKeyDown(key, event.shift);
            KeyboardHookProc(event.key);
            break;
        }
        case EventKind::KeyUp: {
            uint16_t key = event.key;
            playerInput_->FormKeyUp(key, event.shift);
            KeyboardHookProc(event.key);
            break;
        }
        case EventKind::SysCommand:
            WMSysCommand(event.command);
            break;
        case EventKind::Close:
            FormClose();
            break;
        default:
            break;
    }
}

void TfrmMain::RouteToDrawnWindows(const window::WindowEvent& event) {
    using window::EventKind;
    // Presses, moves, releases and characters reach the drawn windows through the main form's own
    // handlers, which decide first what the game takes.
    if (event.kind != EventKind::DoubleClick) return;
    const auto toModal = [&](engine::TEngDWinManager& windows) { windows.RouteDblClick(event.x, event.y); };
    // While the freeze holds the input, winManager_ does not get the double click; the freeze
    // check is handed the same routing step to use on a window manager of its own choice.
    if (!playerInput_->HeldByFreeze(toModal)) toModal(winManager_);
}

// Minimises the window when Tab follows Alt within 500 ms: Alt at tick 1000 and Tab at 1300 does
// it, Tab at 1500 does not. Another key in between replaces the remembered one. Releases arrive
// here as well as presses and also count as the last key.
bool TfrmMain::KeyboardHookProc(uint16_t key) {
    uint32_t now = sys::TickMs();
    if (key == window::kVkTab && lastHookKey_ == window::kVkAlt && now - lastHookTick_ < 500) {
        // The minimising return leaves Alt remembered, so the release of Tab can match again; this
        // test then keeps it from minimising twice.
        if (!window_->IsMinimised()) {
            window_->Minimise();
            return false;
        }
        return true;
    }
    lastHookKey_ = key;
    lastHookTick_ = now;
    return true;
}

void TfrmMain::ConfirmExitGame() {
    // Raised just for the time the question is on screen, and lowered before the answer is acted
    // on. Without FrmDlg the answer counts as no.
    MsgBoxState.QuitQuestionOpen = true;
    const bool quit = FrmDlg && FrmDlg->MessageBox().Show(GbkText(u8"是否确认退出游戏？"), mbOK | mbCancel) == mrOk;
    MsgBoxState.QuitQuestionOpen = false;
    if (!quit) return;
    // Saved before the application is told to end, while the item state is still there.
    itemsArea_->SaveBagCache(kBagExitFile);
    FormClose();
}

// Only asks the application to end; the resources are released by FormDestroy.
void TfrmMain::FormClose() { app::Application::Current()->Terminate(); }

// Ends without asking the player. The bag is saved only if there is a player actor, since before
// play there is none, and the socket is closed before the application is told to stop.
void TfrmMain::StopClientOrderly() {
    WriteDebugLog("The server ended the client");
    if (Actors.PlayerActor) itemsArea_->SaveBagCache(kBagExitFile);
    CloseGameSocket();
    FormClose();
}

void TfrmMain::AppException(const std::exception& e) { WriteDebugLog(e.what()); }

void TfrmMain::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Waits before anything is freed, so the loader cannot be working on image libraries that are
    // going away.
    WaitForLoader();
    // The application object may already be gone at this point. The idle handler is removed before
    // the scenes, because it would otherwise run on freed objects.
    if (app::Application* application = app::Application::Current()) {
        application->SetOnIdle(nullptr);
        application->SetOnException(nullptr);
    }
    FreeImageLibraries();
    if (drawScreen_) drawScreen_->Finalize();
    if (playScene_) playScene_->ReleaseScene();
    if (loginNotice_) loginNotice_->ReleaseScene();
    // Goes before the scenes, to which it holds plain pointers.
    drawScreen_.reset();
    introScene_.reset();
    loginScene_.reset();
    selectChrScene_.reset();
    playScene_.reset();
    loginNotice_.reset();
    Map.reset();
    ImageDraw.reset();
    timer1_.SetEnabled(false);
    CmdTimer.SetEnabled(false);
    SelChrWaitTimer.SetEnabled(false);
    CloseTimer.SetEnabled(false);
    WaitMsgTimer.SetEnabled(false);
    // The handlers are taken off before the socket is shut, so closing it cannot call back into a
    // form that is already half released.
    CSocket.OnConnect = CSocket.OnDisconnect = CSocket.OnRead = nullptr;
    CSocket.OnError = nullptr;
    CSocket.SetActive(false);
    FreeSound();
    // The engine draws into this form's window: it lets the window go with the form, even where other
    // holders keep the engine itself.
    if (engine_ && engineReady_) engine_->System_Finish();
    engineReady_ = false;
    uiImages_.reset();
    engine_ = nullptr;  // the engine itself goes when its last reference goes
}

}  // namespace vq
