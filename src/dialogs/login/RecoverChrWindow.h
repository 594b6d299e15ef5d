#pragma once
// The recover window dwRecoverChr: the player's deleted characters in a grid; a chosen one is
// restored, and closing forgets the list.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
struct TEngIntRect;
}

class TRecoverChrWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // The grid's chosen row (the grid's Tag; kNoRecoverRow none).
    static constexpr int32_t kNoRecoverRow = 20;
    void dgrdRecoverNameGridSelect(int col, int row);
    // Asks to restore the chosen character and closes the window; nothing without a chosen one.
    void btnRecoverClick();
    // Closes the window and forgets the deleted characters and the choice.
    void btnRecvChrCloseClick();

private:
    void dgrdRecoverNameGridPaint(int col, int row, const engine::TEngIntRect& rect) const;
};

}  // namespace vq
