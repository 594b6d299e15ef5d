#pragma once
// The dialog form: owner of every engine-drawn window of the game.
#include <string>

namespace vq {

// Buttons of the message box, combined as bits.
enum MessageBoxButtons : int {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbInput = 16,  // adds a one-line text input
};

// Results of the message box.
enum MessageBoxResult : int {
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

class TFrmDlg {
public:
    // Places the controls for the drawing area.
    void LayoutGameDialogs() {}
    // Gives every control its pictures and registers the top windows; called once at engine start.
    void AssignControlImages() {}
    // The modal message box; runs frames until it closes and answers one of MessageBoxResult.
    // The engine-drawn box does not exist yet, so nothing is asked and the answer is Cancel.
    int ShowMessageBox(const std::string& gbkText, int buttons);
    // Closes the NPC's dialog windows.
    void CloseNpcDialogs() {}
};

}  // namespace vq

namespace vq {

// The one dialog form (nullptr before its creation and after its destruction).
extern TFrmDlg* FrmDlg;

}  // namespace vq
