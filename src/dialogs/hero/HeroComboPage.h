#pragma once
// The hero state window's combo page: the hero's combo skills, their order slots and menu.
#include "dialogs/DialogWindow.h"

namespace vq {

class THeroComboPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draws the page; left, top: the hero state window's corner on screen.
    void Paint(int left, int top);
};

}  // namespace vq
