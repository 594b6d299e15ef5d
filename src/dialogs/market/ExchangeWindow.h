#pragma once
// The exchange window DWinMItem: the server opens it with a title and a footer; the player puts bag
// items into its 15 slots (the server answers 6077 or 6076) and takes them back, confirms with OK or
// closes it.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDGrid;
class TEngDWindow;
struct TEngIntRect;
}

class TExchangeWindow : public TDialogWindow {
public:
    explicit TExchangeWindow(TFrmDlg& form) : TDialogWindow(form) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    // Message 6075: placed and shown; the text up to the first "/" is the title, the rest the footer.
    void Open(int32_t x, int32_t y, const std::string& text);
    bool Shown() const;

    void DWinMItemDirectPaint();
    void DWinMGridGridSelect(int col, int row);
    void DWinMGridGridMouseMove(int col, int row);
    void DWinMGridGridPaint(const engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect) const;
    void DbtDWinMOKClick();
    void DbtCloseDWinMClick();
};

}  // namespace vq
