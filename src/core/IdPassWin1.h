#pragma once
// The login fields: account and password over the login window. Enter in the account moves to the
// password, Enter in the password submits the login.
#include <cstdint>

#include "platform/app/Timer.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

namespace vq {

class TForm7 : public forms::Form {
public:
    explicit TForm7(forms::FormManager& manager);
    ~TForm7() override;

    forms::Image& Image1;
    forms::Edit& EdID;
    forms::Edit& EdPass;

    void FormCreate();
    void FormShow();
    void FormHide();
    void EdIDKeyDown(uint16_t& key, window::ShiftState shift);
    void EdPassKeyDown(uint16_t& key, window::ShiftState shift);
    // Both fields swallow the Enter and Escape characters.
    void EdIDKeyPress(std::string& character);
    void EdPassKeyPress(std::string& character) { EdIDKeyPress(character); }
    void tmr1Timer();

private:
    app::Timer tmr1_{10, false};
};

extern TForm7* Form7;

}  // namespace vq
