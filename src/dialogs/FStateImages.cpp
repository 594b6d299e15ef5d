// The dialog controls' pictures: DBackground becomes the window manager's one window, then one table
// binds every control to its picture, first in the standard libraries and then in the skin library
// (which wins where it exists), placing the windows whose place depends on a picture; the login-stage
// buttons take their places and a few controls are hidden or shown.
//
// Only Data\Prguse, the skin and Vq\Fenmolai are open when this runs; the loader thread opens the
// others later. A plain binding to such a library sizes its control when the picture is first at
// hand (TEngDConTrol). A binding that tests whether a picture is present waits in a list, and the
// first frame after the loader has finished makes (and places) those that can be made then.
#include <initializer_list>
#include <tuple>
#include <unordered_map>

#include "core/ClMain.h"
#include "dialogs/ControlTables.h"
#include "dialogs/FState.h"
#include "engine/EngVorn3QIL.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {
namespace {

// The picture rows of the controls no window owns, then each window's in the order of registration.
std::vector<ImageRow> ImageRows(const TFrmDlg& d) {
    using enum DialogLib;
    std::vector<ImageRow> rows = {
        // First pass: the standard libraries.
        ImageOf(d.DLogIn, P3, 18).IfPresent().Placed(ImageWhere::Centre),
        ImageOf(d.DNewAccount, P, 63).IfPresent(),
        ImageOf(d.DMsgDlg, P, 360).IfPresent(),
        ImageOf(d.DChgPw, P, 50).IfPresent(),
        ImageOf(d.DMerchantDlg, P, 384).IfPresent(),
        ImageOf(d.DMenuDlg, P, 385).IfPresent(),
        ImageOf(d.DSellDlg, P, 392).IfPresent(),
        ImageOf(d.DGroupDlg, P, 120).IfPresent(),
        ImageOf(d.DDealRemoteDlg, P, 390).IfPresent(),
        ImageOf(d.DDealDlg, P, 389).IfPresent(),
        ImageOf(d.DSelServerDlg, P, 256).IfPresent().Placed(ImageWhere::Centre),
        ImageOf(d.DUserState1, P3, 207).If(P, 370),
        ImageOf(d.DGuildDlg, F, 52).IfPresent(),
        ImageOf(d.DGuildEditNotice, P, 204),
        ImageOf(d.DFriendDlg, P3, 475).IfPresent(),
        ImageOf(d.DChgGamePwd, P, 689).If(P, 50),
        ImageOf(d.DStateHero, P3, 384).IfPresent(),
        ImageOf(d.DHeroItemBag, P3, 376),
        ImageOf(d.DHeroItemGridClose, P, 371),
        ImageOf(d.DHeroIcon, P3, 385).If(P3, 370),
        ImageOf(d.DShop, P3, 298),
        ImageOf(d.DLevelOrder, P3, 420).IfPresent(),
        ImageOf(d.DBoxs, P3, 520).IfPresent(),
        ImageOf(d.DBoxsBelt1, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt2, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt3, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt4, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt5, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt6, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt7, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt8, P3, 514).IfPresent(),
        ImageOf(d.DBoxsBelt9, P3, 514).IfPresent(),
        ImageOf(d.DBoxsTautology, P3, 511).IfPresent(),
        ImageOf(d.DWSellOff, P3, 209).IfPresent(),
        ImageOf(d.DWSellOffList, P3, 277),
        ImageOf(d.DWiGetHero, P2, 501).IfPresent(),
        ImageOf(d.DWNewKivAssistant, F, 4),
        ImageOf(d.DWChallenge, P3, 465).IfPresent(),
        ImageOf(d.DSayRecordWin, P, 1150),
        ImageOf(d.DHeroTraining, P, 1560),
        ImageOf(d.DSighIcon, P, 460),
        ImageOf(d.DMerchantDlg1, G, 187).IfPresent(),
        ImageOf(d.DWinMission, G, 147),
        // login, server and character windows
        ImageOf(d.DLoginNew, P, 61),
        ImageOf(d.DLoginOk, P3, 10),
        ImageOf(d.DLoginChgPw, P3, 28),
        ImageOf(d.DLoginClose, P, 64),
        ImageOf(d.DSSrvClose, P, 64),
        ImageOf(d.DSServer1, P3, 2), ImageOf(d.DSServer2, P3, 2), ImageOf(d.DSServer3, P3, 2),
        ImageOf(d.DSServer4, P3, 2), ImageOf(d.DSServer5, P3, 2), ImageOf(d.DSServer6, P3, 2),
        ImageOf(d.DscCredits, P3, 405),
        ImageOf(d.DCreateChr, P, 73).IfPresent(),
        ImageOf(d.DccLeftHair, P, 79),
        ImageOf(d.DccRightHair, P, 80),
        // bottom bar
        ImageOf(d.DMyState, P, 8), ImageOf(d.DMyBag, P, 9), ImageOf(d.DMyMagic, P, 10), ImageOf(d.DOption, P, 11),
        ImageOf(d.DBotMiniMap, P, BottomButtonLayout.MiniMap.picture),
        ImageOf(d.DBotTrade, P, BottomButtonLayout.Trade.picture),
        ImageOf(d.DBotGuild, P, BottomButtonLayout.Guild.picture),
        ImageOf(d.DBotGroup, P, BottomButtonLayout.Group.picture),
        ImageOf(d.DBotPlusAbil, P, BottomButtonLayout.PlusAbil.picture),
        ImageOf(d.DBotExit, P, BottomButtonLayout.Exit.picture),
        ImageOf(d.DBotLogout, P, BottomButtonLayout.Logout.picture),
        ImageOf(d.DBotMemo, P3, BottomButtonLayout.Memo.picture),
        ImageOf(d.DbtMessage, G, 34), ImageOf(d.DSayRecord, G, 32), ImageOf(d.DBotFriend, P3, 34),
        ImageOf(d.AutoCRY, P3, 288), ImageOf(d.Challenge, P3, 36),
        ImageOf(d.buttUseBatter, P, 1120),
        ImageOf(d.DGlory, G, 1),
        // state windows
        ImageOf(d.DStateTab, P2, 744),
        ImageOf(d.DLiquorProgress, P2, 575),
        ImageOf(d.DBatterPopMenu, P, 911),
        ImageOf(d.DCloseHeroState, P, 371),
        ImageOf(d.DPrevStateHero, P, 373), ImageOf(d.DNextStateHero, P, 372),
        ImageOf(d.DHeroStateTab, P2, 746),
        ImageOf(d.DSHPageUp, P, 398), ImageOf(d.DSHPageDown, P, 396),
        ImageOf(d.DHeroLiquorProgress, P2, 575),
        ImageOf(d.DHeroBatterPopMenu, P, 911),
        // deal, group and hero windows
        ImageOf(d.DDealOk, P, 391), ImageOf(d.DDGold, P, 28), ImageOf(d.DDRGold, P, 28),
        ImageOf(d.DBGroupUp, P, 297), ImageOf(d.DBGroupUp1, P, 297),
        ImageOf(d.DBGroupDown, P, 298), ImageOf(d.DBGroupDown1, P, 298),
        ImageOf(d.DGetHeroClose, P, 371),
        ImageOf(d.DSelHero1, P2, 508), ImageOf(d.DSelHero2, P2, 508),
        ImageOf(d.DHeroMent, P, 1546), ImageOf(d.DHeroMentCancel, P, 1546), ImageOf(d.DStartMent, P, 1542),
        ImageOf(d.DMentHero, P, 1548), ImageOf(d.DCancelMentHero, P, 1548),
        ImageOf(d.DHeroLeftSel1, P, 1564), ImageOf(d.DHeroLeftSel2, P, 1564),
        ImageOf(d.DHeroRightSel1, P, 1561), ImageOf(d.DHeroRightSel2, P, 1561),
        ImageOf(d.DStartTraining, P, 1548),

        // Skin pass: the skin library's pictures replace the first ones.
        ImageOf(d.DStateWin, S, 272).If(S, 271),
        ImageOf(d.DBottom, S, 0),
        ImageOf(d.DLogIn, S, 156).IfPresent().Placed(ImageWhere::Centre),
        ImageOf(d.DMsgDlg, S, 104).IfPresent().Placed(ImageWhere::Centre),
        ImageOf(d.DMerchantDlg, S, 102).IfPresent(),
        ImageOf(d.DMenuDlg, S, 144).IfPresent(),
        ImageOf(d.DSellDlg, S, 392).IfPresent(),
        ImageOf(d.DGroupDlg, S, 120).IfPresent(),
        // the own deal window first: the other party's stands left of it
        ImageOf(d.DDealDlg, S, 389).IfPresent().Placed(ImageWhere::RightEdge),
        ImageOf(d.DDealRemoteDlg, S, 390).IfPresent().Placed(ImageWhere::LeftOfDeal),
        ImageOf(d.DUserState1, S, 270).If(S, 272).Placed(ImageWhere::TwiceFromRight),
        ImageOf(d.DGuildEditNotice, S, 181),
        ImageOf(d.DShop, S, 114),
        ImageOf(d.DStorage, S, 299),
        ImageOf(d.DTalkFull, S, 1),
        ImageOf(d.DBeltDlg, S, 3),
        ImageOf(d.DWSens, S, 306).IfPresent().At(138, 63),
        ImageOf(d.DWinVqLeigua, S, 1051),
        ImageOf(d.DWinChatMode, S, 4),
        ImageOf(d.DWinMItem, S, 145).IfPresent().At(138, 63),
        ImageOf(d.DwinWisper, S, 2),
        ImageOf(d.DLostItem, S, 144).IfPresent().At(138, 163),
        ImageOf(d.DLoginNew, S, 170).At(448, 557),
        ImageOf(d.DLoginOk, S, 168).At(90, 557),
        ImageOf(d.DLoginChgPw, S, 169).At(268, 557),
        ImageOf(d.DLoginClose, S, 171).At(614, 557),
        ImageOf(d.DscSelect1, S, 67), ImageOf(d.DscSelect2, S, 67), ImageOf(d.DscStart, S, 68),
        ImageOf(d.DscNewChr, S, 69), ImageOf(d.DscEraseChr, S, 70), ImageOf(d.DscExit, S, 71),
        ImageOf(d.DCreateChr, S, 66).IfPresent(),
        ImageOf(d.DccWarrior, S, 74), ImageOf(d.DccWizzard, S, 76), ImageOf(d.DccMonk, S, 75),
        ImageOf(d.DccReserved, S, 21), ImageOf(d.DccMale, S, 78), ImageOf(d.DccFemale, S, 77),
        ImageOf(d.DccOk, S, 79), ImageOf(d.DccClose, S, 80),
        ImageOf(d.DMyState, S, 26), ImageOf(d.DMyBag, S, 25), ImageOf(d.DMyMagic, S, 20), ImageOf(d.DOption, S, 15),
        ImageOf(d.DBotMiniMap, S, 14), ImageOf(d.DBotTrade, S, 22), ImageOf(d.DBotGuild, S, 23),
        ImageOf(d.DBotGroup, S, 24), ImageOf(d.DBotPlusAbil, S, 95),
        ImageOf(d.DBotExit, S, 12), ImageOf(d.DBotLogout, S, 13), ImageOf(d.DBotMemo, S, 17),
        ImageOf(d.DbtMessage, S, 21), ImageOf(d.DSayRecord, S, 16), ImageOf(d.DBotFriend, S, 11),
        ImageOf(d.AutoCRY, S, 18), ImageOf(d.Challenge, S, 19),
        ImageOf(d.DDealOk, S, 106), ImageOf(d.DDGold, S, 28), ImageOf(d.DDRGold, S, 28),
    };
    // The close buttons all take the skin's close picture.
    for (engine::TEngDConTrol* close :
         std::initializer_list<engine::TEngDConTrol*>{
             d.DCloseState, d.DbtCloseStorage, d.DGrpDlgClose, d.DDealClose,
             d.DGDClose, d.DGEClose, d.DWSensClose, d.DbtVqLeiguaClose, d.DCloseUS1, d.DMerchantDlgClose,
             d.DMenuClose, d.DLostItemClose, d.DbtCloseMsgDlg})
        rows.push_back(ImageOf(close, S, 109));
    for (const std::unique_ptr<TDialogWindow>& window : d.Windows().All()) window->AddPictures(rows);
    return rows;
}

engine::TEngZvImages* Library(const DialogLibraries& libs, DialogLib lib) {
    switch (lib) {
        case DialogLib::P: return libs.P;
        case DialogLib::P2: return libs.P2;
        case DialogLib::P3: return libs.P3;
        case DialogLib::G: return libs.G;
        case DialogLib::S: return libs.S;
        case DialogLib::F: return libs.F;
    }
    return nullptr;
}

// Makes binding `i` of the table when its test holds and places its control as the row says; false
// when the tested picture cannot be fetched yet.
bool ApplyImageRow(const TFrmDlg& d, const std::vector<ImageRow>& rows, size_t i, const DialogLibraries& libs,
                   std::unordered_map<const engine::TEngDConTrol*, size_t>& boundRow) {
    const ImageRow& row = rows[i];
    engine::TEngZvImages* library = Library(libs, row.lib);
    if (!library) return true;  // no such library: nothing to wait for
    engine::TEngEIImages* tested = nullptr;
    if (row.when != ImageWhen::Always || row.where != ImageWhere::Stay) {
        engine::TEngZvImages* testLibrary = Library(libs, row.testLib);
        tested = testLibrary ? testLibrary->ImageAt(row.testIndex) : nullptr;
        if (row.when != ImageWhen::Always && !tested) return false;
    }
    row.control->UseLibraryImage(library, row.index);
    boundRow[row.control] = i;
    if (!tested) return true;
    const int w = tested->Width, h = tested->Height;
    engine::TEngDConTrol& c = *row.control;
    switch (row.where) {
        case ImageWhere::Stay: break;
        case ImageWhere::At: c.Left = row.x, c.Top = row.y; break;
        case ImageWhere::Centre: c.Left = (Screen.ScreenWidth - w) / 2, c.Top = (Screen.ScreenHeight - h) / 2; break;
        case ImageWhere::RightEdge: c.Left = Screen.ScreenWidth - w, c.Top = 0; break;
        case ImageWhere::LeftOfDeal: c.Left = d.DDealDlg->Left - w, c.Top = 0; break;
        case ImageWhere::TwiceFromRight: c.Left = Screen.ScreenWidth - 2 * w, c.Top = 0; break;
    }
    return true;
}

}  // namespace

DialogLibraries GameDialogLibraries() {
    return {.P = ImageLibrary(LibSlot::Prguse),
            .P2 = ImageLibrary(LibSlot::Prguse2),
            .P3 = ImageLibrary(LibSlot::Prguse3),
            .G = ImageLibrary(LibSlot::GamePlan),
            .S = ImageLibrary(LibSlot::VGamePlan),
            .F = ImageLibrary(LibSlot::Fenmolai)};
}

void TFrmDlg::AssignControlImages() {
    if (frmMain) AssignControlImages(frmMain->WinManager(), GameDialogLibraries());
}

void TFrmDlg::AssignControlImages(engine::TEngDWinManager& manager, const DialogLibraries& libraries) {
    manager.ClearWindows();
    DBackground->Left = 0;
    DBackground->Top = 0;
    DBackground->Width = Screen.ScreenWidth;
    DBackground->Height = Screen.ScreenHeight;
    DBackground->IsBackdrop = true;
    manager.RegisterWindow(DBackground, true);

    imageLibraries_ = libraries;
    lateImageRows_.clear();
    boundImageRow_.clear();
    const std::vector<ImageRow> rows = ImageRows(*this);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!ApplyImageRow(*this, rows, i, imageLibraries_, boundImageRow_)) lateImageRows_.push_back(i);

    // The login-stage buttons' places on the skin's selection screen.
    const std::tuple<engine::TEngDConTrol*, int, int> loginStage[] = {
        {DscSelect1, 134, 454}, {DscSelect2, 685, 454}, {DscStart, 385, 456},   {DscNewChr, 348, 486},
        {DscEraseChr, 347, 506}, {DscCredits, 346, 527}, {DscExit, 379, 547},
    };
    for (const auto& [control, left, top] : loginStage) {
        control->Left = left;
        control->Top = top;
    }

    for (engine::TEngDConTrol* c : std::initializer_list<engine::TEngDConTrol*>{
             DEngServer1, DSServer1, DSServer2, DSServer3, DSServer4, DSServer5, DSServer6, DSighIcon,
             CharacterSranking, RefusePublicChat, RefuseWHISPER, Refuseguild, DShopClose, DShopPresent,
             DDrunkScale, DItemsUpBut})
        c->Visible = false;
    for (engine::TEngDConTrol* c :
         std::initializer_list<engine::TEngDConTrol*>{DBGroupUp, DBGroupUp1, DBGroupDown, DBGroupDown1})
        c->Visible = true;

    lateImagesDue_ = !lateImageRows_.empty();
    DBackground->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) {
        if (lateImagesDue_ && !LibrariesLoading.load(std::memory_order_acquire)) AssignLateImages();
    };
}

void TFrmDlg::AssignLateImages() {
    lateImagesDue_ = false;
    const std::vector<ImageRow> rows = ImageRows(*this);
    std::vector<size_t> stillWaiting;
    for (size_t i : lateImageRows_) {
        auto bound = boundImageRow_.find(rows[i].control);
        if (bound != boundImageRow_.end() && bound->second > i) continue;  // a later binding won
        if (!ApplyImageRow(*this, rows, i, imageLibraries_, boundImageRow_)) stillWaiting.push_back(i);
    }
    lateImageRows_ = std::move(stillWaiting);
}

}  // namespace vq
