#pragma once
// The selection screen's tests: a created main form whose game socket records every frame, the dialog
// form whose message boxes are recorded and answered on their first frame, and the character-name
// input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BodyCodec.h"
#include "core/EdCharNameWin.h"
#include "core/HeaderCodec.h"
#include "core/NativeFormsFixture.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "lib/GateCodec.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "support/TempFolder.h"
#include "world/GameState.h"
#include "world/MShare.h"

namespace selchr_test {

// A request as it left: header and decoded body.
struct SentRequest {
    vq::TMessageHeader header;
    std::string body;
};

struct SelChrTest : native_test::NativeFormsTest {
    vq::test::TempFolder folder;
    vq::app::Application application;
    std::unique_ptr<native_test::RecordingMainForm> main;
    vq::TFrmDlg dialogs;
    vq::TForm2 nameInput{manager};
    std::vector<std::pair<std::string, int>> asked;  // texts and buttons of the message boxes
    int answer = vq::mrCancel;                         // the button the boxes are answered with

    SelChrTest() {
        vq::fs::SetGameFolder(folder.Path().string());
        vq::tools::StdItemNumbers numbers{};
        folder.Write("Vq/StdItem.txt", vq::tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n");
        main = MakeMainForm();
        main->FormCreate();
        main->Account = "acct";
        main->Session = 42;
        // At the selection gate a lost connection is not an end.
        vq::Conn.ConnStage = vq::ConnectionStage::SelectionGate;
        vq::FrmDlg = &dialogs;
        vq::ModalFrame = [this] { AnswerMessageBox(); };
    }
    ~SelChrTest() override {
        vq::FrmDlg = nullptr;
        main.reset();
        vq::ModalFrame = nullptr;
        vq::fs::SetGameFolder(".");
        vq::ResetGameState();
    }

    // The open message box's first frame: records its text and buttons and clicks the answer.
    void AnswerMessageBox() {
        int buttons = 0;
        if (dialogs.DMsgDlgOk->Visible) buttons |= vq::mbOK;
        if (dialogs.DMsgDlgYes->Visible) buttons |= vq::mbYes;
        if (dialogs.DMsgDlgCancel->Visible) buttons |= vq::mbCancel;
        if (dialogs.DMsgDlgNo->Visible) buttons |= vq::mbNo;
        asked.emplace_back(dialogs.MessageBox().MsgDlgText, buttons);
        switch (answer) {
            case vq::mrOk: dialogs.MessageBox().DMsgDlgOkClick(dialogs.DMsgDlgOk); break;
            case vq::mrYes: dialogs.MessageBox().DMsgDlgOkClick(dialogs.DMsgDlgYes); break;
            case vq::mrNo: dialogs.MessageBox().DMsgDlgOkClick(dialogs.DMsgDlgNo); break;
            default: dialogs.MessageBox().DbtCloseMsgDlgClick(); break;
        }
    }

    vq::TSelectChrScene& Scene() { return *main->SelectChrScene(); }

    // The requests sent so far, decoded.
    std::vector<SentRequest> Sent() const {
        std::vector<SentRequest> requests;
        for (const std::string& frame : main->sent) {
            const size_t start = frame.find_first_not_of("#0123456789");
            if (start == std::string::npos || frame.size() < start + 33) continue;
            requests.push_back({vq::DecodeHeader(frame.substr(start, 32)),
                                vq::DecodeBodyText(frame.substr(start + 32, frame.size() - start - 33))});
        }
        return requests;
    }

    // A server message through the decoder, as the receive loop hands it over.
    void Receive(uint16_t ident, std::string_view body = {}, int32_t recog = 0) {
        vq::tools::GateHeader header;
        header.ident = ident;
        header.recog = recog;
        const std::string frame = vq::tools::GateServerFrame(header, body);
        main->DecodePacket(frame.substr(1, frame.size() - 2));
    }
};

}  // namespace selchr_test
