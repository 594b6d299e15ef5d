#pragma once
// The plain face of a dialog control that no picture shows: a window is an opaque panel of its size, a
// button its caption centred in a frame of its size. Drawn in the dialog windows' colours.
namespace vq::engine {
class TEngDConTrol;
class TEngDButton;
}

namespace vq {

void PaintPlainFace(engine::TEngDConTrol& control);
// The plain face of a button that stands alone and must read as one (a notice on the world, the
// drinking contest's throw): raised, sunk while pressed; lit (a notice's blink), its face and edge
// glow gold.
void PaintRaisedFace(engine::TEngDButton& button, bool lit);

}  // namespace vq
