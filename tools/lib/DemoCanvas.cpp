/*
 * Draws the shapes and text of the demo pictures straight into their ARGB pixel arrays.
 * Rectangles, frames, bands, trapezoids and button faces all come down to FillRect, which clips
 * once for the whole area; discs, rings, pasted pieces and glyphs go through Put, which checks
 * each pixel. Pixels are overwritten and not mixed, so where shapes overlap the later call wins.
 * Shade and Blend only compute colours for the other calls.
 */
#include "lib/DemoCanvas.h"

#include <algorithm>

#include "platform/font/FontCache.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

void Put(FixturePicture& picture, int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    picture.argb[static_cast<size_t>(y) * picture.width + x] = argb;
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

}  // namespace

FixturePicture BlankPicture(int width, int height, uint32_t argb) {
    FixturePicture picture;
    picture.width = width;
    picture.height = height;
    picture.argb.assign(static_cast<size_t>(width) * height, argb);
    return picture;
}

// A rectangle wholly outside, or with no positive size, leaves an empty range and draws nothing.
// With x = -3 and width 10, columns 0 to 6 are filled.
void FillRect(FixturePicture& picture, DemoRect rect, uint32_t argb) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, picture.width);
    const int bottom = std::min(rect.y + rect.height, picture.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) picture.argb[static_cast<size_t>(y) * picture.width + x] = argb;
    }
}

void FrameRect(FixturePicture& picture, DemoRect rect, int thickness, uint32_t argb) {
    FillRect(picture, {rect.x, rect.y, rect.width, thickness}, argb);
    FillRect(picture, {rect.x, rect.y + rect.height - thickness, rect.width, thickness}, argb);
    FillRect(picture, {rect.x, rect.y, thickness, rect.height}, argb);
    FillRect(picture, {rect.x + rect.width - thickness, rect.y, thickness, rect.height}, argb);
}

void FillDisc(FixturePicture& picture, int centreX, int centreY, int radius, uint32_t argb) {
    // A thickness above the radius leaves no hole, so the ring is a full disc.
    DrawRing(picture, centreX, centreY, radius, radius + 1, argb);
}

void DrawRing(FixturePicture& picture, int centreX, int centreY, int radius, int thickness, uint32_t argb) {
    const int outer = radius * radius;
    const int innerRadius = radius - thickness;
    // With no hole the bound is -1 and not 0, since the test below is strict and would otherwise
    // drop the centre pixel, where d is 0. Radius 5 with thickness 1 paints distances squared from
    // 17 to 25.
    const int inner = innerRadius > 0 ? innerRadius * innerRadius : -1;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int d = dx * dx + dy * dy;
            if (d <= outer && d > inner) Put(picture, centreX + dx, centreY + dy, argb);
        }
    }
}

void FillTrapezoid(FixturePicture& picture, int centreX, int top, int bottom, int topWidth, int bottomWidth,
                   uint32_t argb) {
    const int rows = bottom - top;
    for (int row = 0; row < rows; ++row) {
        // Dividing by rows - 1 lets the last row reach bottomWidth exactly; a single row keeps
        // topWidth. From 2 to 22 over 16 rows, row 1 is 3 wide and row 15 is 22.
        const int width = topWidth + (bottomWidth - topWidth) * row / std::max(rows - 1, 1);
        FillRect(picture, {centreX - width / 2, top + row, width, 1}, argb);
    }
}

void FillBands(FixturePicture& picture, DemoRect rect, uint32_t topArgb, uint32_t bottomArgb, int bands) {
    bands = std::max(bands, 1);
    for (int band = 0; band < bands; ++band) {
        // Both edges come from the full height, so bands meet without gaps and rounding never adds
        // up: height 10 in 3 bands gives 3, 3 and 4 rows.
        const int y0 = rect.y + rect.height * band / bands;
        const int y1 = rect.y + rect.height * (band + 1) / bands;
        FillRect(picture, {rect.x, y0, rect.width, y1 - y0}, Blend(topArgb, bottomArgb, band, std::max(bands - 1, 1)));
    }
}

void DrawButtonFace(FixturePicture& picture, DemoRect rect, uint32_t argb, bool pressed) {
    // When pressed, the top-left edge turns darker than the face and the bottom-right one lighter,
    // the reverse of the raised look.
    const uint32_t light = Shade(argb, pressed ? 60 : 160);
    const uint32_t dark = Shade(argb, pressed ? 160 : 50);
    FillRect(picture, rect, pressed ? Shade(argb, 75) : argb);
    FillRect(picture, {rect.x, rect.y, rect.width, 2}, light);
    FillRect(picture, {rect.x, rect.y, 2, rect.height}, light);
    FillRect(picture, {rect.x, rect.y + rect.height - 2, rect.width, 2}, dark);
    FillRect(picture, {rect.x + rect.width - 2, rect.y, 2, rect.height}, dark);
}

void PastePicture(FixturePicture& picture, const FixturePicture& piece, int x, int y) {
    for (int row = 0; row < piece.height; ++row) {
        for (int column = 0; column < piece.width; ++column) {
            const uint32_t argb = piece.argb[static_cast<size_t>(row) * piece.width + column];
            // Any alpha above 0 counts as opaque: the pixel is copied with its alpha, not blended.
            if (argb >> 24) Put(picture, x + column, y + row, argb);
        }
    }
}

void DrawLabel(FixturePicture& picture, DemoRect rect, std::u8string_view text, int pixelSize, uint32_t argb) {
    auto face = font::OpenFont(GbkText(u8"宋体"), pixelSize);
    if (!face) return;
    const std::string gbk = GbkText(text);
    const font::TextExtent extent = face->MeasureText(gbk);
    // Text wider than the rectangle starts left of it and is clipped only by the picture: 60
    // pixels in a width of 40 begin 10 pixels early.
    int penX = rect.x + (rect.width - extent.width) / 2;
    const int baseline = rect.y + (rect.height - extent.height) / 2 + face->Ascent();
    for (char32_t code : text::GbkToUtf32(gbk)) {
        const font::GlyphBitmap glyph = face->Glyph(code, font::GlyphFormat::Mono);
        const font::GlyphMetrics& m = glyph.metrics;
        for (int y = 0; y < m.blackBoxY; ++y) {
            for (int x = 0; x < m.blackBoxX; ++x) {
                // Mono glyphs hold one bit per pixel, leftmost in the highest bit, in rows `pitch`
                // bytes apart. Column 10 is bit 0x20 of byte 1.
                const size_t at = static_cast<size_t>(y) * glyph.pitch + x / 8;
                if (at < glyph.bits.size() && (glyph.bits[at] & (0x80 >> (x % 8))) != 0)
                    Put(picture, penX + m.originX + x, baseline - m.originY + y, argb);
            }
        }
        penX += m.cellIncX;
    }
}

uint32_t Shade(uint32_t argb, int percent) {
    uint32_t out = argb & 0xFF000000u;
    // Alpha is kept, and each channel is capped before the shift so that it cannot spill into its
    // neighbour. 0xFF3366CC at 160 percent gives 0xFF51A3FF, the blue 326 being cut to 255.
    for (int shift : {16, 8, 0}) out |= std::min<uint32_t>(Channel(argb, shift) * percent / 100, 255) << shift;
    return out;
}

uint32_t Blend(uint32_t fromArgb, uint32_t toArgb, int step, int steps) {
    uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        const int from = static_cast<int>(Channel(fromArgb, shift));
        const int to = static_cast<int>(Channel(toArgb, shift));
        // Signed arithmetic lets a channel fall as well as rise: 200 to 100 at step 1 of 3 gives
        // 167. Alpha is blended too. `step` must stay within 0..steps, or a channel can leave its
        // 8 bits.
        out |= static_cast<uint32_t>(from + (to - from) * step / std::max(steps, 1)) << shift;
    }
    return out;
}

}  // namespace vq::tools
