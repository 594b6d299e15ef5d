#include "platform/font/TextCanvas.h"

#include "platform/font/FontCache.h"
#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "platform/font/GlyphBits.h"

using namespace vq::font;

namespace {

constexpr uint32_t kFill = 0x123456;
constexpr uint32_t kText = 0x00FFFF;  // yellow as 0x00BBGGRR
constexpr uint32_t kBack = 0x800000;

std::shared_ptr<FontFace> Song12() { return OpenFont(GbkText(u8"宋体"), 12); }

struct Drawn {
    int text = 0;   // pixels in the text colour
    int back = 0;   // pixels in the background colour
    int fill = 0;   // pixels left as they were
    int other = 0;  // anything else inside the extent
    int outsideChanged = 0;
};

// Draws the text at (x, y) on a canvas filled with kFill and sorts the pixels.
Drawn DrawAndCount(int mode, int x, int y, const std::string& text) {
    TextCanvas canvas;
    canvas.SetSize(120, 40);
    canvas.Fill(kFill);
    canvas.SetFont(Song12());
    canvas.SetTextColor(kText);
    canvas.SetBkColor(kBack);
    canvas.SetBkMode(mode);
    canvas.TextOut(x, y, text);
    TextExtent extent = canvas.MeasureText(text);
    Drawn drawn;
    for (int py = 0; py < canvas.Height(); ++py) {
        for (int px = 0; px < canvas.Width(); ++px) {
            uint32_t pixel = canvas.Pixel(px, py);
            bool inside = px >= x && px < x + extent.width && py >= y && py < y + extent.height;
            if (!inside) {
                drawn.outsideChanged += pixel != kFill;
            } else if (pixel == kText) {
                ++drawn.text;
            } else if (pixel == kBack) {
                ++drawn.back;
            } else if (pixel == kFill) {
                ++drawn.fill;
            } else {
                ++drawn.other;
            }
        }
    }
    return drawn;
}

}  // namespace

TEST(TextCanvas, TransparentAndOpaqueBackgrounds) {
    const std::string text = GbkText(u8"Ab中文");
    Drawn transparent = DrawAndCount(kTransparentBackground, 7, 5, text);
    Drawn opaque = DrawAndCount(kOpaqueBackground, 7, 5, text);
    EXPECT_GT(transparent.text, 40);
    EXPECT_EQ(transparent.back, 0);
    EXPECT_EQ(transparent.other, 0);
    EXPECT_EQ(transparent.text + transparent.fill, 36 * Song12()->Height());
    EXPECT_EQ(transparent.outsideChanged, 0);
    // Opaque: the whole cell is text or background, and the glyphs are the same pixels.
    EXPECT_EQ(opaque.text, transparent.text);
    EXPECT_EQ(opaque.other + opaque.fill, 0);
    EXPECT_EQ(opaque.text + opaque.back, 36 * Song12()->Height());
    EXPECT_EQ(opaque.outsideChanged, 0);
}

TEST(TextCanvas, GlyphPixelsSitOnTheBaselineBelowTheCellTop) {
    auto font = Song12();
    TextCanvas canvas;
    canvas.SetSize(40, 30);
    canvas.SetFont(font);
    canvas.SetTextColor(0xFFFFFF);
    canvas.SetBkMode(kTransparentBackground);
    canvas.TextOut(3, 4, GbkText(u8"A中"));
    // "A" at pen x 3, "中" one half-width cell later; baseline at 4 + ascent.
    struct Placed { char32_t code; int pen; };
    for (Placed placed : {Placed{U'A', 3}, Placed{U'中', 9}}) {
        GlyphBitmap glyph = font->Glyph(placed.code, GlyphFormat::Mono);
        for (int y = 0; y < glyph.metrics.blackBoxY; ++y) {
            for (int x = 0; x < glyph.metrics.blackBoxX; ++x) {
                uint32_t expected = GlyphLevel(glyph, GlyphFormat::Mono, x, y) ? 0xFFFFFF : 0;
                int px = placed.pen + glyph.metrics.originX + x, py = 4 + font->Ascent() - glyph.metrics.originY + y;
                ASSERT_EQ(canvas.Pixel(px, py), expected) << "at " << px << "," << py;
            }
        }
    }
}

TEST(TextCanvas, TextPartlyOutsideIsClipped) {
    auto canvas = [](int width, int height) {
        TextCanvas c;
        c.SetSize(width, height);
        c.Fill(kFill);
        c.SetFont(Song12());
        c.SetTextColor(kText);
        c.SetBkColor(kBack);
        return c;
    };
    // The same text whole on a large canvas at (40, 20), and cut by a small one.
    const std::string text = GbkText(u8"中文Ab");
    TextCanvas whole = canvas(100, 40);
    whole.TextOut(40, 20, text);
    for (auto [x, y] : {std::pair{-15, -6}, std::pair{25, 8}}) {
        TextCanvas cut = canvas(30, 12);
        cut.TextOut(x, y, text);
        for (int py = 0; py < cut.Height(); ++py) {
            for (int px = 0; px < cut.Width(); ++px) {
                ASSERT_EQ(cut.Pixel(px, py), whole.Pixel(px - x + 40, py - y + 20)) << x << "," << y;
            }
        }
    }
    for (auto [x, y] : {std::pair{-100000, 0}, std::pair{0, 2000000000}, std::pair{INT_MAX, INT_MAX},
                        std::pair{INT_MIN, INT_MIN}}) {
        TextCanvas far = canvas(30, 12);
        far.TextOut(x, y, text);
        for (uint32_t pixel : far.Pixels()) ASSERT_EQ(pixel, kFill) << x << "," << y;
    }
}

TEST(TextCanvas, DeviceState) {
    TextCanvas canvas;
    // Background mode: only the two modes are taken; the default is opaque.
    EXPECT_EQ(canvas.BkMode(), kOpaqueBackground);
    EXPECT_EQ(canvas.SetBkMode(0), 0);
    EXPECT_EQ(canvas.SetBkMode(3), 0);
    EXPECT_EQ(canvas.BkMode(), kOpaqueBackground);
    EXPECT_EQ(canvas.SetBkMode(kTransparentBackground), kOpaqueBackground);
    EXPECT_EQ(canvas.BkMode(), kTransparentBackground);

    // Size: new pixels are black, reads outside are invalid, oversized pictures are refused.
    EXPECT_TRUE(canvas.SetSize(3, 2));
    EXPECT_EQ(canvas.Pixel(2, 1), 0u);
    EXPECT_EQ(canvas.Pixel(3, 0), TextCanvas::kInvalidColour);
    EXPECT_EQ(canvas.Pixel(0, -1), TextCanvas::kInvalidColour);
    canvas.Fill(0xFF0000FF);  // the high byte is not part of a colour
    EXPECT_EQ(canvas.Pixel(0, 0), 0x0000FFu);
    EXPECT_FALSE(canvas.SetSize(1 << 20, 1 << 20));
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_TRUE(canvas.Pixels().empty());
    EXPECT_TRUE(canvas.SetSize(-5, 4));
    EXPECT_EQ(canvas.Width(), 0);

    // Without a font nothing is measured or drawn.
    canvas.SetSize(10, 10);
    canvas.SetBkMode(kOpaqueBackground);
    canvas.SetBkColor(0xFFFFFF);
    canvas.TextOut(0, 0, "abc");
    EXPECT_EQ(canvas.MeasureText("abc").width, 0);
    for (uint32_t pixel : canvas.Pixels()) EXPECT_EQ(pixel, 0u);
}
