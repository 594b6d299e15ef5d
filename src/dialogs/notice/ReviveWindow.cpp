/*
 * Offers two ways to revive and turns the clicked button into a request. Bind connects the buttons
 * to the two click methods, which differ only in the code they pass to SendRevive: 1 for the spot,
 * 2 for the city.
 */
#include "dialogs/notice/ReviveWindow.h"

#include "core/ClMain.h"
#include "core/ClMainStateWindows.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/FState.h"

namespace vq {
namespace {

// Revive requests: on the spot or in the city.
constexpr uint8_t kReviveHere = 1, kReviveInCity = 2;

}  // namespace

void TReviveWindow::PlaceControls() {
    TFrmDlg& f = form_;
    ApplyPlaces({
        {f.DWinRealive, FromMiddle(138), FromMiddle(62)},
        {f.DbtThere, 17, 26},
        {f.dbtCity, 139, 26},
    });
}

void TReviveWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {ImageOf(f.DWinRealive, G, 367), ImageOf(f.DbtThere, G, 369), ImageOf(f.dbtCity, G, 368)});
}

void TReviveWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWinRealive->OnDirectPaint = [](engine::TEngDConTrol* sender, int32_t) { DrawControlPicture(*sender); };
    f.DbtThere->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtThereClick(); };
    f.dbtCity->OnClick = [this](engine::TEngDConTrol*, int, int) { dbtCityClick(); };
    f.UsePressedFace({f.DbtThere, f.dbtCity});
}

void TReviveWindow::DbtThereClick() {
    // The window closes on the click itself, without waiting for an answer, and does so even when
    // frmMain is null and no request can be sent.
    form_.DWinRealive->SetVisible(false);
    if (frmMain) frmMain->StateWindowsArea().SendRevive(kReviveHere);
}

void TReviveWindow::dbtCityClick() {
    form_.DWinRealive->SetVisible(false);
    if (frmMain) frmMain->StateWindowsArea().SendRevive(kReviveInCity);
}

}  // namespace vq
