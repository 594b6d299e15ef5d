#pragma once
// The assessment window DMentHeroWin: the two stored heroes to assess (6018) and the buttons that ask
// the server to assess them (26008), refused locally unless both heroes are there.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

class TMentHeroWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;
    void Open();

    void DMentHeroWinDirectPaint();
    void DHeroMentClick();
    void DHeroMentCancelClick();
};

}  // namespace vq
