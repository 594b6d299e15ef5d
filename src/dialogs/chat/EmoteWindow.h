#pragma once
// The emote window DWSens, opened by the bar's emote button: its grid of 40 emotes chooses the one the
// quick-emote keys store, and its foot shows the six quick-emote places.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
struct TEngIntRect;
}

class TEmoteWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Shows or hides the window; the native edits hide while it is open.
    void AutoCRYClick();
    void DFaceGridMouseMove(int col, int row);

    // The emote chosen in the grid (0..39), which the quick-emote keys store.
    int32_t SelectedEmote = 0;

private:
    void DWSensDirectPaint();
    void DFaceGridPaint(int col, int row, const engine::TEngIntRect& rect);
};

}  // namespace vq
