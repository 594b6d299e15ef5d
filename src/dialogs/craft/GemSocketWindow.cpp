/*
 * Lays out the gem-socket window with its two rows of slots and gives its close button a pressed
 * face.
 */
#include "dialogs/craft/GemSocketWindow.h"

#include "dialogs/FState.h"

namespace vq {

void TGemSocketWindow::Bind() { form_.UsePressedFace({form_.DbtHoleClose}); }

// Both rows hold 34 by 32 slots: four at y 80, 60 pixels apart, and five at y 160, 55 pixels
// apart.
void TGemSocketWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DwinHole, FromMiddle(164), FromMiddle(167)},
        {f.DbtDk, 40, 240},
        {f.Dbtxq, 140, 240},
        {f.DbtHole1, 60, 80, 34, 32},
        {f.Dbthole2, 120, 80, 34, 32},
        {f.DbtHole3, 180, 80, 34, 32},
        {f.DbtHole4, 240, 80, 34, 32},
        {f.dbtCl1, 40, 160, 34, 32},
        {f.dbtCl2, 95, 160, 34, 32},
        {f.dbtCl3, 150, 160, 34, 32},
        {f.dbtCl4, 205, 160, 34, 32},
        {f.dbtCl5, 260, 160, 34, 32},
        {f.DbtHoleClose, 300, 8},
    });
    // clang-format on
}

void TGemSocketWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DwinHole, DialogLib::G, 327));
}

}  // namespace vq
