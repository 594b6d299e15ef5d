#pragma once
// The magic window DWinMagic: the player's magics five to a page with icon, level, training and hot
// key, the page buttons, and a row's click that asks the magic-key selector for the row's hot key.
// The character window's magic page paints the same list through PaintMagicList.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class TMagicWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // The magic list five to a page from the form's MagicPageNo with (x, y) as the page's corner.
    void PaintMagicList(int x, int y) const;
    // A row's click: the selector's key goes to the row's magic, taken from any other magic first.
    void DStMag1Click(engine::TEngDConTrol* sender);
    // DstPageUp and DstPageDown: the previous or next page, within the list (in play the magic list,
    // else the inner-force skills).
    void DStPageUpClick(engine::TEngDConTrol* sender);

private:
    void DStMag1DirectPaint(engine::TEngDConTrol* sender) const;
};

}  // namespace vq
