#pragma once
// The character-name input laid over the create-character window; its name is read when that
// window's OK is clicked.
#include "platform/app/Timer.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"

namespace vq {

class TForm2 : public forms::Form {
public:
    explicit TForm2(forms::FormManager& manager);
    ~TForm2() override;

    forms::Edit& Edit1;

    void FormCreate();
    void tmr1Timer();

private:
    void Place();

    app::Timer tmr1_{10, true};
};

extern TForm2* Form2;

}  // namespace vq
