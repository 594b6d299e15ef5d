#pragma once
// The colours the windows write their text in: ARGB for the engine's font drawing, 0x00BBGGRR for the
// text canvases.
#include <cstdint>

namespace vq::argb {
inline constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kSilver = 0xFFC0C0C0, kRed = 0xFFFF0000,
                          kYellow = 0xFFFFFF00, kLightYellow = 0xFFF7EF8C;
}  // namespace vq::argb

namespace vq::bgr {
inline constexpr uint32_t kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kRed = 0x0000FF, kBlue = 0xFF0000;
}  // namespace vq::bgr
