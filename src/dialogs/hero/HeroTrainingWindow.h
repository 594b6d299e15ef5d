#pragma once
// The training window DHeroTraining: the deputy hero (6022), the training place and intensity chosen
// with the arrows, and the start button (26010).
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

class THeroTrainingWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;
    void Open();

    void DHeroTrainingDirectPaint();
    // step -1 (left arrow) or +1 (right arrow), cycling through 0..2.
    void DHeroLeftSel1Click(int32_t step);
    void DHeroLeftSel2Click(int32_t step);
    void DStartTrainingClick();

    uint8_t TrainingMap = 0;
    uint8_t TrainingIntensity = 0;
};

}  // namespace vq
