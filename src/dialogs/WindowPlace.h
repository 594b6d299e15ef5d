#pragma once
// Where top windows stand on the drawing area: whole on the screen, and clear of what they would cover
// or what would cover them.
#include <cstdint>
#include <vector>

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
// The covered boxes of the shown controls among these.
std::vector<ScreenBox> ShownBoxes(const std::vector<const engine::TEngDConTrol*>& controls);
// Moves the window, as little as it can, so that its box lies whole on the drawing area.
void KeepOnScreen(engine::TEngDConTrol& window);
// Shows a window at (x, y), moved so that it stays wholly on the drawing area.
void ShowWindowAt(engine::TEngDWindow& window, int32_t x, int32_t y);
// The shown floating windows beside this one (its parent's other children), which are drawn over it.
std::vector<const engine::TEngDConTrol*> ShownTopWindows(const engine::TEngDConTrol& window);
// A window that overlaps one of the boxes moves beside one of them (right of, left of, below or above;
// in the corner of two of them; or against a screen edge), to the nearest such place that is whole on
// the screen and clear of them all. Without such a place it stays where it is. Whether it is clear now.
bool MoveClearOf(engine::TEngDConTrol& window, const std::vector<ScreenBox>& boxes);
bool MoveClearOf(engine::TEngDConTrol& window, const std::vector<const engine::TEngDConTrol*>& others);
// Where a window that opens stands: all it covers whole on the screen, clear of the fixed boxes (the
// figures and panels it must not hide) and of the floating windows already shown; where the screen has
// no such room, clear of the fixed boxes alone; failing that, where it is. A window that has to move
// keeps clear of the boxes `whenMoved` too where it can (it may open over them where it stands).
void PlaceOpened(engine::TEngDConTrol& window, const std::vector<ScreenBox>& fixed,
                 const std::vector<ScreenBox>& whenMoved = {});
// A panel that comes up under the floating windows: each shown floating window it lies under is placed
// again, as if it opened now.
void MoveShownClearOf(const engine::TEngDConTrol& panel, const std::vector<ScreenBox>& fixed,
                      const std::vector<ScreenBox>& whenMoved = {});

}  // namespace vq
