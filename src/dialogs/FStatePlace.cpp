// Where the windows that open stand: one rule for all of them.
#include <optional>

#include "actors/Actor.h"
#include "dialogs/FState.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

// The hero's figure about the centre of its cell: its body and the bars above its head, its name
// below its feet.
constexpr int32_t kFigureHalfWidth = 32, kFigureAbove = 96, kFigureBelow = 40;

std::optional<ScreenBox> HeroFigureBox() {
    const TActor* hero = Actors.CompanionActor;
    if (!hero || !Actors.PlayerActor || hero->Dead) return std::nullopt;
    int32_t x = 0, y = 0;
    TPlayScene::CellToScreen(hero->DisplayX, hero->DisplayY, x, y);
    x += hero->ShiftX;
    y += hero->ShiftY;
    return ScreenBox{x - kFigureHalfWidth, y - kFigureAbove, 2 * kFigureHalfWidth, kFigureAbove + kFigureBelow};
}

}  // namespace

std::vector<ScreenBox> TFrmDlg::KeepClearBoxes() const {
    std::vector<ScreenBox> boxes = ShownBoxes({DHeroIcon, DBottom});
    if (const auto figure = HeroFigureBox()) boxes.push_back(*figure);
    return boxes;
}

void TFrmDlg::PlaceOpened(engine::TEngDWindow& window) { vq::PlaceOpened(window, KeepClearBoxes()); }

void TFrmDlg::ShowPlaced(engine::TEngDWindow* window) {
    window->SetVisible(true);
    PlaceOpened(*window);
}

void TFrmDlg::ToggleWindow(engine::TEngDWindow* window) {
    if (window->Visible)
        window->SetVisible(false);
    else
        ShowPlaced(window);
}

}  // namespace vq
