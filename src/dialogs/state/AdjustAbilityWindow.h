#pragma once
// The bonus-point window DAdjustAbility: points spent on attack, magic and Taoist power with "+" and
// "-", what the attributes would become, OK (the distribution goes to the server) and Close (the points
// given back); and the blinking bottom-bar button DBotPlusAbil that opens it.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class TAdjustAbilityWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Opens the window at (303, 104) with the points kept to give back and an empty distribution;
    // nothing while it is open.
    void Open();
    void DPlusDCClick(engine::TEngDConTrol* sender);
    void DMinusDCClick(engine::TEngDConTrol* sender);
    void DAdjustAbilOkClick();
    void DAdjustAbilCloseClick();
    // The mouse at (x, y) in the window and (mouseX, mouseY) on the screen: the hint of the row under it.
    void DAdjustAbilityMouseMove(int x, int y, int mouseX, int mouseY);

private:
    void DAdjustAbilityDirectPaint();
    void DBotPlusAbilDirectPaint();

    // The bonus-point button's blink.
    int32_t blink_ = 0;
    uint32_t blinkTick_ = 0;
};

}  // namespace vq
