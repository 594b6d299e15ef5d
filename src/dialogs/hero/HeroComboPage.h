#pragma once
// The hero state window's combo page: the hero's combo skills, their order slots and menu.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}
namespace combopage {
struct Side;
}

class THeroComboPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draws the page; left, top: the hero state window's corner on screen.
    void Paint(int left, int top);

    // A slot opens the menu under it; a row of the menu puts its entry into that slot and sends the
    // hero's whole order (26004).
    void HeroBatterSkill1Click(engine::TEngDConTrol* sender);
    void DHeroBatterPopMenuMouseMove(int y);
    void DHeroBatterPopMenuClick();

    // The menu row last under the mouse, 1..6; 0 until the mouse first moves over one.
    uint8_t HeroComboMenuRow = 0;

private:
    combopage::Side HeroSide();
};

}  // namespace vq
