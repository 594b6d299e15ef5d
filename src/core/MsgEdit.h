#pragma once
// The message input: a one-line edit laid over the engine-drawn message box in its text-input mode,
// or over the stall price input. Enter confirms the message box.
#include <cstdint>

#include "platform/app/Timer.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"

namespace vq {

class TForm6 : public forms::Form {
public:
    explicit TForm6(forms::FormManager& manager);
    ~TForm6() override;

    forms::Edit& Edit1;

    void FormShow();
    void FormHide();
    void Edit1KeyDown(uint16_t& key, window::ShiftState shift);
    void Edit1KeyPress(std::string& character);
    void Timer1Timer();

private:
    app::Timer timer1_{1, false};
};

extern TForm6* Form6;

}  // namespace vq
