// The character window's rows: the places of its controls and their pictures.
#include <initializer_list>

#include "dialogs/ControlTables.h"
#include "dialogs/FState.h"
#include "dialogs/state/StateWindow.h"

namespace vq {

// A row gives a control's left and top, and a width and height where no picture supplies them.
// State1 to State4 with DAttect and State5 to State8 lie in the same column at x 0, so the two
// sets must not be visible together; StateTab2PageChanged swaps them.
void TStateWindow::PlaceControls() {
    // Several places depend on each other and should move together. The combo order buttons are 34
    // apart (57, 91, 125, 159), and the pop-up's top of 94 is their top of 62 plus their height of
    // 32, so it opens directly below the first of them.
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DStateWin, 424, 0},
        // the panel-flip buttons, which no picture sizes, inside the window's right edge
        {f.DPrevState, 336, 65, 24, 24},
        {f.DCloseState, 334, 21},
        {f.DNextState, 336, 190, 24, 24},
        {f.DSWNecklace, 178, 65, 34, 31},
        {f.DSWLight, 178, 103, 34, 31},
        {f.DSWArmRingR, 23, 140, 34, 31},
        {f.DSWArmRingL, 178, 140, 34, 31},
        {f.DSWRingR, 23, 178, 34, 31},
        {f.DSWRingL, 178, 178, 34, 31},
        {f.DSWDress, 96, 122, 53, 112},
        {f.DSWHelmet, 113, 76, 18, 18},
        {f.DSWCharm, 178, 231, 34, 31},
        {f.DSWBoots, 126, 231, 34, 31},
        {f.DSWBelt, 75, 231, 34, 31},
        {f.DSWBujuk, 23, 231, 34, 31},
        {f.DLiquorProgress, 105, 275},
        {f.DStateTab, 38, 31},
        {f.State1, 0, 62, 20, 46},
        {f.State2, 0, 107, 20, 46},
        {f.State3, 0, 152, 20, 46},
        {f.State4, 0, 197, 20, 46},
        {f.State5, 0, 62, 20, 46},
        {f.State6, 0, 110, 20, 46},
        {f.State7, 0, 158, 20, 46},
        {f.State8, 0, 204, 20, 46},
        {f.cmButt, 175, 84, 30, 22},
        {f.yqButt, 175, 105, 30, 22},
        {f.ywButt, 175, 126, 30, 22},
        {f.rmButt, 175, 147, 30, 22},
        {f.OpenmaiButt1, 81, 87, 10, 10},
        {f.OpenMaiButt2, 79, 114, 10, 10},
        {f.OpenMaiButt3, 81, 140, 10, 10},
        {f.OpenMaiButt4, 89, 162, 10, 10},
        {f.OpenMaiButt5, 95, 144, 10, 10},
        {f.BatterSkill1, 57, 62, 32, 32},
        {f.BatterSkill2, 91, 62, 32, 32},
        {f.BatterSkill3, 125, 62, 32, 32},
        {f.BatterSkill4, 159, 62, 32, 32},
        {f.BatterSkill5, 46, 141, 32, 32},
        {f.BatterSkill6, 46, 179, 32, 32},
        {f.BatterSkill7, 46, 216, 32, 32},
        {f.BatterSkill8, 45, 252, 32, 32},
        {f.ButtChongmai, 118, 261, 52, 21},
        {f.DAttect, 0, 242, 20, 46},
        {f.DAttzhanshi, 45, 70, 80, 15},
        {f.DAttfashi, 45, 95, 80, 15},
        {f.DAttdaoshi, 45, 120, 80, 15},
        {f.DBatterRandom, 180, 300},
        {f.DBatterSort, 230, 300},
        {f.DBatterPopMenu, 57, 94},
        {f.EngDButton1, 1000, 1000},
        {f.State2_Tab1, 0, 62, 20, 46},
        {f.State2_Tab2, 0, 107, 20, 46},
        {f.DSWWeapon, 57, 58, 47, 87},
        {f.DSWPf, 23, 270, 34, 31},
        {f.DSWCs, 62, 270, 34, 31},
        {f.DSWZp, 101, 270, 34, 31},
        {f.DSWFw, 140, 270, 34, 31},
        {f.DSWSt, 179, 270, 34, 31},
        {f.DSWKz, 218, 270, 34, 31},
        {f.DswFs, 218, 231, 34, 31},
        {f.DbtShowSz, 290, 21},
    });
    // clang-format on
    // The first group's tabs show only once the window opens.
    for (engine::TEngDConTrol* c :
         std::initializer_list<engine::TEngDConTrol*>{f.State1, f.State2, f.State3, f.State4, f.DAttect})
        c->Visible = false;
}

// Only appends to the caller's list and changes no control itself. The tabs get no row because
// they draw nothing of their own.
void TStateWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    // The strip's row names one picture, 744, but its paint handler also draws the one after the
    // control's index for the second group. Likewise NewPaint2 uses the window's own picture as
    // background for the pages other than equipment, so replacing either picture affects those
    // painters too.
    AddRows(rows, {
        ImageOf(f.DStateTab, P2, 744),
        ImageOf(f.DLiquorProgress, P2, 575),
        ImageOf(f.DBatterPopMenu, P, 911),
        ImageOf(f.DStateWin, S, 272).If(S, 271),
        ImageOf(f.DCloseState, S, 109),
    });
}

}  // namespace vq
