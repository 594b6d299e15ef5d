#pragma once
// The hero state window's meridian page: the figure, the four meridians' acupoints and training.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class THeroMeridianPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    // Draws the page; left, top: the hero state window's corner on screen.
    void Paint(int left, int top);

    // A tab chooses the meridian shown and places its acupoint buttons.
    void HerocmButtClick(engine::TEngDConTrol* sender);
    void SetHeroMeridianLayout();
    // The next acupoint asks to open (26005); another shows why not.
    void HeroOpenmaiButt1DblClick(engine::TEngDConTrol* sender);
    // Trains the meridian shown to its next stage (26006).
    void HeroButtChongmaiClick();

    // The meridian shown, 0..3; kept while the window is hidden and across heroes.
    uint8_t HeroMeridian = 0;
};

}  // namespace vq
