// The server's input freeze from the game gate: a box opened while the player is frozen still takes
// its own keys and clicks, the messages behind it are decoded once it is answered, the play keys stay
// frozen until the next 50 ends the freeze; a double click reaches only an open modal window then.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/window/VirtualKey.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace {

constexpr int32_t kFrozenPlayer = 7;
// Frames of the box's loop before the test gives up waiting for its answer and closes it itself.
constexpr int kFramesToAnswer = 20;
constexpr uint16_t kF9 = window::kVkF1 + 8;

class InputFreezeTest : public test::MainFormGate {
protected:
    void TearDown() override {
        ModalFrame = nullptr;
        FrmDlg = nullptr;
        MainFormGate::TearDown();
    }

    static std::string Frame(const test::MsgFields& fields, std::string_view body = {}) {
        return "#" + test::Payload(fields, body) + "!";
    }
    static std::string EnterPlay() { return Frame({50, kFrozenPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})); }
    // Frames from the game gate, read and decoded until `decoded` holds.
    void Receive(const std::string& frames, const std::function<bool()>& decoded) {
        gate_.Run(test::FakeGate::Game, {test::SendRaw(frames)});
        ASSERT_TRUE(Pump([&] { return gate_.Done() && decoded(); }));
    }

    void Event(window::EventKind kind, uint16_t key = 0, int x = 0, int y = 0) {
        window::WindowEvent e;
        e.kind = kind;
        e.key = key;
        e.button = window::MouseButton::Left;
        e.x = x;
        e.y = y;
        form_->HandleWindowEvent(e);
    }
    void Key(uint16_t key) { Event(window::EventKind::KeyDown, key); }
    void ClickOk() {
        const engine::TEngDButton& ok = *dlg.DMsgDlgOk;
        const int x = dlg.DMsgDlg->Left + ok.Left + 5, y = dlg.DMsgDlg->Top + ok.Top + 5;
        Event(window::EventKind::MouseDown, 0, x, y);
        Event(window::EventKind::MouseUp, 0, x, y);
    }

    TFrmDlg dlg;
};

TEST_F(InputFreezeTest, ABoxOpenedWhileFrozenTakesItsKeysAndClicksAndTheNextEntryEndsTheFreeze) {
    EnterGameGate();
    FrmDlg = &dlg;
    dlg.DMsgDlgOk->Width = 60;
    dlg.DMsgDlgOk->Height = 22;
    const struct {
        const char* name;
        bool click;
        int32_t gold;  // of a message waiting behind the box
    } cases[] = {{"Return", false, 55}, {"a click on OK", true, 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        ModalFrame = [&] {
            if (++frames == 1) {
                c.click ? ClickOk() : Key(window::kVkReturn);
            } else if (frames == kFramesToAnswer) {
                ADD_FAILURE() << "the box took no answer";
                dlg.MessageBox().DbtCloseMsgDlgClick();
            }
        };
        // Frozen, then a shop's answer in a box, then a message that waits behind the box.
        Receive(EnterPlay() + Frame({6071}) + Frame({9004}, "sold out") + Frame({653, c.gold}),
                [&] { return Actors.PlayerActor && Actors.PlayerActor->Gold == c.gold; });
        EXPECT_TRUE(Input.InputFrozen);
        EXPECT_EQ(frames, 1);
        EXPECT_FALSE(dlg.DMsgDlg->Visible);
        EXPECT_EQ(dlg.DMsgDlg->DialogResult, mrOk);

        // The play keys stay frozen after the box, until the next 50.
        Key(kF9);
        EXPECT_FALSE(dlg.DItemBag->Visible);
        Receive(EnterPlay(), [] { return !Input.InputFrozen; });
        Key(kF9);
        EXPECT_TRUE(dlg.DItemBag->Visible);
        dlg.DItemBag->SetVisible(false);
    }
}

TEST_F(InputFreezeTest, WhileFrozenADoubleClickReachesOnlyAnOpenModalWindow) {
    MakeForm({}, 0);
    form_->DecodePacket(test::Payload({50, kFrozenPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0})));
    form_->DecodePacket(test::Payload({6071}));
    engine::TEngDWindow pane;
    int clicks = 0;
    pane.OnDblClick = [&](engine::TEngDConTrol*) { ++clicks; };
    form_->WinManager().RegisterWindow(&pane, true);
    Event(window::EventKind::DoubleClick, 0, 10, 10);
    EXPECT_EQ(clicks, 0);
    pane.OpenModal();
    Event(window::EventKind::DoubleClick, 0, 10, 10);
    EXPECT_EQ(clicks, 1);
    form_->WinManager().ClearWindows();
}

}  // namespace
