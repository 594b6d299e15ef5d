#pragma once
// The check-number window DWCheckNum: the verification code the server asks for; Change asks for
// another code, Close closes like the login window's close.
#include "dialogs/DialogWindow.h"

namespace vq {

class TCheckNumWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    void DCheckNumChangeClick();
};

}  // namespace vq
