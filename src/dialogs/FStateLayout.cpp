// Placing the dialog form's controls for the drawing area: one table gives every control that no window
// owns its place (and, where a picture does not size it, its size), then each window places its own.
#include "dialogs/ControlTables.h"
#include "dialogs/FState.h"
#include "world/MShare.h"

namespace vq {
namespace {

// The places of the controls no window owns, within their drawing parents.
std::vector<ControlPlace> ControlPlaces(const TFrmDlg& d) {
    // clang-format off
    return {
        // top windows
        {d.DLogIn, 2, 2},
        {d.DNewAccount, 80, 63},
        {d.DSelectChr, 0, 0, FromEnd(0), FromEnd(0)},
        {d.DChgPw, 190, 150},
        {d.DSelServerDlg, 207, 2},
        {d.DFriendDlg, 160, 116},
        {d.DChgGamePwd, 190, 150},
        {d.DLOGO, 0, 0, 800, 600},
        {d.DWExpCrystal, 750, 2},
        {d.DSayRecordWin, 200, 120},
        {d.DWLeftBut, 153, 363},
        {d.DWRightBut, 198, 363},
        {d.DwinMenu, 366, 599, 100, 155},
        // DLogIn
        {d.DLoginNew, 32, 173},
        {d.DLoginOk, 164, 172},
        {d.DLoginClose, 258, 24},
        {d.DLoginChgPw, 164, 215},
        // DNewAccount
        {d.DNewAccountOk, 160, 417},
        {d.DNewAccountClose, 360, 8},
        {d.DNewAccountCancel, 250, 417},
        // DSelectChr
        {d.DscSelect1, 134, 424},
        {d.DscSelect2, 603, 424},
        {d.DscStart, 375, 427},
        {d.DscNewChr, 349, 467},
        {d.DscEraseChr, 349, 505},
        {d.DscCredits, 349, 527},
        {d.DscExit, 349, 543},
        {d.DCreateChr, 250, 91},
        // DCreateChr
        {d.DccWarrior, 48, 157},
        {d.DccWizzard, 93, 157},
        {d.DccMonk, 138, 157},
        {d.DccReserved, 183, 157},
        {d.DccMale, 93, 231},
        {d.DccFemale, 138, 231},
        {d.DccLeftHair, 76, 308},
        {d.DccRightHair, 170, 308},
        {d.DccOk, 104, 361},
        {d.DccClose, 248, 31},
        // DChgPw
        {d.DChgpwOk, 182, 252},
        {d.DChgpwCancel, 277, 252},
        // DSelServerDlg
        {d.DSSrvClose, 245, 31},
        {d.DSServer2, 65, 145},
        {d.DSServer3, 65, 190},
        {d.DSServer4, 65, 235},
        {d.DSServer5, 65, 280},
        {d.DSServer6, 65, 325},
        {d.DEngServer1, 65, 100},
        {d.DSServer1, 65, 100},
        // DFriendDlg
        {d.DFrdClose, 290, 8},
        {d.DFriendDlgFrd, 20, 40},
        {d.DFriendDlgMasterOrder, 84, 40},
        {d.DHeiMingDan, 148, 40},
        {d.DPrevFriendDlg, 190, 300},
        {d.DNextFriendDlg, 240, 300},
        {d.DFriendList, 20, 64, 276, 224},
        {d.DAddFriend, 20, 330},
        {d.DDelFriend, 90, 330},
        // DChgGamePwd
        {d.DChgGamePwdClose, 240, 8},
        {d.DButton1, 60, 140},
        {d.DButton2, 150, 140},
        // DWExpCrystal
        {d.DExpCrystalTop, 0, 0},
        {d.DCrystalExp, 8, 40},
        {d.DCrystalNGExp, 8, 60},
        // DSayRecordWin
        {d.DButton4, 20, 300},
        {d.DSayWindowClose, 330, 8},
        // DwinMenu
        {d.DbtSee, 10, 8, 80, 22},
        {d.dbtTrade, 10, 32, 80, 22},
        {d.dbtGroup, 10, 56, 80, 22},
        {d.dbtTalk, 10, 80, 80, 22},
        {d.dbtClose, 10, 128, 80, 22},
        {d.dbtWar, 10, 104, 80, 22},
    };
    // clang-format on
}

}  // namespace

void TFrmDlg::LayoutGameDialogs() {
    for (const ControlPlace& p : ControlPlaces(*this)) ApplyPlace(p);
    for (const std::unique_ptr<TDialogWindow>& window : windows_.All()) window->PlaceControls();
}

}  // namespace vq
