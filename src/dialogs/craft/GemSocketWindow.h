#pragma once
// The gem-socket window DwinHole: its places and pictures; it has no handlers of its own, only its
// close button's face.
#include "dialogs/DialogWindow.h"

namespace vq {

class TGemSocketWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
};

}  // namespace vq
