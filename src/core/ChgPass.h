#pragma once
// The change-password window: account, current password and the new one twice. OK arms the change,
// which leaves 100 ms later, once.
#include <cstdint>

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

namespace vq {

class TFrmChgPass : public forms::Form {
public:
    static constexpr uint32_t kSendDelayMs = 100;

    explicit TFrmChgPass(forms::FormManager& manager);
    ~TFrmChgPass() override;

    forms::Image& Image1;
    forms::Edit& Edit1;
    forms::Edit& Edit2;
    forms::Edit& Edit3;
    forms::Edit& Edit4;
    forms::Button& RzBmpButton1;
    forms::Button& RzBmpButton2;

    void FormShow();
    void RzBmpButton1Click();
    void RzBmpButton2Click() { Close(); }
};

extern TFrmChgPass* FrmChgPass;

// The main form's count-down step: sends an armed password change once its tick has passed, then
// forgets it.
void SendPendingPasswordChange();

}  // namespace vq
