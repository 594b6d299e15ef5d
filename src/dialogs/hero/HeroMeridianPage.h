#pragma once
// The hero state window's meridian page: the figure, the four meridians' acupoints and training.
#include "dialogs/DialogWindow.h"

namespace vq {

class THeroMeridianPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draws the page; left, top: the hero state window's corner on screen.
    void Paint(int left, int top);
};

}  // namespace vq
