#pragma once
// The magic-key selector DKeySelDlg: a modal window showing a magic's icon and name, with one button
// per hot key (1..8, Ctrl+1..Ctrl+8) and one for none; OK closes it with the chosen key.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class TMagicKeyWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Runs the selector for a magic (icon, GBK name, current key) until it closes and answers the
    // chosen key (the given one when the program ends meanwhile).
    uint8_t SelectMagicKey(int32_t icon, const std::string& name, uint8_t key);
    void DKsF1Click(engine::TEngDConTrol* sender);
    void DKsOkClick();
    // The name of the magic the selector was last opened for.
    const std::string& MagicName() const { return name_; }

private:
    void DKsF1DirectPaint(engine::TEngDConTrol* sender) const;

    int32_t icon_ = 0;
    std::string name_;
    uint8_t key_ = 0;
};

}  // namespace vq
