#pragma once
// Faces by family name, pixel size and style, opened once and shared for the life of the process.
#include <memory>
#include <string_view>

#include "platform/font/FontFace.h"

namespace vq::font {

// The face for a family name as the program writes it (GBK), e.g. GbkText(u8"宋体"). A face that is
// not a CJK face draws the Chinese characters it lacks with the Song face of the same size and style.
// Nullptr for a size outside 1..kMaxPixelSize or when no usable font is installed.
constexpr int kMaxPixelSize = 512;
std::shared_ptr<FontFace> OpenFont(std::string_view familyGbk, int pixelSize, FontStyle style = {});

// A font size in points as pixels on the 96-dpi screen the program was laid out for (9 -> 12).
int PointsToPixels(int points);

}  // namespace vq::font
