// Placing the dialog form's controls for the drawing area: one table gives every control that no window
// owns its place (and, where a picture does not size it, its size), then each window places its own, and
// a few controls start hidden.
#include <initializer_list>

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
        {d.DItemBag, 0, 0},
        {d.DLogIn, 2, 2},
        {d.DNewAccount, 80, 63},
        {d.DSelectChr, 0, 0, FromEnd(0), FromEnd(0)},
        {d.DChgPw, 190, 150},
        {d.DKeySelDlg, Centred(376), Centred(179)},
        {d.DSelServerDlg, 207, 2},
        {d.DAdjustAbility, 311, 187},
        {d.DFriendDlg, 160, 116},
        {d.DChgGamePwd, 190, 150},
        {d.DItemsUp, 402, 163},
        {d.DPlayDrink, 174, 50},
        {d.DWPleaseDrink, 200, 139},
        {d.DLOGO, 0, 0, 800, 600},
        {d.DWCheckNum, 466, 311},
        {d.DWMakeWineDesk, 380, 50},
        {d.dwRecoverChr, 24, 26},
        {d.DWExpCrystal, 750, 2},
        {d.DSayRecordWin, 200, 120},
        {d.DWLeftBut, 153, 363},
        {d.DWRightBut, 198, 363},
        {d.DWinStone, FromMiddle(256), FromMiddle(12)},
        {d.DWinAddstar, 355, Centred(212)},
        {d.DwinItemOpt, Centred(248), Centred(212)},
        {d.DwinHole, FromMiddle(164), FromMiddle(167)},
        {d.DwinMenu, 366, 599, 100, 155},
        {d.DWinRealive, FromMiddle(138), FromMiddle(62)},
        {d.DWinMagic, FromEnd(240), 0},
        // DItemBag
        {d.DGold, 24, 212},
        {d.DItemsUpBut, 280, 212},
        {d.DCloseBag, 324, 8},
        {d.DItemGrid, 28, 41, 286, 162},
        {d.DWGameGold, 150, 212},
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
        // DKeySelDlg
        {d.DKsIcon, 26, 33},
        {d.DKsF1, 57, 79},
        {d.DKsF2, 89, 79},
        {d.DKsF3, 123, 79},
        {d.DKsF4, 155, 79},
        {d.DKsNone, 277, 121},
        {d.DKsOk, 213, 121},
        {d.DKsF5, 193, 79},
        {d.DKsF6, 227, 79},
        {d.DKsF7, 259, 79},
        {d.DKsF8, 290, 79},
        {d.DKsConF1, 57, 79},
        {d.DKsConF2, 89, 79},
        {d.DKsConF3, 123, 79},
        {d.DKsConF4, 155, 79},
        {d.DKsConF8, 290, 79},
        {d.DKsConF7, 259, 79},
        {d.DKsConF6, 227, 79},
        {d.DKsConF5, 193, 79},
        // DSelServerDlg
        {d.DSSrvClose, 245, 31},
        {d.DSServer2, 65, 145},
        {d.DSServer3, 65, 190},
        {d.DSServer4, 65, 235},
        {d.DSServer5, 65, 280},
        {d.DSServer6, 65, 325},
        {d.DEngServer1, 65, 100},
        {d.DSServer1, 65, 100},
        // DAdjustAbility
        {d.DPlusDC, 180, 99},
        {d.DPlusMC, 180, 119},
        {d.DPlusSC, 180, 139},
        {d.DPlusAC, 180, 159},
        {d.DPlusMAC, 180, 179},
        {d.DPlusHP, 180, 199},
        {d.DPlusMP, 180, 219},
        {d.DPlusHit, 180, 239},
        {d.DPlusSpeed, 180, 259},
        {d.DMinusDC, 204, 99},
        {d.DMinusMC, 204, 119},
        {d.DMinusSC, 204, 139},
        {d.DMinusAC, 204, 159},
        {d.DMinusMAC, 204, 179},
        {d.DMinusMP, 204, 219},
        {d.DMinusHP, 204, 199},
        {d.DMinusHit, 204, 239},
        {d.DMinusSpeed, 204, 259},
        {d.DAdjustAbilClose, 250, 8},
        {d.DAdjustAbilOk, 112, 290},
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
        // DItemsUp
        {d.DItemsUpClose, 230, 0},
        {d.DItemsUpBelt1, 100, 35, 34, 31},
        {d.DItemsUpBelt2, 40, 110, 34, 31},
        {d.DItemsUpBelt3, 158, 110, 34, 31},
        {d.DItemsUpOk, 91, 176},
        // DPlayDrink
        {d.DPlayDrinkClose, 420, 8, 24, 24},
        // the hand buttons lie over the hands the window draws
        {d.DPlayDrinkFist, 395, 240, 40, 40},
        {d.DPlayDrinkScissors, 351, 250, 40, 40},
        {d.DPlayDrinkCloth, 342, 294, 40, 40},
        {d.DPlayFist, 210, 250},
        {d.DDrink3, 180, 200},
        {d.DDrink1, 60, 200},
        {d.DDrink2, 120, 200},
        {d.DDrink4, 240, 200},
        {d.DDrink5, 300, 200},
        {d.DDrink6, 360, 200},
        {d.DPlayDrinkNpcNum, 60, 60},
        {d.DPlayDrinkPlayNum, 340, 60},
        {d.DPlayDrinkWhoWin, 200, 130},
        // DWPleaseDrink
        {d.DPDrink1, 120, 150},
        {d.DPDrink2, 240, 150},
        {d.DPleaseDrinkClose, 380, 8},
        {d.DPleaseDrinkDrink, 120, 250},
        {d.DPleaseDrinkExit, 240, 250},
        // DWCheckNum
        {d.DCheckNumClose, 230, 8},
        {d.DCheckNumOK, 60, 120},
        {d.DCheckNumChange, 150, 120},
        // DWMakeWineDesk
        {d.DMakeWineDeskClose, 380, 8, 24, 24},
        {d.DMakeWineHelp, 20, 30},
        {d.DMaterialMemo, 120, 30},
        {d.DStartMakeWine, 170, 330},
        {d.DBMateria, 30, 100, 36, 36},
        {d.DBWineSong, 78, 100, 36, 36},
        {d.DBWater, 126, 100, 36, 36},
        {d.DBWineCrock, 174, 100, 36, 36},
        {d.DBAssistMaterial1, 222, 100, 36, 36},
        {d.DBAssistMaterial2, 270, 100, 36, 36},
        {d.DBAssistMaterial3, 318, 100, 36, 36},
        {d.DBDrug, 100, 200, 36, 36},
        {d.DBWine, 160, 200, 36, 36},
        {d.DBWineBottle, 220, 200, 36, 36},
        // dwRecoverChr
        {d.dgrdRecoverName, 24, 122, 216, 224},
        {d.btnRecover, 100, 360},
        {d.btnRecvChrClose, 247, 30},
        // DWExpCrystal
        {d.DExpCrystalTop, 0, 0},
        {d.DCrystalExp, 8, 40},
        {d.DCrystalNGExp, 8, 60},
        // DSayRecordWin
        {d.DButton4, 20, 300},
        {d.DSayWindowClose, 330, 8},
        // DWinAddstar
        {d.DbtCloseAddstar, 231, 1},
        {d.DbtAddStarItem, 100, 33, 34, 32},
        {d.DbtAddstarDiamond, 39, 110, 34, 32},
        {d.DbtAddstarCl, 160, 112, 34, 32},
        {d.DbtAddStarOK, 91, 177},
        // DwinItemOpt
        {d.DbtItemOptClose, 232, 1},
        {d.DbtItemOptOK, 90, 182},
        {d.DbtItemOptItem, 101, 92, 38, 38},
        // DwinHole
        {d.DbtDk, 40, 240},
        {d.Dbtxq, 140, 240},
        {d.DbtHole1, 60, 80, 34, 32},
        {d.Dbthole2, 120, 80, 34, 32},
        {d.DbtHole3, 180, 80, 34, 32},
        {d.DbtHole4, 240, 80, 34, 32},
        {d.dbtCl1, 40, 160, 34, 32},
        {d.dbtCl2, 95, 160, 34, 32},
        {d.dbtCl3, 150, 160, 34, 32},
        {d.dbtCl4, 205, 160, 34, 32},
        {d.dbtCl5, 260, 160, 34, 32},
        {d.DbtHoleClose, 300, 8},
        // DwinMenu
        {d.DbtSee, 10, 8, 80, 22},
        {d.dbtTrade, 10, 32, 80, 22},
        {d.dbtGroup, 10, 56, 80, 22},
        {d.dbtTalk, 10, 80, 80, 22},
        {d.dbtClose, 10, 128, 80, 22},
        {d.dbtWar, 10, 104, 80, 22},
        // DWinRealive
        {d.DbtThere, 17, 26},
        {d.dbtCity, 139, 26},
        // DWinMagic
        {d.DStMag1, 30, 50, 31, 33},
        {d.DStMag2, 30, 95, 31, 33},
        {d.DStMag3, 30, 140, 31, 33},
        {d.DStMag4, 30, 185, 31, 33},
        {d.DStMag5, 30, 230, 31, 33},
        {d.DStMag6, 30, 275, 31, 33},
        {d.DstPageUp, 214, 113},
        {d.DstPageDown, 214, 143},
        {d.DbtCloseMagic, 214, 8},
    };
    // clang-format on
}

}  // namespace

void TFrmDlg::LayoutGameDialogs() {
    for (const ControlPlace& p : ControlPlaces(*this)) ApplyPlace(p);
    for (const std::unique_ptr<TDialogWindow>& window : windows_.All()) window->PlaceControls();

    DItemGrid->RowHeight = 33;

    for (engine::TEngDConTrol* c : std::initializer_list<engine::TEngDConTrol*>{
             DStMag6, DKsConF1, DKsConF2, DKsConF3, DKsConF4,
             DKsConF5, DKsConF6, DKsConF7, DKsConF8})
        c->Visible = false;
}

}  // namespace vq
