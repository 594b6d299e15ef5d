#pragma once
// The hero icon DHeroIcon: the companion hero's small status panel in the screen's top-left corner
// (portrait, level, name, HP, MP and experience bars, loyalty, drunkenness gauge), its values hint,
// and the drop of the player's carried item into the hero's bag.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class TActor;

class THeroIconWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Shows the panel.
    void Show();
    // A window in the NPC's say text's place closed: the panel shows again while the hero is out and
    // no say text stands over its corner.
    void ShowAgain();

    void DHeroIconDirectPaint();
    void DHeroRoleIconDirectPaint();
    void DHeroIconMouseMove();
    void DHeroIconClick();

    // The portrait of Data\Prguse3 for a sex and a job; 0 for a job outside warrior, wizard, taoist.
    static int32_t HeroIcon(uint8_t sex, uint8_t job);
    // Loyalty in hundredths of a percent as "123.45%".
    static std::string LoyaltyText(int32_t loyalty);
    // How many of a bar's `width` pixels show `value` of `max`: all without a maximum, else the share
    // taken to the nearest pixel (halves to even) and kept inside the bar.
    static int32_t BarWidth(int32_t width, int64_t value, int64_t max);
    // The five lines of the values hint, divided by "\".
    static std::string HintText(const TActor& hero, int32_t loyalty);
};

}  // namespace vq
