/*
 * Shows up to two stored heroes and asks the server for the one the player selects. Painting and
 * clicking both read Hero.RetrievableHeroes directly, so the window keeps no copy and a changed
 * list shows at the next paint. The entry number links a select button, its list entry and its
 * column in kPlaces. A selection sends the request and hides the window.
 */
#include "dialogs/hero/GetHeroWindow.h"

#include <array>

#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroBrief.h"
#include "dialogs/ControlPicture.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

// Where each entry's portrait, centred name, level and job name go in the window.
struct EntryPlace {
    int32_t portraitX, portraitY, nameCentre, valueX;
};
// Index 0 is the left column and index 1 the right; the order must match the select buttons in
// Bind and the entries of RetrievableHeroes.
constexpr std::array<EntryPlace, 2> kPlaces{{{32, 76, 74, 67}, {150, 77, 192, 184}}};
constexpr int32_t kNameY = 58, kLevelY = 192, kJobY = 206;
constexpr int32_t kPressedShift = 2;

}  // namespace

void TGetHeroWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWiGetHero->OnDirectPaint = [this](TEngDConTrol*, int32_t) { DWiGetHeroDirectPaint(); };
    f.DGetHeroClose->OnClick = [this](TEngDConTrol*, int, int) { DGetHeroCloseClick(); };
    const std::array<engine::TEngDButton*, 2> select{f.DSelHero1, f.DSelHero2};
    for (int32_t entry = 0; entry < 2; ++entry) {
        engine::TEngDButton* button = select[size_t(entry)];
        // The select buttons paint themselves, moving their picture by kPressedShift while held
        // down, so only the close button is given to UsePressedFace.
        button->OnDirectPaint = [button](TEngDConTrol*, int32_t) {
            DrawControlPicture(*button, button->Pressed ? kPressedShift : 0);
        };
        button->OnClick = [this, entry](TEngDConTrol*, int, int) { DSelHero1Click(entry); };
    }
    f.UsePressedFace({f.DGetHeroClose});
}

void TGetHeroWindow::ResetForPlay() { Close(); }
void TGetHeroWindow::Close() { form_.DWiGetHero->SetVisible(false); }
void TGetHeroWindow::Open() { form_.DWiGetHero->SetVisible(true); }

void TGetHeroWindow::DWiGetHeroDirectPaint() {
    const engine::TEngDWindow* window = form_.DWiGetHero;
    DrawControlPicture(*window);
    const int32_t L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        const THeroListEntry& hero = Hero.RetrievableHeroes[i];
        // An empty entry leaves its column blank, but its select button stays; DSelHero1Click
        // ignores a click on it.
        if (hero.Empty()) continue;
        const EntryPlace& p = kPlaces[i];
        herobrief::DrawPortrait(hero, L + p.portraitX, T + p.portraitY);
        herobrief::DrawCachedCentred(hero.Name(), L + p.nameCentre, T + kNameY, herobrief::kSkyBlue);
        herobrief::DrawCachedName(std::to_string(hero.Level()), L + p.valueX, T + kLevelY, herobrief::kGold);
        herobrief::DrawCachedName(herobrief::JobName(hero.Job()), L + p.valueX, T + kJobY, herobrief::kGold);
    }
}

void TGetHeroWindow::DSelHero1Click(int32_t entry) {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (entry < 0 || entry > 1) return;
    const THeroListEntry& hero = Hero.RetrievableHeroes[size_t(entry)];
    if (hero.Empty()) return;
    // The selector and the name together tell the server which hero is meant. The window then
    // closes without waiting for the answer.
    if (frmMain) frmMain->HeroArea().SendRetrieveHero(hero.Selector(), hero.Name());
    Close();
}

void TGetHeroWindow::DGetHeroCloseClick() { Close(); }

// The select buttons end at y 191 (171 + 20), just above the level line at kLevelY 192; moving
// either one means checking the other.
void TGetHeroWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWiGetHero, 264, 177},
        {f.DGetHeroClose, 244, 16, 14, 20},
        // the choices between the portraits and the levels written at y 192 below them
        {f.DSelHero1, 66, 171, 52, 20},
        {f.DSelHero2, 184, 171, 52, 20},
    });
    // clang-format on
}

// Both select buttons share picture 508, as they differ only in the entry they ask for.
void TGetHeroWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWiGetHero, P2, 501).IfPresent(),
        ImageOf(f.DGetHeroClose, P, 371),
        ImageOf(f.DSelHero1, P2, 508), ImageOf(f.DSelHero2, P2, 508),
    });
}

}  // namespace vq
