// Where the windows that open stand: one rule for all of them.
#include <optional>

#include "actors/Actor.h"
#include "dialogs/FState.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

// A figure about the centre of its cell: its body and the bars above its head, its name below its feet.
constexpr int32_t kFigureHalfWidth = 32, kFigureAbove = 96, kFigureBelow = 40;

std::optional<ScreenBox> FigureBox(const TActor* actor) {
    if (!actor || !Actors.PlayerActor || actor->Dead) return std::nullopt;
    int32_t x = 0, y = 0;
    TPlayScene::CellToScreen(actor->DisplayX, actor->DisplayY, x, y);
    x += actor->ShiftX;
    y += actor->ShiftY;
    return ScreenBox{x - kFigureHalfWidth, y - kFigureAbove, 2 * kFigureHalfWidth, kFigureAbove + kFigureBelow};
}

// The player's own figure: a window that has to move keeps off it where it can.
std::vector<ScreenBox> PlayerFigure() {
    const auto figure = FigureBox(Actors.PlayerActor);
    return figure ? std::vector<ScreenBox>{*figure} : std::vector<ScreenBox>{};
}

}  // namespace

std::vector<ScreenBox> TFrmDlg::KeepClearBoxes() const {
    std::vector<ScreenBox> boxes = ShownBoxes({DHeroIcon, DBottom});
    if (const auto figure = FigureBox(Actors.CompanionActor)) boxes.push_back(*figure);
    return boxes;
}

void TFrmDlg::PlaceOpened(engine::TEngDWindow& window) { vq::PlaceOpened(window, KeepClearBoxes(), PlayerFigure()); }

void TFrmDlg::PlaceShownClearOf(const engine::TEngDConTrol& panel) {
    MoveShownClearOf(panel, KeepClearBoxes(), PlayerFigure());
}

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
