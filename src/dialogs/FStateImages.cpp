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
#include "dialogs/FState.h"
#include "engine/EngVorn3QIL.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {
namespace {

enum class Lib : uint8_t { P, P2, P3, G, S, F };

// When a row binds: always, when its own picture can be fetched, or when another picture can.
enum class When : uint8_t { Always, IfPresent, IfOther };

// Where a row puts its control when it binds; w and h are those of the tested picture.
enum class Where : uint8_t {
    Stay,
    At,               // (x, y)
    Centre,           // ((W - w) / 2, (H - h) / 2)
    RightEdge,        // (W - w, 0)
    LeftOfDeal,       // (DDealDlg.Left - w, 0)
    TwiceFromRight,   // (W - 2 * w, 0)
};

struct ImageRow {
    engine::TEngDConTrol* control;
    Lib lib;
    int index;
    When when = When::Always;
    Lib testLib = Lib::P;
    int testIndex = 0;
    Where where = Where::Stay;
    int x = 0, y = 0;

    constexpr ImageRow IfPresent() const {
        ImageRow r = *this;
        r.when = When::IfPresent;
        r.testLib = lib;
        r.testIndex = index;
        return r;
    }
    constexpr ImageRow If(Lib other, int otherIndex) const {
        ImageRow r = *this;
        r.when = When::IfOther;
        r.testLib = other;
        r.testIndex = otherIndex;
        return r;
    }
    constexpr ImageRow Placed(Where w) const {
        ImageRow r = *this;
        r.where = w;
        if (r.when == When::Always) r.testLib = lib, r.testIndex = index;
        return r;
    }
    constexpr ImageRow At(int left, int top) const {
        ImageRow r = Placed(Where::At);
        r.x = left;
        r.y = top;
        return r;
    }
};

constexpr ImageRow Bind(engine::TEngDConTrol* control, Lib lib, int index) { return {control, lib, index}; }

std::vector<ImageRow> ImageRows(const TFrmDlg& d) {
    using enum Lib;
    std::vector<ImageRow> rows = {
        // First pass: the standard libraries.
        Bind(d.DItemBag, F, 1),
        Bind(d.DLogIn, P3, 18).IfPresent().Placed(Where::Centre),
        Bind(d.DNewAccount, P, 63).IfPresent(),
        Bind(d.DMsgDlg, P, 360).IfPresent(),
        Bind(d.DChgPw, P, 50).IfPresent(),
        Bind(d.DMerchantDlg, P, 384).IfPresent(),
        Bind(d.DMenuDlg, P, 385).IfPresent(),
        Bind(d.DSellDlg, P, 392).IfPresent(),
        Bind(d.DKeySelDlg, P3, 126).IfPresent(),
        Bind(d.DGroupDlg, P, 120).IfPresent(),
        Bind(d.DDealRemoteDlg, P, 390).IfPresent(),
        Bind(d.DDealDlg, P, 389).IfPresent(),
        Bind(d.DSelServerDlg, P, 256).IfPresent().Placed(Where::Centre),
        Bind(d.DUserState1, P3, 207).If(P, 370),
        Bind(d.DGuildDlg, F, 52).IfPresent(),
        Bind(d.DGuildEditNotice, P, 204),
        Bind(d.DFriendDlg, P3, 475).IfPresent(),
        Bind(d.DChgGamePwd, P, 689).If(P, 50),
        Bind(d.DStateHero, P3, 384).IfPresent(),
        Bind(d.DHeroItemBag, P3, 376),
        Bind(d.DHeroItemGridClose, P, 371),
        Bind(d.DHeroIcon, P3, 385).If(P3, 370),
        Bind(d.DShop, P3, 298),
        Bind(d.DLevelOrder, P3, 420).IfPresent(),
        Bind(d.DBoxs, P3, 520).IfPresent(),
        Bind(d.DBoxsBelt1, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt2, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt3, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt4, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt5, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt6, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt7, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt8, P3, 514).IfPresent(),
        Bind(d.DBoxsBelt9, P3, 514).IfPresent(),
        Bind(d.DBoxsTautology, P3, 511).IfPresent(),
        Bind(d.DItemsUp, P3, 462).IfPresent(),
        Bind(d.DWSellOff, P3, 209).IfPresent(),
        Bind(d.DWSellOffList, P3, 277),
        Bind(d.DWiGetHero, P2, 501).IfPresent(),
        Bind(d.DPlayDrink, P2, 341).IfPresent(),
        Bind(d.DWPleaseDrink, P2, 340).IfPresent(),
        Bind(d.DWCheckNum, P3, 43),
        Bind(d.DWMakeWineDesk, P2, 584).IfPresent(),
        Bind(d.DWNewKivAssistant, F, 4),
        Bind(d.DWChallenge, P3, 465).IfPresent(),
        Bind(d.dwRecoverChr, P3, 406).IfPresent(),
        Bind(d.DSayRecordWin, P, 1150),
        Bind(d.DHeroTraining, P, 1560),
        Bind(d.DSighIcon, P, 460),
        Bind(d.DMerchantDlg1, G, 187).IfPresent(),
        Bind(d.DWinMission, G, 147),
        Bind(d.DWinStone, G, 195),
        Bind(d.DWinAddstar, G, 26),
        Bind(d.DwinSell, G, 317).IfPresent(),
        Bind(d.DWinSellInput, G, 316),
        Bind(d.DwinItemOpt, G, 325),
        Bind(d.DwinHole, G, 327),
        Bind(d.DWinRealive, G, 367),
        // login, server and character windows
        Bind(d.DLoginNew, P, 61),
        Bind(d.DLoginOk, P3, 10),
        Bind(d.DLoginChgPw, P3, 28),
        Bind(d.DLoginClose, P, 64),
        Bind(d.DSSrvClose, P, 64),
        Bind(d.DSServer1, P3, 2), Bind(d.DSServer2, P3, 2), Bind(d.DSServer3, P3, 2),
        Bind(d.DSServer4, P3, 2), Bind(d.DSServer5, P3, 2), Bind(d.DSServer6, P3, 2),
        Bind(d.DscCredits, P3, 405),
        Bind(d.DCreateChr, P, 73).IfPresent(),
        Bind(d.DccLeftHair, P, 79),
        Bind(d.DccRightHair, P, 80),
        // magic-key selector
        Bind(d.DKsF1, P, 232), Bind(d.DKsF2, P, 234), Bind(d.DKsF3, P, 236), Bind(d.DKsF4, P, 238),
        Bind(d.DKsF5, P, 240), Bind(d.DKsF6, P, 242), Bind(d.DKsF7, P, 244), Bind(d.DKsF8, P, 246),
        Bind(d.DKsNone, P3, 129),
        Bind(d.DKsOk, P3, 127),
        Bind(d.DKsConF1, P3, 132), Bind(d.DKsConF2, P3, 134), Bind(d.DKsConF3, P3, 136),
        Bind(d.DKsConF4, P3, 138), Bind(d.DKsConF5, P3, 140), Bind(d.DKsConF6, P3, 142),
        Bind(d.DKsConF7, P3, 144), Bind(d.DKsConF8, P3, 146),
        // bottom bar
        Bind(d.DMyState, P, 8), Bind(d.DMyBag, P, 9), Bind(d.DMyMagic, P, 10), Bind(d.DOption, P, 11),
        Bind(d.DBotMiniMap, P, BottomButtonLayout.MiniMap.picture),
        Bind(d.DBotTrade, P, BottomButtonLayout.Trade.picture),
        Bind(d.DBotGuild, P, BottomButtonLayout.Guild.picture),
        Bind(d.DBotGroup, P, BottomButtonLayout.Group.picture),
        Bind(d.DBotPlusAbil, P, BottomButtonLayout.PlusAbil.picture),
        Bind(d.DBotExit, P, BottomButtonLayout.Exit.picture),
        Bind(d.DBotLogout, P, BottomButtonLayout.Logout.picture),
        Bind(d.DBotMemo, P3, BottomButtonLayout.Memo.picture),
        Bind(d.DbtMessage, G, 34), Bind(d.DSayRecord, G, 32), Bind(d.DBotFriend, P3, 34),
        Bind(d.AutoCRY, P3, 288), Bind(d.Challenge, P3, 36),
        Bind(d.buttUseBatter, P, 1120),
        Bind(d.DGlory, G, 1),
        // state windows
        Bind(d.DStateTab, P2, 744),
        Bind(d.DLiquorProgress, P2, 575),
        Bind(d.DBatterPopMenu, P, 911),
        Bind(d.DCloseHeroState, P, 371),
        Bind(d.DPrevStateHero, P, 373), Bind(d.DNextStateHero, P, 372),
        Bind(d.DHeroStateTab, P2, 746),
        Bind(d.DSHPageUp, P, 398), Bind(d.DSHPageDown, P, 396),
        Bind(d.DHeroLiquorProgress, P2, 575),
        Bind(d.DHeroBatterPopMenu, P, 911),
        // deal, group, crafting, revive and hero windows
        Bind(d.DDealOk, P, 391), Bind(d.DDGold, P, 28), Bind(d.DDRGold, P, 28),
        Bind(d.DBGroupUp, P, 297), Bind(d.DBGroupUp1, P, 297),
        Bind(d.DBGroupDown, P, 298), Bind(d.DBGroupDown1, P, 298),
        Bind(d.DbtAddStarOK, G, 27), Bind(d.DbtCloseAddstar, G, 28),
        Bind(d.DbtItemOptOK, G, 326), Bind(d.DbtItemOptClose, G, 236),
        Bind(d.DItemsUpOk, P3, 463), Bind(d.DItemsUpClose, P, 64),
        Bind(d.DMakeWineHelp, P2, 590), Bind(d.DMaterialMemo, P2, 590),
        Bind(d.DbtThere, G, 369), Bind(d.dbtCity, G, 368),
        Bind(d.DGetHeroClose, P, 371),
        Bind(d.DSelHero1, P2, 508), Bind(d.DSelHero2, P2, 508),
        Bind(d.DHeroMent, P, 1546), Bind(d.DHeroMentCancel, P, 1546), Bind(d.DStartMent, P, 1542),
        Bind(d.DMentHero, P, 1548), Bind(d.DCancelMentHero, P, 1548),
        Bind(d.DHeroLeftSel1, P, 1564), Bind(d.DHeroLeftSel2, P, 1564),
        Bind(d.DHeroRightSel1, P, 1561), Bind(d.DHeroRightSel2, P, 1561),
        Bind(d.DStartTraining, P, 1548),

        // Skin pass: the skin library's pictures replace the first ones.
        Bind(d.DStateWin, S, 272).If(S, 271),
        Bind(d.DItemBag, S, 296),
        Bind(d.DBottom, S, 0),
        Bind(d.DLogIn, S, 156).IfPresent().Placed(Where::Centre),
        Bind(d.DMsgDlg, S, 104).IfPresent().Placed(Where::Centre),
        Bind(d.DMerchantDlg, S, 102).IfPresent(),
        Bind(d.DMenuDlg, S, 144).IfPresent(),
        Bind(d.DSellDlg, S, 392).IfPresent(),
        Bind(d.DKeySelDlg, S, 229),
        Bind(d.DGroupDlg, S, 120).IfPresent(),
        // the own deal window first: the other party's stands left of it
        Bind(d.DDealDlg, S, 389).IfPresent().Placed(Where::RightEdge),
        Bind(d.DDealRemoteDlg, S, 390).IfPresent().Placed(Where::LeftOfDeal),
        Bind(d.DUserState1, S, 270).If(S, 272).Placed(Where::TwiceFromRight),
        Bind(d.DGuildEditNotice, S, 181),
        Bind(d.DAdjustAbility, S, 90),
        Bind(d.DShop, S, 114),
        Bind(d.DStorage, S, 299),
        Bind(d.DwinSell, S, 132).IfPresent(),
        Bind(d.DWinSellInput, S, 351),
        Bind(d.DTalkFull, S, 1),
        Bind(d.DBeltDlg, S, 3),
        Bind(d.DWSens, S, 306).IfPresent().At(138, 63),
        Bind(d.DWinVqLeigua, S, 1051),
        Bind(d.DWinMagic, S, 274),
        Bind(d.DWinChatMode, S, 4),
        Bind(d.DWinMItem, S, 145).IfPresent().At(138, 63),
        Bind(d.DwinWisper, S, 2),
        Bind(d.DLostItem, S, 144).IfPresent().At(138, 163),
        Bind(d.DLoginNew, S, 170).At(448, 557),
        Bind(d.DLoginOk, S, 168).At(90, 557),
        Bind(d.DLoginChgPw, S, 169).At(268, 557),
        Bind(d.DLoginClose, S, 171).At(614, 557),
        Bind(d.DscSelect1, S, 67), Bind(d.DscSelect2, S, 67), Bind(d.DscStart, S, 68),
        Bind(d.DscNewChr, S, 69), Bind(d.DscEraseChr, S, 70), Bind(d.DscExit, S, 71),
        Bind(d.DCreateChr, S, 66).IfPresent(),
        Bind(d.DccWarrior, S, 74), Bind(d.DccWizzard, S, 76), Bind(d.DccMonk, S, 75),
        Bind(d.DccReserved, S, 21), Bind(d.DccMale, S, 78), Bind(d.DccFemale, S, 77),
        Bind(d.DccOk, S, 79), Bind(d.DccClose, S, 80),
        Bind(d.DKsF1, S, 232), Bind(d.DKsF2, S, 234), Bind(d.DKsF3, S, 236), Bind(d.DKsF4, S, 238),
        Bind(d.DKsF5, S, 240), Bind(d.DKsF6, S, 242), Bind(d.DKsF7, S, 244), Bind(d.DKsF8, S, 246),
        Bind(d.DKsNone, S, 231),
        Bind(d.DKsOk, S, 256),
        Bind(d.DMyState, S, 26), Bind(d.DMyBag, S, 25), Bind(d.DMyMagic, S, 20), Bind(d.DOption, S, 15),
        Bind(d.DBotMiniMap, S, 14), Bind(d.DBotTrade, S, 22), Bind(d.DBotGuild, S, 23),
        Bind(d.DBotGroup, S, 24), Bind(d.DBotPlusAbil, S, 95),
        Bind(d.DBotExit, S, 12), Bind(d.DBotLogout, S, 13), Bind(d.DBotMemo, S, 17),
        Bind(d.DbtMessage, S, 21), Bind(d.DSayRecord, S, 16), Bind(d.DBotFriend, S, 11),
        Bind(d.AutoCRY, S, 18), Bind(d.Challenge, S, 19),
        Bind(d.DDealOk, S, 106), Bind(d.DDGold, S, 28), Bind(d.DDRGold, S, 28),
    };
    // The close buttons all take the skin's close picture.
    for (engine::TEngDConTrol* close :
         std::initializer_list<engine::TEngDConTrol*>{
             d.DCloseState, d.DCloseBag, d.DbtCloseMagic, d.DbtCloseStorage, d.DGrpDlgClose, d.DDealClose,
             d.DGDClose, d.DGEClose, d.DWSensClose, d.DbtVqLeiguaClose, d.DCloseUS1, d.DMerchantDlgClose,
             d.DMenuClose, d.DLostItemClose, d.DbtDwinSellClose, d.DbtCloseMsgDlg, d.DAdjustAbilClose})
        rows.push_back(Bind(close, S, 109));
    return rows;
}

engine::TEngZvImages* Library(const DialogLibraries& libs, Lib lib) {
    switch (lib) {
        case Lib::P: return libs.P;
        case Lib::P2: return libs.P2;
        case Lib::P3: return libs.P3;
        case Lib::G: return libs.G;
        case Lib::S: return libs.S;
        case Lib::F: return libs.F;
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
    if (row.when != When::Always || row.where != Where::Stay) {
        engine::TEngZvImages* testLibrary = Library(libs, row.testLib);
        tested = testLibrary ? testLibrary->ImageAt(row.testIndex) : nullptr;
        if (row.when != When::Always && !tested) return false;
    }
    row.control->UseLibraryImage(library, row.index);
    boundRow[row.control] = i;
    if (!tested) return true;
    const int w = tested->Width, h = tested->Height;
    engine::TEngDConTrol& c = *row.control;
    switch (row.where) {
        case Where::Stay: break;
        case Where::At: c.Left = row.x, c.Top = row.y; break;
        case Where::Centre: c.Left = (Screen.ScreenWidth - w) / 2, c.Top = (Screen.ScreenHeight - h) / 2; break;
        case Where::RightEdge: c.Left = Screen.ScreenWidth - w, c.Top = 0; break;
        case Where::LeftOfDeal: c.Left = d.DDealDlg->Left - w, c.Top = 0; break;
        case Where::TwiceFromRight: c.Left = Screen.ScreenWidth - 2 * w, c.Top = 0; break;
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
