#pragma once
// The whisper picker DwinWisper over the chat line: the last whisper partners from the newest up, red
// when the chat line names them; a click starts a whisper to the picked one.
#include "dialogs/DialogWindow.h"

namespace vq {

class TWhisperPickerWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    void Show();
    // A click in screen coordinates.
    void DwinWisperClick(int x, int y);

private:
    void DwinWisperDirectPaint();
};

}  // namespace vq
