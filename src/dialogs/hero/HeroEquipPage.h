#pragma once
// The hero state window's equipment page: the paper doll, its thirteen slots and their hints.
#include "dialogs/DialogWindow.h"

namespace vq {

class THeroEquipPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draws the page; left, top: the hero state window's corner on screen.
    void Paint(int left, int top);
};

}  // namespace vq
