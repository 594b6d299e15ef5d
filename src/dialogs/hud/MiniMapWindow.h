#pragma once
// The minimap window DWMiniMap: the current map's overview picture in the top-right corner, as a small
// view following the player or the whole map scaled into a large view; its buttons down its left edge,
// the size button and the bar's minimap button.
//
// Its geometry: a map cell is 1.5 overview-picture pixels wide and 1 high; the small view shows
// 120 x 120 picture pixels around the player, the large view the whole picture scaled into 240 x 240.
#include <cstdint>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/Directions.h"

namespace vq {

namespace engine {
class TEngEIImages;
}

struct TMiniMapRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The part of a pw x ph picture the small view shows around the picture point (px, py): from 60
// before the point, stopped at the picture's edges; on a picture narrower (or lower) than 120 the
// left (top) becomes negative.
TMiniMapRect MiniMapSourceRect(int32_t px, int32_t py, int32_t pw, int32_t ph);
// A picture point on the large view, from the view's corner (nearest pixel).
Cell LargeMapPoint(int32_t px, int32_t py, int32_t pw, int32_t ph);
// The map cell under a point of the large view, from the view's corner.
Cell LargeMapCellAt(int32_t x, int32_t y, int32_t pw, int32_t ph);

class TMiniMapWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    // Leaving play hides it.
    void ResetForPlay() override;

    // The overview picture of a minimap number: Vq\Data\Mmap for 190..300, an interface picture for
    // some numbers from 10301, else Data\mmap; nullptr when none has a size.
    engine::TEngEIImages* MiniMapPicture(int32_t number) const;
    // The small view following the player (mode 1) or the whole map scaled into the large view, with
    // the marks, the player and the creatures around it.
    void DWMiniMapDirectPaint();
    // The map cell under the mouse (screen point) into the cell read-out.
    void DWMiniMapMouseMove(int x, int y);
    // Left button: the other view; right button: translucent or not.
    void DWMiniMapMouseDown(engine::MouseButton button);
    // The bar's button (and its key): closes a shown minimap, else asks the server for it (behind the
    // request guard, which it leaves).
    void DBotMiniMapClick();
    // The quest button: the small view grows, the large one closes; a hidden minimap is asked for.
    void DbtMissionClick();
    void DbtActionClick();
    // The size button: the other view, with the minimap's buttons only on the small one.
    void EngDButton3Click();

private:
    void PaintSmallMiniMap(engine::TEngEIImages& picture, const TMiniMapRect& source);
    void PaintLargeMiniMap(engine::TEngEIImages& picture, int32_t px, int32_t py);
    void PaintMiniMapRoad(int32_t pw, int32_t ph);
    void PaintMiniMapMarks(const TMiniMapRect& source, int32_t pw, int32_t ph);
    void PaintMiniMapDots(int32_t px, int32_t py, const TMiniMapRect& source);
    // Moves and sizes the minimap to a square of the side at the drawing area's right edge.
    void PlaceMiniMap(int32_t side);
    // A button's bound picture, + 1 while pressed; the quest button lights while a quest notice is new.
    void PaintButtonFace(const engine::TEngDButton& button);
};

}  // namespace vq
