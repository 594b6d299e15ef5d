// The arms of the server messages and the login-stage requests the connection needs. The arms of
// each area are filled in by the area that owns them.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/GuildLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/PlayScn.h"

namespace vq {

namespace {
constexpr uint16_t kQueryChrList = 100;
constexpr uint16_t kSellPriceQuery = 1012;
constexpr uint16_t kRepairCostQuery = 1024;
constexpr uint16_t kDiceDone = 1076;
constexpr int32_t kGameGateLoginCode = 920080512;
}  // namespace

void TfrmMain::SendQueryChrList(int32_t flag) {
    SendFrame(EncodeHeader(BuildHeader(kQueryChrList, 0, 0, 0, flag, Session)) +
                  EncodeBodyText(Account + "/" + std::to_string(Session)),
              2);
}

void TfrmMain::SendGameGateLogin() {
    SendFrameText(EncodeBodyText("**" + Account + "/" + CharName + "/" + std::to_string(Session) + "/" +
                                 std::to_string(kGameGateLoginCode) + "/0"));
}

bool TfrmMain::ClientLoginStageMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case 530:
            ClientGetPasswdSuccess(body);
            return true;
        case 525:
            ClientGetStartPlay(body);
            return false;
        case 503: case 504: case 505: case 506: case 507: case 526: case 527: case 529: case 531: case 532:
        case 533: case 1997: case 1998:
            return ClientLoginGateMessage(msg, body);
        default:
            ClientSelectChrMessage(msg, body);
            return true;
    }
}

// Hand-off to the selection gate: "address/port/session".
void TfrmMain::ClientGetPasswdSuccess(const std::string& body) {
    std::string text = DecodeBodyText(body);
    std::string address, port, session;
    SplitNextField(text, "/", address, text);
    SplitNextField(text, "/", port, text);
    SplitNextField(text, "/", session, text);
    Session = TextToIntDef(session, 0);
    CloseGameSocket();
    if (FrmDlg) FrmDlg->DSelServerDlg->SetVisible(false);
    ConnStage = 1;
    SelGateAddress = address;
    SelGatePort = TextToIntDef(port, 0);
    OpenGameSocket(SelGateAddress, SelGatePort);
}

// Hand-off to the game gate: "address/port".
void TfrmMain::ClientGetStartPlay(const std::string& body) {
    std::string text = DecodeBodyText(body);
    std::string address, port;
    SplitNextField(text, "/", address, port);
    GameGateAddress = address;
    GameGatePort = TextToIntDef(port, 0);
    CloseGameSocket();
    ConnStage = 3;
    OpenGameSocket(GameGateAddress, GameGatePort);
}

// Hand-off to another game gate during play: "address/port".
void TfrmMain::ClientGetReconnect(const std::string& body) {
    std::string text = DecodeBodyText(body);
    std::string address, port;
    SplitNextField(text, "/", address, port);
    GateChangePending = true;
    CloseGameSocket();
    WaitProcessingMessages(1);
    ConnStage = 3;
    OpenGameSocket(address, TextToIntDef(port, 0));
}

void TfrmMain::ClientGetServerClosing() {
    FadeInActive = false;
    FadeOutActive = false;
    if (FrmDlg) FrmDlg->ShowMessageBox(GbkText(u8"服务器连接被强行中断。\\连接时间可能超过限制。"), mbOK);
    FormClose();
}

void TfrmMain::ClientGetMapChanging() {
    playScene_->ClearOtherActors();
    MapChangePending = true;
}

void TfrmMain::ClientMapWorldMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case kEnterPlayMessage:
            ClientEnterPlay(msg, body);
            break;
        default:
            break;
    }
}
void TfrmMain::ClientChatMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientItemMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientNpcMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientGroupGuildMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case 5073:
            // The game server names the guild-log server; the log window connects to it anew.
            GuildLogAddress = DecodeBodyText(body);
            GuildLogPort = static_cast<uint16_t>(msg.Recog & 0xFFFF);
            if (Form3) Form3->ConnectLogServer(GuildLogAddress, GuildLogPort);
            break;
        default:
            break;
    }
}
void TfrmMain::ClientDealMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientStallShopMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientFeatureMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientHeroMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientChallengeMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientDrinkMessage(const TMessageHeader&, const std::string&) {}
void TfrmMain::ClientMeridianMessage(const TMessageHeader&, const std::string&) {}

void TfrmMain::ActionRefused() {}

// NPC trade requests carry the NPC in Recog, the item's serial split into Param (low half) and Tag
// (high half), and the item's name as the body.
void TfrmMain::SendNpcItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item) {
    const uint32_t serial = static_cast<uint32_t>(item.Serial());
    SendFrame(EncodeHeader(BuildHeader(ident, npcId, static_cast<int32_t>(serial & 0xFFFF),
                                       static_cast<int32_t>(serial >> 16), 0, Session)) +
                  EncodeBodyText(item.Std.Name()),
              1);
}

void TfrmMain::SendSellPriceQuery(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(kSellPriceQuery, npcId, item);
}

void TfrmMain::SendRepairCostQuery(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(kRepairCostQuery, npcId, item);
}

void TfrmMain::SendDiceDone() { SendRequest(kDiceDone, 0, 0, 0, 0); }

}  // namespace vq
