// The login gate: the login and server-choice requests, and the arms of the gate's messages (refusals
// and results of the account requests, the server list, the account update).
#include "core/ClMainLogin.h"

#include <array>
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/IdPassWin1.h"
#include "core/IntroScn.h"
#include "core/LoginFields.h"
#include "core/NativeForms.h"
#include "core/NewAccount.h"
#include "core/ReasonText.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/fs/SafeName.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

namespace {

// ClientLoginGateMessage looks up the signed Recog of a refusal here and hands kLoginRefusedOther
// along as the text for codes without a row. Recog -3 is the account already logged in; 0 and -7
// have no row.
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

// After a registration's answer: the login fields again, both emptied, the account focused.
void ShowEmptiedLoginFields() {
    // The form may not exist when the answer arrives; the notice has been shown by then and only
    // the refill is skipped.
    if (!Form7) return;
    Form7->Show();
    Form7->EdPass.SetText("");
    Form7->EdID.SetText("");
    Form7->EdID.SetFocus();
}

// Zero is a refusal here, not a success: it means the name is already registered. Codes other than
// 0 and -2 share one text that ends with the number, so -5 gives a line ending in "-5".
std::string NewAccountRefusal(int32_t code, const std::string& accountName) {
    if (code == 0) return "\"" + accountName + GbkText(u8"\"这个帐号已注册.\\");
    if (code == -2) return GbkText(u8"此帐号名被禁止使用！");
    return GbkText(u8"帐号无法创建，请不要用空格及非法字符注册 :  ") + std::to_string(code);
}

// At most one notice on the fees left: the account's days, else the address's days, else the
// address's hours, else the account's hours.
std::string FeeNotice(const TLoginStageState& stage) {
    const auto lastDay = [](const char* whose) { return GbkText(u8"您当前") + whose + GbkText(u8"费用到今天为止。"); };
    const auto left = [](const char* whose, uint16_t count, const char8_t* unit) {
        return GbkText(u8"您当前") + whose + GbkText(u8"费用还剩 ") + std::to_string(count) + GbkText(unit);
    };
    // The first count that is not zero decides alone, even when it yields no text. With FeeDaysId
    // 10 and FeeHoursIp 5 the result is empty, because ten days are too many to mention and the
    // hours are not looked at.
    if (stage.FeeDaysId != 0) {
        if (stage.FeeDaysId == 1) return lastDay("ID");
        return stage.FeeDaysId <= 3 ? left("ID", stage.FeeDaysId, u8" 天。") : std::string();
    }
    if (stage.FeeDaysIp != 0) {
        if (stage.FeeDaysIp == 1) return lastDay("IP");
        return stage.FeeDaysIp <= 3 ? left("IP", stage.FeeDaysIp, u8" 天。") : std::string();
    }
    // Hours of the address are mentioned up to 100; the account's hours below have no such limit.
    if (stage.FeeHoursIp != 0) {
        return stage.FeeHoursIp <= 100 ? left("IP", stage.FeeHoursIp, u8" 小时。") : std::string();
    }
    if (stage.FeeHoursId != 0) return left("ID", stage.FeeHoursId, u8" 小时。");
    return {};
}

}  // namespace

// Expects text already in GBK, so literals go through GbkText first. Without a dialog form the
// notice is dropped.
void TLoginArea::Box(const std::string& gbkText) const {
    if (TFrmDlg* dialogs = Dialogs()) dialogs->MessageBox().Show(gbkText, mbOK);
}

// The server list: at most six name and number pairs, "|", the account as the server knows it. The
// fees come in the header; the last server is chosen unless the account must be updated first, when
// the player picks one.
void TLoginArea::ClientGetServerList(const TMessageHeader& msg, const std::string& body) {
    ServerListFields fields = CutServerList(DecodeBodyText(body), msg.Series);
    // Without an account in the body, the name stored by SendLoginAccount stays. Only the account
    // and the servers are moved out of fields, so lastName is still usable below.
    if (fields.hasAccount) form_.Account = std::move(fields.account);
    stage_.ServerList = std::move(fields.servers);
    // Made unsigned so that the shift brings in zeros. Recog 0x00480003 gives 3 days and 72 hours
    // for the account, and FeeNotice then reports only the 3 days.
    const uint32_t recog = static_cast<uint32_t>(msg.Recog);
    stage_.FeeDaysId = static_cast<uint16_t>(recog & 0xFFFF);
    stage_.FeeHoursId = static_cast<uint16_t>(recog >> 16);
    stage_.FeeDaysIp = static_cast<uint16_t>(msg.Param & 0xFFFF);
    stage_.FeeHoursIp = static_cast<uint16_t>(msg.Tag & 0xFFFF);
    if (std::string notice = FeeNotice(stage_); !notice.empty()) Box(notice);
    // While an update is pending no server is chosen here; the selection opens from
    // ShowServerChoiceAgain once the update is answered, whether it succeeded or failed.
    if (!form_.LoginScene().AccountUpdatePending) {
        SendServerChoice(fields.lastName);
        // The request carries the name as listed, while the stage keeps the form returned by
        // SafeBaseName. The two can differ, so the stored name is no substitute for the one sent.
        stage_.ServerName = fs::SafeBaseName(fields.lastName);
    }
}

void TLoginArea::ShowServerChoiceAgain() {
    form_.LoginScene().HideEntryWindows();
    if (TFrmDlg* dialogs = Dialogs()) dialogs->ShowServerSelection();
}

// Stores the account before sending, so that it is in place if the server list names none. The
// password lives on only in the caller's string, which is not touched here.
void TLoginArea::SendLoginAccount(const std::string& account, const std::string& password) {
    form_.Account = account;
    std::string body = account + "/" + password + "/2.31";
    std::string payload = TextRequest(reqid::kLoginAccount, body);
    link_.SendFrame(payload, 2);
    // Both local strings contain the password, one as text and one inside the request. They can be
    // wiped only after SendFrame has used them.
    WipeText(body);
    WipeText(payload);
    conn_.LoginSent = true;
}

// Sends only; a caller that needs the chosen name later has to store it, as ClientGetServerList
// does.
void TLoginArea::SendServerChoice(const std::string& serverName) {
    link_.SendFrame(TextRequest(reqid::kServerChoice, serverName), 2);
}

// An unknown ident is ignored and still returns true, so the caller goes on with the payload. Only
// the full server ends it.
bool TLoginArea::ClientLoginGateMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kLoginRefused:
            Box(TextForReason(kLoginRefusals, msg.Recog, kLoginRefusedOther));
            form_.LoginScene().ShowLoginFieldsAgain();
            break;
        case msgid::kNewAccountDone:
            Box(GbkText(u8"您的帐号创建成功。\\请妥善保管您的帐号和密码，\\并且不要因任何原因把帐号和密码告诉任何其他人。"
                        u8"\\如果忘记了密码，您可以通过登录器重新找回。"));
            ShowEmptiedLoginFields();
            break;
        case msgid::kNewAccountRefused:
            // The answer brings just a code, so the name comes from the last registration request
            // and must still be the one that was sent.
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
            ShowServerChoiceAgain();
            return false;
        case msgid::kVerificationFailed:
            // Series 1 also hides the check window; other values leave it as it is.
            if (TFrmDlg* dialogs = Dialogs(); msg.Series == 1 && dialogs) dialogs->DWCheckNum->SetVisible(false);
            // Both fades are stopped before the notice and the closing of the form.
            fade_.FadeInActive = false;
            fade_.FadeOutActive = false;
            Box(GbkText(u8"服务器验证失败。"));
            form_.FormClose();
            break;
        case msgid::kServerList:
            ClientGetServerList(msg, body);
            break;
        case msgid::kAccountUpdateNeeded: {
            // Zeroed first, so bytes that the decoding does not write reach the login scene as
            // zeros.
            std::array<uint8_t, kAccountRecordSize> record{};
            DecodeBodyBytes(body, record);
            form_.LoginScene().SetAccountUpdate(record);
            break;
        }
        case msgid::kAccountUpdated:
            Box(GbkText(u8"帐号信息更新成功。\\"));
            ShowServerChoiceAgain();
            break;
        case msgid::kAccountUpdateFailed:
            Box(GbkText(u8"更新帐号失败。"));
            ShowServerChoiceAgain();
            break;
        case msgid::kAccountNameFree:
            // The name check is answered to the registration form; if that is gone, the answer has
            // no use and is dropped.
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
