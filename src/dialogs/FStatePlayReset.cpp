// What leaving play does to the dialog windows: every play window hidden and the state windows'
// pictures bound again; then each window's own reset.
#include <initializer_list>

#include "dialogs/FState.h"
#include "engine/EngVorn3QIL.h"

namespace vq {

namespace {

constexpr int kStateWinPicture = 207;   // in Data\Prguse3
constexpr int kStateHeroPicture = 384;  // in Data\Prguse3

// A window through its own hiding (a floating one comes to the front); any other control loses its
// visible flag only.
void HideControl(engine::TEngDConTrol* control) {
    if (auto* window = dynamic_cast<engine::TEngDWindow*>(control)) {
        window->SetVisible(false);
    } else {
        control->Visible = false;
    }
}

void HideAll(std::initializer_list<engine::TEngDConTrol*> controls) {
    for (engine::TEngDConTrol* control : controls) HideControl(control);
}

void ClearVisibleFlags(std::initializer_list<engine::TEngDConTrol*> controls) {
    for (engine::TEngDConTrol* control : controls) control->Visible = false;
}

// Binds the picture when the library holds it.
void BindWhenPresent(engine::TEngDConTrol* control, engine::TEngZvImages* library, int index) {
    if (library && library->ImageAt(index)) control->UseLibraryImage(library, index);
}

}  // namespace

void TFrmDlg::ResetPlayWindows() {
    if (DWinVqLeigua->Visible) HideControl(DWinVqLeigua);
    HideControl(DWinMItem);
    HideAll({DwinSell, DwinHole, DTalkFull, DItemBag, DStateWin, DMerchantDlg, DMerchantDlg1, DSellDlg,
             DMenuDlg, DKeySelDlg, DGroupDlg, DDealDlg, DWChallenge, DDealRemoteDlg, DGuildDlg, DGuildEditNotice,
             DAdjustAbility, DBoxs, DLieDragon, DLieDragonNpc});
    HideAll({DWiGetHero, DPlayDrink, DWPleaseDrink, DWSellOff, DWNewKivAssistant, DShop, DItemsUp, DFriendDlg,
             DWMakeWineDesk, DLevelOrder, DStorage, DWinAddstar, DWinMagic});
    ClearVisibleFlags({DStateTab, DHeroStateTab, DSighIcon});
    HideAll({DMentHeroWin, DHeroTraining});
    ClearVisibleFlags({DHeroMent});
    BindWhenPresent(DStateWin, imageLibraries_.P3, kStateWinPicture);
    BindWhenPresent(DStateHero, imageLibraries_.P3, kStateHeroPicture);
    // Each window's own reset; the hero state window's hides the hero's windows.
    windows_.ResetForPlay();
}

}  // namespace vq
