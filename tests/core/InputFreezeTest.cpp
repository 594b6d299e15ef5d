// The server's input freeze from the game gate: a box opened while the player is frozen still takes
// its own keys and clicks, the messages behind it are decoded once it is answered, the play keys stay
// frozen until the next 50 ends the freeze; an open modal editor takes moves, typed characters, keys and
// clicks; a double click reaches only an open modal window then; the
// freeze ends with the player's creature, so that the selection screen takes keys and clicks again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/social/GuildEditorWindow.h"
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

    void Event(window::EventKind kind, uint16_t key = 0, int x = 0, int y = 0, window::ShiftState shift = 0) {
        window::WindowEvent e;
        e.kind = kind;
        e.key = key;
        e.shift = shift;
        e.button = window::MouseButton::Left;
        e.x = x;
        e.y = y;
        form_->HandleWindowEvent(e);
    }
    void Key(uint16_t key) { Event(window::EventKind::KeyDown, key); }
    void Click(int x, int y) {
        Event(window::EventKind::MouseDown, 0, x, y);
        Event(window::EventKind::MouseUp, 0, x, y);
    }
    void ClickOk() {
        const engine::TEngDButton& ok = *dlg.DMsgDlgOk;
        Click(dlg.DMsgDlg->Left + ok.Left + 5, dlg.DMsgDlg->Top + ok.Top + 5);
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
        EXPECT_TRUE(Actors.PlayerActor->InputFrozen);
        EXPECT_EQ(frames, 1);
        EXPECT_FALSE(dlg.DMsgDlg->Visible);
        EXPECT_EQ(dlg.DMsgDlg->DialogResult, mrOk);

        // The play keys stay frozen after the box, until the next 50.
        Key(kF9);
        EXPECT_FALSE(dlg.DItemBag->Visible);
        Receive(EnterPlay(), [] { return !Actors.PlayerActor->InputFrozen; });
        Key(kF9);
        EXPECT_TRUE(dlg.DItemBag->Visible);
        dlg.DItemBag->SetVisible(false);
    }
}

TEST_F(InputFreezeTest, AModalEditorTakesMovesTypedCharactersKeysAndClicksWhileFrozen) {
    EnterGameGate();
    FrmDlg = &dlg;
    Receive(EnterPlay() + Frame({6071}), [] { return Actors.PlayerActor && Actors.PlayerActor->InputFrozen; });
    engine::TEngDWindow& editor = *dlg.DGuildEditNotice;
    editor.Left = 100, editor.Top = 50, editor.Width = 600, editor.Height = 340;
    engine::TEngDButton& ok = *dlg.DGEOk;
    ok.Width = 40, ok.Height = 20;
    const int okX = editor.Left + ok.Left + 5, okY = editor.Top + ok.Top + 5;

    // The notice goes out as typed once OK is clicked.
    test::FakeRequest notice;
    notice.ident = 1040;
    notice.body = "a\r";
    gate_.Run(test::FakeGate::Game, {test::ExpectRequest(81), test::ExpectRequest(notice)});
    int frames = 0;
    bool hovered = false, pressed = false;
    ModalFrame = [&] {
        if (++frames == 1) {
            Event(window::EventKind::MouseMove, 0, okX, okY);
            hovered = ok.Hovered;
            for (const char* typed : {"a", "b"}) {
                window::WindowEvent e;
                e.kind = window::EventKind::Char;
                e.text = typed;
                form_->HandleWindowEvent(e);
            }
            Key(window::kVkBack);
            Event(window::EventKind::MouseDown, 0, okX, okY);
            pressed = ok.Pressed;
            Event(window::EventKind::MouseUp, 0, okX, okY);
        } else if (frames == kFramesToAnswer) {
            ADD_FAILURE() << "OK was not clicked";
            dlg.GuildEditor().DGECloseClick();
        }
    };
    dlg.GuildEditor().DGDEditNoticeClick();
    ModalFrame = nullptr;
    EXPECT_TRUE(hovered) << "the move reached the editor";
    EXPECT_TRUE(pressed) << "the press reached OK";
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(editor.Visible);
    // Typed, one taken back by Backspace, and sent by OK.
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_TRUE(gate_.Failures().empty()) << gate_.Failures().front();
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

TEST_F(InputFreezeTest, LeavingPlayEndsTheFreezeWithThePlayersCreature) {
    EnterGameGate();
    FrmDlg = &dlg;
    dlg.DMsgDlgOk->Width = 60;
    dlg.DMsgDlgOk->Height = 22;
    Receive(EnterPlay(), [] { return Actors.PlayerActor != nullptr; });
    // The entry's own request has reached the gate before the player leaves.
    gate_.Run(test::FakeGate::Game, {test::ExpectRequest(81)});
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    gate_.Run(test::FakeGate::Game, {test::ExpectRequest(1009), test::ExpectClosed()});
    gate_.Run(test::FakeGate::Selection, {test::ExpectRequest(100)});

    // Alt+X asks; the server freezes the player while the question is open; OK leaves play.
    int frames = 0;
    ModalFrame = [&] {
        if (++frames == 1) {
            form_->DecodePacket(test::Payload({6071}));
            ClickOk();
        } else if (frames == kFramesToAnswer) {
            ADD_FAILURE() << "the question took no answer";
            dlg.MessageBox().DbtCloseMsgDlgClick();
        }
    };
    Event(window::EventKind::KeyDown, 'X', 0, 0, window::kAlt);
    ModalFrame = nullptr;
    ASSERT_TRUE(Pump([&] { return gate_.Done() && Conn.ConnStage == ConnectionStage::SelectionAfterPlay; }));
    EXPECT_EQ(Actors.PlayerActor, nullptr);

    // The selection screen takes keys and clicks again.
    std::string asked;
    dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        asked = text;
        return mrOk;
    };
    Key(window::kVkReturn);
    EXPECT_NE(asked.find(GbkText(u8"当前没有可选择的角色")), std::string::npos) << "Enter starts the game";
    engine::TEngDWindow pane;
    pane.Width = pane.Height = 40;
    int clicks = 0;
    pane.OnClick = [&](engine::TEngDConTrol*, int, int) { ++clicks; };
    form_->WinManager().RegisterWindow(&pane, true);
    Click(10, 10);
    EXPECT_EQ(clicks, 1);
    form_->WinManager().ClearWindows();
    dlg.MessageBox().Answerer = nullptr;
}

}  // namespace
