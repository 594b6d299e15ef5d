// Small windows the server opens, each doing one thing: the revive question, the progress window of a
// timed action, the deleted characters that can be restored and the check-number window.
#include <string>

#include "core/ClMain.h"
#include "core/ClMainSelChr.h"
#include "core/ClMainStateWindows.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "world/MShare.h"
#include "world/MShareWorld.h"

namespace vq {
namespace {

// Revive requests: on the spot or in the city.
constexpr uint8_t kReviveHere = 1, kReviveInCity = 2;
// The progress window: the bar's place in it, its percentage's place on the screen and the text's.
constexpr int kBarX = 17, kBarY = 29, kPercentX = 500, kPercentAbove = 12, kStoneTextX = 13, kStoneTextY = 13;
using argb::kRed;
// Colour of the name whose row equals the grid's Tag; the other names are white.
constexpr uint32_t kChosenName = argb::kYellow;
// Font number for the texts of the progress window; the names in the grid use font 0.
constexpr uint8_t kStoneFont = 1;
// The deleted-character grid: one column of ten rows; names from the cell's corner.
constexpr int kRecoverRows = 10, kRecoverCellWidth = 216, kRecoverCellHeight = 18, kNameInsetX = 6, kNameInsetY = 3;

// A window's bound picture at its place.
void DrawBoundPicture(engine::TEngDConTrol* window) {
    // The window is also left undrawn when its library has no picture at the bound index.
    if (!ImageDraw || !window->ImageLibrary) return;
    if (engine::TEngEIImages* picture = window->ImageLibrary->ImageAt(window->ImageIndex))
        ImageDraw->DrawImage(picture, window->AbsoluteX(window->Left), window->AbsoluteY(window->Top), 2, 255);
}

// Does not test ImageDraw itself, so the caller has to do it first, as DWinStoneDirectPaint does.
void DrawText(const std::string& gbk, int x, int y, uint32_t color) {
    ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, 0, false, color, false, kStoneFont);
}

}  // namespace

void TFrmDlg::BindSmallWindows() {
    DWinRealive->OnDirectPaint = [](engine::TEngDConTrol* sender, int32_t) { DrawBoundPicture(sender); };
    DbtThere->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtThereClick(); };
    dbtCity->OnClick = [this](engine::TEngDConTrol*, int, int) { dbtCityClick(); };
    DWinStone->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinStoneDirectPaint(); };

    dgrdRecoverName->ColCount = 1;
    dgrdRecoverName->RowCount = kRecoverRows;
    dgrdRecoverName->ColWidth = kRecoverCellWidth;
    dgrdRecoverName->RowHeight = kRecoverCellHeight;
    // The grid's Tag holds the chosen row. It starts at kNoRecoverRow, so no name is chosen until
    // the player clicks one.
    dgrdRecoverName->Tag = kNoRecoverRow;
    dgrdRecoverName->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        dgrdRecoverNameGridSelect(col, row);
    };
    dgrdRecoverName->OnGridPaint = [this](engine::TEngDConTrol*, int col, int row, const engine::TEngIntRect& rect,
                                          engine::TGridDrawState, int32_t) { dgrdRecoverNameGridPaint(col, row, rect); };
    btnRecover->OnClick = [this](engine::TEngDConTrol*, int, int) { btnRecoverClick(); };
    btnRecvChrClose->OnClick = [this](engine::TEngDConTrol*, int, int) { btnRecvChrCloseClick(); };

    // Closing the check-number window runs the same handler as the login window's close button.
    DCheckNumClose->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DLoginCloseClick(sender); };
    DCheckNumChange->OnClick = [this](engine::TEngDConTrol*, int, int) { DCheckNumChangeClick(); };
}

void TFrmDlg::DbtThereClick() {
    // The question is hidden before the request goes out, without waiting for the server's answer.
    DWinRealive->SetVisible(false);
    if (frmMain) frmMain->StateWindowsArea().SendRevive(kReviveHere);
}

void TFrmDlg::dbtCityClick() {
    DWinRealive->SetVisible(false);
    if (frmMain) frmMain->StateWindowsArea().SendRevive(kReviveInCity);
}

// Draws the window, then the bar over it, then the texts on top; another order would cover the
// later parts. The percentage and the text are read from WorldInfo at each paint.
void TFrmDlg::DWinStoneDirectPaint() {
    if (!ImageDraw) return;
    DrawBoundPicture(DWinStone);
    const int left = DWinStone->AbsoluteX(DWinStone->Left), top = DWinStone->AbsoluteY(DWinStone->Top);
    const int32_t percent = WorldInfo.StoneWindowState;
    engine::TEngEIImages* bar =
        DWinStone->ImageLibrary && DWinStone->ImageIndex > 0 ? DWinStone->ImageLibrary->ImageAt(DWinStone->ImageIndex - 1)
                                                             : nullptr;
    if (bar) {
        // A copy, so cutting it down leaves the picture's own rectangle whole for the next paint.
        engine::TEngIntRect source = bar->ClientRect;
        // Keeps the left part of the bar in proportion. Multiplying first matters in whole
        // numbers: 35 percent of 200 is 7000 / 100 = 70, while 35 / 100 would already be 0.
        source.Right = percent * source.Right / 100;
        ImageDraw->DrawImageRect(bar, left + kBarX, top + kBarY, source, 2, 255);
    }
    DrawText(std::to_string(percent) + "%", kPercentX, top - kPercentAbove, kRed);
    if (!WorldInfo.StoneText.empty()) DrawText(WorldInfo.StoneText, left + kStoneTextX, top + kStoneTextY, argb::kWhite);
}

void TFrmDlg::dgrdRecoverNameGridSelect(int col, int row) {
    const int index = col + row * dgrdRecoverName->ColCount;
    // Accepts any of the ten rows, even one below the last name; whether a name stands there is
    // checked when btnRecover is clicked.
    if (index >= 0 && index < kRecoverRows) dgrdRecoverName->Tag = index;
}

void TFrmDlg::dgrdRecoverNameGridPaint(int col, int row, const engine::TEngIntRect& rect) {
    // As an unsigned number a negative index becomes huge, so the one size test below turns away
    // both ends. Rows past the end of the list stay empty.
    const size_t index = size_t(col + row * dgrdRecoverName->ColCount);
    if (!ImageDraw || index >= LoginStage.DeletedChrList.size()) return;
    const uint32_t color = int32_t(index) == dgrdRecoverName->Tag ? kChosenName : argb::kWhite;
    ImageDraw->DrawFontText(engine::WideFromGbk(LoginStage.DeletedChrList[index].Name),
                            dgrdRecoverName->AbsoluteX(rect.Left) + kNameInsetX,
                            dgrdRecoverName->AbsoluteY(rect.Top) + kNameInsetY, false, 0, false, color, false, 0);
}

// Sends the chosen name and closes the window. With no valid choice it returns early, and the
// window stays open for another try.
void TFrmDlg::btnRecoverClick() {
    const int32_t chosen = dgrdRecoverName->Tag;
    // The row is checked against the list as it is now, since the Tag only remembers a position
    // and the list may have become shorter since the click.
    if (chosen < 0 || chosen >= kRecoverRows || size_t(chosen) >= LoginStage.DeletedChrList.size()) return;
    if (frmMain) frmMain->SelChrArea().SendResDelChr(LoginStage.DeletedChrList[size_t(chosen)].Name);
    btnRecvChrCloseClick();
}

void TFrmDlg::DCheckNumChangeClick() {
    // Only asks the server for another check number; the window stays as it is.
    if (frmMain) frmMain->StateWindowsArea().SendChangeCheckNum();
}

}  // namespace vq
