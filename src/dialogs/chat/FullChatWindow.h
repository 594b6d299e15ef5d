#pragma once
// The enlarged chat window DTalkFull: the bar's toggle (which moves the belt above it), its 21 board
// lines with their item links, and a press on a line that answers the line's sender.
#include "dialogs/DialogWindow.h"
#include "platform/window/WindowEvent.h"

namespace vq {

class TFullChatWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Shows or hides the window and moves the belt over it.
    void DBotFriendClick();
    // A press in screen coordinates: takes back a carried bag item or starts an answer to the line's
    // sender.
    void DTalkFullMouseDown(window::ShiftState shift, int x, int y);

private:
    // The board lines from ChatTopLarge; each drawn link records where it lies.
    void DTalkFullDirectPaint();
};

}  // namespace vq
