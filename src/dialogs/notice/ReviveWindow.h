#pragma once
// The revive window DWinRealive: the player revives on the spot or in the city.
#include "dialogs/DialogWindow.h"

namespace vq {

class TReviveWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Each button hides the window and asks to revive in its place.
    void DbtThereClick();
    void dbtCityClick();
};

}  // namespace vq
