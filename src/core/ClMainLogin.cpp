// The login gate: the login and server-choice requests, and the arms of the gate's messages (refusals
// and results of the account requests, the server list, the account update).
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/IdPassWin1.h"
#include "core/IntroScn.h"
#include "core/NativeForms.h"
#include "core/NewAccount.h"
#include "core/ReasonText.h"
#include "dialogs/FState.h"
#include "platform/fs/SafeName.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int32_t kMaxServers = 6;

constexpr ReasonText kLoginRefusals[] = {
    {-1, u8"密码输入错误。"},
    {-2, u8"密码输入错误超过3次，此帐号被暂时锁定，请稍候再登录。"},
    {-3, u8"此帐号已经登录或被异常锁定，请稍候再登录！"},
    {-4, u8"这个帐号访问失败。"},
    {-5, u8"这个帐号被锁定。"},
    {-6, u8"客户端版本过低，请更新最新版本！"},
};
constexpr const char8_t* kLoginRefusedOther = u8"帐号不存在，请检查你的帐号。";

constexpr ReasonText kPasswordChangeRefusals[] = {
    {-1, u8"输入的原始密码不正确。"},
    {-2, u8"此帐号被服务器锁定。"},
};
constexpr const char8_t* kPasswordChangeRefusedOther = u8"输入的新密码长度小于四位。";

void Box(const std::string& gbkText) {
    if (FrmDlg) FrmDlg->ShowMessageBox(gbkText, mbOK);
}

// After a registration's answer: the login fields again, both emptied, the account focused.
void ShowEmptiedLoginFields() {
    if (!Form7) return;
    Form7->Show();
    Form7->EdPass.SetText("");
    Form7->EdID.SetText("");
    Form7->EdID.SetFocus();
}

std::string NewAccountRefusal(int32_t code, const std::string& accountName) {
    if (code == 0) return "\"" + accountName + GbkText(u8"\"这个帐号已注册.\\");
    if (code == -2) return GbkText(u8"此帐号名被禁止使用！");
    return GbkText(u8"帐号无法创建，请不要用空格及非法字符注册 :  ") + std::to_string(code);
}

// At most one notice on the fees left: the account's days, else the address's days, else the
// address's hours, else the account's hours.
std::string FeeNotice() {
    const auto lastDay = [](const char* whose) { return GbkText(u8"您当前") + whose + GbkText(u8"费用到今天为止。"); };
    const auto left = [](const char* whose, uint16_t count, const char8_t* unit) {
        return GbkText(u8"您当前") + whose + GbkText(u8"费用还剩 ") + std::to_string(count) + GbkText(unit);
    };
    if (LoginStage.FeeDaysId != 0) {
        if (LoginStage.FeeDaysId == 1) return lastDay("ID");
        return LoginStage.FeeDaysId <= 3 ? left("ID", LoginStage.FeeDaysId, u8" 天。") : std::string();
    }
    if (LoginStage.FeeDaysIp != 0) {
        if (LoginStage.FeeDaysIp == 1) return lastDay("IP");
        return LoginStage.FeeDaysIp <= 3 ? left("IP", LoginStage.FeeDaysIp, u8" 天。") : std::string();
    }
    if (LoginStage.FeeHoursIp != 0) {
        return LoginStage.FeeHoursIp <= 100 ? left("IP", LoginStage.FeeHoursIp, u8" 小时。") : std::string();
    }
    if (LoginStage.FeeHoursId != 0) return left("ID", LoginStage.FeeHoursId, u8" 小时。");
    return {};
}

// The server list: at most six name and number pairs, "|", the account as the server knows it. The
// fees come in the header; the last server is chosen unless the account must be updated first, when
// the player picks one.
void ClientGetServerList(TfrmMain& form, const TMessageHeader& msg, const std::string& body) {
    std::string text = DecodeBodyText(body);
    if (const size_t bar = text.find('|'); bar != std::string::npos) {
        form.Account = text.substr(bar + 1);
        text.resize(bar);
    }
    LoginStage.ServerList.clear();
    const size_t count = static_cast<size_t>(std::clamp<int32_t>(msg.Series, 0, kMaxServers));
    std::string name;
    for (size_t i = 0; i < count; ++i) {
        std::string number;
        SplitNextField(text, "/", name, text);
        SplitNextField(text, "/", number, text);
        LoginStage.ServerList.push_back({name, TextToIntDef(number, 0)});
    }
    const uint32_t recog = static_cast<uint32_t>(msg.Recog);
    LoginStage.FeeDaysId = static_cast<uint16_t>(recog & 0xFFFF);
    LoginStage.FeeHoursId = static_cast<uint16_t>(recog >> 16);
    LoginStage.FeeDaysIp = static_cast<uint16_t>(msg.Param & 0xFFFF);
    LoginStage.FeeHoursIp = static_cast<uint16_t>(msg.Tag & 0xFFFF);
    if (std::string notice = FeeNotice(); !notice.empty()) Box(notice);
    if (!form.LoginScene().AccountUpdatePending) {
        form.SendServerChoice(name);
        LoginStage.ServerName = fs::SafeBaseName(name);
    }
}

// Back to the server choice after a full server or an account update.
void ShowServerChoiceAgain(TfrmMain& form) {
    form.LoginScene().HideEntryWindows();
    if (FrmDlg) FrmDlg->ShowServerSelection();
}

}  // namespace

void TfrmMain::SubmitLogin() {
    if (loginScene_) loginScene_->SubmitLogin();
}

void TfrmMain::SendLoginAccount(const std::string& account, const std::string& password) {
    Account = account;
    std::string body = account + "/" + password + "/2.31";
    std::string payload = EncodeHeader(BuildHeader(reqid::kLoginAccount, 0, 0, 0, 0, Session)) + EncodeBodyText(body);
    SendFrame(payload, 2);
    WipeText(body);
    WipeText(payload);
    Conn.LoginSent = true;
}

void TfrmMain::SendServerChoice(const std::string& serverName) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kServerChoice, 0, 0, 0, 0, Session)) + EncodeBodyText(serverName), 2);
}

bool TfrmMain::ClientLoginGateMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kLoginRefused:
            Box(TextForReason(kLoginRefusals, msg.Recog, kLoginRefusedOther));
            loginScene_->ShowLoginFieldsAgain();
            break;
        case msgid::kNewAccountDone:
            Box(GbkText(u8"您的帐号创建成功。\\请妥善保管您的帐号和密码，\\并且不要因任何原因把帐号和密码告诉任何其他人。"
                        u8"\\如果忘记了密码，您可以通过登录器重新找回。"));
            ShowEmptiedLoginFields();
            break;
        case msgid::kNewAccountRefused:
            Box(NewAccountRefusal(msg.Recog, NewAccountName));
            ShowEmptiedLoginFields();
            break;
        case msgid::kPasswordChanged:
            Box(GbkText(u8"密码已修改成功。"));
            break;
        case msgid::kPasswordChangeRefused:
            Box(TextForReason(kPasswordChangeRefusals, msg.Recog, kPasswordChangeRefusedOther));
            break;
        case msgid::kServerFull:
            Box(GbkText(u8"此服务器满员！"));
            ShowServerChoiceAgain(*this);
            return false;
        case msgid::kVerificationFailed:
            if (msg.Series == 1 && FrmDlg) FrmDlg->DWCheckNum->SetVisible(false);
            Fade.FadeInActive = false;
            Fade.FadeOutActive = false;
            Box(GbkText(u8"服务器验证失败。"));
            FormClose();
            break;
        case msgid::kServerList:
            ClientGetServerList(*this, msg, body);
            break;
        case msgid::kAccountUpdateNeeded: {
            std::array<uint8_t, kAccountRecordSize> record{};
            DecodeBodyBytes(body, record);
            loginScene_->SetAccountUpdate(record);
            break;
        }
        case msgid::kAccountUpdated:
            Box(GbkText(u8"帐号信息更新成功。\\"));
            ShowServerChoiceAgain(*this);
            break;
        case msgid::kAccountUpdateFailed:
            Box(GbkText(u8"更新帐号失败。"));
            ShowServerChoiceAgain(*this);
            break;
        case msgid::kAccountNameFree:
            if (FrmNewAccount) FrmNewAccount->AccountNameFree();
            break;
        case msgid::kAccountNameTaken:
            if (FrmNewAccount) FrmNewAccount->AccountNameTaken();
            break;
        default:
            break;
    }
    return true;
}

}  // namespace vq
