/*
 * Places the check-number window and its buttons, names its frame picture and routes two clicks:
 * close goes to the form's login close handler, change to a request sent through the main form.
 */
#include "dialogs/notice/CheckNumWindow.h"

#include "core/ClMain.h"
#include "core/ClMainStateWindows.h"
#include "dialogs/FState.h"

namespace vq {

void TCheckNumWindow::PlaceControls() {
    TFrmDlg& f = form_;
    ApplyPlaces({
        {f.DWCheckNum, 466, 311},
        {f.DCheckNumClose, 230, 8},
        {f.DCheckNumOK, 60, 120},
        {f.DCheckNumChange, 150, 120},
    });
}

void TCheckNumWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DWCheckNum, DialogLib::P3, 43));
}

void TCheckNumWindow::Bind() {
    TFrmDlg& f = form_;
    f.DCheckNumClose->OnClick = [this](engine::TEngDConTrol* sender, int, int) { form_.DLoginCloseClick(sender); };
    f.DCheckNumChange->OnClick = [this](engine::TEngDConTrol*, int, int) { DCheckNumChangeClick(); };
}

void TCheckNumWindow::DCheckNumChangeClick() {
    // Without a main form there is nothing to send through, and the click does nothing.
    if (frmMain) frmMain->StateWindowsArea().SendChangeCheckNum();
}

}  // namespace vq
