/*
 * Lets the player pick one name from the list of deleted characters at login and asks the server
 * to restore it. The names come from LoginStage.DeletedChrList, and the grid's Tag holds the
 * chosen row, which selecting writes and both the paint and the recover button read. Recovering
 * sends the name and then closes the window; closing empties the list and drops the choice, so the
 * list must be filled again for each opening.
 */
#include "dialogs/login/RecoverChrWindow.h"

#include "core/ClMain.h"
#include "core/ClMainSelChr.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "world/MShare.h"

namespace vq {
namespace {

// One column of ten rows; names from the cell's corner, the chosen one in yellow.
constexpr int kRecoverRows = 10, kRecoverCellWidth = 216, kRecoverCellHeight = 18, kNameInsetX = 6, kNameInsetY = 3;
constexpr uint32_t kChosenName = argb::kYellow;

}  // namespace

void TRecoverChrWindow::PlaceControls() {
    TFrmDlg& f = form_;
    ApplyPlaces({
        {f.dwRecoverChr, 24, 26},
        {f.dgrdRecoverName, 24, 122, 216, 224},
        {f.btnRecover, 100, 360},
        {f.btnRecvChrClose, 247, 30},
    });
}

void TRecoverChrWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.dwRecoverChr, DialogLib::P3, 406).IfPresent());
}

void TRecoverChrWindow::Bind() {
    engine::TEngDGrid& grid = *form_.dgrdRecoverName;
    grid.ColCount = 1;
    grid.RowCount = kRecoverRows;
    grid.ColWidth = kRecoverCellWidth;
    grid.RowHeight = kRecoverCellHeight;
    // Must lie outside 0 to 9, because the recover button takes a tag in that range as a choice.
    grid.Tag = kNoRecoverRow;
    grid.OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        dgrdRecoverNameGridSelect(col, row);
    };
    grid.OnGridPaint = [this](engine::TEngDConTrol*, int col, int row, const engine::TEngIntRect& rect,
                              engine::TGridDrawState, int32_t) { dgrdRecoverNameGridPaint(col, row, rect); };
    form_.btnRecover->OnClick = [this](engine::TEngDConTrol*, int, int) { btnRecoverClick(); };
    form_.btnRecvChrClose->OnClick = [this](engine::TEngDConTrol*, int, int) { btnRecvChrCloseClick(); };
}

void TRecoverChrWindow::dgrdRecoverNameGridSelect(int col, int row) {
    engine::TEngDGrid& grid = *form_.dgrdRecoverName;
    // With one column this is simply the row. A row below the last name is accepted too: with
    // three names, row 7 is stored, but it paints nothing and btnRecoverClick turns it down.
    const int index = col + row * grid.ColCount;
    if (index >= 0 && index < kRecoverRows) grid.Tag = index;
}

void TRecoverChrWindow::dgrdRecoverNameGridPaint(int col, int row, const engine::TEngIntRect& rect) const {
    const engine::TEngDGrid& grid = *form_.dgrdRecoverName;
    // A negative index becomes a huge unsigned value, so the one size check below covers both
    // ends.
    const size_t index = size_t(col + row * grid.ColCount);
    if (!ImageDraw || index >= LoginStage.DeletedChrList.size()) return;
    const uint32_t color = int32_t(index) == grid.Tag ? kChosenName : argb::kWhite;
    ImageDraw->DrawFontText(engine::WideFromGbk(LoginStage.DeletedChrList[index].Name), grid.AbsoluteX(rect.Left) + kNameInsetX,
                            grid.AbsoluteY(rect.Top) + kNameInsetY, false, 0, false, color, false, 0);
}

void TRecoverChrWindow::btnRecoverClick() {
    const int32_t chosen = form_.dgrdRecoverName->Tag;
    if (chosen < 0 || chosen >= kRecoverRows || size_t(chosen) >= LoginStage.DeletedChrList.size()) return;
    // The name is read from the list, so this must come before the close, which empties it.
    if (frmMain) frmMain->SelChrArea().SendResDelChr(LoginStage.DeletedChrList[size_t(chosen)].Name);
    btnRecvChrCloseClick();
}

void TRecoverChrWindow::btnRecvChrCloseClick() {
    form_.dwRecoverChr->SetVisible(false);
    LoginStage.DeletedChrList.clear();
    // A choice made in this opening must not restore a character of the next list.
    form_.dgrdRecoverName->Tag = kNoRecoverRow;
}

}  // namespace vq
