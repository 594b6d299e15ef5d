#pragma once
// The stone window DWinStone: the progress of a timed action the server runs, as a bar, a
// percentage above the window and the server's text.
#include "dialogs/DialogWindow.h"

namespace vq {

class TStoneWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

private:
    void DWinStoneDirectPaint() const;
};

}  // namespace vq
