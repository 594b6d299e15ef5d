#pragma once
// The minimap's geometry. A map cell is 1.5 overview-picture pixels wide and 1 high; the small view
// shows 120 x 120 picture pixels around the player, the large view the whole picture scaled into
// 240 x 240.
#include <cstdint>

#include "world/Directions.h"

namespace vq {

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

}  // namespace vq
