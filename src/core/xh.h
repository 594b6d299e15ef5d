#pragma once
// The guild-notice editor: a multi-line text area laid over the guild-notice window.
#include "platform/app/Timer.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"

namespace vq {

class TForm5 : public forms::Form {
public:
    explicit TForm5(forms::FormManager& manager);
    ~TForm5() override;

    forms::Memo& Memo1;

    void FormShow();
    void FormHide();
    void Timer1Timer();

private:
    app::Timer timer1_{1, false};
};

extern TForm5* Form5;

}  // namespace vq
