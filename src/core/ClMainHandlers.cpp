// The arms of the server messages and the login-stage requests the connection needs. The arms of
// each area are filled in by the area that owns them; until then an area's arm writes the message to
// the debug log as one without an arm.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/GuildLog.h"
#include "core/HeaderCodec.h"
#include "core/LoginFields.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"
#include "world/BagCache.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/PlayScn.h"

namespace vq {

namespace {
constexpr int32_t kGameGateLoginCode = 920080512;
}  // namespace

void TfrmMain::SendQueryChrList(int32_t flag) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kQueryChrList, 0, 0, 0, flag, Session)) +
                  EncodeBodyText(Account + "/" + std::to_string(Session)),
              2);
}

void TfrmMain::SendGameGateLogin() {
    SendFrameText(EncodeBodyText("**" + Account + "/" + CharName + "/" + std::to_string(Session) + "/" +
                                 std::to_string(kGameGateLoginCode) + "/0"));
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
            return ClientLoginGateMessage(msg, body);
        case msgid::kBuffList:
            // A mark already listed only gets its new end here; a new one goes on to the main switch.
            return UpdateBuff(static_cast<uint16_t>(msg.Param), msg.Tag, body, false);
        default:
            ClientSelectChrMessage(msg, body);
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
    CloseGameSocket();
    Conn.ConnStage = ConnectionStage::GameGate;
    OpenGameSocket(Conn.GameGateAddress, Conn.GameGatePort);
}

// Hand-off to another game gate during play: "address/port".
void TfrmMain::ClientGetReconnect(const std::string& body) {
    SaveBagCache(kBagArrangementFile);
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
    if (FrmDlg) FrmDlg->ShowMessageBox(GbkText(u8"服务器连接被强行中断。\\连接时间可能超过限制。"), mbOK);
    FormClose();
}

void TfrmMain::ClientGetMapChanging() {
    playScene_->ClearOtherActors();
    Conn.MapChangePending = true;
}

void TfrmMain::ClientNpcMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientGroupGuildMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kGuildLogServer:
            // The game server names the guild-log server; the log window connects to it anew.
            GuildLogAddress = DecodeBodyText(body);
            GuildLogPort = static_cast<uint16_t>(msg.Recog & 0xFFFF);
            if (Form3) Form3->ConnectLogServer(GuildLogAddress, GuildLogPort);
            break;
        default:
            LogUnhandledMessage(msg);
            break;
    }
}
void TfrmMain::ClientDealMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientStallShopMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientFeatureMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientHeroMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientChallengeMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientDrinkMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }
void TfrmMain::ClientMeridianMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }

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
    SendNpcItemRequest(reqid::kSellPriceQuery, npcId, item);
}

void TfrmMain::SendRepairCostQuery(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kRepairCostQuery, npcId, item);
}

void TfrmMain::SendItemSell(int32_t npcId, const TClientItem& item) { SendNpcItemRequest(reqid::kItemSell, npcId, item); }
void TfrmMain::SendItemStore(int32_t npcId, const TClientItem& item) { SendNpcItemRequest(reqid::kItemStore, npcId, item); }
void TfrmMain::SendItemTakeBack(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kItemTakeBack, npcId, item);
}
void TfrmMain::SendItemSubmit(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kItemSubmit, npcId, item);
}
void TfrmMain::SendGuildStorageClaimToBag(int32_t serial) { SendRequest(reqid::kGuildStorageClaim, 0, serial, 1, 1); }
void TfrmMain::SendSellOffRemoveItem(const TClientItem& item) {
    SendItemRequest(reqid::kSellOffRemoveItem, item.Serial(), 0, item.Std.Name());
}
void TfrmMain::SendDelChallengeItem(const TClientItem& item) {
    SendItemRequest(reqid::kDelChallengeItem, item.Serial(), 0, item.Std.Name());
}

void TfrmMain::SendDiceDone() { SendRequest(reqid::kDiceDone, 0, 0, 0, 0); }

}  // namespace vq
