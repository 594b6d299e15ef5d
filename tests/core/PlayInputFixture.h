#pragma once
// The player's input on a main form in play: a generated 100 x 100 map in a temporary game folder, the
// player and a few creatures in the play screen, the manual clock, and a game socket that records every
// request (decoded back into its header fields with the gate's own decoder).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/IntroScn.h"
#include "dialogs/FState.h"
#include "lib/GateCodec.h"
#include "lib/MapFileWriter.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/WindowEvent.h"
#include "support/TempFolder.h"
#include "world/DrawScrn.h"
#include "world/GameState.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq::test {

// The play screen's cell questions answered by the map window.
class MapWindowCells : public IMapCells {
public:
    bool OnMap(int32_t x, int32_t y) const override { return x >= 0 && y >= 0 && x < Map->Width && y < Map->Height; }
    bool CanMove(int32_t x, int32_t y) const override { return Map->CanMove(x, y); }
    void SwitchMap(const std::string&, int32_t, int32_t) override {}
};

class PlayInputForm : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::vector<std::string> sent;

protected:
    bool SocketConnected() override { return true; }
    void SocketWriteText(const std::string& text) override { sent.push_back(text); }
    void OpenGameSocket(const std::string&, int32_t) override {}
};

struct EncodedRequest {
    tools::GateHeader header;
    std::string body;  // still encoded
};

class PlayInputFixture : public ::testing::Test {
public:
    static constexpr int32_t kPlayerX = 50;
    static constexpr int32_t kPlayerY = 50;
    static constexpr int32_t kDoorX = 40;
    static constexpr int32_t kDoorY = 60;
    // A cell walled in on every side.
    static constexpr int32_t kWalledX = 80;
    static constexpr int32_t kWalledY = 80;

protected:
    void SetUp() override {
        ResetGameState();
        fs::SetGameFolder(folder_.Path().string());
        tools::StdItemNumbers numbers{};
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n");
        tools::MapFixture map(100, 100);
        map.Door(kDoorX, kDoorY, 3, false);
        for (int d = -1; d <= 1; ++d) {
            map.BlockGround(kWalledX + d, kWalledY - 1).BlockGround(kWalledX + d, kWalledY + 1);
            map.BlockGround(kWalledX - 1, kWalledY + d).BlockGround(kWalledX + 1, kWalledY + d);
        }
        ASSERT_TRUE(tools::WriteMapFile(folder_.Path().string() + "/Map/input.map", map));

        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<PlayInputForm>(std::move(setup));
        form_->FormCreate();
        Map->SwitchMap("input", kPlayerX, kPlayerY);
        form_->PlayScene().UseMap(&cells_);
        form_->DrawScreen().SwitchScene(kScenePlay);
        player_ = &Add(1, kPlayerX, kPlayerY, 0);
        Actors.PlayerActor = player_;
        player_->Abil.HP = 100;
        player_->Abil.MP = 100;
        player_->Abil.Level = 1;
        player_->UserName = "me";
    }
    void TearDown() override {
        form_.reset();
        fs::SetGameFolder(".");
        ResetGameState();
    }

    TfrmMain& Form() { return *form_; }
    TPlayerInput& PlayerInput() { return form_->PlayerInput(); }
    TPlayScene& Scene() { return form_->PlayScene(); }

    // A creature of the race (the feature's low byte) on a cell.
    TActor& Add(int32_t id, int32_t x, int32_t y, uint8_t race, std::string name = "x") {
        TActor* actor = Scene().CreateActorByRace(id, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 4, race, 0,
                                                  0, 0, 0);
        EXPECT_NE(actor, nullptr);
        actor->UserName = std::move(name);
        return *actor;
    }

    // The screen point of a cell (the mouse on it).
    void PointOf(int32_t cx, int32_t cy, int& x, int& y) {
        int32_t sx = 0, sy = 0;
        Scene().CellToScreen(cx, cy, sx, sy);
        x = sx;
        y = sy;
    }
    void Click(window::MouseButton button, window::ShiftState shift, int32_t cx, int32_t cy) {
        int x = 0, y = 0;
        PointOf(cx, cy, x, y);
        const window::ShiftState held =
            shift | (button == window::MouseButton::Left ? window::kLeftButton : window::kRightButton);
        PlayerInput().FormMouseMove(0, x, y);
        PlayerInput().FormMouseDown(button, held, x, y);
        PlayerInput().FormMouseUp(button, shift, x, y);
    }
    void Key(uint16_t key, window::ShiftState shift = 0) { form_->FormKeyDown(key, shift); }

    // One frame's input step, then the player's creature takes its queued action and ends it.
    void Frame() {
        PlayerInput().StepPlayInput();
        player_->HandleQueuedMsgs();
        player_->EndAction();
    }
    // The server's answer to the last action.
    void Answer(const char* word = "+GOOD") { form_->DecodePacket(word); }

    std::vector<EncodedRequest> Requests() {
        std::vector<EncodedRequest> requests;
        for (const std::string& frame : form_->sent) {
            if (frame.size() < 37) continue;
            requests.push_back({tools::GateDecodeHeader(frame.substr(4, 32)), frame.substr(36, frame.size() - 37)});
        }
        return requests;
    }
    // The idents sent since the last call.
    std::vector<uint16_t> TakeIdents() {
        std::vector<uint16_t> idents;
        for (const EncodedRequest& r : Requests()) idents.push_back(r.header.ident);
        form_->sent.clear();
        return idents;
    }

    sys::ManualClock clock_{100000};
    sys::ScopedClock clockScope_{clock_};
    app::Application application_;
    TempFolder folder_;
    MapWindowCells cells_;
    std::unique_ptr<PlayInputForm> form_;
    TActor* player_ = nullptr;
};

// Where the player stands, by the short names the tests' tables use.
inline constexpr int32_t X = PlayInputFixture::kPlayerX;
inline constexpr int32_t Y = PlayInputFixture::kPlayerY;

// The same play with the dialog form made and installed, for input that reaches its windows.
class PlayInputDialogFixture : public PlayInputFixture {
protected:
    void SetUp() override {
        PlayInputFixture::SetUp();
        FrmDlg = &dlg_;
    }
    void TearDown() override {
        FrmDlg = nullptr;
        PlayInputFixture::TearDown();
    }
    TFrmDlg dlg_;
};

// The same with the windows laid out and known to the form's window manager, for the window system's
// events.
class PlayInputWindowsFixture : public PlayInputDialogFixture {
protected:
    void SetUp() override {
        PlayInputDialogFixture::SetUp();
        dlg_.LayoutGameDialogs();
        dlg_.AssignControlImages(Form().WinManager(), {});
    }
    // A mouse event of the left button at (x, y), as the window system gives it.
    void Event(window::EventKind kind, int x, int y, window::ShiftState shift = 0) {
        window::WindowEvent event;
        event.kind = kind, event.button = window::MouseButton::Left, event.x = x, event.y = y, event.shift = shift;
        Form().HandleWindowEvent(event);
    }
};

}  // namespace vq::test
