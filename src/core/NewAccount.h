#pragma once
// The new-account window: the account data checked field by field while the player types, a
// password-strength meter, the server asked whether the account name is free, and the two account
// records of the registration request.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/Timer.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

namespace vq {

// What the registration request carries, as typed (the record builders cut, trim and lower-case).
struct NewAccountEntry {
    std::string account;
    std::string password;
    std::string yourName;
    std::string identityNumber;
    std::string phone;
    std::string question1;
    std::string answer1;
    std::string question2;
    std::string answer2;
    std::string birthDay;
    std::string mobilePhone;
    std::string qq;
};

constexpr size_t kAccountRecordSize = 181;
constexpr size_t kAccountExtraRecordSize = 141;
using AccountRecord = std::array<uint8_t, kAccountRecordSize>;
using AccountExtraRecord = std::array<uint8_t, kAccountExtraRecordSize>;

AccountRecord MakeAccountRecord(const NewAccountEntry& entry);
AccountExtraRecord MakeAccountExtraRecord(const NewAccountEntry& entry);

// The password-strength score (0 to 95) after a change of the password; an empty password keeps
// the previous score.
uint8_t PasswordStrengthScore(std::string_view password, uint8_t previous);

// year/month/day within 1891..2101, 1..12, 1..31, and not the field's designed text.
bool BirthDayAccepted(const std::string& text);

class TFrmNewAccount : public forms::Form {
public:
    static constexpr uint32_t kOkRepeatMs = 5000;
    // The form's background picture (its captions on it), relative to the client folder.
    static constexpr const char* kBackgroundFile = "Data\\Ui\\NewAccount.uib";

    explicit TFrmNewAccount(forms::FormManager& manager);
    ~TFrmNewAccount() override;

    forms::Image& mainImage;
    forms::Edit& EditAccount;
    forms::Edit& EditPassword;
    forms::Edit& EditConfirm;
    forms::Edit& EditYourName;
    forms::Edit& EditPoer;
    forms::Edit& EditBirthDay;
    forms::Edit& EditQQ;
    forms::Edit& Edit1;
    forms::Edit& Edit2;
    forms::ComboBox& ComboBox1;
    forms::Edit& EditAnswer1;
    forms::ComboBox& ComboBox2;
    forms::Edit& EditAnswer2;
    forms::Label& RzLabel1;
    forms::Label& RzLabel2;
    forms::Image& Image8;
    forms::Image& Image6;
    forms::Image& Image7;
    forms::Image& Image1;
    forms::Image& Image2;
    forms::Image& Image3;
    forms::Image& Image4;
    forms::Image& Image5;
    forms::Label& Label1;
    forms::Button& ButtonOK;
    forms::Button& clButton;

    // Opens the window for a new account and returns when it closes.
    void OpenNew();
    // OpenNew's preparation: OK enabled and the account, password, name, answer and QQ fields emptied.
    void PrepareNew();

    uint8_t StrengthScore = 0;

    void FormShow();
    void ButtonOKClick();
    void clButtonClick();
    void clButtonMouseDown() { timer1_.SetEnabled(false); }
    void EditAccountChange();
    void EditAccountExit();
    void EditPasswordChange();
    void ComboBox2Exit();
    void Timer1Timer();
    bool Timer1Enabled() const { return timer1_.Enabled(); }

    // The server's answers to the account-name check.
    void AccountNameFree();
    void AccountNameTaken();

private:
    void LoadBackground();
    void Fail(const std::string& gbkText, forms::Control& field);
    void ShowStrength();
    void ChainEnter(forms::Edit& from, forms::Control& to);

    app::Timer timer1_{1, false};
    bool okClicked_ = false;
    uint32_t okTick_ = 0;
};

extern TFrmNewAccount* FrmNewAccount;

}  // namespace vq
