#pragma once
// The plain face of a dialog control that no picture shows: a window is an opaque panel of its size, a
// button its caption centred in a frame of its size. Drawn in the dialog windows' colours.
namespace vq::engine {
class TEngDConTrol;
}

namespace vq {

void PaintPlainFace(engine::TEngDConTrol& control);

}  // namespace vq
