#pragma once
// Where top windows stand on the drawing area: whole on the screen, and clear of the windows that
// would cover them.
#include <cstdint>
#include <vector>

namespace vq {

namespace engine {
class TEngDConTrol;
class TEngDWindow;
}

// Moves the window, as little as it can, so that it lies whole on the drawing area.
void KeepOnScreen(engine::TEngDConTrol& window);
// Shows a window at (x, y), moved so that it stays wholly on the drawing area.
void ShowWindowAt(engine::TEngDWindow& window, int32_t x, int32_t y);
// The shown floating windows beside this one (its parent's other children), which are drawn over it.
std::vector<const engine::TEngDConTrol*> ShownTopWindows(const engine::TEngDConTrol& window);
// A window that one of the shown others overlaps moves beside one of them (right of, left of, below
// or above; or in the corner of two of them), to the nearest such place that is whole on the screen and clear of them all. Without
// such a place it stays where it is. Whether it is clear of them now.
bool MoveClearOf(engine::TEngDConTrol& window, const std::vector<const engine::TEngDConTrol*>& others);
// A window opened or shown over the others moves clear of every shown floating window beside it and of
// the fixed panels given (which the floating windows would cover).
bool MoveClearOfShown(engine::TEngDConTrol& window, const std::vector<const engine::TEngDConTrol*>& panels);
// A panel shown under the floating windows (not floating itself): each shown floating window it lies
// under moves clear of it and of the others.
void MoveShownClearOf(const engine::TEngDConTrol& panel);

}  // namespace vq
