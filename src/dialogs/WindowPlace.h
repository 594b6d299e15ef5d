#pragma once
// Where top windows stand on the drawing area: at their own places, moved only to lie whole on it.
#include <cstdint>
#include <initializer_list>

namespace vq {

namespace engine {
class TEngDConTrol;
class TEngDWindow;
}

// A box on the drawing area.
struct ScreenBox {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// Whether two boxes share a pixel.
bool Overlap(const ScreenBox& a, const ScreenBox& b);
// A control's own box on the drawing area.
ScreenBox OwnBox(const engine::TEngDConTrol& control);
// What a control covers on the drawing area: its own box and those of its shown children, which may
// stand past its edges.
ScreenBox CoveredBox(const engine::TEngDConTrol& control);
// Moves the shown windows of a group (a window and those placed against it) together, as little as it
// can, so that all they cover lies whole on the drawing area; on an axis where the group is larger than
// the screen, each window is moved on its own instead.
void KeepOnScreen(std::initializer_list<engine::TEngDConTrol*> group);
// Shows a window at (x, y), moved so that it stays wholly on the drawing area.
void ShowWindowAt(engine::TEngDWindow& window, int32_t x, int32_t y);

}  // namespace vq
