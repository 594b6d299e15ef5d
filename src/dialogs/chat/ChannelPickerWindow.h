#pragma once
// The chat-channel picker DWinChatMode and the bar's channel button RefuseCRY that opens it and names
// the channel: the channel chosen puts its prefix before the next typed chat line. The picker closes
// itself after 10 s or on any click.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

class TChannelPickerWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    void RefuseCRYClick();
    // A click in screen coordinates.
    void DWinChatModeClick(int x, int y);

    // The chat channel (0..5) whose prefix the chat line puts before a typed text.
    uint8_t ChatChannel = 0;

private:
    void RefuseCRYDirectPaint();
    void DWinChatModeDirectPaint();

    // When the picker was opened.
    uint32_t openedTick_ = 0;
};

}  // namespace vq
