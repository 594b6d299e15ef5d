#pragma once
// The assistant window: five page tabs that show nothing further, and a close button that hides it
// through the main form, which then saves the character's assistant settings. It changes no setting.
#include "dialogs/DialogWindow.h"

namespace vq {

class TAssistantWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    bool Shown() const;
    // Shows the window at its place, moved left and up as far as its picture and its close button need
    // to lie on the screen.
    void Open();
    // The state window's button: shows the window.
    void DBatterSortClick();
    // Hides the window, saves the settings and frees the keyboard focus.
    void DNewKivAssistantCloseClick();
};

}  // namespace vq
