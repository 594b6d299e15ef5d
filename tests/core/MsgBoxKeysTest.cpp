// The main form's side of the message box: Enter on the game window answers it, the quit question
// keeps Enter from answering, and the dice request.
#include <gtest/gtest.h>

#include "core/ClMainNpc.h"
#include "core/NativeFormsFixture.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "lib/GateCodec.h"
#include "world/GameState.h"
#include "world/MShare.h"

using namespace native_test;
using namespace vq;

namespace {

struct MsgBoxKeysTest : NativeFormsTest {
    std::unique_ptr<RecordingMainForm> main = MakeMainForm();
    TFrmDlg dlg;

    MsgBoxKeysTest() { FrmDlg = &dlg; }
    ~MsgBoxKeysTest() override {
        FrmDlg = nullptr;
        ModalFrame = nullptr;
        ResetGameState();
    }

    void GameKey(uint16_t key) {
        window::WindowEvent e;
        e.kind = window::EventKind::KeyDown;
        e.key = key;
        main->HandleWindowEvent(e);
    }
};

TEST_F(MsgBoxKeysTest, EnterOnTheGameWindowAnswersTheShownBox) {
    // Shown, but neither modal nor focused: the drawn windows leave the key to the main form.
    dlg.DMsgDlg->Visible = true;
    dlg.DMsgDlgOk->Visible = true;
    dlg.DMsgDlgCancel->Visible = true;
    GameKey(window::kVkEscape);
    EXPECT_TRUE(dlg.DMsgDlg->Visible) << "Esc is not the box's key";
    GameKey(window::kVkReturn);
    EXPECT_FALSE(dlg.DMsgDlg->Visible);
    EXPECT_EQ(dlg.DMsgDlg->DialogResult, mrOk);

    // Opened as the modal window it has the keys itself, and answers once.
    dlg.DMsgDlg->DialogResult = 0;
    dlg.DMsgDlg->OpenModal();
    GameKey(window::kVkReturn);
    EXPECT_FALSE(dlg.DMsgDlg->Visible);
    EXPECT_EQ(dlg.DMsgDlg->DialogResult, mrOk);
}

TEST_F(MsgBoxKeysTest, EnterDoesNotAnswerTheQuitQuestion) {
    int frames = 0;
    bool raised = false;
    ModalFrame = [&] {
        ++frames;
        raised = MsgBoxState.QuitQuestionOpen;
        if (frames == 1) GameKey(window::kVkReturn);
        if (frames == 2) dlg.MessageBox().DMsgDlgOkClick(dlg.DMsgDlgCancel);
    };
    main->ConfirmExitGame();
    EXPECT_EQ(frames, 2) << "Enter left the question open";
    EXPECT_TRUE(raised);
    EXPECT_FALSE(MsgBoxState.QuitQuestionOpen);
}

TEST_F(MsgBoxKeysTest, DiceDoneIsAHeaderOnlyRequest) {
    main->Session = 77;
    main->NpcArea().SendDiceDone();
    ASSERT_EQ(main->sent.size(), 1u);
    const std::string& frame = main->sent[0];
    ASSERT_EQ(frame.substr(0, 4), "#100");
    ASSERT_EQ(frame.size(), 4u + 32u + 1u) << "no body";
    const tools::GateHeader header = tools::GateDecodeHeader(frame.substr(4, 32));
    EXPECT_EQ(header.ident, 1076);
    EXPECT_EQ(header.recog, 0);
    EXPECT_EQ(header.param, 0);
    EXPECT_EQ(header.tag, 0);
    EXPECT_EQ(header.series, 0);
    EXPECT_EQ(header.session, 77);
}

}  // namespace
