#pragma once
// The notice icon on the play screen: shown while the server has a notice for the player (message
// 20162), blinking once a second; a click sends the notice's text back (request 20165).
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDButton;
}

class TSighIconWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Hide(); }
    void Show();
    void Hide();
    bool Shown() const;

    void DSighIconDirectPaint(engine::TEngDButton& button);
    void DSighIconClick();

private:
    uint32_t blinkTick_ = 0;
    bool lit_ = false;
};

}  // namespace vq
