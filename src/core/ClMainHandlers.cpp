// The login-stage arms and requests the connection needs: hand-offs to the selection and game gates,
// the server's closing and the start of a map change. Each message area of play has its own file,
// ClMain<Area>.cpp.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainLogin.h"
#include "core/ClMainWorld.h"
#include "core/ClMainSelChr.h"
#include "core/IntroScn.h"
#include "core/LoginFields.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/BagCache.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Processes the application's pending messages until ms have passed.
void WaitProcessingMessages(uint32_t ms) {
    const uint32_t start = sys::TickMs();
    app::Application* application = app::Application::Current();
    while (application && sys::TickMs() - start < ms) {
        application->ProcessMessages();
        sys::Spin();
    }
}

constexpr int32_t kGameGateLoginCode = 920080512;
}  // namespace

void TfrmMain::SubmitLogin() {
    if (loginScene_) loginScene_->SubmitLogin();
}

void TfrmMain::SendGameGateLogin() {
    SendFrame(EncodeBodyText("**" + Account + "/" + CharName + "/" + std::to_string(Session) + "/" +
                             std::to_string(kGameGateLoginCode) + "/0"),
              1);
}

bool TfrmMain::ClientLoginStageMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kToSelectionGate:
            ClientGetPasswdSuccess(body);
            return true;
        case msgid::kToGameGate:
            ClientGetStartPlay(body);
            return false;
        case msgid::kLoginRefused:
        case msgid::kNewAccountDone:
        case msgid::kNewAccountRefused:
        case msgid::kPasswordChanged:
        case msgid::kPasswordChangeRefused:
        case msgid::kServerFull:
        case msgid::kVerificationFailed:
        case msgid::kServerList:
        case msgid::kAccountUpdateNeeded:
        case msgid::kAccountUpdated:
        case msgid::kAccountUpdateFailed:
        case msgid::kAccountNameFree:
        case msgid::kAccountNameTaken:
            return loginArea_->ClientLoginGateMessage(msg, body);
        case msgid::kBuffList:
            // A mark already listed only gets its new end here; a new one goes on to the main switch.
            return worldArea_->UpdateBuff(static_cast<uint16_t>(msg.Param), msg.Tag, body, false);
        default:
            selChrArea_->ClientSelectChrMessage(msg, body);
            return true;
    }
}

// Hand-off to the selection gate: "address/port/session".
void TfrmMain::ClientGetPasswdSuccess(const std::string& body) {
    const GateAddressFields gate = CutSelectionGateAddress(DecodeBodyText(body));
    Session = gate.session;
    CloseGameSocket();
    if (FrmDlg) FrmDlg->DSelServerDlg->SetVisible(false);
    Conn.ConnStage = ConnectionStage::SelectionGate;
    Conn.SelGateAddress = gate.address;
    Conn.SelGatePort = gate.port;
    OpenGameSocket(Conn.SelGateAddress, Conn.SelGatePort);
}

// Hand-off to the game gate: "address/port".
void TfrmMain::ClientGetStartPlay(const std::string& body) {
    const GateAddressFields gate = CutGameGateAddress(DecodeBodyText(body));
    Conn.GameGateAddress = gate.address;
    Conn.GameGatePort = gate.port;
    Guards.EnteringGame = true;
    CloseGameSocket();
    Conn.ConnStage = ConnectionStage::GameGate;
    OpenGameSocket(Conn.GameGateAddress, Conn.GameGatePort);
}

void TfrmMain::EnterPlayScene() {
    drawScreen_->SwitchScene(kScenePlay);
    Conn.GateChangePending = false;
    Guards.EnteringGame = false;
}

// Hand-off to another game gate during play: "address/port".
void TfrmMain::ClientGetReconnect(const std::string& body) {
    itemsArea_->SaveBagCache(kBagArrangementFile);
    const GateAddressFields gate = CutGameGateAddress(DecodeBodyText(body));
    Conn.GateChangePending = true;
    CloseGameSocket();
    WaitProcessingMessages(1);
    Conn.ConnStage = ConnectionStage::GameGate;
    OpenGameSocket(gate.address, gate.port);
}

void TfrmMain::ClientGetServerClosing() {
    Fade.FadeInActive = false;
    Fade.FadeOutActive = false;
    if (FrmDlg) FrmDlg->MessageBox().Show(GbkText(u8"服务器连接被强行中断。\\连接时间可能超过限制。"), mbOK);
    FormClose();
}

void TfrmMain::ClientGetMapChanging() {
    playScene_->ClearOtherActors();
    Conn.MapChangePending = true;
}



}  // namespace vq
