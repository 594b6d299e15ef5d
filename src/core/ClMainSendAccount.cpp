// Login-stage requests of the native windows: the account-name check, the registration and the
// password change.
#include "core/ClMainLogin.h"

#include <algorithm>
#include <string>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"

namespace vq {

// Sent with session number 0, unlike the registration below.
void TLoginArea::SendAccountNameCheck(const std::string& account) {
    link_.SendFrame(EncodeHeader(BuildHeader(reqid::kAccountNameCheck, 0, 0, 0, 0, 0)) + EncodeBodyText(account), 2);
}

// The account record starts with a length byte followed by the name. The length is held to the
// bytes present: 200 in an 11-byte record yields 10. The empty test must come first, or size() - 1
// would wrap around; an empty record leaves NewAccountName unchanged.
void TLoginArea::SendNewAccountRecords(std::span<const uint8_t> accountRecord, std::span<const uint8_t> extraRecord) {
    if (!accountRecord.empty()) {
        const size_t length = std::min<size_t>(accountRecord[0], accountRecord.size() - 1);
        NewAccountName.assign(reinterpret_cast<const char*>(accountRecord.data()) + 1, length);
    }
    // Each record is encoded on its own and then joined, so the two are not one encoded run.
    std::string payload = EncodeHeader(BuildHeader(reqid::kNewAccount, 0, 0, 0, 0, link_.SessionNumber())) +
                          EncodeBodyBytes(accountRecord) + EncodeBodyBytes(extraRecord);
    link_.SendFrame(payload, 2);
    WipeText(payload);
}

void TLoginArea::SendPasswordChange(const std::string& account, const std::string& oldPassword,
                                    const std::string& newPassword, const std::string& newPassword2) {
    // A tab would split the request's fields; an empty field is never sent.
    for (const std::string* field : {&account, &oldPassword, &newPassword}) {
        // Ends silently, without a box. newPassword2 needs no test here, as it must equal
        // newPassword below.
        if (field->empty() || field->find('\t') != std::string::npos) return;
    }
    // The size counts bytes, so a two-byte character counts as two.
    if (newPassword.size() < 6) {
        Box(GbkText(u8"密码长度不足6位!"));
        return;
    }
    if (newPassword != newPassword2) {
        Box(GbkText(u8"二次输入的密码不匹配!"));
        return;
    }
    std::string body = account + "\t" + oldPassword + "\t" + newPassword;
    std::string payload = TextRequest(reqid::kPasswordChange, body);
    link_.SendFrame(payload, 2);
    // Both strings carry the passwords, and the wipe must follow SendFrame, which reads payload by
    // reference.
    WipeText(body);
    WipeText(payload);
}

}  // namespace vq
