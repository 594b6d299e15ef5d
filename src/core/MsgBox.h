#pragma once
// The hint box: one text in a small borderless window, shown modally with OK and Cancel.
#include <functional>
#include <string>

#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

namespace vq {

class TFrmMessageBox : public forms::Form {
public:
    explicit TFrmMessageBox(forms::FormManager& manager);
    ~TFrmMessageBox() override;

    forms::Image& ImageMain;
    forms::Label& LabelTitle;
    forms::Label& LabelHintMsg;
    forms::Button& btnOK;
    forms::Button& btnCancel;

    void btnOKClick() { SetModalResult(forms::kMrOk); }
    void btnCancelClick() { Close(); }
    // Any button on the picture moves the box.
    void ImageMainMouseDown() { BeginMove(); }
};

extern TFrmMessageBox* FrmMessageBox;

// Shows a text in the hint box and returns when a button closes it. Without the box, nothing.
void ShowHintBox(const std::string& gbkText);
// Tests answer the hint box themselves (nullptr restores the box).
void SetHintBoxHandler(std::function<void(const std::string&)> handler);

}  // namespace vq
