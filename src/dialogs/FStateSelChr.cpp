// The character-selection window and its create-character window: buttons that run the selection
// screen's operations, and their painters.

#include "core/ClMain.h"
#include "core/ClMainSelChr.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {

namespace {

// Null while there is no main form. A scene that is not null therefore also proves that frmMain is
// set, which the click handlers below rely on.
TSelectChrScene* Scene() { return frmMain ? frmMain->SelectChrScene() : nullptr; }

// The control's face picture at its place on the screen.
void DrawFace(engine::TEngDConTrol* sender) {
    // Draws the face whatever the button's state; a control without a library or picture is left
    // undrawn.
    if (!sender || !ImageDraw || !sender->ImageLibrary) return;
    if (engine::TEngEIImages* face = sender->ImageLibrary->ImageAt(sender->ImageIndex)) {
        ImageDraw->DrawImage(face, sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top), 2, 255);
    }
}

}  // namespace

// Connects both windows. The buttons of each share one click handler, which finds the operation by
// comparing the sender with the form's buttons.
void TFrmDlg::BindSelectChrHandlers() {
    const auto selectClick = [this](engine::TEngDConTrol* sender, int, int) { DscSelect1Click(sender); };
    const auto selectPaint = [this](engine::TEngDConTrol* sender, int32_t mode) { DscSelect1DirectPaint(sender, mode); };
    for (engine::TEngDButton* button : {DscSelect1, DscSelect2, DscStart, DscNewChr, DscEraseChr, DscCredits, DscExit}) {
        button->OnClick = selectClick;
        // DscCredits gets the shared click but not the shared painter.
        if (button != DscCredits) button->OnDirectPaint = selectPaint;
    }
    DSelectChr->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState shift, int x, int y) {
        DSelectChrMouseMove(sender, shift, x, y);
    };

    const auto createClick = [this](engine::TEngDConTrol* sender, int, int) { DccCloseClick(sender); };
    const auto createPaint = [this](engine::TEngDConTrol* sender, int32_t mode) { DccCloseDirectPaint(sender, mode); };
    for (engine::TEngDButton* button : {DccWarrior, DccWizzard, DccMonk, DccReserved, DccMale, DccFemale, DccLeftHair,
                                        DccRightHair, DccOk, DccClose}) {
        button->OnClick = createClick;
    }
    for (engine::TEngDButton* button : {DccWarrior, DccWizzard, DccMonk, DccMale, DccFemale, DccOk, DccClose}) {
        button->OnDirectPaint = createPaint;
    }
    // DccReserved is kept out of the list above because its face is drawn all the time, while the
    // shared painter shows a face only during a press.
    DccReserved->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t mode) {
        DccReservedDirectPaint(sender, mode);
    };
}

// Turns the pressed button into one operation of the selection scene. The first two choose slots 0
// and 1, and a sender that is not listed does nothing.
void TFrmDlg::DscSelect1Click(engine::TEngDConTrol* sender) {
    TSelectChrScene* scene = Scene();
    if (!scene) return;
    if (sender == DscSelect1) {
        scene->SelectSlot(0);
    } else if (sender == DscSelect2) {
        scene->SelectSlot(1);
    } else if (sender == DscStart) {
        scene->StartGame();
    } else if (sender == DscNewChr) {
        scene->NewCharacter();
    } else if (sender == DscEraseChr) {
        scene->EraseCharacter();
    } else if (sender == DscCredits) {
        // This branch and the exit branch go through the main form, not the scene; the check on
        // the scene above covers frmMain too.
        frmMain->SelChrArea().SendQueryDelChr();
    } else if (sender == DscExit) {
        frmMain->FormClose();
    }
}

// The window picture shows the button; its face is drawn only while it is held down.
void TFrmDlg::DscSelect1DirectPaint(engine::TEngDConTrol* sender, int32_t blendMode) {
    DLoginNewDirectPaint(sender, blendMode);
}

void TFrmDlg::DSelectChrMouseMove(engine::TEngDConTrol* /*sender*/, engine::ShiftState /*shift*/, int /*x*/, int /*y*/) {
    // Moving over the window's own surface takes away a hint box that is still showing.
    if (frmMain) frmMain->DrawScreen().HideHintBox();
}

// Passes the choices of the create window to the scene: the job buttons give 0 to 3, with
// DccReserved as 3, and the sex buttons give 0 for male and 1 for female. These numbers are the
// scene's arguments, so a button moved to another branch changes what gets created.
void TFrmDlg::DccCloseClick(engine::TEngDConTrol* sender) {
    TSelectChrScene* scene = Scene();
    if (!scene) return;
    if (sender == DccClose) {
        scene->CancelCreate();
    } else if (sender == DccWarrior) {
        scene->ChooseJob(0);
    } else if (sender == DccWizzard) {
        scene->ChooseJob(1);
    } else if (sender == DccMonk) {
        scene->ChooseJob(2);
    } else if (sender == DccReserved) {
        scene->ChooseJob(3);
    } else if (sender == DccMale) {
        scene->ChooseSex(0);
    } else if (sender == DccFemale) {
        scene->ChooseSex(1);
    } else if (sender == DccOk) {
        scene->ConfirmCreate();
    }
}

void TFrmDlg::DccCloseDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode) {
    // Uses the same painter as the selection buttons, so both windows answer a press in the same
    // way.
    DLoginNewDirectPaint(sender, blendMode);
}

// Does not look at Pressed, so holding the button down changes nothing in its picture.
void TFrmDlg::DccReservedDirectPaint(engine::TEngDConTrol* sender, int32_t /*blendMode*/) { DrawFace(sender); }

}  // namespace vq
