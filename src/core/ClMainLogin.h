#pragma once
// The login area: the login gate's requests (the login, the server choice, and the account requests of
// the native windows: the account-name check, the registration, the password change) and the arms of
// the gate's messages (refusals and results of the account requests, the server list, the account
// update).
#include <cstdint>
#include <span>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TConnState;
struct TLoginStageState;
struct TSceneFade;

class TLoginArea : public TMessageArea {
public:
    TLoginArea(const AreaContext& context, TLoginStageState& stage, TConnState& conn, TSceneFade& fade)
        : TMessageArea(context), stage_(stage), conn_(conn), fade_(fade) {}

    // The arm of a login-gate message; false when the payload ends after it.
    bool ClientLoginGateMessage(const TMessageHeader& msg, const std::string& body);
    // Request 2001: account + "/" + password + "/2.31"; keeps the account and sets Conn.LoginSent. The
    // password is not kept.
    void SendLoginAccount(const std::string& account, const std::string& password);
    // Request 104: the chosen server's name.
    void SendServerChoice(const std::string& serverName);
    // The native windows' requests (ClMainSendAccount.cpp).
    void SendAccountNameCheck(const std::string& account);
    void SendNewAccountRecords(std::span<const uint8_t> accountRecord, std::span<const uint8_t> extraRecord);
    void SendPasswordChange(const std::string& account, const std::string& oldPassword,
                            const std::string& newPassword, const std::string& newPassword2);

    std::string NewAccountName;  // the account of the last registration request

private:
    void Box(const std::string& gbkText) const;
    void ClientGetServerList(const TMessageHeader& msg, const std::string& body);
    // Back to the server choice after a full server or an account update.
    void ShowServerChoiceAgain();

    TLoginStageState& stage_;
    TConnState& conn_;
    TSceneFade& fade_;
};

}  // namespace vq
