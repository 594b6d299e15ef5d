#pragma once
// The NPC text window DMerchantDlg: the say text of the NPC the player talks to, laid out with the NPC
// markup, whose links send their commands to the NPC. Kind 1 floats where the player last left it;
// kinds 0 and 2..9999 are the standard frame at the top-left corner; kinds from 10000 are a large
// picture of the NPC faces placed where the server says. DMerchantDlg1 is never shown; its mouse goes
// to the same handlers.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "dialogs/npc/NpcMarkup.h"

namespace vq {

class TMerchantWindow : public TDialogWindow {
public:
    explicit TMerchantWindow(TFrmDlg& form) : TDialogWindow(form, NpcBinding::Bound) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    // Clears the text, tells the server when the text window was shown (request 1991) and hides both
    // NPC windows.
    void Close() override;

    // Shows a say text in a window of the kind at (x, y) (used from kind 10000 on).
    void Open(int32_t kind, int32_t x, int32_t y, const std::string& text);
    // Hides the text window and nothing else (message 6048).
    void Hide();
    bool Shown() const;
    const TNpcText& Say() const { return NpcSay; }
    // No link of the text is drawn pressed any more.
    void ReleaseLink() { NpcSay.PressedCommand.clear(); }
    // Where the window lays its text out (the game's canvas unless a test records it).
    void UseCanvas(TNpcTextCanvas& canvas) { canvas_ = &canvas; }

    void DMerchantDlgDirectPaint();
    void DMerchantDlg1DirectPaint();
    // Press and release on a link, in screen pixels.
    void DMerchantDlgMouseDown(int32_t x, int32_t y);
    void DMerchantDlgMouseUp(int32_t x, int32_t y);
    void DMerchantDlgMouseMove();
    void DMerchantDlgCloseClick();
    void DMerchantDlgCloseDirectPaint();

    int32_t NpcDialogKind = 0;
    int32_t NpcDialogSavedLeft = 0;
    int32_t NpcDialogSavedTop = 0;

private:
    // The width at which the text wraps: 412, a picture window's picture width - 20.
    int32_t WrapWidth() const;
    void BindPictures(int32_t kind, int32_t x, int32_t y);

    TNpcText NpcSay;
    TNpcTextCanvas* canvas_ = &GameNpcCanvas();
};

}  // namespace vq
