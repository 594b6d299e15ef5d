// Placing the dialog form's controls for the drawing area: the belt moves into its own window, the
// bottom-bar buttons take their first places, then one table gives every control its place (and,
// where a picture does not size it, its size), and a few controls start hidden.
#include <initializer_list>

#include "dialogs/FState.h"
#include "world/MShare.h"

namespace vq {
namespace {

// A coordinate or size: a fixed number, or an expression of the drawing area's extent E
// (Screen.ScreenWidth for left and width, Screen.ScreenHeight for top and height). Halves round toward zero.
class Axis {
public:
    enum Kind : uint8_t { kKeep, kFixed, kFromEnd, kCentred, kFromMiddle };
    // A plain number in the table is a fixed value.
    constexpr Axis(int value) : kind_(kFixed), a_(value) {}  // NOLINT(google-explicit-constructor)
    constexpr Axis(Kind kind, int a) : kind_(kind), a_(a) {}

    bool Given() const { return kind_ != kKeep; }
    int Value(int extent) const {
        switch (kind_) {
            case kFromEnd: return extent - a_;
            case kCentred: return (extent - a_) / 2;
            case kFromMiddle: return extent / 2 - a_;
            default: return a_;
        }
    }

private:
    Kind kind_;
    int a_;
};

constexpr Axis FromEnd(int a) { return {Axis::kFromEnd, a}; }        // E - a
constexpr Axis Centred(int a) { return {Axis::kCentred, a}; }        // (E - a) / 2
constexpr Axis FromMiddle(int a) { return {Axis::kFromMiddle, a}; }  // E / 2 - a
constexpr Axis kKeep{Axis::kKeep, 0};

struct Place {
    engine::TEngDConTrol* control;
    Axis left, top;
    Axis width = kKeep, height = kKeep;
};

// Every control's place within its drawing parent. Windows and buttons bound to a picture later
// take the picture's size; the sizes here are those of controls that no picture sizes.
std::vector<Place> ControlPlaces(const TFrmDlg& d) {
    // clang-format off
    return {
        // top windows
        {d.DStateWin, 424, 0},
        {d.DItemBag, 0, 0},
        {d.DBottom, 0, FromEnd(137)},
        {d.DLogIn, 2, 2},
        {d.DNewAccount, 80, 63},
        {d.DSelectChr, 0, 0, FromEnd(0), FromEnd(0)},
        {d.DMsgDlg, 174, 210},
        {d.DChgPw, 190, 150},
        {d.DMerchantDlg, 0, 0},
        {d.DMenuDlg, 138, 163},
        {d.DSellDlg, 328, 163},
        {d.DKeySelDlg, Centred(376), Centred(179)},
        {d.DGroupDlg, 232, 145},
        {d.DDealRemoteDlg, 344, 0},
        {d.DDealDlg, 564, 0},
        {d.DSelServerDlg, 207, 2},
        {d.DUserState1, 336, 0},
        {d.DGuildDlg, 0, 0},
        {d.DGuildEditNotice, 654, 54},
        {d.DAdjustAbility, 311, 187},
        {d.DFriendDlg, 160, 116},
        {d.DChgGamePwd, 190, 150},
        {d.DStateHero, 477, 0},
        {d.DHeroItemBag, 0, 20},
        {d.DHeroIcon, 0, 0, 160, 78},
        {d.DShop, Centred(628), Centred(541)},
        {d.DLevelOrder, 236, 20},
        {d.DBoxs, 215, 164},
        {d.DLieDragon, 136, 10, 528, 371},
        {d.DLieDragonNpc, 128, 50, 544, 287},
        {d.DItemsUp, 402, 163},
        {d.DWSellOff, 592, 0},
        {d.DWSellOffList, 138, 163},
        {d.DWMiniMap, FromEnd(120), 0, 120, 120},
        {d.DWiGetHero, 264, 177},
        {d.DPlayDrink, 174, 50},
        {d.DWPleaseDrink, 200, 139},
        {d.DLOGO, 0, 0, 800, 600},
        {d.DWCheckNum, 466, 311},
        {d.DWMakeWineDesk, 380, 50},
        {d.DWNewKivAssistant, 585, 446},
        {d.DWChallenge, 544, 10},
        {d.dwRecoverChr, 24, 26},
        {d.DWExpCrystal, 750, 2},
        {d.DSayRecordWin, 200, 120},
        {d.DMentHeroWin, 300, 120, 384, 249},
        {d.DHeroTraining, 384, 249},
        {d.DHeroMent2, 300, 120, 384, 288},
        {d.DSighIcon, 625, 360},
        {d.EngDButton3, 479, 3},
        {d.DMerchantDlg1, 0, 160},
        {d.DWLeftBut, 153, 363},
        {d.DWRightBut, 198, 363},
        {d.DWinMission, Centred(604), Centred(504)},
        {d.DStorage, 679, 199},
        {d.DWinStone, FromMiddle(256), FromMiddle(12)},
        {d.DWinAddstar, 355, Centred(212)},
        {d.DwinSell, Centred(208), Centred(262)},
        {d.DwinItemOpt, Centred(248), Centred(212)},
        {d.DwinHole, FromMiddle(164), FromMiddle(167)},
        {d.DwinMenu, 366, 599, 100, 155},
        {d.dbtTryDeal, 358, 70},
        {d.dbtChallenge, 562, 293},
        {d.DWinRealive, FromMiddle(138), FromMiddle(62)},
        {d.DTalkFull, 182, 293},
        {d.DBeltDlg, 290, 424},
        {d.DWSens, 492, 632},
        {d.DWinVqLeigua, 150, Centred(487)},
        {d.DWinMagic, FromEnd(240), 0},
        {d.DWinChatMode, 187, 425},
        {d.DWinMItem, 648, 584},
        {d.DwinWisper, 176, 385},
        {d.DLostItem, 642, 642},
        // DStateWin
        // the panel-flip buttons, which no picture sizes, inside the window's right edge
        {d.DPrevState, 336, 65, 24, 24},
        {d.DCloseState, 334, 21},
        {d.DNextState, 336, 190, 24, 24},
        {d.DSWNecklace, 178, 65, 34, 31},
        {d.DSWLight, 178, 103, 34, 31},
        {d.DSWArmRingR, 23, 140, 34, 31},
        {d.DSWArmRingL, 178, 140, 34, 31},
        {d.DSWRingR, 23, 178, 34, 31},
        {d.DSWRingL, 178, 178, 34, 31},
        {d.DSWDress, 96, 122, 53, 112},
        {d.DSWHelmet, 113, 76, 18, 18},
        {d.DSWCharm, 178, 231, 34, 31},
        {d.DSWBoots, 126, 231, 34, 31},
        {d.DSWBelt, 75, 231, 34, 31},
        {d.DSWBujuk, 23, 231, 34, 31},
        {d.DLiquorProgress, 105, 275},
        {d.DStateTab, 38, 31},
        {d.State1, 0, 62, 20, 46},
        {d.State2, 0, 107, 20, 46},
        {d.State3, 0, 152, 20, 46},
        {d.State4, 0, 197, 20, 46},
        {d.State5, 0, 62, 20, 46},
        {d.State6, 0, 110, 20, 46},
        {d.State7, 0, 158, 20, 46},
        {d.State8, 0, 204, 20, 46},
        {d.cmButt, 175, 84, 30, 22},
        {d.yqButt, 175, 105, 30, 22},
        {d.ywButt, 175, 126, 30, 22},
        {d.rmButt, 175, 147, 30, 22},
        {d.OpenmaiButt1, 81, 87, 10, 10},
        {d.OpenMaiButt2, 79, 114, 10, 10},
        {d.OpenMaiButt3, 81, 140, 10, 10},
        {d.OpenMaiButt4, 89, 162, 10, 10},
        {d.OpenMaiButt5, 95, 144, 10, 10},
        {d.BatterSkill1, 57, 62, 32, 32},
        {d.BatterSkill2, 91, 62, 32, 32},
        {d.BatterSkill3, 125, 62, 32, 32},
        {d.BatterSkill4, 159, 62, 32, 32},
        {d.BatterSkill5, 46, 141, 32, 32},
        {d.BatterSkill6, 46, 179, 32, 32},
        {d.BatterSkill7, 46, 216, 32, 32},
        {d.BatterSkill8, 45, 252, 32, 32},
        {d.ButtChongmai, 118, 261, 52, 21},
        {d.DAttect, 0, 242, 20, 46},
        {d.DAttzhanshi, 45, 70, 80, 15},
        {d.DAttfashi, 45, 95, 80, 15},
        {d.DAttdaoshi, 45, 120, 80, 15},
        {d.DBatterRandom, 180, 300},
        {d.DBatterSort, 230, 300},
        {d.DBatterPopMenu, 57, 94},
        {d.EngDButton1, 1000, 1000},
        {d.State2_Tab1, 0, 62, 20, 46},
        {d.State2_Tab2, 0, 107, 20, 46},
        {d.DSWWeapon, 57, 58, 47, 87},
        {d.DSWPf, 23, 270, 34, 31},
        {d.DSWCs, 62, 270, 34, 31},
        {d.DSWZp, 101, 270, 34, 31},
        {d.DSWFw, 140, 270, 34, 31},
        {d.DSWSt, 179, 270, 34, 31},
        {d.DSWKz, 218, 270, 34, 31},
        {d.DswFs, 218, 231, 34, 31},
        {d.DbtShowSz, 290, 21},
        // DItemBag
        {d.DGold, 24, 212},
        {d.DItemsUpBut, 280, 212},
        {d.DCloseBag, 324, 8},
        {d.DItemGrid, 28, 41, 286, 162},
        {d.DWGameGold, 150, 212},
        // DBottom
        {d.DMyState, 706, 52},
        {d.DMyBag, 705, 81},
        {d.DMyMagic, 733, 70},
        {d.DOption, 653, 49},
        // the belt buttons, moved into DBeltDlg before the table
        {d.DBelt1, 8, 8, 36, 36},
        {d.DBelt2, 49, 8, 36, 36},
        {d.DBelt3, 92, 8, 36, 36},
        {d.DBelt4, 135, 8, 36, 36},
        {d.DBelt5, 178, 8, 36, 36},
        {d.DBelt6, 221, 8, 36, 36},
        {d.DBotGroup, 706, 32},
        {d.DBotTrade, 681, 34},
        {d.DBotMiniMap, 652, 18},
        {d.DBotLogout, 150, 73},
        {d.DBotExit, 11, 73},
        {d.DBotGuild, 731, 34},
        {d.DBotPlusAbil, 623, 111},
        {d.DBotFriend, 619, 22},
        {d.DBotMemo, 771, 18},
        {d.DButtonHP, 40, 22},
        {d.DButtonMP, 104, 22},
        {d.AutoCRY, 652, 80},
        // the hero buttons, which no picture sizes: a column that ends before the buttons at x 619
        {d.CallHero, 584, 22, 32, 24},
        {d.HeroState, 584, 50, 32, 24},
        {d.HeroPackage, 584, 78, 32, 24},
        {d.RelationSystem, 619, 80},
        {d.Challenge, 770, 79},
        {d.DHeroSpleen, 607, 7},
        {d.DHelp, 619, 51},
        {d.DInternet, 771, 109, 28, 24},
        {d.DDrunkScale, 566, 22},
        // the combo-ready button: beside the globes, clear of the chat rows and the hero column
        {d.buttUseBatter, 145, 24},
        {d.DSayRecord, 771, 49},
        {d.DCallFHero, 584, 106, 32, 24},
        {d.DbtMessage, 681, 71},
        {d.RefuseCRY, 195, 118, 40, 16},
        {d.RefuseWHISPER, 175, 160},
        {d.Refuseguild, 175, 180},
        {d.RefusePublicChat, 175, 140},
        {d.CharacterSranking, 740, 109},
        // the glory badge: above the chat rows' left end, clear of the attack-mode text at (694, 4)
        {d.DGlory, 190, 0},
        // DHeroSpleen
        {d.DButton3, 0, 0},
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
        // DMsgDlg
        {d.DMsgDlgOk, 324, 126},
        {d.DMsgDlgYes, 104, 126},
        {d.DMsgDlgCancel, 324, 126},
        {d.DMsgDlgNo, 214, 126},
        // where the NPC window, whose frame the box's style 1 shares, has its close button
        {d.DbtCloseMsgDlg, 372, 20},
        // DChgPw
        {d.DChgpwOk, 182, 252},
        {d.DChgpwCancel, 277, 252},
        // DMerchantDlg
        {d.DMerchantDlgClose, 372, 20},
        // DMenuDlg
        {d.DMenuPrev, 43, 175, 40, 20},
        {d.DMenuNext, 90, 175, 40, 20},
        {d.DMenuBuy, 215, 171},
        {d.DMenuClose, 260, 8},
        // DSellDlg
        {d.DSellDlgOk, 85, 150},
        {d.DSellDlgSpot, 27, 67},
        // the close button clear of the bag, which stands beside the open dialog from 180 px into it
        {d.DSellDlgClose, 150, 8, 24, 24},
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
        // DGroupDlg
        {d.DGrpAllowGroup, 20, 18},
        {d.DGrpDlgClose, 250, 8},
        {d.DGrpCreate, 21, 202},
        {d.DGrpAddMem, 74, 202},
        {d.DGrpDelMem, 127, 202},
        {d.DBGroupUp, 230, 60},
        {d.DBGroupDown, 230, 170},
        {d.DBGroupUp1, 230, 60},
        {d.DBGroupDown1, 230, 170},
        // DDealRemoteDlg
        {d.DDRGrid, 40, 35, 170, 68},
        {d.DDRGold, 123, 117},
        // DDealDlg
        {d.DDGrid, 40, 35, 170, 68},
        {d.DDealOk, 175, 121},
        {d.DDealClose, 212, 8},
        {d.DDGold, 123, 117},
        // DSelServerDlg
        {d.DSSrvClose, 245, 31},
        {d.DSServer2, 65, 145},
        {d.DSServer3, 65, 190},
        {d.DSServer4, 65, 235},
        {d.DSServer5, 65, 280},
        {d.DSServer6, 65, 325},
        {d.DEngServer1, 65, 100},
        {d.DSServer1, 65, 100},
        // DUserState1
        {d.DCloseUS1, 223, 20},
        {d.DWeaponUS1, 61, 78, 47, 87},
        {d.DHelmetUS1, 113, 76, 95, 36},
        {d.DNecklaceUS1, 180, 66, 34, 31},
        {d.DDressUS1, 102, 97, 53, 112},
        {d.DLightUS1, 179, 104, 34, 31},
        {d.DArmringRUS1, 179, 141, 34, 31},
        {d.DRingRUS1, 179, 179, 34, 31},
        {d.DArmringLUS1, 24, 141, 34, 31},
        {d.DRingLUS1, 24, 179, 34, 31},
        {d.DBujukUS1, 24, 231, 34, 31},
        {d.DBeltUS1, 76, 231, 34, 31},
        {d.DBootsUS1, 128, 231, 34, 31},
        {d.DCharmUS1, 179, 231, 34, 31},
        {d.DSWPfUs1, 24, 270, 34, 31},
        {d.DSWCsUs1, 63, 270, 34, 31},
        {d.DSWZpUs1, 102, 270, 34, 31},
        {d.DSWFwUs1, 141, 270, 34, 31},
        {d.DSWStUs1, 180, 270, 34, 31},
        {d.DSWKzUs1, 219, 270, 34, 31},
        {d.DswFsUs1, 219, 231, 34, 31},
        {d.DbtShowSzUs1, 180, 20, 34, 31},
        // DGuildDlg
        {d.DGDHome, 20, 30},
        {d.DGDList, 84, 30},
        {d.DGDChat, 148, 30},
        {d.DGDAddMem, 20, 390},
        {d.DGDDelMem, 84, 390},
        {d.DGDEditNotice, 148, 390},
        {d.DGDEditGrade, 212, 390},
        {d.DGDAlly, 276, 390},
        {d.DGDBreakAlly, 340, 390},
        {d.DGDWar, 404, 390},
        {d.DGDCancelWar, 468, 390},
        {d.DGDUp, 540, 90, 24, 24},
        {d.DGDDown, 540, 350, 24, 24},
        {d.DGDClose, 550, 8},
        {d.DGDStroage, 212, 30},
        {d.DGDRecord, 276, 30},
        {d.DGDStroage1, 24, 80, 246, 290},
        {d.DGDStroage2, 284, 80, 246, 290},
        {d.DGDGx, 24, 56},
        {d.DGDCh, 72, 56},
        {d.DGDZb, 120, 56},
        {d.DGDGr, 168, 56},
        {d.DGDLs, 216, 56},
        {d.DGDFunc, 300, 56},
        // DGDStroage1
        {d.DStroage1Grid, 15, 11, 216, 264},
        // DGDStroage2
        {d.DStroage2Grid, 15, 11, 216, 264},
        // DGuildEditNotice
        {d.DGEClose, 320, 8},
        {d.DGEOk, 250, 300},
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
        // DStateHero
        {d.DCloseHeroState, 8, 39},
        {d.DSHHelmet, 115, 93, 18, 18},
        {d.DSHDress, 96, 122, 53, 112},
        {d.DPrevStateHero, 7, 128},
        {d.DSHArmRingR, 42, 176, 34, 31},
        {d.DSHRingR, 42, 215, 34, 31},
        {d.DNextStateHero, 7, 187},
        {d.DSHNecklace, 168, 87, 34, 31},
        {d.DSHLight, 168, 125, 34, 31},
        {d.DSHArmRingL, 168, 176, 34, 31},
        {d.DSHRingL, 168, 215, 34, 31},
        {d.DStMagHero1, 46, 59, 31, 33},
        {d.DStMagHero2, 46, 96, 31, 33},
        {d.DStMagHero3, 46, 134, 31, 33},
        {d.DStMagHero4, 46, 171, 31, 33},
        {d.DStMagHero5, 46, 208, 31, 33},
        {d.DSHPageUp, 213, 113},
        {d.DSHPageDown, 213, 143},
        {d.DSHBujuk, 42, 254, 34, 31},
        {d.DSHBelt, 84, 254, 34, 31},
        {d.DSHBoots, 126, 254, 34, 31},
        {d.DSHCharm, 168, 254, 34, 31},
        {d.DStMagHero6, 46, 245, 31, 33},
        {d.DHeroLiquorProgress, 105, 275},
        {d.DHeroStateTab, 38, 31},
        {d.HeroState3, 0, 152, 20, 46},
        {d.HeroState1, 0, 62, 20, 46},
        {d.HeroState2, 0, 107, 20, 46},
        {d.HeroState4, 0, 197, 20, 46},
        {d.HeroState5, 0, 62, 20, 46},
        {d.HeroState6, 0, 110, 20, 46},
        {d.HeroState7, 0, 158, 20, 46},
        {d.HeroState8, 0, 204, 20, 46},
        {d.HeroOpenmaiButt1, 81, 87, 10, 10},
        {d.HerocmButt, 175, 84, 30, 22},
        {d.HeroOpenmaiButt2, 79, 114, 10, 10},
        {d.HeroyqButt, 175, 105, 30, 22},
        {d.HeroOpenmaiButt3, 81, 140, 10, 10},
        {d.HeroywButt, 175, 126, 30, 22},
        {d.HeroOpenmaiButt4, 89, 162, 10, 10},
        {d.HerormButt, 175, 147, 30, 22},
        {d.HeroOpenmaiButt5, 95, 144, 10, 10},
        {d.HeroBatterSkill1, 57, 62, 32, 32},
        {d.HeroBatterSkill2, 91, 62, 32, 32},
        {d.HeroBatterSkill3, 125, 62, 32, 32},
        {d.HeroBatterSkill4, 159, 62, 32, 32},
        {d.HeroBatterSkill5, 46, 141, 32, 32},
        {d.HeroBatterSkill6, 46, 179, 32, 32},
        {d.HeroBatterSkill7, 46, 216, 32, 32},
        {d.HeroBatterSkill8, 45, 252, 32, 32},
        {d.HeroButtChongmai, 118, 261, 52, 21},
        {d.DHeroAttect, 0, 242, 20, 46},
        {d.DHeroAttZhanshi, 45, 70, 80, 15},
        {d.DHeroAttFashi, 45, 95, 80, 15},
        {d.DHeroAttDaoshi, 45, 120, 80, 15},
        {d.DHeroBatterPopMenu, 895, 479},
        {d.DSHWeapon, 47, 80, 47, 87},
        // DHeroItemBag
        {d.DHeroItemGrid, 15, 13, 185, 126},
        {d.DHeroItemGridClose, 208, 0, 14, 20},
        // DHeroIcon: its picture binding waits for a library that opens later, so the panel takes the
        // size of what its painters draw, and the portrait button that of the portrait
        {d.DHeroRoleIcon, 8, 8, 26, 50},
        // DShop
        {d.DShopClose, 600, 8},
        {d.DShopImgLogo, 20, 20},
        {d.DShopDecorate, 20, 80},
        {d.DShopSupplies, 70, 80},
        {d.DshopStrengthen, 120, 80},
        {d.DShopFriend, 170, 80},
        {d.DShopCapacity, 220, 80},
        {d.DShopPrev, 150, 480},
        {d.DShopNext, 250, 480},
        {d.DShopBuy, 450, 480},
        {d.DShopPresent, 520, 480},
        {d.DShopClose1, 560, 505, 60, 24},
        // the goods slots: each picture's box beside its entry's name and price, which stand in two
        // columns at x 230 and 400, rows 54 apart from y 54; the slot spans the name column too
        {d.DShopImg1, 174, 51, 160, 54},
        {d.DShopImg2, 344, 51, 160, 54},
        {d.DShopImg3, 174, 105, 160, 54},
        {d.DShopImg4, 344, 105, 160, 54},
        {d.DShopImg5, 174, 159, 160, 54},
        {d.DShopImg6, 344, 159, 160, 54},
        {d.DShopImg7, 174, 213, 160, 54},
        {d.DShopImg8, 344, 213, 160, 54},
        {d.DShopImg9, 174, 267, 160, 54},
        {d.DShopImg10, 344, 267, 160, 54},
        // the special offers' slots: each picture's box above its offer's name and price, which stand
        // at x 525 from y 97, 65 apart; the slot spans the two lines too
        {d.DShopSpeciallyImg1, 505, 65, 120, 62},
        {d.DShopSpeciallyImg2, 505, 130, 120, 62},
        {d.DShopSpeciallyImg3, 505, 195, 120, 62},
        {d.DShopSpeciallyImg4, 505, 260, 120, 62},
        {d.DShopSpeciallyImg5, 505, 325, 120, 62},
        {d.DGameGirdExchange, 30, 505},
        {d.DShopHair, 270, 80},
        // DLevelOrder
        // No picture sizes its buttons: the close button in the top right corner, the groups on one
        // row, the board sets of the player and the hero on the same places of the next, 64 x 20 each,
        // 6 apart; the five paging buttons at the foot, 56 x 20 each, 6 apart.
        {d.DLevelOrderClose, 300, 8, 32, 20},
        {d.DIndividualOrder, 20, 40, 64, 20},
        {d.DHeroOrder, 90, 40, 64, 20},
        {d.DMasterOrder, 160, 40, 64, 20},
        {d.DColonyHeroOrder, 20, 64, 64, 20},
        {d.DWarriorOrder, 90, 64, 64, 20},
        {d.DWizerdOrder, 160, 64, 64, 20},
        {d.DTaoistOrder, 230, 64, 64, 20},
        {d.DHeroAllOrder, 20, 64, 64, 20},
        {d.DWarriorHeroOrder, 90, 64, 64, 20},
        {d.DWizerdHeroOrder, 160, 64, 64, 20},
        {d.DTaoistHeroOrder, 230, 64, 64, 20},
        {d.DLevelOrderIndex, 20, 400, 56, 20},
        {d.DLevelOrderPrev, 82, 400, 56, 20},
        {d.DLevelOrderNext, 144, 400, 56, 20},
        {d.DLevelOrderLastPage, 206, 400, 56, 20},
        {d.DMyLevelOrder, 268, 400, 56, 20},
        // DBoxs
        {d.DBoxsBelt1, 30, 28},
        {d.DBoxsBelt2, 80, 28},
        {d.DBoxsBelt3, 130, 28},
        {d.DBoxsBelt4, 30, 76},
        {d.DBoxsBelt5, 80, 76},
        {d.DBoxsBelt6, 130, 76},
        {d.DBoxsBelt7, 30, 124},
        {d.DBoxsBelt8, 80, 124},
        {d.DBoxsBelt9, 130, 124},
        {d.DBoxsTautology, 77, 175},
        // DLieDragon
        {d.DLieDragonClose, 500, 8},
        {d.DLieDragonPrevPage, 200, 330},
        {d.DLieDragonNextPage, 300, 330},
        {d.DGoToLieDragon, 410, 330},
        // DLieDragonNpc
        {d.DLieDragonNpcClose, 516, 8},
        // DItemsUp
        {d.DItemsUpClose, 230, 0},
        {d.DItemsUpBelt1, 100, 35, 34, 31},
        {d.DItemsUpBelt2, 40, 110, 34, 31},
        {d.DItemsUpBelt3, 158, 110, 34, 31},
        {d.DItemsUpOk, 91, 176},
        // DWSellOff
        {d.DSellOffClose, 230, 8},
        {d.DSellOffOk, 60, 230},
        {d.DSellOffCancel, 150, 230},
        {d.DSellOffItemGrid, 100, 60, 36, 33},
        {d.DEditSellOffName, 70, 120, 150, 16},
        {d.DEditSellOffNum, 70, 150, 150, 16},
        // DWSellOffList
        {d.DSellOffListColse, 260, 8},
        {d.DSellOffItem1, 20, 40, 250, 20},
        {d.DSellOffItem2, 20, 62, 250, 20},
        {d.DSellOffItem3, 20, 84, 250, 20},
        {d.DSellOffItem4, 20, 106, 250, 20},
        {d.DSellOffItem5, 20, 128, 250, 20},
        {d.DSellOffItem6, 20, 150, 250, 20},
        {d.DSellOffItem7, 20, 172, 250, 20},
        {d.DSellOffItem8, 20, 194, 250, 20},
        {d.DSellOffItem9, 20, 216, 250, 20},
        {d.DSellOffItem0, 20, 238, 250, 20},
        {d.DSellOffListCancel, 40, 270},
        {d.DSellOffBuyCancel, 120, 270},
        {d.DSellOffBuy, 200, 270},
        // DWMiniMap: one-character buttons down its left edge
        {d.DbtMail, 0, 4, 22, 22},
        {d.DbtMission, 0, 28, 22, 22},
        {d.DbtAction, 0, 52, 22, 22},
        {d.DbtHelp, 0, 76, 22, 22},
        // DWiGetHero
        {d.DGetHeroClose, 244, 16, 14, 20},
        {d.DSelHero1, 66, 171},
        {d.DSelHero2, 184, 171},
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
        // DWNewKivAssistant
        {d.DNewKivAssistantClose, 330, 8, 24, 24},
        {d.DNewKivBasic, 20, 30, 56, 20},
        {d.DNewKivProtect, 80, 30, 56, 20},
        {d.DNewKivSkill, 140, 30, 56, 20},
        {d.DNewKivKey, 200, 30, 56, 20},
        {d.DNedKivHelp, 260, 30, 56, 20},
        {d.DKivHelpUp, 300, 100},
        {d.DKivHelpNext, 300, 300},
        {d.DBtnKivCallHeroKey, 200, 70},
        {d.DBtnKivHeroAttackTargetKey, 200, 96},
        {d.DBtnKivHeroGotethKey, 200, 122},
        {d.DBtnKivHeroStateKey, 200, 148},
        {d.DBtnKivHeroGuardKey, 200, 174},
        {d.DBtnKivAttackModeKey, 200, 200},
        {d.DBtnKivMinMapKey, 200, 226},
        {d.DBtnKivRandomName, 200, 252},
        {d.DBtnKivUseBatterKey, 200, 278},
        // DWChallenge
        {d.DChallengeClose, 230, 8, 24, 24},
        {d.DChallengeOK, 175, 230},
        {d.DChallengeCancel, 110, 230},
        {d.DChallengeGrid, 40, 140, 170, 68},
        {d.DChallengeGold, 123, 212},
        {d.DRChallengeGrid, 40, 35, 170, 68},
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
        // DMentHeroWin
        {d.DHeroMent, 15, 160},
        {d.DHeroMentCancel, 15, 200},
        {d.DStartMent, 218, 145, 36, 31},
        // DHeroTraining
        {d.DHeroLeftSel1, 274, 69},
        {d.DHeroRightSel1, 347, 69},
        {d.DHeroLeftSel2, 274, 150},
        {d.DHeroRightSel2, 347, 150},
        {d.DStartTraining, 291, 212},
        // DHeroMent2
        {d.DMentHero, 305, 45},
        {d.DCancelMentHero, 305, 75},
        {d.DMentSay1, 114, 44, 50, 12},
        {d.DMentSay2, 114, 58, 50, 12},
        {d.DMentSay3, 114, 72, 50, 12},
        {d.DMentSay4, 114, 86, 50, 12},
        {d.DMentSay5, 114, 100, 110, 12},
        // DMerchantDlg1
        {d.DbtMerUp, 400, 10},
        {d.DbtMerDown, 400, 130},
        // DWinMission
        {d.DbtMissClose, 576, 8, 24, 24},
        // DStorage
        {d.DStorageGrid, 33, 41, 252, 192},
        {d.DbtCloseStorage, 270, 8},
        // DWinAddstar
        {d.DbtCloseAddstar, 231, 1},
        {d.DbtAddStarItem, 100, 33, 34, 32},
        {d.DbtAddstarDiamond, 39, 110, 34, 32},
        {d.DbtAddstarCl, 160, 112, 34, 32},
        {d.DbtAddStarOK, 91, 177},
        // DwinSell
        {d.DSellGrid, 12, 40, 180, 132},
        {d.DbtDwinSellClose, 182, 8},
        {d.DbtBuyOk, 60, 220},
        {d.DbtBaiTanCancle, 120, 220},
        // DWinSellInput
        {d.DbtDwinSellInputclose, 180, 8},
        {d.DbtGold, 30, 60},
        {d.DbtGameGold, 100, 60},
        {d.DbtSellOK, 60, 120},
        {d.EngDButton2, 120, 120},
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
        // DTalkFull
        {d.DBTalkclose, 410, 8},
        // DBeltDlg
        {d.EngDButton4, 236, 8},
        // DWSens
        {d.DFaceGrid, 16, 40, 200, 125},
        {d.DWSensClose, 210, 8},
        // DWinVqLeigua
        {d.DbtVqLeiguaClose, 244, 18},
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
        // DWinMItem
        {d.DWinMGrid, 20, 50, 180, 108},
        {d.DbtCloseDWinM, 220, 8},
        {d.DbtDWinMOK, 80, 200},
        // DLostItem
        {d.DLostItemPrev, 43, 175, 40, 20},
        {d.DLostItemNext, 90, 175, 40, 20},
        {d.DLostItemBuy, 215, 171},
        {d.DLostItemClose, 260, 8},
    };
    // clang-format on
}

}  // namespace

void TFrmDlg::LayoutGameDialogs() {
    // The belt buttons are declared in the bottom bar and live in the belt window.
    for (engine::TEngDButton* belt : {DBelt1, DBelt2, DBelt3, DBelt4, DBelt5, DBelt6}) {
        DBeltDlg->AttachChild(belt);
        DBottom->DetachChild(belt);
        belt->DParent = DBeltDlg;
    }

    // The bottom-bar buttons' shared first places; the table below places them again.
    const std::pair<engine::TEngDButton*, TBottomButtonPlace> bottomButtons[] = {
        {DBotMiniMap, BottomButtonLayout.MiniMap}, {DBotTrade, BottomButtonLayout.Trade},
        {DBotGuild, BottomButtonLayout.Guild},     {DBotGroup, BottomButtonLayout.Group},
        {DBotPlusAbil, BottomButtonLayout.PlusAbil}, {DBotMemo, BottomButtonLayout.Memo},
        {DBotExit, BottomButtonLayout.Exit},       {DBotLogout, BottomButtonLayout.Logout},
    };
    for (const auto& [button, place] : bottomButtons) {
        button->Left = place.left;
        button->Top = place.top;
    }

    for (const Place& p : ControlPlaces(*this)) {
        p.control->Left = p.left.Value(Screen.ScreenWidth);
        p.control->Top = p.top.Value(Screen.ScreenHeight);
        if (p.width.Given()) p.control->Width = p.width.Value(Screen.ScreenWidth);
        if (p.height.Given()) p.control->Height = p.height.Value(Screen.ScreenHeight);
    }
    // The stall's price window stands beside the stall window.
    DWinSellInput->Left = DwinSell->Left + 220;
    DWinSellInput->Top = DwinSell->Top;

    DItemGrid->RowHeight = 33;

    for (engine::TEngDConTrol* c : std::initializer_list<engine::TEngDConTrol*>{
             State1, State2, State3, State4, DAttect, DStMag6, DKsConF1, DKsConF2, DKsConF3, DKsConF4,
             DKsConF5, DKsConF6, DKsConF7, DKsConF8})
        c->Visible = false;
}

}  // namespace vq
