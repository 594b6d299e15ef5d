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
        ImageOf(d.DChgPw, P, 50).IfPresent(),
        ImageOf(d.DSelServerDlg, P, 256).IfPresent().Placed(ImageWhere::Centre),
        ImageOf(d.DFriendDlg, P3, 475).IfPresent(),
        ImageOf(d.DChgGamePwd, P, 689).If(P, 50),
        ImageOf(d.DSayRecordWin, P, 1150),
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
        // group, crafting and revive windows
        // deal, group and hero windows

        // Skin pass: the skin library's pictures replace the first ones.
        ImageOf(d.DLogIn, S, 156).IfPresent().Placed(ImageWhere::Centre),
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
    };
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
