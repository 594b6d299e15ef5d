/*
 * Places, wires and shows the assistant window, whose tabs have no click handlers here. Bind hides
 * the controls of the unused pages, and the DBatterSort button leads to Open, which first pulls
 * the window back onto the screen. Closing goes the other way, through the main form, so this
 * class keeps no state beyond the controls themselves.
 */
#include "dialogs/options/AssistantWindow.h"

#include <algorithm>

#include "core/ClMain.h"
#include "core/ClMainAssistant.h"
#include "dialogs/FState.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {

void TAssistantWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWNewKivAssistant, 585, 446},
        {f.DNewKivAssistantClose, 330, 8, 24, 24},
        {f.DNewKivBasic, 20, 30, 56, 20},
        {f.DNewKivProtect, 80, 30, 56, 20},
        {f.DNewKivSkill, 140, 30, 56, 20},
        {f.DNewKivKey, 200, 30, 56, 20},
        {f.DNedKivHelp, 260, 30, 56, 20},
        {f.DKivHelpUp, 300, 100},
        {f.DKivHelpNext, 300, 300},
        {f.DBtnKivCallHeroKey, 200, 70},
        {f.DBtnKivHeroAttackTargetKey, 200, 96},
        {f.DBtnKivHeroGotethKey, 200, 122},
        {f.DBtnKivHeroStateKey, 200, 148},
        {f.DBtnKivHeroGuardKey, 200, 174},
        {f.DBtnKivAttackModeKey, 200, 200},
        {f.DBtnKivMinMapKey, 200, 226},
        {f.DBtnKivRandomName, 200, 252},
        {f.DBtnKivUseBatterKey, 200, 278},
    });
    // clang-format on
}

void TAssistantWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DWNewKivAssistant, DialogLib::F, 4));
}

void TAssistantWindow::Bind() {
    TFrmDlg& f = form_;
    f.DBatterSort->OnClick = [this](engine::TEngDConTrol*, int, int) { DBatterSortClick(); };
    f.DNewKivAssistantClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DNewKivAssistantCloseClick(); };
    // Moving over the window takes away a hint box that another control may have left on the
    // screen.
    f.DWNewKivAssistant->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        if (frmMain) frmMain->DrawScreen().HideHintBox();
    };
    // The pages carry no content: these controls are never shown.
    for (engine::TEngDButton* unused :
         {f.DKivHelpUp, f.DKivHelpNext, f.DBtnKivRandomName, f.DBtnKivCallHeroKey, f.DBtnKivHeroAttackTargetKey,
          f.DBtnKivHeroGotethKey, f.DBtnKivHeroStateKey, f.DBtnKivHeroGuardKey, f.DBtnKivAttackModeKey,
          f.DBtnKivMinMapKey, f.DBtnKivUseBatterKey})
        unused->Visible = false;
}

bool TAssistantWindow::Shown() const { return form_.DWNewKivAssistant->Visible; }

void TAssistantWindow::Open() {
    engine::TEngDWindow* window = form_.DWNewKivAssistant;
    const engine::TEngDButton* close = form_.DNewKivAssistantClose;
    // The close button may reach past the window's own picture, so the larger extent counts.
    // Placed at 330 and 24 wide, it needs 354 pixels: on a screen 800 wide, with a picture no
    // wider than that, a Left of 585 becomes 446.
    const int width = std::max(window->Width, close->Left + close->Width);
    const int height = std::max(window->Height, close->Top + close->Height);
    // The outer max comes last on purpose: if the screen is smaller than the window, the left edge
    // stays at 0 instead of going negative.
    window->Left = std::max(0, std::min(window->Left, Screen.ScreenWidth - width));
    window->Top = std::max(0, std::min(window->Top, Screen.ScreenHeight - height));
    window->SetVisible(true);
}

void TAssistantWindow::DBatterSortClick() { Open(); }

void TAssistantWindow::DNewKivAssistantCloseClick() {
    // Nothing here touches Visible; hiding is left to the main form, so without one the click has
    // no effect.
    if (frmMain) frmMain->AssistantArea().OpenKivAssistant();
}

}  // namespace vq
