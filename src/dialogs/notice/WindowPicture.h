#pragma once
// The painter of the windows that show only their bound picture (and what they draw over it).

namespace vq::engine {
class TEngDConTrol;
}

namespace vq {

// Draws the control's bound picture at its place; nothing without one.
void DrawWindowPicture(const engine::TEngDConTrol& control);

}  // namespace vq
