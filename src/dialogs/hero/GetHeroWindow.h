#pragma once
// The retrieval window DWiGetHero: the two stored heroes the server offers (20068), each with its
// portrait, name, level and job, and a select button that asks for that hero (20069).
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

class TGetHeroWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;
    void Open();

    void DWiGetHeroDirectPaint();
    // entry 0 or 1: an entry without a name does nothing.
    void DSelHero1Click(int32_t entry);
    void DGetHeroCloseClick();
};

}  // namespace vq
