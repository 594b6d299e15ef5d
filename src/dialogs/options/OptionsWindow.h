#pragma once
// The options window: two columns of check boxes drawn on its picture, for the player's display
// options, the social permissions the server keeps (switched by chat commands), the lock commands
// and the sound. It keeps nothing of its own: the boxes show the player's option bytes, the group
// permission and the sound volume. Closing it by its close or toggle button writes the options file.
#include "actors/Actor.h"
#include "dialogs/DialogWindow.h"

namespace vq {

// The skin's check mark of a box that is on: the options window's boxes and the group window's allow
// box show the one picture.
inline constexpr int32_t kCheckMarkPicture = 1076;

class TOptionsWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    bool Shown() const;
    // The bottom bar's button and the player menu's: shows or hides; hiding writes the options file.
    void ChallengeClick();
    // The close button: hides and writes the options file.
    void DbtVqLeiguaCloseClick();
    // A click at (x, y) relative to the window: the check box there, if any.
    void DWinVqLeiguaClick(int x, int y);
    // The window's picture, then the marks of the boxes that are on.
    void DWinVqLeiguaDirectPaint();
};

// After a click on the ShowSixItem box (sixItemClicked) or the ZnShowSixItem box: the belt window
// shows with ShowSixItem alone and hides with neither; a ShowSixItem click that leaves both on shows
// it while the full chat window is hidden.
void ApplyBeltRule(const TActor::Options& options, bool sixItemClicked);

}  // namespace vq
