#pragma once
// Simple drawing into fixture pictures for the demo folder: flat fills, frames, discs, stepped
// gradients and text labels.
#include <cstdint>
#include <string_view>

#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

// The transparent colour, and the figures' skin.
inline constexpr uint32_t kClear = 0x00000000u, kSkinTone = 0xFFFFCC99u;

struct DemoRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture of width × height filled with one colour (0xAARRGGBB; alpha 0 is transparent).
FixturePicture BlankPicture(int width, int height, uint32_t argb);

// Every drawing call clips to the picture.
void FillRect(FixturePicture& picture, DemoRect rect, uint32_t argb);
void FrameRect(FixturePicture& picture, DemoRect rect, int thickness, uint32_t argb);
void FillDisc(FixturePicture& picture, int centreX, int centreY, int radius, uint32_t argb);
// A ring: the disc of `radius` without the disc of `radius - thickness`.
void DrawRing(FixturePicture& picture, int centreX, int centreY, int radius, int thickness, uint32_t argb);
// Rows from `top` to `bottom` (exclusive) centred on centreX, their width going linearly from
// topWidth to bottomWidth.
void FillTrapezoid(FixturePicture& picture, int centreX, int top, int bottom, int topWidth, int bottomWidth,
                   uint32_t argb);
// Fills the rectangle with `bands` horizontal bands going from the top colour to the bottom one.
void FillBands(FixturePicture& picture, DemoRect rect, uint32_t topArgb, uint32_t bottomArgb, int bands);
// A raised button face: a filled rectangle with a light top-left and a dark bottom-right edge.
void DrawButtonFace(FixturePicture& picture, DemoRect rect, uint32_t argb, bool pressed);

// Draws the opaque pixels of `piece` with its top left corner at (x, y).
void PastePicture(FixturePicture& picture, const FixturePicture& piece, int x, int y);

// Writes a UTF-8 text in the Song face at pixelSize, centred in the rectangle. Without an
// installed CJK font nothing is written (the picture stays readable by its shapes).
void DrawLabel(FixturePicture& picture, DemoRect rect, std::u8string_view text, int pixelSize, uint32_t argb);

// The colour with each of red, green and blue scaled by percent / 100 (at most 255).
uint32_t Shade(uint32_t argb, int percent);
// The colour a given fraction (0..steps) of the way from one colour to another.
uint32_t Blend(uint32_t fromArgb, uint32_t toArgb, int step, int steps);

}  // namespace vq::tools
