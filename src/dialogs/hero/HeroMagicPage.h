#pragma once
// The hero state window's magic page (first group) and inner-force skill page (second group).
#include "dialogs/DialogWindow.h"

namespace vq {

class THeroMagicPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draw the pages; left, top: the hero state window's corner on screen.
    void PaintMagics(int left, int top);
    void PaintInnerSkills(int left, int top);
    // Back to the first page of each list (the window does it when the page is chosen).
    void FirstMagicPage();
    void FirstSkillPage();
};

}  // namespace vq
