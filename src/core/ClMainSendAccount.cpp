// Login-stage requests of the native windows: the account-name check, the registration and the
// password change.
#include <algorithm>
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"

namespace vq {

void TfrmMain::SendAccountNameCheck(const std::string& account) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kAccountNameCheck, 0, 0, 0, 0, 0)) + EncodeBodyText(account), 2);
}

void TfrmMain::SendNewAccountRecords(std::span<const uint8_t> accountRecord, std::span<const uint8_t> extraRecord) {
    if (!accountRecord.empty()) {
        const size_t length = std::min<size_t>(accountRecord[0], accountRecord.size() - 1);
        NewAccountName.assign(reinterpret_cast<const char*>(accountRecord.data()) + 1, length);
    }
    std::string payload = EncodeHeader(BuildHeader(reqid::kNewAccount, 0, 0, 0, 0, Session)) +
                          EncodeBodyBytes(accountRecord) + EncodeBodyBytes(extraRecord);
    SendFrame(payload, 2);
    WipeText(payload);
}

void TfrmMain::SendPasswordChange(const std::string& account, const std::string& oldPassword,
                                  const std::string& newPassword, const std::string& newPassword2) {
    // A tab would split the request's fields; an empty field is never sent.
    for (const std::string* field : {&account, &oldPassword, &newPassword}) {
        if (field->empty() || field->find('\t') != std::string::npos) return;
    }
    if (newPassword.size() < 6) {
        if (FrmDlg) FrmDlg->ShowMessageBox(GbkText(u8"密码长度不足6位!"), mbOK);
        return;
    }
    if (newPassword != newPassword2) {
        if (FrmDlg) FrmDlg->ShowMessageBox(GbkText(u8"二次输入的密码不匹配!"), mbOK);
        return;
    }
    std::string body = account + "\t" + oldPassword + "\t" + newPassword;
    std::string payload = EncodeHeader(BuildHeader(reqid::kPasswordChange, 0, 0, 0, 0, Session)) + EncodeBodyText(body);
    SendFrame(payload, 2);
    WipeText(body);
    WipeText(payload);
}

}  // namespace vq
