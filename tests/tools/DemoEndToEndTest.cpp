// The whole client against the demo gate, headless: the demo folder as game folder, the login road
// through the client's own screens and windows, then play driven by mouse and key events posted to
// the client's window. The client's frames move the test's manual clock; the demo world has a clock
// of its own, which the test holds still or moves on, so that the monsters act only when a step
// wants them to. The last frame is kept as a picture for people to look at (it is not compared).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/DebugLog.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "core/EdChat.h"
#include "core/IdPassWin1.h"
#include "core/IntroScn.h"
#include "core/NativeForms.h"
#include "core/OptionsFile.h"
#include "core/SelChrScn.h"
#include "actors/MagicEff.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "dialogs/hud/MiniMapWindow.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/quest/QuestWindow.h"
#include "dialogs/ranking/RankingWindow.h"
#include "dialogs/options/AssistantWindow.h"
#include "dialogs/options/OptionsWindow.h"
#include "dialogs/social/GroupWindow.h"
#include "dialogs/social/GuildEditorWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "engine/EngImpl.h"
#include "engine/SoundUtil.h"
#include "lib/DemoFolder.h"
#include "DemoFolderOnce.h"
#include "lib/DemoGate.h"
#include "lib/DemoMiniMap.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureWrite.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/VirtualKey.h"
#include "support/DialogFormScope.h"
#include "support/GoldenPicture.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "world/AssistantFile.h"
#include "world/BagCache.h"
#include "world/Directions.h"
#include "world/DrawScrn.h"
#include "world/GameState.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareChallenge.h"
#include "world/MShareFeature.h"
#include "world/MShareCharacter.h"
#include "world/MShareDeal.h"
#include "world/MShareDrink.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareBar.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq::tools {
namespace {

using window::EventKind;
using window::ShiftState;

class DemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client writes into its folder: a copy of the shared one.
        ASSERT_TRUE(test::CopyDemoFolder(folder_.Path()));
        fs::SetGameFolder(folder_.Path().string());
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        NativeFormManager = &manager_;
        ASSERT_TRUE(gate_.Listening());
        server_ = std::thread([this] { gate_.Run(); });
    }
    void TearDown() override {
        if (HasFailure()) {
            std::lock_guard lock(logLock_);
            for (const std::string& line : log_) std::printf("gate said: %s\n", line.c_str());
        }
        SaveLastFrame();
        application_.SetOnEvent(nullptr);
        application_.SetWindow(nullptr);
        manager_.SetWindow(nullptr);
        form_.reset();
        NativeFormManager = nullptr;
        gate_.Stop();
        if (server_.joinable()) server_.join();
        engine::TEngImpl::SetBassLibraryName("");
        fs::SetGameFolder(".");
        ResetGameState();
    }

    // The client as the program wires it: its window's events reach the native windows first, then
    // the main form; the game's windows are laid out for the screen before the form shows.
    TfrmMain& StartClient() {
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        setup.launcher.loginAddress = "127.0.0.1";
        setup.launcher.loginPort = gate_.Port(DemoGateRole::Login);
        form_ = std::make_unique<TfrmMain>(std::move(setup));
        application_.SetWindow(&form_->Window());
        manager_.SetWindow(&form_->Window());
        application_.SetOnEvent([this](const window::WindowEvent& event) { form_->HandleWindowEvent(event); });
        form_->FormCreate();
        dialogs_.dlg.LayoutGameDialogs();
        form_->FormShow();
        EXPECT_TRUE(form_->EngineReady());
        // The game's picture libraries, which the start-up loader opens in the whole program.
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
        return *form_;
    }

    // The client ends as the program ends it, and the game state and the native windows start
    // afresh; the dialog form stays.
    void StopClient() {
        application_.SetOnEvent(nullptr);
        application_.SetWindow(nullptr);
        manager_.SetWindow(nullptr);
        form_.reset();
        ResetGameState();
        std::destroy_at(&chatLine_);
        std::destroy_at(&fields_);
        std::construct_at(&fields_, manager_);
        std::construct_at(&chatLine_, manager_);
    }
    // A left click in the middle of a control.
    void ClickControl(const engine::TEngDConTrol& control) {
        ClickAt(control.AbsoluteX(control.Left) + control.Width / 2, control.AbsoluteY(control.Top) + control.Height / 2);
    }

    // The selection screen shows both characters and its start button.
    bool OnSelection() {
        const TSelectChrScene* selection = form_->SelectChrScene();
        return selection && form_->DrawScreen().CurrentScene() == selection && selection->Slots[1].Used && FrmDlg->DscStart->Visible;
    }
    // The client started, and the login road by keyboard: account, Tab, password and Enter on the
    // login screen. True once the selection screen is up.
    bool LogIn() {
        TfrmMain& form = StartClient();
        if (!Play([&] { return form.DrawScreen().CurrentScene() == &form.LoginScene() && fields_.Visible(); })) {
            return false;
        }
        Type("newbie");
        PressKey(window::kVkTab, "\t");
        Type("any-password");
        PressKey(window::kVkReturn, "\r");
        return Play([&] { return OnSelection(); });
    }
    // Logged in, Enter on the selection screen starts the first of the two characters. True once the
    // player stands in play.
    bool EnterPlay() {
        if (!LogIn() || !form_->SelectChrScene()->Slots[0].Selected) return false;
        PressKey(window::kVkReturn, "\r");
        return Play([&] { return Actors.PlayerActor != nullptr && GateSaid("enters play"); });
    }

    // One pass of the message loop (window events, timers, the sockets) and one frame of the client
    // (31 ms of the manual clock).
    void Frame() {
        application_.ProcessMessages();
        form_->RunIdleFrame();
    }
    // Runs frames until done() holds; false after timeoutMs of real time.
    bool Play(const std::function<bool()>& done, int timeoutMs = vq::test::kTestDeadlineMs) {
        return vq::test::WaitFor(
            [&] {
                if (done()) return true;
                Frame();
                return done();
            },
            timeoutMs);
    }
    // The player at rest, its last action sent and answered.
    bool Settled() {
        TActor& player = *Actors.PlayerActor;
        return player.IsAtRest() && player.LastOwnMove.Ident == 0 && form_->ActionWaiting == 0;
    }
    bool PlayerOn(DemoCell cell) {
        return Actors.PlayerActor->CellX == cell.x && Actors.PlayerActor->CellY == cell.y && Settled();
    }

    // An event as the desktop gives it to the client's window.
    void Post(EventKind kind, int32_t x, int32_t y, ShiftState shift, uint16_t key = 0, std::string text = {}) {
        window::WindowEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.shift = shift;
        event.key = key;
        event.text = std::move(text);
        static_cast<window::HeadlessWindow&>(form_->Window()).PushEvent(event);
    }
    // A left click on the screen point, the button held over one frame as a hand holds it.
    void ClickAt(int32_t x, int32_t y, ShiftState keys = 0) {
        Post(EventKind::MouseMove, x, y, keys);
        Post(EventKind::MouseDown, x, y, static_cast<ShiftState>(keys | window::kLeftButton));
        Frame();
        Post(EventKind::MouseUp, x, y, keys);
        Frame();
    }
    // Presses, as a hand gives them, on a bag grid cell's middle: a right click, and a double click
    // (press, release, the double click, press, release in one go).
    void RightClickAt(int32_t x, int32_t y) {
        window::WindowEvent event;
        event.x = x, event.y = y, event.button = window::MouseButton::Right;
        event.kind = EventKind::MouseDown, event.shift = window::kRightButton;
        static_cast<window::HeadlessWindow&>(form_->Window()).PushEvent(event);
        Frame();
        event.kind = EventKind::MouseUp, event.shift = 0;
        static_cast<window::HeadlessWindow&>(form_->Window()).PushEvent(event);
        Frame();
    }
    void DoubleClickAt(int32_t x, int32_t y) {
        Post(EventKind::MouseMove, x, y, 0);
        Post(EventKind::MouseDown, x, y, window::kLeftButton);
        Post(EventKind::MouseUp, x, y, 0);
        Post(EventKind::DoubleClick, x, y, window::kLeftButton);
        Post(EventKind::MouseDown, x, y, window::kLeftButton);
        Post(EventKind::MouseUp, x, y, 0);
        Frame();
    }
    // The screen point in the middle of the bag grid's cell that shows bag slot `slot`.
    static std::pair<int32_t, int32_t> BagCell(size_t slot) {
        const engine::TEngDGrid& grid = *FrmDlg->DItemGrid;
        const int cell = static_cast<int>(slot) - 6;
        return {grid.AbsoluteX(grid.Left + cell % grid.ColCount * grid.ColWidth + grid.ColWidth / 2),
                grid.AbsoluteY(grid.Top + cell / grid.ColCount * grid.RowHeight + grid.RowHeight / 2)};
    }
    // The bag slots 6..45 holding items of this standard item.
    static std::vector<size_t> BagSlotsOf(int stdIndex) {
        const std::string name = GbkText(DemoItems()[size_t(stdIndex) - 1].name);
        std::vector<size_t> slots;
        for (size_t s = 6; s < 46; ++s)
            if (ItemTables.BagSlots[s].Std.Name() == name) slots.push_back(s);
        return slots;
    }
    static int32_t CountIn(size_t slot) { return ItemTables.BagSlots[slot].ItemValue(1); }
    // The drawn item hint box with its frame, cut out of the client's last frame. The box stands 20
    // pixels below its place and inside the screen; its frame reaches a few pixels around it.
    std::vector<uint32_t> HintBoxPicture(int& width, int& height) {
        const TDrawScreen::THintBoxes& hints = form_->DrawScreen().Hints();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        const int screenWidth = device.BackBufferWidth(), screenHeight = device.BackBufferHeight();
        const int boxX = std::max(0, hints.X + hints.MainWidth > screenWidth ? screenWidth - hints.MainWidth : hints.X);
        const int left = std::max(0, boxX - 2), top = std::max(0, std::max(0, hints.Y) + 20 - 4);
        width = std::min(hints.MainWidth + 4, screenWidth - left);
        height = std::min(hints.MainHeight + 12, screenHeight - top);
        std::vector<uint32_t> picture;
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = device.BackBuffer() + size_t(top + y) * screenWidth + left;
            picture.insert(picture.end(), row, row + width);
        }
        for (uint32_t& pixel : picture) pixel |= 0xFF000000u;
        return picture;
    }

    // A click on a cell's middle (on a creature standing there, a little above its feet).
    void ClickCell(DemoCell cell, ShiftState keys = 0, int32_t raise = 0) {
        int32_t x = 0, y = 0;
        form_->PlayScene().CellToScreen(cell.x, cell.y, x, y);
        ClickAt(x, y - raise, keys);
    }
    // A key as a keyboard gives it: down, the character it makes, up.
    void PressKey(uint16_t key, const std::string& character = {}) {
        Post(EventKind::KeyDown, 0, 0, 0, key);
        if (!character.empty()) Post(EventKind::Char, 0, 0, 0, 0, character);
        Post(EventKind::KeyUp, 0, 0, 0, key);
        Frame();
    }
    // GBK text typed one character at a time.
    void Type(const std::string& gbk) {
        for (size_t i = 0; i < gbk.size();) {
            const size_t length = static_cast<unsigned char>(gbk[i]) >= 0x80 && i + 1 < gbk.size() ? 2 : 1;
            Post(EventKind::Char, 0, 0, 0, 0, gbk.substr(i, length));
            i += length;
        }
        Frame();
    }

    // No hero at hand: the call makes the gate offer the stored one, the player takes it back and calls
    // it again; true once it stands beside the player with its bag and equipment.
    bool CallTheHero() {
        TFrmDlg& dlg = *FrmDlg;
        ClickControl(*dlg.CallHero);
        if (!Play([&] { return dlg.DWiGetHero->Visible; }) || !GateSaid("the stored hero is offered")) return false;
        ClickControl(*dlg.DSelHero1);
        if (!Play([&] { return GateSaid("the hero 英雄小白 is retrieved"); }) || dlg.DWiGetHero->Visible) return false;
        ClickControl(*dlg.CallHero);
        return Play([&] { return Actors.CompanionActor && !Slots.HeroBagSlots[1].IsEmpty(); });
    }

    // In play with the inner force known, F10 opens the character window on its equipment page.
    bool OpenTheCharacterWindow() {
        if (!EnterPlay() || !Play([&] { return Settled() && FrmDlg->DStateTab->Visible; })) return false;
        PressKey(window::kVkF1 + 9);
        return FrmDlg->DStateWin->Visible;
    }

    // A click on the elder; true once his say text shows, its links laid out by its first paint.
    bool TalkToTheElder() {
        ClickCell(kDemoNpcCell, 0, 20);
        if (!Play([&] { return FrmDlg->MerchantDlg().Shown(); })) return false;
        Frame();
        return true;
    }
    // A click in the middle of a link of a window's text, where the window laid it out.
    bool FollowLink(const engine::TEngDWindow& window, const std::vector<TClickPoint>& links, const std::string& command) {
        const auto link = std::find_if(links.begin(), links.end(), [&](const TClickPoint& l) { return l.command == command; });
        if (link == links.end()) return false;
        ClickAt(window.AbsoluteX(window.Left) + (link->Left + link->Right) / 2,
                window.AbsoluteY(window.Top) + (link->Top + link->Bottom) / 2);
        return true;
    }

    // A click on a link of the shown quest window.
    void ClickQuestLink(const TClickPoint& link) {
        const engine::TEngDWindow& quests = *FrmDlg->DWinMission;
        ClickAt(quests.AbsoluteX(quests.Left) + (link.Left + link.Right) / 2, quests.AbsoluteY(quests.Top) + link.Top + 7);
    }
    // With the elder's quest taken in the shown quest window: its detail link asks for the description,
    // whose link shows the lost items. True once the lost-item window shows the first page.
    bool ShowLostItemsFromTheQuest() {
        if (!Play([&] { return FrmDlg->Quest().MissionLinks.size() == 2; })) return false;
        clock_.Advance(1000);
        ClickQuestLink(FrmDlg->Quest().MissionLinks[1]);
        if (!Play([&] { return !FrmDlg->Quest().MissionDesc.Links.empty(); })) return false;
        clock_.Advance(1000);
        ClickQuestLink(FrmDlg->Quest().MissionDesc.Links[0]);
        return Play([&] { return FrmDlg->LostItems().Shown() && Merchant.LostItems.size() == 4; });
    }

    // Whether a line of the chat board holds the text (GBK).
    bool OnChatBoard(const std::string& part) {
        const auto& lines = form_->DrawScreen().ChatLines;
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.Text.find(part) != std::string::npos; });
    }

    // How many of the gate's lines hold the text.
    long GateSaidTimes(const std::string& part) {
        std::lock_guard lock(logLock_);
        return std::count_if(log_.begin(), log_.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    bool GateSaid(const std::string& part) {
        std::lock_guard lock(logLock_);
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // The window (and its children) drawn alone on a blue-grey screen with the mouse off every control.
    std::vector<uint32_t> PaintedAlone(engine::TEngDConTrol& window) { return PaintedOver(window, 0xFF406080); }
    // The window painted alone over a background of the colour.
    std::vector<uint32_t> PaintedOver(engine::TEngDConTrol& window, uint32_t background) {
        Input.MouseX = Input.MouseY = -1;
        gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        engine::IEng& engine = *engine::TEngImpl::Instance();
        EXPECT_TRUE(engine.Gfx_BeginScene(nullptr));
        engine.Gfx_ClearTarget(background);
        window.PaintTree(2);
        engine.Gfx_FinishScene();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    // What keeps a shown window from being read, one line each, starting with its name: the pixels of
    // its rectangle through which the map shows (every shown window painted over black and over white,
    // so that a window may let another open one show through: a pixel that lets more than an eighth of
    // either through), then its buttons' faults (the window painted alone).
    std::vector<std::string> LegibilityFaults(engine::TEngDConTrol& window) {
        const std::string name = ControlName(window);
        if (!window.Visible) return {name + ": not shown"};
        const std::vector<uint32_t> black = PaintedOver(*FrmDlg->DBackground, 0xFF000000),
                                    white = PaintedOver(*FrmDlg->DBackground, 0xFFFFFFFF);
        int seeThrough = 0;
        ForEachPixel(window.AbsoluteX(window.Left), window.AbsoluteY(window.Top), window.Width, window.Height,
                     [&](size_t i) {
                         for (int shift : {0, 8, 16})
                             if (int(white[i] >> shift & 0xFF) - int(black[i] >> shift & 0xFF) > 0xFF / 8) {
                                 ++seeThrough;
                                 return;
                             }
                     });
        std::vector<std::string> faults = ButtonFaults(window, PaintedOver(window, 0xFF000000));
        if (seeThrough > 0)
            faults.insert(faults.begin(), name + ": " + std::to_string(seeThrough) +
                                              " pixels of its rectangle let the map show through");
        return faults;
    }
    // The visible buttons inside the painted window that stick out of its rectangle, or whose rectangle
    // inside its border holds a single colour: no caption or face tells what they do.
    std::vector<std::string> ButtonFaults(const engine::TEngDConTrol& window, const std::vector<uint32_t>& painted) {
        constexpr int kBorder = 2;  // a face's bevel or frame
        std::vector<std::string> faults;
        const int left = window.AbsoluteX(window.Left), top = window.AbsoluteY(window.Top);
        const std::function<void(const engine::TEngDConTrol&)> visit = [&](const engine::TEngDConTrol& parent) {
            for (engine::TEngDConTrol* child : parent.ChildControls) {
                if (!child->Visible) continue;
                visit(*child);
                const auto* button = dynamic_cast<const engine::TEngDButton*>(child);
                if (!button || dynamic_cast<const engine::TEngDWindow*>(child)) continue;
                // A button with neither picture nor click (the bar's relations area) has only its hint.
                const bool hintOnly = !child->HasPicture() && !button->OnClick;
                const int x = child->AbsoluteX(child->Left), y = child->AbsoluteY(child->Top);
                if (x < left || y < top || x + child->Width > left + window.Width || y + child->Height > top + window.Height)
                    faults.push_back(ControlName(window) + ": its button " + ControlName(*child) + " sticks out of it (" +
                                     std::to_string(child->Width) + " x " + std::to_string(child->Height) + " at " +
                                     std::to_string(x - left) + ", " + std::to_string(y - top) + ")");
                // Inside its border: a frame of one colour round a plain fill shows neither caption nor face.
                std::set<uint32_t> colours;
                ForEachPixel(x + kBorder, y + kBorder, child->Width - 2 * kBorder, child->Height - 2 * kBorder,
                             [&](size_t i) { colours.insert(painted[i]); });
                if (colours.size() <= 1 && !hintOnly)
                    faults.push_back(ControlName(window) + ": its button " + ControlName(*child) + " shows no caption or face (" +
                                     (child->HasPicture() ? "its picture shows only while pressed" : "no picture") + ")");
            }
        };
        visit(window);
        return faults;
    }
    // Each pixel index of the rectangle's part on the 800 x 600 screen.
    static void ForEachPixel(int left, int top, int width, int height, const std::function<void(size_t)>& each) {
        for (int y = std::max(0, top); y < std::min(600, top + height); ++y)
            for (int x = std::max(0, left); x < std::min(800, left + width); ++x) each(size_t(y) * 800 + size_t(x));
    }
    // The colours of a rectangle of a painted screen.
    static std::set<uint32_t> ColoursIn(const std::vector<uint32_t>& painted, int left, int top, int width, int height) {
        std::set<uint32_t> seen;
        ForEachPixel(left, top, width, height, [&](size_t i) { seen.insert(painted[i]); });
        return seen;
    }
    // The combo page's two help lines (written from (37, 310) and (37, 323), ten characters at most)
    // and a margin of 3 pixels around them stand on plain paper: white text on the colour right of
    // them, no frame line.
    void ExpectComboHelpLinesOnPlainPaper(engine::TEngDConTrol& window) {
        const std::vector<uint32_t> painted = PaintedAlone(window);
        const int L = window.AbsoluteX(window.Left), T = window.AbsoluteY(window.Top);
        const std::set<uint32_t> paper{painted[size_t(T + 320) * 800 + size_t(L + 37 + 10 * 12 + 8)], 0xFFFFFFFFu};
        for (const uint32_t colour : ColoursIn(painted, L + 37 - 3, T + 310 - 3, 10 * 12 + 6, 2 * 13 + 6))
            EXPECT_TRUE(paper.contains(colour)) << std::hex << colour;
    }
    static std::string ControlName(const engine::TEngDConTrol& control) {
        const TFrmDlg& d = *FrmDlg;
#define DLG_WINDOW(name, parent, state) if (&control == d.name) return #name;
#define DLG_BUTTON(name, parent, state) if (&control == d.name) return #name;
#define DLG_GRID(name, parent, state) if (&control == d.name) return #name;
#include "dialogs/FStateControls.def"
        return "an unnamed control";
    }
    // The faults of the shown window (or of its buttons alone), for the failure message.
    static void ExpectNoFaults(const std::vector<std::string>& faults) {
        std::string joined;
        for (const std::string& fault : faults) joined += "\n  " + fault;
        EXPECT_TRUE(joined.empty()) << "windows the player cannot read:" << joined;
    }
    void ExpectLegible(engine::TEngDConTrol& window) { ExpectNoFaults(LegibilityFaults(window)); }
    void ExpectButtonsShown(engine::TEngDConTrol& window) {
        ExpectNoFaults(ButtonFaults(window, PaintedOver(window, 0xFF000000)));
    }

    // That picture against the golden one of the tools' tests.
    void ExpectWindowMatchesGolden(engine::TEngDConTrol& window, const char* golden) {
        vq::test::ExpectMatchesGolden(PaintedAlone(window), 800, 600, vq::test::GoldenFile("tools", golden));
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
    // The demo world's time: still unless a step moves it. The gate reads it once a tick, so two reads
    // after a step mean a whole tick has run at the new time.
    std::atomic<uint32_t> worldMs_{5000};
    std::atomic<uint32_t> worldReads_{0};
    vq::test::TempFolder folder_;
    app::Application application_;
    forms::FormManager manager_;
    vq::test::DialogFormScope dialogs_;
    TForm7 fields_{manager_};
    TForm4 chatLine_{manager_};
    std::mutex logLock_;
    std::vector<std::string> log_;
    DemoGate gate_{[this](const std::string& line) {
                       std::lock_guard lock(logLock_);
                       log_.push_back(line);
                   },
                   [this] {
                       ++worldReads_;
                       return worldMs_.load();
                   }};
    std::thread server_;
    std::unique_ptr<TfrmMain> form_;
};

// scripts/demo-screenshots takes its selection shot once a point of the client's picture shows the
// colour its on_screen line names: the selection screen shows it there once it is up, and the login
// screen, the opening door and the fade before it never do. The colour is the screen's own background,
// which shows as soon as the screen is current: the door and the fade run on the client's clock, the
// character list comes when the gate's thread sends it, so under load the screen may be up, empty,
// before the list. Only the screens before it count as early.
TEST_F(DemoEndToEndTest, TheScreenshotScriptKnowsTheSelectionByAColourOnlyItShows) {
    std::ifstream script(vq::test::CheckoutFile("scripts/demo-screenshots"));
    int x = -1, y = -1;
    unsigned colour = 0;
    for (std::string line; std::getline(script, line) && x < 0;) {
        if (std::sscanf(line.c_str(), "on_screen %d %d '#%x'", &x, &y, &colour) != 3) x = -1;
    }
    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << "the script waits for no colour on the screen";
    const auto shown = [&] {
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return (device.BackBuffer()[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu) == colour;
    };
    bool early = false;
    const auto watch = [&](const std::function<bool()>& done) {
        return Play([&] {
            early = early || (shown() && form_->DrawScreen().CurrentScene() != form_->SelectChrScene());
            return done();
        });
    };
    TfrmMain& form = StartClient();
    ASSERT_TRUE(watch([&] { return form.DrawScreen().CurrentScene() == &form.LoginScene() && fields_.Visible(); }));
    Type("newbie");
    PressKey(window::kVkTab, "\t");
    Type("any-password");
    PressKey(window::kVkReturn, "\r");
    ASSERT_TRUE(watch([&] { return OnSelection() && shown(); }));
    EXPECT_FALSE(early) << "the colour shows before the selection screen is up";
}

TEST_F(DemoEndToEndTest, TheClientWalksTheLoginRoadAndEntersTheDemoWorld) {
    ASSERT_TRUE(EnterPlay());
    TfrmMain& form = *form_;

    // Play: the player stands where the gate put it, with the NPC and the three monsters around.
    EXPECT_EQ(Actors.PlayerActor->CellX, kDemoStart.x);
    EXPECT_EQ(Actors.PlayerActor->CellY, kDemoStart.y);
    EXPECT_EQ(form.DrawScreen().CurrentScene(), &form.PlayScene());
    ASSERT_TRUE(Play([&] { return form.PlayScene().ActorList.size() >= 5; })) << "the player, the NPC and three monsters";
    EXPECT_EQ(Actors.PlayerActor->DressCode, kDemoDressCode);
    EXPECT_EQ(Actors.PlayerActor->WeaponCode, kDemoWeaponCode);
    // The attribute page names the four currencies as the gate does.
    std::vector<std::string> currencies;
    for (const charwin::TextRow& row : charwin::CurrencyRows()) currencies.push_back(text::GbkToUtf8(row.label));
    EXPECT_EQ(currencies, (std::vector<std::string>{"金刚石数", "灵符数量", "元宝数量", "积分数量"}));

    EXPECT_TRUE(GateSaid("account \"newbie\" logs in"));
    EXPECT_TRUE(GateSaid("two characters listed"));
    EXPECT_TRUE(GateSaid("enters play at 30,33 on map 0"));
    EXPECT_FALSE(GateSaid("any-password"));
}

TEST_F(DemoEndToEndTest, ThePlayerWalksRunsFightsPicksUpAndChats) {
    ASSERT_TRUE(EnterPlay());
    TfrmMain& form = *form_;
    TPlayScene& scene = form.PlayScene();
    ASSERT_TRUE(Play([&] { return scene.ActorList.size() >= 5 && Settled(); }));

    // Three clicks, each on the next cell north along the path: three steps.
    for (int step = 1; step <= 3; ++step) {
        const DemoCell next{kDemoStart.x, kDemoStart.y - step};
        ClickCell(next);
        ASSERT_TRUE(Play([&] { return PlayerOn(next); })) << "step " << step;
        EXPECT_TRUE(GateSaid("walks to " + std::to_string(next.x) + "," + std::to_string(next.y)));
    }
    // Ctrl and a click two cells ahead: one run of two cells.
    const DemoCell runTo{kDemoStart.x, kDemoStart.y - 5};
    ClickCell(runTo, window::kCtrl);
    ASSERT_TRUE(Play([&] { return PlayerOn(runTo); }));
    EXPECT_TRUE(GateSaid("runs to 30,28"));

    // A click on the nearest monster: the player closes in and hits it until it dies. Once the
    // first hit has landed, the world moves on for one of the monsters' turns, and it bites back.
    const TActor* monster = scene.FindActorById(300001);
    ASSERT_NE(monster, nullptr);
    const DemoCell monsterCell{monster->CellX, monster->CellY};
    ClickCell(monsterCell, 0, 20);
    ASSERT_EQ(Actors.TargetActor, monster);
    ASSERT_TRUE(Play([&] { return GateSaid("hits "); }));
    worldMs_ += 1200;
    ASSERT_TRUE(Play([&] { return GateSaid(" bites for "); }));
    ASSERT_TRUE(Play([&] { return monster->Dead && Settled(); }));
    EXPECT_TRUE(GateSaid("dies and drops a potion at " + std::to_string(monsterCell.x) + "," +
                         std::to_string(monsterCell.y)));
    EXPECT_LT(Actors.PlayerActor->Abil.HP, Actors.PlayerActor->Abil.MaxHP) << "the bite shows on the player";
    ASSERT_TRUE(Play([&] { return !ItemTables.GroundItems.empty(); }));

    // Onto the potion (the corpse does not hold the cell), then a click on the player's own cell.
    clock_.Advance(1000);  // a walk right after an attack waits a second
    ClickCell(monsterCell);
    ASSERT_TRUE(Play([&] { return PlayerOn(monsterCell); }));
    const auto potions = [] {
        return std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                             [](const TClientItem& item) { return item.Std.Name() == GbkText(DemoItems()[kDemoPotionItem - 1].name); });
    };
    const auto potionsBefore = potions();
    ClickCell(monsterCell);
    ASSERT_TRUE(Play([&] { return ItemTables.GroundItems.empty() && potions() == potionsBefore + 1; }));
    EXPECT_TRUE(GateSaid("picks up "));

    // Enter opens the chat line; the typed line goes out with Enter and comes back on the chat board.
    PressKey(window::kVkReturn, "\r");
    ASSERT_TRUE(chatLine_.Visible());
    const std::string line = "hello " + GbkText(u8"大家好");
    Type(line);
    PressKey(window::kVkReturn, "\r");
    EXPECT_FALSE(chatLine_.Visible());
    const auto onBoard = [&] {
        const auto& lines = form.DrawScreen().ChatLines;
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.Text.find(line) != std::string::npos; });
    };
    ASSERT_TRUE(Play(onBoard));
    EXPECT_TRUE(GateSaid("says hello 大家好"));

    // The world goes on eight seconds, so that the last frame shows the NPC's line, the system line
    // and the centre message; nothing the player did was refused.
    worldMs_ += 8000;
    ASSERT_TRUE(Play([&] { return !form.DrawScreen().CenterMessages.empty(); }));
    EXPECT_FALSE(GateSaid("is refused"));
}

TEST_F(DemoEndToEndTest, ThePlayerCastsDrinksAPotionAndLogsOutWithTheMouse) {
    ASSERT_TRUE(EnterPlay());
    TPlayScene& scene = form_->PlayScene();
    ASSERT_TRUE(Play([&] { return scene.ActorList.size() >= 5 && Settled(); }));
    ASSERT_TRUE(Play([&] { return MagicLists.MagicList.size() == std::size(kDemoSpells); }));

    // F1 with the mouse on a monster: the bolt flies at it, and the gate hears the spell.
    const TActor* monster = scene.FindActorById(300001);
    ASSERT_NE(monster, nullptr);
    int32_t x = 0, y = 0;
    scene.CellToScreen(monster->CellX, monster->CellY, x, y);
    Post(EventKind::MouseMove, x, y - 20, 0);
    Frame();
    PressKey(window::kVkF1);
    ASSERT_TRUE(Play([&] { return GateSaid("casts 火球术 at " + std::to_string(monster->CellX) + "," +
                                           std::to_string(monster->CellY)); }));
    ASSERT_TRUE(Play([&] { return !scene.MagicEffects.empty(); })) << "the bolt's effect";
    ASSERT_TRUE(Play([&] { return GateSaid("burns ") && Settled(); }));

    // Three steps south, out of the elder's peace, where the monsters come; the world moves on until
    // one has bitten; a potion from the belt then restores health.
    clock_.Advance(1000);  // a walk right after a spell waits a moment
    for (int step = 1; step <= 3; ++step) {
        const DemoCell next{kDemoStart.x, kDemoStart.y + step};
        ClickCell(next);
        ASSERT_TRUE(Play([&] { return PlayerOn(next); })) << "step " << step;
    }
    for (int turn = 0; turn < 40 && !GateSaid(" bites for "); ++turn) {
        worldMs_ += 1200;
        const uint32_t seen = worldReads_;
        ASSERT_TRUE(Play([&] { return worldReads_ >= seen + 2; })) << "the world's turn";
    }
    ASSERT_TRUE(Play([&] { return Actors.PlayerActor->Abil.HP < Actors.PlayerActor->Abil.MaxHP; }));
    const int32_t hurt = Actors.PlayerActor->Abil.HP;
    const std::string potion = GbkText(DemoItems()[kDemoPotionItem - 1].name);
    const auto belt = std::find_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.begin() + 6,
                                   [&](const TClientItem& item) { return item.Std.Name() == potion; });
    ASSERT_NE(belt, ItemTables.BagSlots.begin() + 6) << "a potion on the belt";
    const char key = static_cast<char>('1' + (belt - ItemTables.BagSlots.begin()));
    PressKey(static_cast<uint16_t>(key), std::string(1, key));
    ASSERT_TRUE(Play([&] { return GateSaid("drinks a potion") && Actors.PlayerActor->Abil.HP > hurt; }));

    // The logout question opens for real; a click on its OK button answers it.
    dialogs_.dlg.MessageBox().Answerer = nullptr;
    const std::function<void()> clientFrame = ModalFrame;
    bool clicked = false;
    ModalFrame = [&] {
        clientFrame();
        engine::TEngDButton* ok = FrmDlg->DMsgDlgOk;
        if (clicked || !FrmDlg->DMsgDlg->Visible || !ok->Visible) return;
        clicked = true;
        const int32_t okX = ok->AbsoluteX(ok->Left) + ok->Width / 2, okY = ok->AbsoluteY(ok->Top) + ok->Height / 2;
        Post(EventKind::MouseMove, okX, okY, 0);
        Post(EventKind::MouseDown, okX, okY, window::kLeftButton);
        Post(EventKind::MouseUp, okX, okY, 0);
    };
    engine::TEngDButton* logout = FrmDlg->DBotLogout;
    ClickAt(logout->AbsoluteX(logout->Left) + logout->Width / 2, logout->AbsoluteY(logout->Top) + logout->Height / 2);
    ModalFrame = clientFrame;
    EXPECT_TRUE(clicked) << "the question was asked";
    EXPECT_FALSE(FrmDlg->DMsgDlg->Visible);
    EXPECT_EQ(FrmDlg->DMsgDlg->DialogResult, mrOk);
    ASSERT_TRUE(Play([&] { return GateSaid("the player logs out"); }));
}

// The player clicks the village elder and follows his say text's links with the mouse: he buys from
// the goods, sells a sword laid on the sell dialog's spot from the bag, stores one and takes it back.
TEST_F(DemoEndToEndTest, ThePlayerBuysSellsStoresAndTakesBackAtTheNpc) {
    ASSERT_TRUE(EnterPlay());
    TfrmMain& form = *form_;
    TFrmDlg& dlg = dialogs_.dlg;
    ASSERT_TRUE(Play([&] { return form.PlayScene().ActorList.size() >= 5 && Settled(); }));
    // A click on the elder, once the windows that stand over him are closed by their buttons; his say
    // text's links are laid out by its first paint.
    const auto talk = [&] {
        int32_t npcX = 0, npcY = 0;
        form.PlayScene().CellToScreen(kDemoNpcCell.x, kDemoNpcCell.y, npcX, npcY);
        npcY -= 20;
        for (const auto& [window, close] :
             {std::pair{dlg.DMerchantDlg, dlg.DMerchantDlgClose}, {dlg.DMenuDlg, dlg.DMenuClose},
              {dlg.DSellDlg, dlg.DSellDlgClose}, {dlg.DStorage, dlg.DbtCloseStorage}, {dlg.DItemBag, dlg.DCloseBag}}) {
            const int32_t left = window->AbsoluteX(window->Left), top = window->AbsoluteY(window->Top);
            if (window->Visible && npcX >= left && npcX < left + window->Width && npcY >= top && npcY < top + window->Height)
                ClickControl(*close);
        }
        const int32_t said = Merchant.NpcSayCount;
        ClickAt(npcX, npcY);
        if (!Play([&] { return Merchant.NpcSayCount > said && dlg.MerchantDlg().Shown(); })) return false;
        Frame();
        return true;
    };
    // A click in the middle of the link to the command, where the window laid it out.
    const auto follow = [&](const std::string& command) {
        const std::vector<TClickPoint>& links = dlg.MerchantDlg().Say().Links;
        const auto link = std::find_if(links.begin(), links.end(), [&](const TClickPoint& l) { return l.command == command; });
        if (link == links.end()) return false;
        const engine::TEngDWindow& window = *dlg.DMerchantDlg;
        ClickAt(window.AbsoluteX(window.Left) + (link->Left + link->Right) / 2,
                window.AbsoluteY(window.Top) + (link->Top + link->Bottom) / 2);
        return true;
    };
    const auto centre = [](const engine::TEngDConTrol* c, int32_t& x, int32_t& y) {
        x = c->AbsoluteX(c->Left) + c->Width / 2;
        y = c->AbsoluteY(c->Top) + c->Height / 2;
    };
    // A click on the first bag cell holding a sword takes it up.
    const auto carrySword = [&] {
        const std::vector<size_t> slots = BagSlotsOf(kDemoSwordItem);
        if (slots.empty()) return false;
        const auto [x, y] = BagCell(slots[0]);
        ClickAt(x, y);
        return ItemTables.CarriedItemActive;
    };
    const auto swords = [&] { return BagSlotsOf(kDemoSwordItem).size(); };
    const auto swordsAtStart = swords();

    // The goods: two right clicks on the first entry buy two swords.
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow("@buy"));
    ASSERT_TRUE(Play([&] { return dlg.DMenuDlg->Visible && Merchant.MerchantGoods.size() == size_t(kDemoShopItemCount); }));
    EXPECT_TRUE(GateSaid("the NPC shows its goods"));
    const int32_t entryX = dlg.DMenuDlg->Left + 100, entryY = dlg.DMenuDlg->Top + 51 + 19;
    for (int i = 0; i < 2; ++i) {
        Post(EventKind::MouseMove, entryX, entryY, 0);
        RightClickAt(entryX, entryY);
    }
    ASSERT_TRUE(Play([&] { return Actors.PlayerActor->Gold == 300 && swords() == swordsAtStart + 2; }));
    EXPECT_TRUE(GateSaid("buys 1 of item 1"));

    // Sold: a sword carried from the bag onto the spot, its price asked and shown, OK; the gold goes
    // up by half its price.
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow("@sell"));
    ASSERT_TRUE(Play([&] { return dlg.DSellDlg->Visible && dlg.DItemBag->Visible; }));
    EXPECT_FALSE(dlg.DMenuDlg->Visible);
    ASSERT_TRUE(carrySword());
    int32_t x = 0, y = 0;
    centre(dlg.DSellDlgSpot, x, y);
    ClickAt(x, y);
    ASSERT_FALSE(Merchant.SellDlgItem.IsEmpty()) << "the spot took the sword";
    ASSERT_TRUE(Play([&] { return Merchant.SellPriceText == "50 " + GbkText(u8"金币"); }));
    centre(dlg.DSellDlgOk, x, y);
    ClickAt(x, y);
    ASSERT_TRUE(Play([&] { return Actors.PlayerActor->Gold == 350 && Merchant.NpcPendingItem.IsEmpty(); }));
    EXPECT_EQ(swords(), swordsAtStart + 1);
    EXPECT_TRUE(GateSaid("sells an item, the player has 350 gold"));

    // Stored: the say text answered the sell link anew, so its links beside the sell window are live:
    // 存放 opens the storage without another click on the elder; the other sword is carried from the bag
    // onto the storage grid.
    ASSERT_TRUE(dlg.MerchantDlg().Shown());
    ASSERT_TRUE(follow("@storage"));
    ASSERT_TRUE(Play([&] { return dlg.DStorage->Visible && dlg.DItemBag->Visible; }));
    ASSERT_TRUE(carrySword());
    engine::TEngDGrid* grid = dlg.DStorageGrid;
    const int32_t cellX = grid->AbsoluteX(grid->Left) + grid->ColWidth / 2,
                  cellY = grid->AbsoluteY(grid->Top) + grid->RowHeight / 2;
    ClickAt(cellX, cellY);
    ASSERT_TRUE(Play([&] { return Merchant.StorageItems.size() == 1 && GateSaid("stores an item"); }));
    EXPECT_EQ(swords(), swordsAtStart);

    // Taken back: the storage lists what the elder keeps, and a click on its cell gives it back.
    ClickControl(*dlg.DbtCloseStorage);
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow("@storage"));
    ASSERT_TRUE(Play([&] { return dlg.DStorage->Visible && Merchant.StorageItems.size() == 1 && !dlg.MerchantDlg().Shown(); }));
    ClickAt(cellX, cellY);
    ASSERT_TRUE(Play([&] { return Merchant.StorageItems.empty() && swords() == swordsAtStart + 1; }));
    EXPECT_TRUE(GateSaid("takes an item back"));
    EXPECT_FALSE(GateSaid("is refused"));

    // 取回: the lost equipment he keeps.
    ClickControl(*dlg.DbtCloseStorage);
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow("@getback"));
    ASSERT_TRUE(Play([&] { return dlg.LostItems().Shown() && Merchant.LostItems.size() == 4 && !dlg.MerchantDlg().Shown(); }));
    EXPECT_TRUE(GateSaid("page 1 of the lost items"));
}

TEST_F(DemoEndToEndTest, TheVKeyShowsTheDemoMapsMinimap) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    PressKey('V', "v");
    ASSERT_TRUE(Play([&] { return FrmDlg->DWMiniMap->Visible; }));
    EXPECT_TRUE(GateSaid("the minimap is shown"));
    EXPECT_EQ(WorldInfo.MiniMapNumber, kDemoMiniMapNumber);
    EXPECT_EQ(WorldInfo.MiniMapMode, 1);
    const engine::TEngEIImages* overview = FrmDlg->MiniMap().MiniMapPicture(WorldInfo.MiniMapNumber);
    ASSERT_NE(overview, nullptr) << "the folder holds the overview picture";
    // The overview's gold edge is whole: its top rows as long as its bottom rows (a picture smaller than
    // the view sits in the view's bottom-right corner).
    Frame();
    const std::vector<uint32_t> painted = PaintedAlone(*FrmDlg->DWMiniMap);
    const int left = 800 - overview->Width, top = 120 - overview->Height;
    const uint32_t edge = painted[size_t(top + overview->Height - 1) * 800 + size_t(left)];
    for (int y : {top, top + 1, top + overview->Height - 2, top + overview->Height - 1}) {
        int run = 0;
        for (int x = left; x < 800; ++x) run += painted[size_t(y) * 800 + size_t(x)] == edge;
        EXPECT_EQ(run, overview->Width) << "row " << y - top << " of the overview";
    }
}

// F10 opens the character window on the first group's pages with their tabs (those of the equipment
// page in the window's picture); the strip's second group brings its own tabs, the first group's take
// theirs back, and so does the next opening: each page shows only its own tabs, and none a blank frame.
TEST_F(DemoEndToEndTest, TheCharacterWindowOpensOnTheFirstGroupsTabs) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(Play([&] { return Settled() && dlg.DStateTab->Visible; }));
    const auto expectTabsOf = [&](int group) {
        for (engine::TEngDButton* tab : {dlg.State1, dlg.State2, dlg.State3, dlg.State4}) EXPECT_EQ(tab->Visible, group == 0);
        for (engine::TEngDButton* tab : {dlg.State5, dlg.State6, dlg.State7, dlg.State8}) EXPECT_EQ(tab->Visible, group == 1);
        ExpectLegible(*dlg.DStateWin);
    };
    const engine::TEngDConTrol& strip = *dlg.DStateTab;
    const auto clickStrip = [&](int x) { ClickAt(strip.AbsoluteX(strip.Left) + x, strip.AbsoluteY(strip.Top) + 6); };
    PressKey(window::kVkF1 + 9);
    ASSERT_TRUE(dlg.DStateWin->Visible);
    expectTabsOf(0);
    clickStrip(120);
    expectTabsOf(1);
    clickStrip(40);
    expectTabsOf(0);
    clickStrip(120);
    PressKey(window::kVkF1 + 9);
    ASSERT_FALSE(dlg.DStateWin->Visible);
    PressKey(window::kVkF1 + 9);
    expectTabsOf(0);
    ClickControl(*dlg.State2);
    EXPECT_EQ(dlg.StateWindow().StatePage, 1) << "the first group's tab works on the next opening";
}

// The status page writes its nine values alone: its strip names each of them, left of the value.
TEST_F(DemoEndToEndTest, TheCharacterWindowsStatusPageNamesItsValues) {
    ASSERT_TRUE(OpenTheCharacterWindow());
    TFrmDlg& dlg = *FrmDlg;
    ClickControl(*dlg.State2);
    ASSERT_EQ(dlg.StateWindow().StatePage, 1);
    const std::vector<uint32_t> status = PaintedAlone(*dlg.DStateWin);
    const int L = dlg.DStateWin->AbsoluteX(dlg.DStateWin->Left), T = dlg.DStateWin->AbsoluteY(dlg.DStateWin->Top);
    for (int row = 0; row < 9; ++row)
        EXPECT_GT(ColoursIn(status, L + 44, T + 99 + 20 * row, 64, 14).size(), 1u) << "no name left of row " << row;
}

// The skill page lists the player's magics with their levels, training and hot keys on a page of its
// own, its tab lit and the others not (run with VQ_WRITE_GOLDEN=1 and look at
// tests/tools/golden/demo_charwin_skills.png when it changes on purpose).
TEST_F(DemoEndToEndTest, TheCharacterWindowsSkillPageListsTheMagicsUnderItsLitTab) {
    ASSERT_TRUE(OpenTheCharacterWindow());
    TFrmDlg& dlg = *FrmDlg;
    const int L = dlg.DStateWin->AbsoluteX(dlg.DStateWin->Left), T = dlg.DStateWin->AbsoluteY(dlg.DStateWin->Top);
    // The equipment page's figure and an empty slot's well (the necklace's) and its shadow.
    const std::vector<uint32_t> equipment = PaintedAlone(*dlg.DStateWin);
    const auto at = [&](int x, int y) { return equipment[size_t(T + y) * 800 + size_t(L + x)]; };
    const uint32_t figure = at(96 + 26, 84 + 10), well = at(178 + 20, 65 + 20), shadow = at(178 + 2, 65 + 2);
    ClickControl(*dlg.State4);
    ASSERT_EQ(dlg.StateWindow().StatePage, 3);
    ASSERT_EQ(MagicLists.MagicList.size(), 3u);
    ExpectWindowMatchesGolden(*dlg.DStateWin, "demo_charwin_skills.png");
    const std::vector<uint32_t> painted = PaintedAlone(*dlg.DStateWin);
    // The list's rows (five, 45 pixels apart from y 53) stand on the page, not on the figure or a slot.
    const std::set<uint32_t> underList = ColoursIn(painted, L + 23, T + 53, 200, 5 * 45);
    for (const uint32_t colour : {figure, well, shadow}) EXPECT_FALSE(underList.contains(colour)) << std::hex << colour;
    constexpr uint32_t kLit = 0xFFEFD7AD;
    for (int tab = 0; tab < 4; ++tab) {
        // The tab's two characters, written from y 72 + 45 × tab.
        EXPECT_EQ(ColoursIn(painted, L + 7, T + 72 + 45 * tab, 14, 26).contains(kLit), tab == 3) << "tab " << tab;
    }
}

// The character window's other pages lie over its picture, which holds the equipment page's slots. No
// page lets a slot show: neither in the band above the pages' strips nor between the tab column and
// the panels of the skill and combo pages. The combo page's help lines stand clear of every frame.
TEST_F(DemoEndToEndTest, TheCharacterWindowsPagesHideTheEquipmentSlots) {
    ASSERT_TRUE(OpenTheCharacterWindow());
    TFrmDlg& dlg = *FrmDlg;
    TStateWindow& window = dlg.StateWindow();
    const int L = dlg.DStateWin->AbsoluteX(dlg.DStateWin->Left), T = dlg.DStateWin->AbsoluteY(dlg.DStateWin->Top);
    // An empty slot's well and its shadow, from the necklace's slot of the equipment page.
    const std::vector<uint32_t> equipment = PaintedAlone(*dlg.DStateWin);
    const auto at = [&](int x, int y) { return equipment[size_t(T + y) * 800 + size_t(L + x)]; };
    const std::set<uint32_t> well{at(178 + 20, 65 + 20), at(178 + 2, 65 + 2)};
    const auto showsWell = [&](const std::set<uint32_t>& seen) {
        return std::any_of(well.begin(), well.end(), [&](uint32_t c) { return seen.contains(c); });
    };
    struct Page {
        int group, page;
        engine::TEngDButton* tab;
    };
    const Page pages[] = {{0, 1, dlg.State2}, {0, 2, dlg.State3}, {0, 3, dlg.State4}, {1, 0, dlg.State5},
                          {1, 1, dlg.State6}, {1, 2, dlg.State7}, {1, 3, dlg.State8}};
    for (const Page& page : pages) {
        SCOPED_TRACE("group " + std::to_string(page.group) + ", page " + std::to_string(page.page));
        if (window.StateTabGroup != page.group)
            ClickAt(dlg.DStateTab->AbsoluteX(dlg.DStateTab->Left) + (page.group == 0 ? 40 : 120),
                    dlg.DStateTab->AbsoluteY(dlg.DStateTab->Top) + 6);
        ClickControl(*page.tab);
        ASSERT_EQ(page.group == 0 ? int(window.StatePage) : int(window.StatePage2), page.page);
        const std::vector<uint32_t> painted = PaintedAlone(*dlg.DStateWin);
        EXPECT_FALSE(showsWell(ColoursIn(painted, L + 23, T + 52, 200, 10))) << "above the strip";
        EXPECT_FALSE(showsWell(ColoursIn(painted, L + 20, T + 62, 18, 278))) << "beside the tab column";
        if (page.tab == dlg.State8) ExpectComboHelpLinesOnPlainPaper(*dlg.DStateWin);
    }
}

// An item's hint ends when the mouse leaves the item for a tab or a button: the character window's
// weapon for its 状态 tab, whose click then shows the page without the hint, and the bag's sword for
// the bag's close button.
TEST_F(DemoEndToEndTest, AnItemsHintEndsWhenTheMouseLeavesItForATabOrAButton) {
    ASSERT_TRUE(OpenTheCharacterWindow());
    TFrmDlg& dlg = *FrmDlg;
    const auto moveOnto = [&](int32_t x, int32_t y, ShiftState keys = 0) {
        Post(EventKind::MouseMove, x, y, keys);
        Frame();
        return !form_->DrawScreen().Hints().MainLines.empty();
    };
    const auto middleOf = [](const engine::TEngDConTrol& c) {
        return std::pair{c.AbsoluteX(c.Left) + c.Width / 2, c.AbsoluteY(c.Top) + c.Height / 2};
    };
    ASSERT_FALSE(ItemTables.EquipSlots[1].IsEmpty()) << "the player wears a weapon";
    const auto [weaponX, weaponY] = middleOf(*dlg.DSWWeapon);
    ASSERT_TRUE(moveOnto(weaponX, weaponY)) << "the weapon's hint";
    const auto [tabX, tabY] = middleOf(*dlg.State2);
    EXPECT_FALSE(moveOnto(tabX, tabY)) << "on the 状态 tab";
    EXPECT_FALSE(moveOnto(tabX, tabY + 2)) << "further on the tab";
    ClickControl(*dlg.State2);
    ASSERT_EQ(dlg.StateWindow().StatePage, 1);
    Frame();
    EXPECT_TRUE(form_->DrawScreen().Hints().MainLines.empty()) << "on the 状态 page";

    PressKey(window::kVkF1 + 8);
    ASSERT_TRUE(dlg.DItemBag->Visible);
    const auto [swordX, swordY] = BagCell(BagSlotsOf(kDemoSwordItem).at(0));
    ASSERT_TRUE(moveOnto(swordX, swordY)) << "the sword's hint";
    const auto [closeX, closeY] = middleOf(*dlg.DCloseBag);
    // Shift with the right button held keeps the bag's hint item (as over a worn kind of item in the
    // grid) until either is let go.
    const ShiftState held = window::kShift | window::kRightButton;
    moveOnto(closeX, closeY, held);
    EXPECT_EQ(Slots.HoverItem.Std.Name(), GbkText(DemoItems()[size_t(kDemoSwordItem) - 1].name));
    EXPECT_FALSE(moveOnto(closeX, closeY)) << "on the bag's close button";
    EXPECT_TRUE(Slots.HoverItem.IsEmpty());
}

// The mouse on each button of the demo's bottom bar, over the middle of its face, shows the button's name
// and hot key (two lines for the two that leave play); 聊天 shows none, and the hero buttons, the quest
// button and the bonus-point button have no key. The hints of the buttons low on the bar (the quest and
// the deputy button, and the options beside the bar's right edge) stand inside the window, whole.
TEST_F(DemoEndToEndTest, EachBottomBarButtonShowsItsHintInsideTheWindow) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    Bonus.BonusPoints = 1;  // the bonus-point button shows while points are left to spend
    struct Case {
        engine::TEngDButton* button;
        std::vector<const char8_t*> hint;
    };
    const Case cases[] = {
        {dlg.DMyState, {u8"装备(F10)"}},    {dlg.DMyBag, {u8"背包(F9)"}},
        {dlg.DMyMagic, {u8"技能(F11)"}},    {dlg.DOption, {u8"摆摊(D)"}},
        {dlg.DBotMiniMap, {u8"小地图(V)"}}, {dlg.DBotTrade, {u8"交易(T)"}},
        {dlg.DBotGuild, {u8"行会(G)"}},     {dlg.DBotGroup, {u8"编组(P)"}},
        {dlg.DBotExit, {u8"退出游戏", u8"(Alt+Q)"}}, {dlg.DBotLogout, {u8"更换角色", u8"(Alt+X)"}},
        {dlg.DBotMemo, {u8"商铺(B)"}},      {dlg.DbtMessage, {u8"坐骑(H)"}},
        {dlg.DSayRecord, {u8"查询(C)"}},    {dlg.DBotFriend, {}},
        {dlg.AutoCRY, {u8"情感(F)"}},       {dlg.Challenge, {u8"选项(F12)"}},
        {dlg.CallHero, {u8"召唤英雄"}},     {dlg.HeroState, {u8"英雄状态信息"}},
        {dlg.HeroPackage, {u8"英雄包裹"}},  {dlg.DCallFHero, {u8"召唤副将英雄"}},
        {dlg.DInternet, {u8"任务"}},        {dlg.DBotPlusAbil, {u8"属性点"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        std::vector<std::string> lines;
        for (const char8_t* line : c.hint) lines.push_back(GbkText(line));
        const engine::TEngDButton& button = *c.button;
        // The middle of the face, then the button's lowest row, as far down as a hint is asked.
        for (const int y : {button.Height / 2, button.Height - 1}) {
            Post(EventKind::MouseMove, button.AbsoluteX(button.Left) + button.Width / 2,
                 button.AbsoluteY(button.Top) + y, 0);
            Frame();
            const TDrawScreen::THintBoxes& hints = form_->DrawScreen().Hints();
            EXPECT_EQ(hints.TextLines, lines) << "row " << y;
            if (lines.empty()) continue;
            const TDrawScreen::HintCorner corner = form_->DrawScreen().PlainHintCorner();
            EXPECT_LE(corner.y + hints.MainHeight, 600);
            EXPECT_LE(corner.x + hints.MainWidth, 800);
        }
    }
}

// The gate sends the player's meridians and inner force on entering play: the tab strip opens the
// meridian page, its second tab shows the meridian whose acupoints come next, and a double click on the
// next acupoint opens it at the gate, whose new levels the page shows.
TEST_F(DemoEndToEndTest, TheMeridianPageOpensTheNextAcupointAtTheGate) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return Character.InnerForceLevel == 12 && Character.MeridianState[2] == 2 && Settled(); }));
    TFrmDlg& dlg = *FrmDlg;
    EXPECT_TRUE(dlg.DSighIcon->Visible) << "the gate's notice";
    ClickControl(*dlg.DMyState);
    ASSERT_TRUE(Play([&] { return dlg.DStateWin->Visible; }));
    ASSERT_TRUE(dlg.DStateTab->Visible);
    // The strip's second group lies 84..152 px from its left.
    ClickAt(dlg.DStateTab->AbsoluteX(dlg.DStateTab->Left) + 120, dlg.DStateTab->AbsoluteY(dlg.DStateTab->Top) + 10);
    ASSERT_TRUE(Play([&] { return dlg.StateWindow().StateTabGroup == 1; }));
    ClickControl(*dlg.State7);
    ASSERT_TRUE(Play([&] { return dlg.StateWindow().StatePage2 == 2 && dlg.yqButt->Visible; }));
    ClickControl(*dlg.yqButt);
    ASSERT_TRUE(Play([&] { return dlg.StateWindow().SelectedMeridian == 1; }));
    dlg.StateWindow().OpenmaiButt1DblClick(dlg.OpenMaiButt3);
    ASSERT_TRUE(Play([&] { return Character.MeridianState[2] == 3; }));
    EXPECT_TRUE(GateSaid("the player's meridian 1 moves on"));
    dlg.StateWindow().OpenmaiButt1DblClick(dlg.OpenMaiButt5);
    Frame();
    EXPECT_EQ(dlg.MerchantDlg().Say().Text, GbkText(u8"您需要先打通上一级筋脉！！！"));
}

// A click on the village elder opens his say text, whose links ask for his goods, buy the player's
// items, keep them and give them back; the window alone is compared with a golden picture (when the
// drawing changes on purpose, run with VQ_WRITE_GOLDEN=1 and look at tests/tools/golden/demo_npc_text.png).
TEST_F(DemoEndToEndTest, AClickOnTheNpcOpensHisSayTextWithItsLinks) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    ClickCell(kDemoNpcCell, 0, 20);
    ASSERT_TRUE(Play([&] { return FrmDlg->MerchantDlg().Shown(); }));
    EXPECT_TRUE(GateSaid("the player talks to"));
    Frame();  // the first paint records the links
    const TNpcText& say = FrmDlg->MerchantDlg().Say();
    std::vector<std::string> commands;
    for (const TClickPoint& link : say.Links) commands.push_back(link.command);
    EXPECT_EQ(commands, (std::vector<std::string>{"@buy", "@sell", "@storage", "@getback", "@drink", "@brew", "@addstar", "@invite"}));

    ExpectWindowMatchesGolden(*FrmDlg->DMerchantDlg, "demo_npc_text.png");
}

// The quest button asks the elder for the quests: the quest window lists the one he gives, a click
// takes it (request 1011), which starts a countdown and lights his cell on the play screen; the
// description leads to the lost items he keeps; a right click redeems the player's own record into
// the bag. The ranking board shows the page the gate sends.
TEST_F(DemoEndToEndTest, TheQuestWindowTheLostItemsAndTheRankingBoard) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    ClickControl(*FrmDlg->DInternet);
    ASSERT_TRUE(Play([&] { return FrmDlg->Quest().Shown() && !FrmDlg->Quest().MissionLinks.empty(); }));
    EXPECT_TRUE(GateSaid("the elder tells the player's quests"));
    ASSERT_EQ(FrmDlg->Quest().MissionLinks[0].command, "@quest1");
    ClickQuestLink(FrmDlg->Quest().MissionLinks[0]);
    const auto lit = [&] {
        for (const auto& effect : form_->PlayScene().MagicEffects) {
            if (const auto* drawn = dynamic_cast<const TNormalDrawEffect*>(effect.get()); drawn && drawn->StartImage == 880)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(Play([&] { return GateSaid("the player takes the quest") && Feature.CountdownShown && lit(); }));
    EXPECT_EQ(Feature.CountdownSeconds, 600);
    EXPECT_EQ(FrmDlg->Quest().MissionExpanded[0], 1);

    // The detail link asks for the description, whose link shows the lost items.
    ASSERT_TRUE(ShowLostItemsFromTheQuest());
    EXPECT_EQ(Merchant.GoodsPageCount, 2);
    const engine::TEngDWindow& lost = *FrmDlg->DLostItem;
    const int32_t firstX = lost.AbsoluteX(lost.Left) + 100, firstY = lost.AbsoluteY(lost.Top) + 60;
    Post(EventKind::MouseMove, firstX, firstY, 0);
    Frame();
    ASSERT_EQ(FrmDlg->LostItems().GoodsHoverIndex, 9002) << "the player's own record comes first";
    ASSERT_TRUE(BagSlotsOf(kDemoRobeItem).empty());
    RightClickAt(firstX, firstY);
    // The answer brings the robe into the bag and page 1 again, which the redeemed record has left.
    const auto firstSerial = [] {
        const TLostItemRecord& r = Merchant.LostItems.front();
        return int32_t(uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 24);
    };
    ASSERT_TRUE(Play([&] { return !BagSlotsOf(kDemoRobeItem).empty() && !Merchant.LostItems.empty() && firstSerial() != 9002; }));
    EXPECT_TRUE(GateSaid("the player redeems lost item 9002"));
    EXPECT_EQ(BagSlotsOf(kDemoRobeItem).size(), 1u) << "the redeemed robe is in the bag once";
    EXPECT_EQ(Merchant.LostItems.size(), 4u);

    ClickControl(*FrmDlg->DLostItemClose);
    EXPECT_FALSE(FrmDlg->LostItems().Shown());

    // The ranking board (its bar button, hidden in the demo, is pressed by hand): the player board asks
    // for its first page.
    PressKey('V', "v");
    ASSERT_TRUE(Play([&] { return FrmDlg->DWMiniMap->Visible; }));
    FrmDlg->BottomBar().CharacterSrankingClick();
    ASSERT_TRUE(FrmDlg->Ranking().Shown());
    EXPECT_FALSE(FrmDlg->DWMiniMap->Visible);
    // The board buttons carry no picture in the demo, so they are pressed by their handler.
    FrmDlg->DColonyHeroOrder->OnClick(FrmDlg->DColonyHeroOrder, 0, 0);
    ASSERT_TRUE(Play([&] { return Feature.Ranking.ListOf(0, 1)->size() == 8; }));
    EXPECT_TRUE(GateSaid("the ranking board shows group 0 kind 1 page 0"));
    gpu::Device& device = *engine::TEngImpl::Instance()->Device();
    engine::IEng& engine = *engine::TEngImpl::Instance();
    ASSERT_TRUE(engine.Gfx_BeginScene(nullptr));
    engine.Gfx_ClearTarget(0xFF406080);
    FrmDlg->DLevelOrder->PaintTree(2);
    engine.Gfx_FinishScene();
    const std::vector<uint32_t> frame(device.BackBuffer(), device.BackBuffer() + size_t(800) * 600);
    vq::test::ExpectMatchesGolden(frame, 800, 600, vq::test::GoldenFile("tools", "demo_ranking_board.png"));
}

// A session as a player plays it: the mouse starts the game with "开始游戏", V opens the minimap with
// no click on the map before it, Alt+X logs out (the question answered yes), and Enter on the
// selection screen starts the game again.
TEST_F(DemoEndToEndTest, StartByTheButtonMinimapByVLogOutAndStartAgainByEnter) {
    ASSERT_TRUE(LogIn());
    TfrmMain& form = *form_;
    const auto onSelection = [&] { return OnSelection(); };
    const engine::TEngDButton& start = *FrmDlg->DscStart;
    ClickAt(start.AbsoluteX(start.Left) + start.Width / 2, start.AbsoluteY(start.Top) + start.Height / 2);
    const auto inPlay = [&] { return Actors.PlayerActor != nullptr && form.DrawScreen().CurrentScene() == &form.PlayScene(); };
    ASSERT_TRUE(Play(inPlay));
    ASSERT_TRUE(Play([&] { return Settled(); }));

    // The pressed button still holds the focus; the key goes on to the game.
    PressKey('V', "v");
    ASSERT_TRUE(Play([&] { return FrmDlg->DWMiniMap->Visible; }));

    Post(EventKind::KeyDown, 0, 0, window::kAlt, 'X');
    Post(EventKind::KeyUp, 0, 0, window::kAlt, 'X');
    Frame();
    EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{GbkText(u8"是否确认退出？")});
    ASSERT_TRUE(Play(onSelection));
    EXPECT_FALSE(FrmDlg->DWMiniMap->Visible);

    PressKey(window::kVkReturn, "\r");
    ASSERT_TRUE(Play([&] { return GateSaidTimes("enters play") == 2 && inPlay(); }));
}

// Quitting keeps the bag's arrangement in the folder's "Config", as in a game folder, and the log
// tells of no cache left unwritten.
TEST_F(DemoEndToEndTest, QuittingKeepsTheBagsArrangementInTheConfigFolder) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return ItemTables.BagListReceived && Settled(); }));
    const std::string cache = fs::ResolvePath(BagCachePath(kBagExitFile, LoginStage.ServerName, form_->CharName));
    ASSERT_EQ(cache.rfind(folder_.Path().string() + "/Config/", 0), 0u) << cache;
    ASSERT_FALSE(std::filesystem::exists(cache));
    form_->ConfirmExitGame();
    ASSERT_TRUE(std::filesystem::exists(cache));
    EXPECT_EQ(std::filesystem::file_size(cache), kBagFileSize);
    std::ifstream log(folder_.Path() / kDebugLogName);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(logged.find("SaveBagCache"), std::string::npos) << logged;
}

// The bag: it opens from the bottom bar; the sword's hint under the mouse matches its golden picture
// (run with VQ_WRITE_GOLDEN=1 and look at tests/tools/golden/demo_bag_weapon_hint.png when it changes
// on purpose); the stack of ore is split by a right click and merged back by carrying one part onto
// the other; a double click puts the ring on.
TEST_F(DemoEndToEndTest, TheBagOpensSplitsAndMergesAStackAndPutsOnARing) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoOreItem).size() == 1 && Settled(); }));
    const engine::TEngDButton& bagButton = *FrmDlg->DMyBag;
    ClickAt(bagButton.AbsoluteX(bagButton.Left) + bagButton.Width / 2,
            bagButton.AbsoluteY(bagButton.Top) + bagButton.Height / 2);
    ASSERT_TRUE(FrmDlg->DItemBag->Visible);

    const std::vector<size_t> swords = BagSlotsOf(kDemoSwordItem);
    ASSERT_EQ(swords.size(), 1u);
    const auto [swordX, swordY] = BagCell(swords[0]);
    Post(EventKind::MouseMove, swordX, swordY, 0);
    ASSERT_TRUE(Play([&] { return !form_->DrawScreen().Hints().MainLines.empty(); }));
    Frame();
    EXPECT_EQ(Slots.HoverItem.Std.Name(), GbkText(DemoItems()[kDemoSwordItem - 1].name));
    int width = 0, height = 0;
    const std::vector<uint32_t> hint = HintBoxPicture(width, height);
    ASSERT_GT(width * height, 0);
    vq::test::ExpectMatchesGolden(hint, width, height, vq::test::GoldenFile("tools", "demo_bag_weapon_hint.png"));

    // A right click on the ore asks how many to split off; 4 go into a stack of their own.
    const size_t ore = BagSlotsOf(kDemoOreItem)[0];
    dialogs_.dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        dialogs_.boxes.push_back(text);
        dialogs_.dlg.MessageBox().MsgDlgInput = "4";
        return int(mrOk);
    };
    const auto [oreX, oreY] = BagCell(ore);
    RightClickAt(oreX, oreY);
    EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{GbkText(u8"输入拆分数量，最大为：9")});
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoOreItem).size() == 2; }));
    EXPECT_TRUE(GateSaid("splits 4 铁矿 off, 6 left"));
    const std::vector<size_t> parts = BagSlotsOf(kDemoOreItem);
    const size_t four = CountIn(parts[0]) == 4 ? parts[0] : parts[1], six = four == parts[0] ? parts[1] : parts[0];
    EXPECT_EQ(CountIn(six), 6);

    // The four carried onto the six: one stack of ten again.
    const auto [fourX, fourY] = BagCell(four);
    ClickAt(fourX, fourY);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    const auto [sixX, sixY] = BagCell(six);
    ClickAt(sixX, sixY);
    ASSERT_TRUE(Play([&] {
        const std::vector<size_t> stacks = BagSlotsOf(kDemoOreItem);
        return stacks.size() == 1 && CountIn(stacks[0]) == kDemoOreCount;
    }));
    EXPECT_TRUE(GateSaid("merges 铁矿 into one stack of 10"));
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // A double click on the ring: the gate takes it on, and it stands in a ring slot.
    clock_.Advance(1000);  // past the merge's lock
    const std::string ring = GbkText(DemoItems()[kDemoRingItem - 1].name);
    const auto [ringX, ringY] = BagCell(BagSlotsOf(kDemoRingItem).at(0));
    DoubleClickAt(ringX, ringY);
    ASSERT_TRUE(Play([&] {
        return std::any_of(ItemTables.EquipSlots.begin(), ItemTables.EquipSlots.end(),
                           [&](const TClientItem& item) { return item.Std.Name() == ring; });
    }));
    EXPECT_TRUE(GateSaid("puts on 铁戒指"));
    EXPECT_TRUE(BagSlotsOf(kDemoRingItem).empty());
    EXPECT_FALSE(GateSaid("is refused"));
}

// Ore bought from the elder comes one ore each, and the stacks add up: the two bought ones merged make
// 2, carried onto the starting ten 12, and a split of 5 leaves 7; no ore is lost or made.
TEST_F(DemoEndToEndTest, BoughtOreMergesAndSplitsByItsCount) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    TFrmDlg& dlg = *FrmDlg;
    const auto counts = [] {
        std::multiset<int32_t> stacks;
        for (size_t slot : BagSlotsOf(kDemoOreItem)) stacks.insert(CountIn(slot));
        return stacks;
    };
    const auto slotOf = [](int32_t count) {
        for (size_t slot : BagSlotsOf(kDemoOreItem))
            if (CountIn(slot) == count) return slot;
        return size_t{0};
    };
    const auto carry = [&](size_t from, size_t onto) {
        clock_.Advance(1000);  // past the last move's lock
        const auto [fromX, fromY] = BagCell(from);
        ClickAt(fromX, fromY);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        const auto [ontoX, ontoY] = BagCell(onto);
        ClickAt(ontoX, ontoY);
    };

    // The ore is the elder's sixth entry, the third row's right column: two right clicks buy two.
    ASSERT_TRUE(TalkToTheElder());
    ASSERT_TRUE(FollowLink(*dlg.DMerchantDlg, dlg.MerchantDlg().Say().Links, "@buy"));
    ASSERT_TRUE(Play([&] { return dlg.DMenuDlg->Visible && Merchant.MerchantGoods.size() == size_t(kDemoShopItemCount); }));
    const int32_t entryX = dlg.DMenuDlg->Left + 250, entryY = dlg.DMenuDlg->Top + 51 + 2 * 38 + 19;
    for (int i = 0; i < 2; ++i) {
        Post(EventKind::MouseMove, entryX, entryY, 0);
        RightClickAt(entryX, entryY);
    }
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoOreItem).size() == 3; }));
    EXPECT_TRUE(GateSaid("buys 1 of item 6"));
    EXPECT_EQ(counts(), (std::multiset<int32_t>{1, 1, kDemoOreCount})) << "one ore each";
    ClickControl(*dlg.DMenuClose);
    if (dlg.MerchantDlg().Shown()) ClickControl(*dlg.DMerchantDlgClose);
    if (!dlg.DItemBag->Visible) ClickControl(*dlg.DMyBag);
    ASSERT_TRUE(dlg.DItemBag->Visible);

    // The two bought ones merged: one stack of 2.
    std::vector<size_t> bought;
    for (size_t slot : BagSlotsOf(kDemoOreItem))
        if (CountIn(slot) == 1) bought.push_back(slot);
    ASSERT_EQ(bought.size(), 2u);
    carry(bought[0], bought[1]);
    ASSERT_TRUE(Play([&] { return counts() == std::multiset<int32_t>{2, kDemoOreCount} && !ItemTables.CarriedItemActive; }));
    EXPECT_TRUE(GateSaid("merges 铁矿 into one stack of 2"));

    // Carried onto the starting ten: 12.
    carry(slotOf(2), slotOf(kDemoOreCount));
    ASSERT_TRUE(Play([&] { return counts() == std::multiset<int32_t>{kDemoOreCount + 2} && !ItemTables.CarriedItemActive; }));
    EXPECT_TRUE(GateSaid("merges 铁矿 into one stack of 12"));

    // A right click splits 5 off: 7 and 5, twelve in all.
    dialogs_.dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        dialogs_.boxes.push_back(text);
        dialogs_.dlg.MessageBox().MsgDlgInput = "5";
        return int(mrOk);
    };
    clock_.Advance(1000);
    const auto [x, y] = BagCell(slotOf(kDemoOreCount + 2));
    RightClickAt(x, y);
    EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{GbkText(u8"输入拆分数量，最大为：11")});
    ASSERT_TRUE(Play([&] { return counts() == std::multiset<int32_t>{5, 7}; }));
    EXPECT_TRUE(GateSaid("splits 5 铁矿 off, 7 left"));
    EXPECT_FALSE(GateSaid("is refused"));
}

// The H key asks to get on a mount and the C key makes a query: the demo has neither, and the chat
// board says so in a line of its own; the command is not shown as something the player said.
TEST_F(DemoEndToEndTest, TheMountAndQueryKeysAreAnsweredOnTheChatBoard) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    PressKey('H', "h");
    ASSERT_TRUE(Play([&] { return OnChatBoard(GbkText(u8"演示世界里没有坐骑。")); }));
    EXPECT_TRUE(GateSaid("the command @骑马 is not offered"));
    EXPECT_FALSE(OnChatBoard(GbkText(u8"骑马"))) << "the player said nothing";
    PressKey('C', "c");
    ASSERT_TRUE(Play([&] { return OnChatBoard(GbkText(u8"演示世界不提供此项。")); }));
    EXPECT_TRUE(GateSaid("the query is not offered"));
}

// The options window opens by F12; the mouse turns the sound off and two display options on and
// closes it, which writes the options file; a restarted client reads the same state back. The
// assistant window opens from the state window's button, and closing it saves the character's
// assistant settings into the character's folder.
// The sword taken from the bag onto the mouse and clicked onto the map: it leaves the mouse and the
// bag and lies on the ground where the player stands; a click on the player's own cell picks it up into
// the bag again.
TEST_F(DemoEndToEndTest, ADroppedSwordLiesOnTheGroundAndIsPickedUpAgain) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoSwordItem).size() == 1 && Settled(); }));
    TFrmDlg& dlg = *FrmDlg;
    ClickControl(*dlg.DMyBag);
    ASSERT_TRUE(dlg.DItemBag->Visible);
    const auto [swordX, swordY] = BagCell(BagSlotsOf(kDemoSwordItem).at(0));
    ClickAt(swordX, swordY);
    ASSERT_TRUE(ItemTables.CarriedItemActive);

    // A click on the map beside the player, clear of the bag, puts it down.
    int32_t x = 0, y = 0;
    form_->PlayScene().CellToScreen(kDemoStart.x, kDemoStart.y + 1, x, y);
    ASSERT_FALSE(x >= dlg.DItemBag->Left && x < dlg.DItemBag->Left + dlg.DItemBag->Width && y >= dlg.DItemBag->Top &&
                 y < dlg.DItemBag->Top + dlg.DItemBag->Height) << "the click lands on the map";
    ClickAt(x, y);
    ASSERT_TRUE(Play([&] { return ItemTables.GroundItems.size() == 1 && ItemWaits.DroppingItems.empty(); }));
    EXPECT_TRUE(GateSaid("drops 木剑 from the bag at 30,33")) << "where the player stands";
    const TDropItem& lying = *ItemTables.GroundItems.front();
    EXPECT_EQ(std::pair(lying.x, lying.y), std::pair(kDemoStart.x, kDemoStart.y));
    EXPECT_EQ(lying.name, GbkText(DemoItems()[kDemoSwordItem - 1].name));
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_TRUE(BagSlotsOf(kDemoSwordItem).empty());

    ClickControl(*dlg.DCloseBag);
    ClickCell(kDemoStart);
    ASSERT_TRUE(Play([&] { return ItemTables.GroundItems.empty() && BagSlotsOf(kDemoSwordItem).size() == 1; }));
    EXPECT_TRUE(GateSaid("picks up 木剑 at 30,33"));
}

TEST_F(DemoEndToEndTest, TheOptionsOutliveARestartAndTheAssistantSavesItsSettings) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return Settled() && Actors.PlayerActor->OptionsLoaded; }));
    PressKey(window::kVkF1 + 11);
    const engine::TEngDWindow& options = *FrmDlg->DWinVqLeigua;
    ASSERT_TRUE(options.Visible);
    const auto clickBox = [&](int x, int y) { ClickAt(options.AbsoluteX(options.Left) + x, options.AbsoluteY(options.Top) + y); };
    clickBox(147, 294);  // the sound
    clickBox(30, 62);    // automatic pick-up
    clickBox(147, 310);  // the health changes
    EXPECT_TRUE(engine::Sound.SoundOff);
    ClickControl(*FrmDlg->DbtVqLeiguaClose);
    EXPECT_FALSE(options.Visible);
    ASSERT_TRUE(std::filesystem::exists(folder_.Path() / "Vq/Config.ini"));

    FrmDlg->DBatterSort->OnClick(FrmDlg->DBatterSort, 0, 0);
    ASSERT_TRUE(FrmDlg->Assistant().Shown());
    ClickControl(*FrmDlg->DNewKivAssistantClose);
    EXPECT_FALSE(FrmDlg->Assistant().Shown());
    ASSERT_FALSE(form_->CharName.empty());
    const std::string assistantFile = fs::ResolvePath(AssistantSettingsPath(LoginStage.ServerName, form_->CharName));
    EXPECT_EQ(assistantFile.rfind(folder_.Path().string() + "/Config/Ko", 0), 0u) << assistantFile;
    EXPECT_TRUE(std::filesystem::exists(assistantFile)) << assistantFile;

    StopClient();
    ASSERT_FALSE(engine::Sound.SoundOff);
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return Settled() && Actors.PlayerActor->OptionsLoaded; }));
    EXPECT_TRUE(engine::Sound.SoundOff);
    EXPECT_EQ(engine::Sound.MusicVolume, kSoundOffVolume);
    const TActor::Options& read = Actors.PlayerActor->Option;
    EXPECT_EQ(read.AutoPickup, 1);
    EXPECT_EQ(read.ShowBlood, 1);
    EXPECT_EQ(read.ShowSixItem, 1);
    EXPECT_EQ(read.NoShift, 0);
}

// The demo's trader plays the other player: he asks to trade, the player accepts, offers the ring from
// the bag and 100 gold, the trader puts up a sword and confirms, the player confirms and the sword is in
// the bag; then he asks for a wager, the player stakes gold and the ore, and he calls it off: both come
// back.
class DemoTradeEndToEndTest : public DemoEndToEndTest {
protected:
    void ClickOn(const engine::TEngDConTrol& control, int32_t dx = 0, int32_t dy = 0) {
        ClickAt(control.AbsoluteX(control.Left) + dx, control.AbsoluteY(control.Top) + dy);
    }
    // A click on the first cell of an item grid.
    void ClickFirstCell(const engine::TEngDGrid& grid) { ClickOn(grid, grid.ColWidth / 2, grid.RowHeight / 2); }
    // A click on the first bag cell holding the standard item picks it up.
    TClientItem CarryFirst(int stdIndex) {
        const std::vector<size_t> slots = BagSlotsOf(stdIndex);
        if (slots.empty()) {
            ADD_FAILURE() << "no item " << stdIndex << " in the bag";
            return {};
        }
        const TClientItem item = ItemTables.BagSlots[slots[0]];
        const auto [x, y] = BagCell(slots[0]);
        ClickAt(x, y);
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        return item;
    }
    void CarryGold() {
        TClientItem gold;
        gold.Std.SetName(Texts.CurrencyNames[0]);
        ItemTables.CarriedItem = {-98, gold};
        ItemTables.CarriedItemActive = true;
    }
    static bool InBag(int32_t serial) {
        return std::any_of(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                           [&](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == serial; });
    }
    // With the deal just open the trader's side is empty; the world's clock then goes on a tenth of a
    // second a frame until he puts up his sword, a few seconds later. True once it is on his side.
    bool TraderPutsUpHisSword() {
        if (!Slots.DealPeerSlots[0].IsEmpty()) return false;
        return Play([&] {
            worldMs_ += 100;
            return !Slots.DealPeerSlots[0].IsEmpty();
        }) && GateSaid("the trader puts up a sword");
    }
};

TEST_F(DemoTradeEndToEndTest, TheTraderDealsWithThePlayerThenCallsOffTheWager) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return Settled() && !BagSlotsOf(kDemoRingItem).empty(); }));
    TFrmDlg& dlg = *FrmDlg;
    std::string typed = "100";
    dialogs_.dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        dialogs_.boxes.push_back(text);
        dlg.MessageBox().MsgDlgInput = typed;
        return int(mrOk);
    };

    worldMs_ += 20000;  // the trader asks
    ASSERT_TRUE(Play([&] { return dlg.dbtTryDeal->Visible; }));
    ClickOn(*dlg.dbtTryDeal, 10, 10);
    ASSERT_TRUE(Play([&] { return dlg.DDealDlg->Visible && dlg.DDealRemoteDlg->Visible; }));
    EXPECT_EQ(dialogs_.boxes.front(), GbkText(u8"玩家行商阿福申请与你交易，确定交易？"));
    ASSERT_TRUE(TraderPutsUpHisSword());

    const TClientItem offered = CarryFirst(kDemoRingItem);
    ClickFirstCell(*dlg.DDGrid);
    ASSERT_TRUE(Play([&] { return !Slots.DealOfferSlots[0].IsEmpty(); }));
    EXPECT_EQ(Slots.DealOfferSlots[0].Serial(), offered.Serial());
    const int32_t swordSerial = Slots.DealPeerSlots[0].Serial();

    CarryGold();
    ClickFirstCell(*dlg.DDGrid);
    ASSERT_TRUE(Play([&] { return DealState.DealOwnGold == 100; }));
    EXPECT_EQ(Actors.PlayerActor->Gold, 400);

    ClickOn(*dlg.DDealOk, 5, 5);
    ASSERT_TRUE(Play([&] { return !dlg.DDealDlg->Visible && InBag(swordSerial); }));
    EXPECT_FALSE(InBag(offered.Serial()));
    EXPECT_TRUE(GateSaid("the deal is done"));
    ASSERT_TRUE(Play([&] { return OnChatBoard(GbkText(u8"交易完成")); }));

    ASSERT_TRUE(Play([&] { return dlg.dbtChallenge->Visible; }));
    ClickOn(*dlg.dbtChallenge, 10, 10);
    ASSERT_TRUE(Play([&] { return dlg.DWChallenge->Visible; }));
    EXPECT_EQ(ChallengeState.ChallengeRemoteName, GbkText(u8"行商阿福"));
    CarryGold();
    ClickFirstCell(*dlg.DChallengeGrid);
    ASSERT_TRUE(Play([&] { return ChallengeState.ChallengeOwnGold == 100; }));
    EXPECT_EQ(Actors.PlayerActor->Gold, 300);
    // The cells lie where the window's picture draws them: the diamond box right of the stakes asks
    // for diamonds (none typed), the fourth well takes the ore.
    dialogs_.boxes.clear();
    typed = "";
    ClickOn(*dlg.DWChallenge, 196, 174);
    ASSERT_FALSE(dialogs_.boxes.empty());
    EXPECT_EQ(dialogs_.boxes.front(), GbkText(u8"请输入") + Texts.CurrencyNames[3] + GbkText(u8"数量，在0-9999之间"));

    const TClientItem staked = CarryFirst(kDemoOreItem);
    ClickOn(*dlg.DWChallenge, 159, 174);
    ASSERT_TRUE(Play([&] { return !dlg.DWChallenge->Visible; }));
    EXPECT_TRUE(GateSaid("the trader calls the wager off"));
    ASSERT_TRUE(Play([&] { return OnChatBoard(GbkText(u8"行商阿福取消了赌约")); }));
    EXPECT_TRUE(InBag(staked.Serial())) << "the stake is back";
    EXPECT_EQ(Actors.PlayerActor->Gold, 400) << "and the gold";
    EXPECT_EQ(ChallengeState.ChallengeOwnGold, 0);
}

// The play of a machine that has been up for weeks: the client's clock and the demo world's start a
// minute before the tick counter passes 2^31, or before it wraps at 2^32, and the boundary passes
// while the player starts by the button, picks up, splits and merges in the bag, buys at the elder
// and deals with the trader. No click lock taken before the boundary, nor one never taken, refuses
// anything after it.
class DemoTickBoundaryEndToEndTest : public DemoTradeEndToEndTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(DemoTickBoundaryEndToEndTest, StartByTheButtonBagBuyAndDealAcrossTheBoundary) {
    const uint32_t boundary = GetParam(), start = boundary - 60000;
    clock_.Set(start);
    worldMs_ = start;
    // Milliseconds since the start, across the wrap.
    const auto elapsed = [&] { return clock_.NowMs() - start; };
    ASSERT_TRUE(LogIn());
    TfrmMain& form = *form_;
    TFrmDlg& dlg = *FrmDlg;
    ClickControl(*dlg.DscStart);
    ASSERT_TRUE(Play([&] { return Actors.PlayerActor && form.DrawScreen().CurrentScene() == &form.PlayScene(); }));
    ASSERT_TRUE(Play([&] { return form.PlayScene().ActorList.size() >= 5 && Settled(); }));
    // Half a second before the boundary, whatever the road in took: the bag's clicks pass it.
    ASSERT_LT(elapsed(), 59500u);
    clock_.Advance(59500 - elapsed());
    worldMs_ = start + 59500;

    // The bag from the bar: the sword picked up and put back, the ore split by a right click and
    // merged again by carrying the four onto the six.
    ClickControl(*dlg.DMyBag);
    ASSERT_TRUE(dlg.DItemBag->Visible);
    const size_t sword = BagSlotsOf(kDemoSwordItem).at(0);
    const auto [swordX, swordY] = BagCell(sword);
    ClickAt(swordX, swordY);
    ASSERT_TRUE(ItemTables.CarriedItemActive) << "picked up at tick " << clock_.NowMs();
    ClickAt(swordX, swordY);
    ASSERT_FALSE(ItemTables.CarriedItemActive);
    clock_.Advance(1000);
    ASSERT_GT(elapsed(), 60000u) << "the boundary has passed";
    dialogs_.dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        dialogs_.boxes.push_back(text);
        dlg.MessageBox().MsgDlgInput = text == GbkText(u8"输入拆分数量，最大为：9") ? "4" : "100";
        return int(mrOk);
    };
    const auto [oreX, oreY] = BagCell(BagSlotsOf(kDemoOreItem).at(0));
    RightClickAt(oreX, oreY);
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoOreItem).size() == 2; })) << "split at tick " << clock_.NowMs();
    const std::vector<size_t> parts = BagSlotsOf(kDemoOreItem);
    const size_t four = CountIn(parts[0]) == 4 ? parts[0] : parts[1], six = four == parts[0] ? parts[1] : parts[0];
    const auto [fourX, fourY] = BagCell(four);
    ClickAt(fourX, fourY);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    const auto [sixX, sixY] = BagCell(six);
    ClickAt(sixX, sixY);
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoOreItem).size() == 1; }));
    EXPECT_TRUE(GateSaid("merges 铁矿 into one stack of 10"));
    ClickControl(*dlg.DCloseBag);

    // Bought: a click on the elder, his "@buy" link, a right click on the first of his goods.
    const auto swords = [&] { return BagSlotsOf(kDemoSwordItem).size(); };
    const size_t swordsBefore = swords();
    ClickCell(kDemoNpcCell, 0, 20);
    ASSERT_TRUE(Play([&] { return dlg.MerchantDlg().Shown(); }));
    Frame();  // the first paint lays the links out
    const std::vector<TClickPoint>& links = dlg.MerchantDlg().Say().Links;
    const auto buy = std::find_if(links.begin(), links.end(), [](const TClickPoint& l) { return l.command == "@buy"; });
    ASSERT_NE(buy, links.end());
    ClickOn(*dlg.DMerchantDlg, (buy->Left + buy->Right) / 2, (buy->Top + buy->Bottom) / 2);
    ASSERT_TRUE(Play([&] { return dlg.DMenuDlg->Visible && !Merchant.MerchantGoods.empty(); }));
    const int32_t entryX = dlg.DMenuDlg->Left + 100, entryY = dlg.DMenuDlg->Top + 51 + 19;
    Post(EventKind::MouseMove, entryX, entryY, 0);
    RightClickAt(entryX, entryY);
    ASSERT_TRUE(Play([&] { return swords() == swordsBefore + 1; }));
    ClickControl(*dlg.DMenuClose);
    ClickControl(*dlg.DMerchantDlgClose);

    // Dealt: the trader asks, the ring and 100 gold go on the table, both confirm.
    worldMs_ += 20000;
    ASSERT_TRUE(Play([&] { return dlg.dbtTryDeal->Visible; }));
    ClickOn(*dlg.dbtTryDeal, 10, 10);
    ASSERT_TRUE(Play([&] { return dlg.DDealDlg->Visible && dlg.DDealRemoteDlg->Visible; }));
    ASSERT_TRUE(TraderPutsUpHisSword());
    const TClientItem offered = CarryFirst(kDemoRingItem);
    ClickFirstCell(*dlg.DDGrid);
    ASSERT_TRUE(Play([&] { return !Slots.DealOfferSlots[0].IsEmpty(); }));
    const int32_t peerSword = Slots.DealPeerSlots[0].Serial();
    CarryGold();
    ClickFirstCell(*dlg.DDGrid);
    ASSERT_TRUE(Play([&] { return DealState.DealOwnGold == 100; }));
    ClickOn(*dlg.DDealOk, 5, 5);
    ASSERT_TRUE(Play([&] { return !dlg.DDealDlg->Visible && InBag(peerSword); }));
    EXPECT_FALSE(InBag(offered.Serial()));
    EXPECT_TRUE(GateSaid("the deal is done"));
    EXPECT_FALSE(GateSaid("is refused"));
}

INSTANTIATE_TEST_SUITE_P(PastTwoToThe31AndTheWrap, DemoTickBoundaryEndToEndTest,
                         ::testing::Values(0x80000000u, 0u /* 2^32 */));

// The second player near the start and the player's guild: P opens the group window, which lists him;
// a click on his name and on the create button makes a group of the two. The guild button opens the
// home page (compared with a golden picture: run with VQ_WRITE_GOLDEN=1 and look at
// tests/tools/golden/demo_guild_home.png when it changes on purpose), the list button the members;
// the notice editor takes a new line by keys and its OK sends it, and the home page asked again shows
// it; the storage button lists the storage's pages.
TEST_F(DemoEndToEndTest, TheGroupWindowMakesAGroupAndTheGuildWindowShowsItsPages) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    const std::string friendName = GbkText(u8"阿明");
    const auto standsNear = [&] {
        const TActorList& actors = form_->PlayScene().ActorList;
        return std::any_of(actors.begin(), actors.end(), [&](const auto& a) { return a->UserName == friendName; });
    };
    ASSERT_TRUE(Play([&] { return standsNear() && Settled(); }));

    // The group window lists him; a click on his row, then on the create button.
    PressKey('P', "p");
    ASSERT_TRUE(dlg.DGroupDlg->Visible);
    Frame();  // the paint lists the players near
    const std::vector<std::string>& nearby = dlg.Group().GroupNearbyNames;
    const auto row = std::find(nearby.begin(), nearby.end(), friendName);
    ASSERT_NE(row, nearby.end());
    const engine::TEngDWindow& group = *dlg.DGroupDlg;
    ClickAt(group.AbsoluteX(group.Left) + 60,
            group.AbsoluteY(group.Top) + 56 + 16 * static_cast<int>(row - nearby.begin()) + 8);
    ClickControl(*dlg.DGrpCreate);
    ASSERT_TRUE(Play([&] { return GroupGuild.GroupMembers.size() == 6; }));
    EXPECT_TRUE(GateSaid("a group is made with 阿明"));
    EXPECT_EQ(GroupGuild.GroupMembers[0], form_->CharName);
    EXPECT_EQ(GroupGuild.GroupMembers[3], friendName);
    ClickControl(*dlg.DGrpDlgClose);

    // The guild window's home page, as drawn.
    ClickControl(*dlg.DBotGuild);
    ASSERT_TRUE(Play([&] { return dlg.DGuildDlg->Visible; }));
    EXPECT_TRUE(GateSaid("the guild's home page is sent"));
    EXPECT_EQ(dlg.Guild().GuildName, GbkText(u8"演示行会"));
    EXPECT_TRUE(GroupGuild.GuildManager);
    Input.MouseX = Input.MouseY = -1;
    Frame();
    ExpectWindowMatchesGolden(*dlg.DGuildDlg, "demo_guild_home.png");

    // The member list, past the buttons' pause.
    clock_.Advance(3000);
    ClickControl(*dlg.DGDList);
    const auto shows = [&](const std::string& text) {
        const std::vector<TGuildLine>& lines = dlg.Guild().GuildShownLines;
        return std::any_of(lines.begin(), lines.end(), [&](const TGuildLine& l) { return l.text.find(text) != std::string::npos; });
    };
    ASSERT_TRUE(Play([&] { return shows(friendName); }));
    EXPECT_TRUE(GateSaid("the guild's member list is sent"));

    // The notice editor is modal: its keys and the OK click come while it runs its own frames.
    const std::string added = GbkText(u8"周末攻城。");
    const std::function<void()> clientFrame = ModalFrame;
    int modalFrames = 0;
    ModalFrame = [&] {
        clientFrame();
        switch (++modalFrames) {
            case 2:
                for (const uint16_t key : {window::kVkDown, window::kVkEnd, window::kVkReturn}) {
                    Post(EventKind::KeyDown, 0, 0, 0, key);
                    Post(EventKind::KeyUp, 0, 0, 0, key);
                }
                for (size_t i = 0; i < added.size(); i += 2) Post(EventKind::Char, 0, 0, 0, 0, added.substr(i, 2));
                break;
            case 4: {
                const engine::TEngDButton& ok = *dlg.DGEOk;
                const int32_t x = ok.AbsoluteX(ok.Left) + ok.Width / 2, y = ok.AbsoluteY(ok.Top) + ok.Height / 2;
                Post(EventKind::MouseMove, x, y, 0);
                Post(EventKind::MouseDown, x, y, window::kLeftButton);
                break;
            }
            case 5: {
                const engine::TEngDButton& ok = *dlg.DGEOk;
                Post(EventKind::MouseUp, ok.AbsoluteX(ok.Left) + ok.Width / 2, ok.AbsoluteY(ok.Top) + ok.Height / 2, 0);
                break;
            }
            default:
                break;
        }
    };
    ClickControl(*dlg.DGDEditNotice);
    ModalFrame = clientFrame;
    EXPECT_FALSE(dlg.DGuildEditNotice->Visible);
    const std::string notice = GbkText(u8"欢迎加入演示行会！\r每晚八点集合。\r") + added + "\r";
    ASSERT_TRUE(Play([&] { return GateSaid("the guild notice is now " + std::to_string(notice.size()) + " bytes"); }));
    clock_.Advance(3000);
    ClickControl(*dlg.DGDHome);
    ASSERT_TRUE(Play([&] { return dlg.Guild().GuildNoticeLines.size() == 3; }));
    EXPECT_EQ(dlg.Guild().GuildNoticeLines[2], added);

    // The storage: the manager's first category, the unassigned items after the funds and the
    // points, and the temporary store's tab.
    ClickControl(*dlg.DGDStroage);
    ASSERT_TRUE(Play([&] { return GroupGuild.GuildStorageSlots2[2].Serial() != 0 && dlg.GuildStorage().TempTabShown(); }));
    EXPECT_TRUE(GateSaid("guild storage list 1 page 0 is sent"));
    EXPECT_TRUE(dlg.DGDStroage1->Visible);
    EXPECT_EQ(GroupGuild.GuildStorageSlots2[0].Serial(), kGuildFundsSerial);
    EXPECT_EQ(GroupGuild.GuildStorageSlots2[1].Serial(), kGuildPointsSerial);
    const std::string potion = GbkText(DemoItems()[kDemoPotionItem - 1].name);
    EXPECT_EQ(GroupGuild.GuildStorageSlots[0].Std.Name(), potion);
    EXPECT_EQ(GroupGuild.GuildStorageSlots[1].Std.Name(), potion);
    EXPECT_TRUE(GroupGuild.GuildStorageSlots[2].IsEmpty());
    EXPECT_FALSE(GateSaid("is refused"));
}

// The elder's wine: "斗酒" opens the drinking contest; the player throws a hand and wins, picks a jar
// and gives it to the elder, who drinks it (the window at the end of the animation is compared with a
// golden picture: run with VQ_WRITE_GOLDEN=1 and look at tests/tools/golden/demo_drink_contest.png when
// it changes on purpose); "不喝了" ends the contest. "酿酒" opens the brewing desk with the ingredients
// the elder hands over; they are laid into the slots with the mouse, and the start sequence sends
// their serials, the yeast's place "0"; the brew yields two jars of wine (the chat board says so),
// which "请酒" offers the elder, who drinks. "升星" opens the star window.
TEST_F(DemoEndToEndTest, TheElderDrinksAJarThePlayerGivesHimAndBrewsWithHisIngredients) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    const auto centre = [&](const engine::TEngDConTrol& c) { ClickControl(c); };
    const auto follow = [&](const engine::TEngDWindow& window, const std::vector<TClickPoint>& links,
                            const std::string& command) { return FollowLink(window, links, command); };
    const auto talk = [&] { return TalkToTheElder(); };

    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow(*dlg.DMerchantDlg, dlg.MerchantDlg().Say().Links, "@drink"));
    ASSERT_TRUE(Play([&] { return dlg.PlayDrink().Shown() && !dlg.PlayDrink().Texts().Lower.Text.empty(); }));
    EXPECT_TRUE(GateSaid("the elder opens a drinking contest"));
    EXPECT_EQ(DrinkState.DrinkNpcName, GbkText(u8"老村长"));
    centre(*dlg.DPlayDrinkScissors);
    ASSERT_TRUE(dlg.DPlayFist->Visible);
    centre(*dlg.DPlayFist);
    ASSERT_TRUE(Play([&] { return GateSaid("the player wins a hand") && DrinkState.DrinkRoundResult == 0; }));
    ASSERT_TRUE(Play([&] { return !DrinkState.DrinkResultShowing; }));
    const engine::TEngDButton& jar = *dlg.DDrink4;
    ClickAt(jar.AbsoluteX(jar.Left) + 10, jar.AbsoluteY(jar.Top) + 10);
    EXPECT_EQ(DrinkState.DrinkSelectedJar, 2);
    Frame();
    ASSERT_TRUE(follow(*dlg.DPlayDrink, dlg.PlayDrink().Texts().DrinkLinks, GbkText(u8"@@@对方")));
    ASSERT_TRUE(Play([&] { return GateSaid("the elder drinks a jar") && DrinkState.DrinkAnimKind == 1; }));
    EXPECT_FALSE(jar.Visible);
    ASSERT_TRUE(Play([&] { return DrinkState.DrinkAnimKind == 0; }));
    EXPECT_EQ(DrinkState.DrinkLevelShown[0], 35);
    EXPECT_EQ(dlg.PlayDrink().Texts().Lower.Text, GbkText(u8"再出一拳，赢的人挑下一坛。"))
        << "the question who drinks is answered";

    Input.MouseX = Input.MouseY = -1;
    Frame();
    ExpectWindowMatchesGolden(*dlg.DPlayDrink, "demo_drink_contest.png");

    ASSERT_TRUE(follow(*dlg.DPlayDrink, dlg.PlayDrink().Texts().DrinkLinks, "@leave"));
    ASSERT_TRUE(Play([&] { return !dlg.PlayDrink().Shown(); }));

    // The brewing desk: each ingredient carried from the bag onto its slot.
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow(*dlg.DMerchantDlg, dlg.MerchantDlg().Say().Links, "@brew"));
    ASSERT_TRUE(Play([&] { return dlg.MakeWineDesk().Shown() && BagSlotsOf(kDemoJarItem).size() == 1; }));
    EXPECT_TRUE(GateSaid("the elder opens his brewing desk"));
    // The brewer's name (centred on x 50 at y 110) stands on no slot, and the system lines of the
    // ingredients just given (the lowest at y 450, 16 px apart) pass below the desk.
    const engine::TEngDWindow& desk = *dlg.DWMakeWineDesk;
    const int nameW = charwin::TextWidth(DrinkState.DrinkNpcName);
    for (engine::TEngDConTrol* control : desk.ChildControls) {
        if (!control->Visible) continue;
        const bool apart = control->Left >= 50 + nameW / 2 || control->Left + control->Width <= 50 - nameW / 2 ||
                           control->Top >= 110 + 12 || control->Top + control->Height <= 110;
        EXPECT_TRUE(apart) << "a control at " << control->Left << ", " << control->Top << " covers the name";
    }
    const size_t lines = form_->DrawScreen().SystemLines.size();
    ASSERT_GE(lines, 7u) << "the gate gives seven ingredients";
    EXPECT_LE(desk.Top + desk.Height, 450 - 16 * int(lines - 1));
    const std::pair<engine::TEngDButton*, int> lay[] = {
        {dlg.DBMateria, kDemoGrainItem},         {dlg.DBWater, kDemoWaterItem},
        {dlg.DBWineCrock, kDemoJarItem},         {dlg.DBAssistMaterial1, kDemoGrainItem},
        {dlg.DBAssistMaterial2, kDemoGrainItem}, {dlg.DBAssistMaterial3, kDemoGrainItem},
    };
    std::vector<int32_t> serials(7, 0);
    for (const auto& [slot, stdIndex] : lay) {
        const std::vector<size_t> slots = BagSlotsOf(stdIndex);
        ASSERT_FALSE(slots.empty());
        serials[size_t(slot->Tag)] = ItemTables.BagSlots[slots[0]].Serial();
        const auto [x, y] = BagCell(slots[0]);
        ClickAt(x, y);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        ClickControl(*slot);
        ASSERT_FALSE(ItemTables.CarriedItemActive);
    }
    centre(*dlg.DStartMakeWine);
    ASSERT_TRUE(dlg.MakeWineDesk().Brewing());
    std::string body;
    for (size_t i = 0; i < serials.size(); ++i) body += (i ? "/" : "") + std::to_string(serials[i]);
    ASSERT_TRUE(Play([&] { return GateSaid("the player brews with " + body); }));
    ASSERT_TRUE(Play([&] { return !dlg.MakeWineDesk().Shown(); }));
    EXPECT_TRUE(ItemExtras.WineSlots[0].IsEmpty());
    // The brew yields two jars of wine into the bag, and the chat board says so.
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoWineItem).size() == 2; }));
    EXPECT_TRUE(BagSlotsOf(kDemoGrainItem).empty() && BagSlotsOf(kDemoJarItem).empty()) << "the ingredients are spent";
    ASSERT_TRUE(Play([&] { return OnChatBoard(GbkText(u8"酿酒成功")); }));

    // "请酒": the two jars carried onto the invitation's places, 饮酒 offers them and the elder drinks.
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow(*dlg.DMerchantDlg, dlg.MerchantDlg().Say().Links, "@invite"));
    ASSERT_TRUE(Play([&] { return dlg.DWPleaseDrink->Visible && dlg.DItemBag->Visible; }));
    for (engine::TEngDButton* place : {dlg.DPDrink1, dlg.DPDrink2}) {
        const auto [x, y] = BagCell(BagSlotsOf(kDemoWineItem).at(0));
        ClickAt(x, y);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        ClickControl(*place);
        ASSERT_FALSE(ItemTables.CarriedItemActive);
    }
    ClickControl(*dlg.DPleaseDrinkDrink);
    ASSERT_TRUE(Play([&] { return GateSaid("the elder drinks the player's wine") && DrinkState.DrinkAnimKind == 1; }));
    EXPECT_TRUE(ItemExtras.OfferedWines[0].IsEmpty() && ItemExtras.OfferedWines[1].IsEmpty());
    EXPECT_TRUE(BagSlotsOf(kDemoWineItem).empty());
    ClickControl(*dlg.DPleaseDrinkExit);
    EXPECT_FALSE(dlg.DWPleaseDrink->Visible);

    // "升星" opens the star window beside the bag.
    ASSERT_TRUE(talk());
    ASSERT_TRUE(follow(*dlg.DMerchantDlg, dlg.MerchantDlg().Say().Links, "@addstar"));
    ASSERT_TRUE(Play([&] { return dlg.Addstar().Shown() && dlg.DItemBag->Visible; }));
}

// The shop opens by B with the gate's page; a click on a picture slot and Buy take the chest and then
// its key into the bag for the player's 元宝, and the sword, which they leave no 元宝 for, is refused.
// A double click on the carried chest shows it closed; the key dropped on it opens it; the gate's
// prize list fills the wheel, a spin stops it on the gate's prize (the stopped wheel is compared with
// a golden picture: run with VQ_WRITE_GOLDEN=1 and look at tests/tools/golden/demo_chest_wheel.png
// when it changes on purpose) while the spin button's hint leaves the prizes clear, and a double click
// takes it.
TEST_F(DemoEndToEndTest, TheShopSellsAChestAndItsKeyAndTheWheelStopsOnTheGatesPrize) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return Settled(); }));
    TFrmDlg& dlg = dialogs_.dlg;
    PressKey('B', "b");
    ASSERT_TRUE(Play([&] { return dlg.DShop->Visible && Shop.ShopGoods.size() == 3 && Shop.ShopSpecials.size() == 1; }));
    EXPECT_TRUE(GateSaid("the shop shows page 0 of category 0"));
    const auto buy = [&](engine::TEngDButton& slot, int stdIndex) {
        ClickControl(slot);
        ClickControl(*dlg.DShopBuy);
        return Play([&] { return BagSlotsOf(stdIndex).size() == 1; });
    };
    ASSERT_TRUE(Play([&] { return Character.CurrencyAmounts[0] == 600; })) << "the player's 元宝";
    ASSERT_TRUE(buy(*dlg.DShopImg1, kDemoChestItem));
    ASSERT_TRUE(buy(*dlg.DShopImg2, kDemoChestKeyItem));
    EXPECT_EQ(dialogs_.boxes.back(), GbkText(u8"是否确认购买 宝箱钥匙 ？"));
    EXPECT_TRUE(GateSaid("buys 宝箱 in the shop"));
    ASSERT_TRUE(Play([&] { return Character.CurrencyAmounts[0] == 0; })) << "all spent";
    // The sword costs 100 元宝 more than are left: the shop's message says so, and no sword comes.
    const size_t swords = BagSlotsOf(kDemoSwordItem).size();
    ClickControl(*dlg.DShopImg3);
    ClickControl(*dlg.DShopBuy);
    ASSERT_TRUE(Play([&] { return dialogs_.boxes.back() == GbkText(u8"您的元宝不足，无法购买此商品。"); }));
    EXPECT_EQ(BagSlotsOf(kDemoSwordItem).size(), swords);
    PressKey('B', "b");
    EXPECT_FALSE(dlg.DShop->Visible);

    const engine::TEngDButton& bagButton = *dlg.DMyBag;
    ClickAt(bagButton.AbsoluteX(bagButton.Left) + bagButton.Width / 2, bagButton.AbsoluteY(bagButton.Top) + bagButton.Height / 2);
    ASSERT_TRUE(dlg.DItemBag->Visible);
    const auto [chestX, chestY] = BagCell(BagSlotsOf(kDemoChestItem).at(0));
    const auto [keyX, keyY] = BagCell(BagSlotsOf(kDemoChestKeyItem).at(0));
    DoubleClickAt(chestX, chestY);
    ASSERT_TRUE(Play([&] { return dlg.DBoxs->Visible; }));
    EXPECT_FALSE(dlg.DBoxsTautology->Visible) << "the chest stands closed";
    ClickAt(keyX, keyY);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    // The chest opened at its place, under the bag: the bag closes (the key stays on the mouse), and the
    // key goes onto the chest's bottom left corner, clear of the wheel's slots.
    PressKey(window::kVkF1 + 8);
    ASSERT_FALSE(dlg.DItemBag->Visible);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    const engine::TEngDWindow& chest = *dlg.DBoxs;
    EXPECT_EQ(std::pair(chest.Left, chest.Top), std::pair(215, 164));
    ClickAt(chest.AbsoluteX(chest.Left) + 15, chest.AbsoluteY(chest.Top) + chest.Height - 10);
    // The opening ends by the client's clock and shows the spin button whether or not the gate's
    // answer has come; a spin needs the answer's prize list, and the gate logs before it sends. So the
    // wait is for the answer itself: the key spent and the prizes laid out.
    ASSERT_TRUE(Play([&] {
        return ChestWheel.BoxsWaits.empty() && ChestWheel.BoxsList.size() == 9 && dlg.DBoxsTautology->Visible &&
               !dlg.Chest().BoxOpening;
    }));
    EXPECT_TRUE(GateSaid("the chest opens"));
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "the key has left the mouse";
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, 8);

    ClickControl(*dlg.DBoxsTautology);
    ASSERT_TRUE(Play([&] { return GateSaid("the wheel spins") && !dlg.Chest().BoxSpinning; }));
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, 5);
    EXPECT_EQ(ChestWheel.BoxsItems[5].Serial(), ChestWheel.BoxsPrizeSerial);
    // The mouse rests on 重试: its hint stands clear of every prize, the won one too.
    Frame();
    const TDrawScreen& screen = form_->DrawScreen();
    ASSERT_EQ(screen.Hints().TextLines, std::vector<std::string>{GbkText(u8"启动乾坤挪移换取一件外圈物品")});
    const TDrawScreen::HintCorner hint = screen.PlainHintCorner();
    for (const engine::TEngDButton* slot : {dlg.DBoxsBelt1, dlg.DBoxsBelt2, dlg.DBoxsBelt3, dlg.DBoxsBelt4, dlg.DBoxsBelt5,
                                            dlg.DBoxsBelt6, dlg.DBoxsBelt7, dlg.DBoxsBelt8, dlg.DBoxsBelt9}) {
        const int x = slot->AbsoluteX(slot->Left), y = slot->AbsoluteY(slot->Top);
        EXPECT_TRUE(hint.x >= x + slot->Width || x >= hint.x + screen.Hints().MainWidth ||
                    hint.y >= y + slot->Height || y >= hint.y + screen.Hints().MainHeight)
            << ControlName(*slot) << " under the hint";
    }

    Input.MouseX = Input.MouseY = -1;
    // The highlight's first picture, whatever phase its animation had reached.
    dlg.Chest().BoxFlashFrame = 0;
    dlg.Chest().BoxFlashTick = sys::TickMs();
    gpu::Device& device = *engine::TEngImpl::Instance()->Device();
    engine::IEng& engine = *engine::TEngImpl::Instance();
    ASSERT_TRUE(engine.Gfx_BeginScene(nullptr));
    engine.Gfx_ClearTarget(0xFF406080);
    dlg.DBoxs->PaintTree(2);
    engine.Gfx_FinishScene();
    const std::vector<uint32_t> frame(device.BackBuffer(), device.BackBuffer() + size_t(800) * 600);
    vq::test::ExpectMatchesGolden(frame, 800, 600, vq::test::GoldenFile("tools", "demo_chest_wheel.png"));

    const int32_t prize = ChestWheel.BoxsItems[5].Serial();
    dlg.DBoxsBelt8->OnDblClick(dlg.DBoxsBelt8);
    // The gate's acceptance spends the chest, which waits as the item in use until then.
    ASSERT_TRUE(Play([&] {
        return GateSaid("from the wheel") && !dlg.DBoxs->Visible && ItemWaits.ItemInUse.Item.IsEmpty();
    }));
    EXPECT_TRUE(BagSlotsOf(kDemoChestItem).empty());
    EXPECT_FALSE(GateSaid("is refused"));
    // The prize that comes into the bag is the one the wheel stopped on.
    ASSERT_TRUE(Play([&] {
        return std::any_of(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                           [&](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == prize; });
    }));
}

// D sets up a stall beside the bag; the sword carried onto it is offered at a typed price and taken;
// OK names and opens the stall, and the gate's second player buys the sword, whose price comes into
// the bag's gold, after which the stall is empty and closed. A stall set up again with the ring on it and called off by its cancel button
// gives the ring back.
TEST_F(DemoEndToEndTest, TheSecondPlayerBuysFromTheOwnStall) {
    ASSERT_TRUE(EnterPlay());
    ASSERT_TRUE(Play([&] { return BagSlotsOf(kDemoSwordItem).size() == 1 && Settled(); }));
    TFrmDlg& dlg = dialogs_.dlg;
    dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        dialogs_.boxes.push_back(text);
        dlg.MessageBox().MsgDlgInput = text == GbkText(u8"请输入出售价格：") ? "00500" : "";
        return int(mrOk);
    };
    PressKey('D', "d");
    ASSERT_TRUE(Play([&] { return dlg.DwinSell->Visible && dlg.DbtBuyOk->Visible && dlg.DItemBag->Visible; }));
    EXPECT_TRUE(Input.StallSetUp);

    const auto [swordX, swordY] = BagCell(BagSlotsOf(kDemoSwordItem).at(0));
    ClickAt(swordX, swordY);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    const engine::TEngDGrid& grid = *dlg.DSellGrid;
    ClickAt(grid.AbsoluteX(grid.Left) + grid.ColWidth / 2, grid.AbsoluteY(grid.Top) + grid.RowHeight / 2);
    ASSERT_TRUE(Play([&] { return ItemExtras.StallItems.size() == 1; }));
    EXPECT_TRUE(GateSaid("for 500"));
    EXPECT_EQ(ItemExtras.StallItems[0].SpecialValue(), 500);

    const int32_t gold = Actors.PlayerActor->Gold;
    ClickControl(*dlg.DbtBuyOk);
    ASSERT_TRUE(Play([&] { return GateSaid("from the stall") && ItemExtras.StallItems.empty(); }));
    ASSERT_TRUE(Play([&] { return Actors.PlayerActor->Gold == gold + 500; })) << "the price comes into the bag";
    EXPECT_EQ(TItemBagWindow::AmountTexts(*Actors.PlayerActor)[0], GroupDigits(gold + 500));
    EXPECT_FALSE(Input.StallOpen);
    EXPECT_EQ(Bar.OwnStallName, TStallWindow::DefaultStallName(Actors.PlayerActor->UserName));
    EXPECT_TRUE(BagSlotsOf(kDemoSwordItem).empty());
    EXPECT_FALSE(GateSaid("is refused"));

    PressKey('D', "d");
    ASSERT_TRUE(Play([&] { return dlg.DwinSell->Visible && dlg.DbtBuyOk->Visible && dlg.DItemBag->Visible; }));
    const auto [ringX, ringY] = BagCell(BagSlotsOf(kDemoRingItem).at(0));
    ClickAt(ringX, ringY);
    ClickAt(grid.AbsoluteX(grid.Left) + grid.ColWidth / 2, grid.AbsoluteY(grid.Top) + grid.RowHeight / 2);
    ASSERT_TRUE(Play([&] { return ItemExtras.StallItems.size() == 1 && BagSlotsOf(kDemoRingItem).empty(); }));
    ClickControl(*dlg.DbtBaiTanCancle);
    ASSERT_TRUE(Play([&] { return !dlg.DwinSell->Visible && BagSlotsOf(kDemoRingItem).size() == 1; }));
    EXPECT_TRUE(GateSaid("the player closes the stall"));
    EXPECT_FALSE(Input.StallSetUp);
}

TEST_F(DemoEndToEndTest, TheHeroIsRetrievedCalledAndShowsItsStateAndAttributePages) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(CallTheHero());
    EXPECT_TRUE(GateSaid("the hero stands beside the player"));
    const TActor& hero = *Actors.CompanionActor;
    EXPECT_EQ(hero.CellX, Actors.PlayerActor->CellX + 1);
    EXPECT_EQ(hero.CellY, Actors.PlayerActor->CellY);
    EXPECT_EQ(Slots.HeroEquipSlots[1].Std.Name(), GbkText(u8"木剑"));
    EXPECT_EQ(HeroMagicLists.MagicList.size(), 2u);

    // Its state window from the bottom bar: the state page shows its level and health, then the
    // attribute page.
    ClickControl(*dlg.HeroState);
    ASSERT_TRUE(dlg.DStateHero->Visible);
    ClickControl(*dlg.HeroState2);
    EXPECT_EQ(dlg.HeroStateWindow().HeroPage, 1);
    EXPECT_EQ(hero.Abil.Level, 22);
    EXPECT_EQ(hero.Abil.HP, 180);
    Frame();
    EXPECT_TRUE(dlg.DHeroLiquorProgress->Visible);
    ClickControl(*dlg.HeroState3);
    EXPECT_EQ(dlg.HeroStateWindow().HeroPage, 2);
    Input.MouseX = Input.MouseY = -1;
    Frame();
    ExpectWindowMatchesGolden(*dlg.DStateHero, "demo_hero_attributes.png");
}

// The hero's items at the gate: a ring carried from the player's bag onto the hero's icon (5014, kept
// by 5026), from the hero's bag onto its left ring slot (5009, worn after 5015), taken off again onto
// the hero's bag (5010, ended by 5017) and moved back into the player's bag by a right-button drag
// over its cell (5013, ended by 5025).
TEST_F(DemoEndToEndTest, TheHeroTakesARingWearsItAndGivesItBack) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(CallTheHero());
    // The hero's icon in the top left corner: its portrait, level, bars and loyalty.
    ASSERT_TRUE(dlg.DHeroIcon->Visible);
    ExpectWindowMatchesGolden(*dlg.DHeroIcon, "demo_hero_icon.png");
    // The mouse on its bars: the values hint.
    Post(EventKind::MouseMove, 120, 40, 0);
    Frame();
    const std::vector<std::string>& hint = form_->DrawScreen().Hints().TextLines;
    EXPECT_NE(std::find(hint.begin(), hint.end(), GbkText(u8"忠诚度: 99.50%")), hint.end());
    const std::string ring = GbkText(DemoItems()[size_t(kDemoRingItem) - 1].name);
    // The hero came with a ring of its own in its bag.
    const auto heroRings = [&] {
        return std::count_if(Slots.HeroBagSlots.begin(), Slots.HeroBagSlots.end(),
                             [&](const TClientItem& item) { return item.Std.Name() == ring; });
    };
    const auto ringsBefore = heroRings();
    // The player's bag (F9), over the hero's icon in the top left corner: the ring onto the mouse; the
    // bag closes and the ring goes onto the icon.
    PressKey(window::kVkF1 + 8);
    ASSERT_TRUE(dlg.DItemBag->Visible);
    const std::vector<size_t> rings = BagSlotsOf(kDemoRingItem);
    ASSERT_FALSE(rings.empty());
    const auto [x, y] = BagCell(rings[0]);
    ClickAt(x, y);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    PressKey(window::kVkF1 + 8);
    ASSERT_FALSE(dlg.DItemBag->Visible);
    ClickControl(*dlg.DHeroIcon);
    ASSERT_TRUE(Play([&] { return GateSaid("gives an item to the hero") && Hero.HeroPendingItem.Item.IsEmpty(); }));
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(heroRings(), ringsBefore + 1);
    EXPECT_TRUE(BagSlotsOf(kDemoRingItem).empty());

    // The hero's bag and its state window on the equipment page, both from the bottom bar.
    ClickControl(*dlg.HeroPackage);
    ASSERT_TRUE(dlg.DHeroItemBag->Visible);
    ClickControl(*dlg.HeroState);
    ASSERT_TRUE(dlg.DStateHero->Visible);
    const engine::TEngDGrid& heroGrid = *dlg.DHeroItemGrid;
    const auto heroCellMiddle = [&](int cell) {
        return std::pair{
            heroGrid.AbsoluteX(heroGrid.Left + cell % heroGrid.ColCount * heroGrid.ColWidth + heroGrid.ColWidth / 2),
            heroGrid.AbsoluteY(heroGrid.Top + cell / heroGrid.ColCount * heroGrid.RowHeight + heroGrid.RowHeight / 2)};
    };
    const auto ringCell = [&] {  // the player's ring, the last one in the hero's bag
        for (size_t i = Slots.HeroBagSlots.size(); i-- > 0;)
            if (Slots.HeroBagSlots[i].Std.Name() == ring) return int(i);
        return -1;
    };
    const auto wornRing = [&] { return Slots.HeroEquipSlots[kSlotRingLeft].Std.Name() == ring; };

    // From the hero's bag onto the left ring slot: the paper doll wears it.
    const auto [bagX, bagY] = heroCellMiddle(ringCell());
    ClickAt(bagX, bagY);
    ASSERT_TRUE(ItemExtras.HeroCarriedActive);
    ClickControl(*dlg.DSHRingL);
    ASSERT_TRUE(Play([&] { return GateSaid("the hero puts on an item in slot 7") && wornRing(); }));
    EXPECT_EQ(heroRings(), ringsBefore);
    EXPECT_TRUE(Hero.HeroPendingItem.Item.IsEmpty());
    ExpectWindowMatchesGolden(*dlg.DStateHero, "demo_hero_equipment.png");

    // Off the hero onto a free cell of its bag: the ring comes back into the bag.
    ClickControl(*dlg.DSHRingL);
    ASSERT_TRUE(ItemExtras.HeroCarriedActive);
    EXPECT_FALSE(wornRing());
    const int freeCell = int(std::find_if(Slots.HeroBagSlots.begin(), Slots.HeroBagSlots.end(),
                                          [](const TClientItem& item) { return item.IsEmpty(); }) -
                             Slots.HeroBagSlots.begin());
    const auto [freeX, freeY] = heroCellMiddle(freeCell);
    ClickAt(freeX, freeY);
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    ASSERT_TRUE(Play([&] {
        return GateSaid("the hero takes off the item of slot 7") && Hero.HeroPendingItem.Item.IsEmpty() &&
               heroRings() == ringsBefore + 1;
    }));
    EXPECT_FALSE(wornRing());

    // The right button held over its cell moves it into the player's bag.
    const auto [backX, backY] = heroCellMiddle(ringCell());
    Post(EventKind::MouseMove, backX, backY, window::kRightButton);
    Frame();
    ASSERT_TRUE(Play([&] { return GateSaid("moves a hero item into the bag") && !BagSlotsOf(kDemoRingItem).empty(); }));
    EXPECT_EQ(heroRings(), ringsBefore);
    EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty());
    EXPECT_FALSE(GateSaid("is refused"));
}

// The hero out as the player leaves play by Alt+X: back in play no hero stands beside the player, and
// 召唤 calls one again (5000, not the send-away 5002 that a server without a hero out ignores). Each
// entry starts the demo's world afresh, so the gate offers its stored hero anew; taken back and called,
// the hero comes with its bag and its own two combo skills only.
TEST_F(DemoEndToEndTest, TheHeroOutWhenThePlayerLeavesPlayIsCalledAgainAfterEntering) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(CallTheHero());
    ASSERT_TRUE(Play([&] { return HeroMagicLists.ComboMagicList.size() == 2 && Settled(); }));

    Post(EventKind::KeyDown, 0, 0, window::kAlt, 'X');
    Post(EventKind::KeyUp, 0, 0, window::kAlt, 'X');
    Frame();
    ASSERT_TRUE(Play([&] { return OnSelection(); }));
    PressKey(window::kVkReturn, "\r");
    ASSERT_TRUE(Play([&] { return GateSaidTimes("enters play") == 2 && Actors.PlayerActor && Settled(); }));
    EXPECT_EQ(Actors.CompanionActor, nullptr);
    EXPECT_FALSE(dlg.DHeroIcon->Visible);
    EXPECT_TRUE(std::all_of(Slots.HeroBagSlots.begin(), Slots.HeroBagSlots.end(),
                            [](const TClientItem& item) { return item.IsEmpty(); }));

    ClickControl(*dlg.CallHero);
    ASSERT_TRUE(Play([&] { return GateSaidTimes("the stored hero is offered") == 2 && dlg.DWiGetHero->Visible; }));
    ClickControl(*dlg.DSelHero1);
    ASSERT_TRUE(Play([&] { return GateSaidTimes("is retrieved") == 2; }));
    ClickControl(*dlg.CallHero);
    ASSERT_TRUE(Play([&] {
        return GateSaidTimes("the hero stands beside the player") == 2 && Actors.CompanionActor &&
               !Slots.HeroBagSlots[1].IsEmpty() && HeroMagicLists.ComboMagicList.size() == 2;
    }));
    EXPECT_TRUE(dlg.DHeroIcon->Visible);
    EXPECT_FALSE(Bar.CallHeroFlag) << "the button now sends the hero away";
}

// The hero's pages at the gate: the hero comes with its inner force, meridians, the tables and two combo
// skills. On its magic page a click switches a magic off (1046); on its meridian page a double click on
// the next acupoint opens it (26005, answered with new levels); on its combo page a slot's menu puts a
// combo skill into the order (26004, echoed by 6010), which the page shows with the skill's bonus line
// (its meridian at stage 2; the second skill's, at stage 0, a bonus of 0).
TEST_F(DemoEndToEndTest, TheHerosMagicMeridianAndComboPagesAnswerAtTheGate) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(CallTheHero());
    ASSERT_TRUE(Play([&] { return HeroMagicLists.ComboMagicList.size() == 2 && dlg.DHeroStateTab->Visible; }));
    EXPECT_EQ(Hero.MeridianState, (std::array<uint8_t, 8>{5, 2, 3, 0, 0, 0, 0, 0}));
    THeroStateWindow& window = dlg.HeroStateWindow();
    const engine::TEngDButton& state = *dlg.HeroState;
    ClickAt(state.AbsoluteX(state.Left) + 10, state.AbsoluteY(state.Top) + state.Height / 2);
    ASSERT_TRUE(dlg.DStateHero->Visible);

    // The magic page: each magic's icon, as its record names it, then the second magic switched off.
    ClickControl(*dlg.HeroState4);
    ASSERT_EQ(window.HeroPage, 3);
    for (const TClientMagic& magic : HeroMagicLists.MagicList) {
        const charwin::MagicIconPick icon = charwin::MagicIcon(magic);
        engine::TEngZvImages* library = ImageLibrary(icon.library);
        EXPECT_TRUE(library && library->ImageAt(icon.index)) << magic.MagicId() << ": no icon " << icon.index;
    }
    ClickControl(*dlg.DStMagHero2);
    ASSERT_TRUE(Play([&] { return GateSaid("the hero's magic 12 is switched off"); }));
    EXPECT_EQ(HeroMagicLists.MagicList[1].HotKey(), 1);

    // The to-battle page: its three job buttons, the deputy's job (a warrior at first) marked.
    ClickControl(*dlg.DHeroAttect);
    ASSERT_EQ(window.HeroPage, 4);
    ExpectButtonsShown(*dlg.DStateHero);

    // The second tab group's meridian page, meridian 1 (three acupoints open): its fourth acupoint.
    const engine::TEngDConTrol& tab = *dlg.DHeroStateTab;
    ClickAt(tab.AbsoluteX(tab.Left) + 120, tab.AbsoluteY(tab.Top) + 10);
    ASSERT_EQ(window.HeroTabGroup, 1);
    ClickControl(*dlg.HeroState7);
    ASSERT_EQ(window.HeroPage2, 2);
    ASSERT_TRUE(dlg.HeroyqButt->Visible);
    ClickControl(*dlg.HeroyqButt);
    ASSERT_EQ(dlg.HeroMeridianPage().HeroMeridian, 1);
    const engine::TEngDConTrol& point = *dlg.HeroOpenmaiButt4;
    DoubleClickAt(point.AbsoluteX(point.Left) + point.Width / 2, point.AbsoluteY(point.Top) + point.Height / 2);
    ASSERT_TRUE(Play([&] { return Hero.MeridianState[2] == 4; }));
    EXPECT_TRUE(GateSaid("the hero's meridian 1 moves on"));

    // The combo page: "三绝杀", the menu's first row, into the second slot.
    ClickControl(*dlg.HeroState8);
    ASSERT_EQ(window.HeroPage2, 3);
    ClickControl(*dlg.HeroBatterSkill2);
    const engine::TEngDButton& menu = *dlg.DHeroBatterPopMenu;
    ASSERT_TRUE(menu.Visible);
    ASSERT_EQ(HeroMagicLists.ComboChoices.front(), GbkText(u8"三绝杀"));
    ClickAt(menu.AbsoluteX(menu.Left) + menu.Width / 2, menu.AbsoluteY(menu.Top) + menu.Height / 12);
    ASSERT_TRUE(Play([&] { return GateSaid("the hero's combo order is 0,76,0"); }));
    EXPECT_FALSE(menu.Visible);
    EXPECT_EQ(Hero.ComboOrder, (std::array<uint16_t, 3>{0, 76, 0}));
    Frame();
    ExpectWindowMatchesGolden(*dlg.DStateHero, "demo_hero_combos.png");
    ExpectComboHelpLinesOnPlainPaper(*dlg.DStateHero);
}

// Every window the demo opens, opened as the player opens it (its key, its button, the gate's
// message), covers the map with its whole rectangle and shows each of its visible buttons.
TEST_F(DemoEndToEndTest, EveryWindowTheDemoOpensCoversTheMapAndShowsItsButtons) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    dialogs_.dlg.MessageBox().Answerer = nullptr;
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled() && Actors.PlayerActor->OptionsLoaded; }));
    const auto byKey = [&](engine::TEngDConTrol& window, uint16_t key, const std::string& character) {
        PressKey(key, character);
        EXPECT_TRUE(Play([&] { return window.Visible; })) << "opened by its key";
        ExpectLegible(window);
        PressKey(key, character);
    };
    byKey(*dlg.DStateWin, window::kVkF1 + 9, "");
    // The skills window (F11): its rows past the player's magics stand empty, its buttons inside it.
    PressKey(window::kVkF1 + 10);
    ASSERT_TRUE(Play([&] { return dlg.DWinMagic->Visible; }));
    for (const std::string& fault : LegibilityFaults(*dlg.DWinMagic))
        EXPECT_EQ(fault.find("sticks out"), std::string::npos) << fault;
    PressKey(window::kVkF1 + 10);
    // The character window's pages, each by its tab.
    PressKey(window::kVkF1 + 9);
    for (engine::TEngDButton* tab : {dlg.State1, dlg.State2, dlg.State3, dlg.State4}) {
        if (!tab->Visible) continue;
        ClickControl(*tab);
        ExpectLegible(*dlg.DStateWin);
    }
    // The second tab group's pages (inner force, its skills, meridians, combos).
    ASSERT_TRUE(dlg.DStateTab->Visible) << "the demo gives the player inner force";
    ClickAt(dlg.DStateTab->AbsoluteX(dlg.DStateTab->Left) + 120, dlg.DStateTab->AbsoluteY(dlg.DStateTab->Top) + 10);
    for (engine::TEngDButton* tab : {dlg.State5, dlg.State6, dlg.State7, dlg.State8}) {
        ClickControl(*tab);
        ExpectLegible(*dlg.DStateWin);
    }
    // The assistant, which the combo page's button opens.
    dlg.DBatterSort->OnClick(dlg.DBatterSort, 0, 0);
    ASSERT_TRUE(dlg.Assistant().Shown());
    ExpectLegible(*dlg.DWNewKivAssistant);
    ClickControl(*dlg.DNewKivAssistantClose);
    PressKey(window::kVkF1 + 9);
    byKey(*dlg.DItemBag, window::kVkF1 + 8, "");
    byKey(*dlg.DWinVqLeigua, window::kVkF1 + 11, "");
    byKey(*dlg.DGroupDlg, 'P', "p");
    byKey(*dlg.DGuildDlg, 'G', "g");
    byKey(*dlg.DShop, 'B', "b");
    // The minimap's overview (translucent at the player's wish) and the bar's shaped top show the map
    // by design: their buttons are checked.
    PressKey('V', "v");
    ASSERT_TRUE(Play([&] { return dlg.DWMiniMap->Visible; }));
    ExpectButtonsShown(*dlg.DWMiniMap);

    // The bar's buttons: the quest window, the ranking board (its bar button hidden in the demo is
    // pressed by hand), the hero's retrieval, state and bag windows.
    ClickControl(*dlg.DInternet);
    ASSERT_TRUE(Play([&] { return dlg.Quest().Shown() && !dlg.Quest().MissionLinks.empty(); }));
    ExpectLegible(*dlg.DWinMission);
    // The lost items, behind the elder's quest.
    ClickQuestLink(dlg.Quest().MissionLinks[0]);
    ASSERT_TRUE(Play([&] { return GateSaid("the player takes the quest"); }));
    ASSERT_TRUE(ShowLostItemsFromTheQuest());
    ExpectLegible(*dlg.DLostItem);
    ClickControl(*dlg.DLostItemClose);
    dlg.DWinMission->SetVisible(false);
    dlg.BottomBar().CharacterSrankingClick();
    ExpectLegible(*dlg.DLevelOrder);
    dlg.BottomBar().CharacterSrankingClick();
    ClickControl(*dlg.CallHero);
    ASSERT_TRUE(Play([&] { return dlg.DWiGetHero->Visible; }));
    ExpectLegible(*dlg.DWiGetHero);
    ClickControl(*dlg.DSelHero1);
    ASSERT_TRUE(Play([&] { return GateSaid("is retrieved"); }));
    ClickControl(*dlg.CallHero);
    ASSERT_TRUE(Play([&] { return Actors.CompanionActor && dlg.DHeroIcon->Visible; }));
    ExpectButtonsShown(*dlg.DBottom);
    ExpectLegible(*dlg.DHeroIcon);
    ClickControl(*dlg.HeroState);
    for (engine::TEngDButton* tab : {dlg.HeroState1, dlg.HeroState2, dlg.HeroState3, dlg.HeroState4}) {
        ClickControl(*tab);
        ExpectLegible(*dlg.DStateHero);
    }
    ASSERT_TRUE(Play([&] { return dlg.DHeroStateTab->Visible; })) << "the demo's hero comes with inner force";
    const engine::TEngDConTrol& heroTab = *dlg.DHeroStateTab;
    ClickAt(heroTab.AbsoluteX(heroTab.Left) + 120, heroTab.AbsoluteY(heroTab.Top) + 10);
    for (engine::TEngDButton* tab : {dlg.HeroState5, dlg.HeroState6, dlg.HeroState7, dlg.HeroState8}) {
        ClickControl(*tab);
        ExpectLegible(*dlg.DStateHero);
    }
    ClickControl(*dlg.HeroState);
    ClickControl(*dlg.HeroPackage);
    ExpectLegible(*dlg.DHeroItemBag);
    ClickControl(*dlg.HeroPackage);

    // The elder's say text after a click on him.
    ClickCell(kDemoNpcCell, 0, 20);
    ASSERT_TRUE(Play([&] { return dlg.MerchantDlg().Shown(); }));
    ExpectLegible(*dlg.DMerchantDlg);
    PressKey(window::kVkEscape);

    // The trader's request: its notice, then the box it asks.
    worldMs_ += 20000;
    ASSERT_TRUE(Play([&] { return dlg.dbtTryDeal->Visible; }));
    ExpectLegible(*dlg.dbtTryDeal);

    // The logout question, its box painted while it is open, answered No by its Cancel button.
    const std::function<void()> clientFrame = ModalFrame;
    bool seen = false;
    ModalFrame = [&] {
        clientFrame();
        if (seen || !dlg.DMsgDlg->Visible) return;
        seen = true;
        ExpectLegible(*dlg.DMsgDlg);
        dlg.MessageBox().DMsgDlgOkClick(dlg.DMsgDlgCancel);
    };
    Post(EventKind::KeyDown, 0, 0, window::kAlt, 'X');
    Post(EventKind::KeyUp, 0, 0, window::kAlt, 'X');
    Frame();
    ModalFrame = clientFrame;
    EXPECT_TRUE(seen) << "the logout question was asked";
}

// The windows behind the elder's links, the trader's deal and wager with their notices and the own
// stall, opened as the player opens them, each checked as above.
TEST_F(DemoTradeEndToEndTest, EveryWindowOfTheNpcTheTraderAndTheStallCoversTheMapAndShowsItsButtons) {
    ASSERT_TRUE(EnterPlay());
    TFrmDlg& dlg = *FrmDlg;
    ASSERT_TRUE(Play([&] { return form_->PlayScene().ActorList.size() >= 5 && Settled(); }));
    // A link of the elder's say text, a click on him first; NPC requests go out two seconds apart.
    const auto viaLink = [&](const std::string& command, engine::TEngDWindow& window) {
        clock_.Advance(2000);
        PressKey(window::kVkEscape);
        ClickCell(kDemoNpcCell, 0, 20);
        ASSERT_TRUE(Play([&] { return dlg.MerchantDlg().Shown(); }));
        Frame();  // the first paint lays the links out
        const std::vector<TClickPoint>& links = dlg.MerchantDlg().Say().Links;
        const auto link = std::find_if(links.begin(), links.end(), [&](const TClickPoint& l) { return l.command == command; });
        ASSERT_NE(link, links.end()) << command;
        ClickOn(*dlg.DMerchantDlg, (link->Left + link->Right) / 2, (link->Top + link->Bottom) / 2);
        ASSERT_TRUE(Play([&] { return window.Visible; })) << command;
        Frame();
        ExpectLegible(window);
        window.SetVisible(false);  // out of the way of the next click on the elder
    };
    viaLink("@buy", *dlg.DMenuDlg);
    viaLink("@sell", *dlg.DSellDlg);
    viaLink("@storage", *dlg.DStorage);
    viaLink("@brew", *dlg.DWMakeWineDesk);
    viaLink("@addstar", *dlg.DWinAddstar);
    viaLink("@drink", *dlg.DPlayDrink);
    viaLink("@invite", *dlg.DWPleaseDrink);
    PressKey(window::kVkEscape);

    // The trader's deal (its question answered OK), then the wager he asks for once it is done.
    dialogs_.dlg.MessageBox().Answerer = [](const std::string&, int) { return int(mrOk); };
    worldMs_ += 20000;
    ASSERT_TRUE(Play([&] { return dlg.dbtTryDeal->Visible; }));
    ClickOn(*dlg.dbtTryDeal, 10, 10);
    ASSERT_TRUE(Play([&] { return dlg.DDealDlg->Visible && dlg.DDealRemoteDlg->Visible; }));
    ExpectLegible(*dlg.DDealDlg);
    ExpectLegible(*dlg.DDealRemoteDlg);
    ClickOn(*dlg.DDealOk, 5, 5);
    ASSERT_TRUE(Play([&] { return dlg.dbtChallenge->Visible; }));
    ExpectLegible(*dlg.dbtChallenge);
    ClickOn(*dlg.dbtChallenge, 10, 10);
    ASSERT_TRUE(Play([&] { return dlg.DWChallenge->Visible; }));
    ExpectLegible(*dlg.DWChallenge);
    ClickControl(*dlg.DChallengeCancel);

    PressKey('D', "d");
    ASSERT_TRUE(Play([&] { return dlg.DwinSell->Visible; }));
    ExpectLegible(*dlg.DwinSell);
}

}  // namespace
}  // namespace vq::tools
