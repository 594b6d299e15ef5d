// Untextured shapes (primitive counts, what they cover, drawing order against the batch), the
// gamma ramp at present and the screenshot file.
#include <cmath>
#include <functional>

#include "engine/EngFixture.h"
#include "support/ImageTestSupport.h"
#include "support/TempFolder.h"

namespace vq::engine {
namespace {

// Drives the engine's shape calls inside scenes and checks them in three ways: device counters for
// draws and primitives, single pixels of the back buffer, and pixels that leave it through the
// window or a screenshot. A test first starts the engine, then draws between Gfx_BeginScene and
// Gfx_FinishScene, and reads pixels or counters only after the scene is finished. The window shows
// the picture after the gamma ramp while the back buffer keeps it before, so the last two tests
// compare colours on either side of that step. The one helper allows a pixel of slack where curves
// and slanted lines are rasterised.
class EngShapesTest : public EngFixture {
protected:
    // Whether any pixel of the 3 x 3 square around (x, y) has the colour.
    bool Near(int x, int y, uint32_t colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (BackPixel(x + dx, y + dy) == colour) return true;
        return false;
    }
};

constexpr uint32_t kWhite = 0xFFFFFFFF;

TEST_F(EngShapesTest, EachShapeIsOneDrawOfItsPrimitives) {
    ASSERT_TRUE(Start());
    // Five corners give three triangles when filled and five sides when outlined. The lambdas that
    // use this vector and the next capture them by reference, so both must outlive the case loop.
    std::vector<TEngPoint> five = {{10, 10}, {50, 10}, {60, 40}, {30, 60}, {5, 40}};
    // One point past the 1000 segments at which the huge circle is capped. A polygon this long is
    // dropped whole, not cut short, hence its expected counts of 0 and 0.
    std::vector<TEngPoint> tooMany(1001, TEngPoint{1, 1});
    struct Case {
        const char* name;
        std::function<void(IEng&)> draw;
        // Counts follow the radius rounded to a whole number of segments, halves to even. A filled
        // circle of radius 10.4 has 10 primitives and its outline one more, 11. The thick circle
        // of width 2 is four outlines: 10 + 10 + 11 + 11 segments plus 4 extra make 46. The thick
        // arc with chords is 4 * 20 + 21 segments plus 5 chords, 106.
        uint64_t calls, primitives;
    } cases[] = {
        {"point", [](IEng& e) { e.Gfx_Point(kWhite, 2, 5, 5); }, 1, 1},
        {"line", [](IEng& e) { e.Gfx_PlainLine(kWhite, kWhite, 0, 0, 9, 9, 2); }, 1, 1},
        {"filled circle r 10.4", [](IEng& e) { e.Gfx_Circle(kWhite, true, 100, 100, 10.4f, 2); }, 1, 10},
        {"circle outline r 10.4", [](IEng& e) { e.Gfx_Circle(kWhite, false, 100, 100, 10.4f, 2); }, 1, 11},
        {"circle r 10.5 rounds to even", [](IEng& e) { e.Gfx_Circle(kWhite, true, 100, 100, 10.5f, 2); }, 1, 10},
        {"circle of a huge radius is capped", [](IEng& e) { e.Gfx_Circle(kWhite, false, 0, 0, 5000, 2); }, 1,
         1000},
        {"circle too small to draw", [](IEng& e) { e.Gfx_Circle(kWhite, true, 9, 9, 0.4f, 2); }, 0, 0},
        {"ellipse takes the x radius", [](IEng& e) { e.Gfx_Ellipse(kWhite, false, 100, 100, 6, 40, 2); }, 1, 7},
        {"thick circle width 1", [](IEng& e) { e.Gfx_ThickCircle(1, kWhite, 100, 100, 10, false, 2); }, 1, 11},
        // Radii 10, 10.3, 10.6 and 10.9: 10, 10, 11 and 11 segments.
        {"thick circle width 2", [](IEng& e) { e.Gfx_ThickCircle(2, kWhite, 100, 100, 10, false, 2); }, 4, 46},
        {"thick circle width 0", [](IEng& e) { e.Gfx_ThickCircle(0, kWhite, 100, 100, 10, false, 2); }, 0, 0},
        {"filled thick circle", [](IEng& e) { e.Gfx_ThickCircle(2, kWhite, 100, 100, 8.4f, true, 2); }, 1, 10},
        {"open arc", [](IEng& e) { e.Gfx_Arc(kWhite, false, 100, 100, 20, 0, 90, false, 2); }, 1, 20},
        {"arc with chord", [](IEng& e) { e.Gfx_Arc(kWhite, true, 100, 100, 20, 0, 90, false, 2); }, 1, 21},
        {"pie slice", [](IEng& e) { e.Gfx_Arc(kWhite, false, 100, 100, 20, 0, 90, true, 2); }, 1, 20},
        {"thick arc width 1", [](IEng& e) { e.Gfx_ThickArc(kWhite, 1, 100, 100, 20, 0, 90, false, false, 2); }, 1,
         20},
        // Radii 20 to 20.6 in steps of 0.15: the last has 21 segments; each with its chord.
        {"thick arc width 2", [](IEng& e) { e.Gfx_ThickArc(kWhite, 2, 100, 100, 20, 0, 90, true, false, 2); }, 5,
         106},
        {"thick arc width 0", [](IEng& e) { e.Gfx_ThickArc(kWhite, 0, 100, 100, 20, 0, 90, false, false, 2); }, 0,
         0},
        {"filled triangle", [](IEng& e) { e.Gfx_TriangleShape(kWhite, true, 0, 0, 9, 0, 0, 9, 2); }, 1, 1},
        {"triangle outline", [](IEng& e) { e.Gfx_TriangleShape(kWhite, false, 0, 0, 9, 0, 0, 9, 2); }, 1, 3},
        {"filled quadrangle",
         [](IEng& e) { e.Gfx_Quadrangle(kWhite, kWhite, 0, 0, 9, 0, 9, 9, 0, 9, kWhite, kWhite, true, 2); }, 1, 2},
        {"quadrangle outline", [](IEng& e) { e.Gfx_QuadrangleF(kWhite, false, 0, 0, 9, 0, 9, 9, 0, 9, 2); }, 1, 4},
        {"filled rectangle", [](IEng& e) { e.Gfx_Rectangle(kWhite, true, 0, 0, 9, 9, 2); }, 1, 2},
        {"rectangle outline", [](IEng& e) { e.Gfx_Rectangle(kWhite, false, 0, 0, 9, 9, 2); }, 1, 4},
        {"filled polygon", [&](IEng& e) { e.Gfx_Polygon(five.data(), 5, kWhite, true, 2); }, 1, 3},
        {"polygon outline", [&](IEng& e) { e.Gfx_ClosedPolygon(five, kWhite, false, 2); }, 1, 5},
        {"polygon beyond the scratch vertices", [&](IEng& e) { e.Gfx_ClosedPolygon(tooMany, kWhite, false, 2); },
         0, 0},
    };
    for (const Case& c : cases) {
        // The counters keep running from case to case, so each case is measured as a difference.
        // The snapshot lies outside the scene, so a draw made by beginning or finishing it would
        // show up in the cases that expect 0.
        gpu::DeviceCounters before = Dev().Counters();
        ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
        c.draw(*engine);
        engine->Gfx_FinishScene();
        EXPECT_EQ(Dev().Counters().drawCalls - before.drawCalls, c.calls) << c.name;
        EXPECT_EQ(Dev().Counters().primitives - before.primitives, c.primitives) << c.name;
    }
}

TEST_F(EngShapesTest, ShapesCoverWhatTheySay) {
    ASSERT_TRUE(Start(200, 200));
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    // Opaque black marks the untouched pixels that the checks below compare against.
    engine->Gfx_ClearTarget(0xFF000000);
    engine->Gfx_Rectangle(0xFFFF0000, true, 10, 10, 20, 10, kModeBlend);
    engine->Gfx_Rectangle(0xFF00FF00, false, 50, 10, 20, 10, kModeBlend);
    engine->Gfx_Circle(0xFF0000FF, false, 100, 100, 30, kModeBlend);
    engine->Gfx_Arc(0xFFFFFF00, true, 150, 150, 20, 0, 90, false, kModeBlend);
    // The same arc as the yellow one, 50 pixels to the left and without the chord, so the two
    // differ only in that flag.
    engine->Gfx_Arc(0xFF00FFFF, false, 100, 150, 20, 0, 90, false, kModeBlend);
    engine->Gfx_FinishScene();
    // Filled: (x, y) up to but not including (x + w, y + h).
    EXPECT_EQ(BackPixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(29, 19), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(30, 15), 0xFF000000u);
    // Outline: four sides, the inside left alone.
    EXPECT_EQ(BackPixel(60, 10), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(50, 15), 0xFF00FF00u);
    // The right side lies on x + w = 70 and the bottom on y + h = 20, one pixel further out than a
    // filled rectangle of the same size reaches.
    EXPECT_EQ(BackPixel(70, 15), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(60, 20), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(60, 15), 0xFF000000u);
    // A ring all round, nothing inside.
    for (auto [x, y] : {std::pair{130, 100}, {100, 130}, {70, 100}, {100, 70}, {121, 79}})
        EXPECT_TRUE(Near(x, y, 0xFF0000FF)) << x << "," << y;
    EXPECT_FALSE(Near(100, 100, 0xFF0000FF));
    // The arcs run from 0 to 90 degrees (y downwards); the chord from (170, 150) to (150, 170) is
    // there only when asked for.
    EXPECT_TRUE(Near(164, 164, 0xFFFFFF00));
    // The middle of the chord: halfway between (170, 150) and (150, 170).
    EXPECT_TRUE(Near(160, 160, 0xFFFFFF00));
    // The arc at 45 degrees: 20 * 0.707 is about 14, added to the centre (100, 150).
    EXPECT_TRUE(Near(114, 164, 0xFF00FFFF));
    EXPECT_FALSE(Near(110, 160, 0xFF00FFFF));
    // The point opposite, at 225 degrees, which would be coloured if the arc ran on into a full
    // circle.
    EXPECT_FALSE(Near(86, 136, 0xFF00FFFF));
}

TEST_F(EngShapesTest, ShapesDrawBetweenBatchedQuadsInOrder) {
    ASSERT_TRUE(Start(64, 64));
    Ref<ITexture> red = Solid(4, 4, 0xFFFF0000);
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_Quad(Quad(0, 0, 20, 20, red.get(), kModeBlend));
    // The red quad before it may still be waiting in the batch. It has to reach the target first,
    // or it would cover this rectangle and (6, 6) would come out red.
    engine->Gfx_Rectangle(0xFF0000FF, true, 5, 5, 10, 10, kModeBlend);
    engine->Gfx_Quad(Quad(8, 8, 4, 4, red.get(), kModeBlend));  // the texture is bound again
    engine->Gfx_PlainLine(0xFFFFFFFF, 0xFF000000, 0, 30, 40, 30, kModeBlend);
    engine->Gfx_FinishScene();
    EXPECT_EQ(BackPixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(6, 6), 0xFF0000FFu);
    // This pixel lies in all three shapes, so red here means the second quad was drawn after the
    // rectangle.
    EXPECT_EQ(BackPixel(9, 9), 0xFFFF0000u);
    // The line runs from its first colour to its second.
    EXPECT_GT(BackPixel(0, 30) & 0xFF, 0xF0u);
    // Blue falls from 255 to 0 over 40 pixels, so at x = 38 about 10 is left, below the limit of
    // 16.
    EXPECT_LT(BackPixel(38, 30) & 0xFF, 0x10u);
}

TEST_F(EngShapesTest, GammaRampIsAppliedAtPresentOnly) {
    ASSERT_TRUE(Start(8, 8));
    // A failed ASSERT_TRUE returns from this lambda only; the test itself goes on to its pixel
    // checks.
    auto frame = [&] {
        ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFFFF8040);
        engine->Gfx_FinishScene();
    };
    engine->Gfx_GammaRamp(255, 255, 255, 128, 128);  // the identity
    // Ramp entries are 16 bits wide and the identity is level * 256, so the top entry is 65280 and
    // not 65535.
    for (int i : {0, 1, 128, 255}) EXPECT_EQ(Dev().GetGammaRamp().green[i], i * 256);
    frame();
    EXPECT_EQ(window.Pixel(0, 0), 0xFFFF8040u);

    // Full red becomes 255 * 127 / 255 = 127, or 0x7F; green and blue keep their values.
    engine->Gfx_GammaRamp(127, 255, 255, 128, 128);  // red at half
    frame();
    EXPECT_EQ(window.Pixel(0, 0), 0xFF7F8040u);
    EXPECT_EQ(BackPixel(0, 0), 0xFFFF8040u);  // the picture itself stays

    // For brightness and contrast 128 is neutral and 192 counts as 0.5. Contrast scales the
    // distance of level * 256 from the middle, 32767.5; brightness adds its share of 65535. The
    // sum is then limited to 0..65535.
    struct Case {
        uint8_t brightness, contrast;
        int level;
        uint16_t want;
    } cases[] = {
        {128, 192, 64, 8192},    // 16384 + 0.5 * (16384 - 32767.5) = 8192.25
        {128, 192, 0, 0},        // below 0: 0
        {128, 192, 255, 65535},  // above 65535: 65535
        {192, 128, 0, 32768},    // brightness 0.5 * 65535 = 32767.5, rounded to even
        {0, 128, 255, 0},        // brightness -65535
        {255, 128, 255, 65535},
    };
    for (const Case& c : cases) {
        engine->Gfx_GammaRamp(255, 255, 255, c.brightness, c.contrast);
        EXPECT_EQ(Dev().GetGammaRamp().blue[c.level], c.want)
            << int(c.brightness) << "/" << int(c.contrast) << " at " << c.level;
    }
}

TEST_F(EngShapesTest, ScreenshotIsABmpOfTheBackBuffer) {
    if (!image::testing::HaveTool("convert")) GTEST_SKIP() << "convert missing";
    ASSERT_TRUE(Start(6, 4));
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_ClearTarget(0xFF204060);
    engine->Gfx_Rectangle(0xFFFF0000, true, 0, 0, 2, 1, kModeBlend);
    // The last pixel of the last row. Together with the red at the top left it would expose a
    // picture stored upside down or mirrored.
    engine->Gfx_Point(0xFF00FF00, kModeBlend, 5, 3);
    engine->Gfx_FinishScene();
    // An all-black ramp: had the shot been taken after the ramp, every pixel checked below would
    // be black.
    engine->Gfx_GammaRamp(0, 0, 0, 128, 128);  // not part of the shot
    test::TempFolder folder;
    std::string path = (folder.Path() / "shot.bmp").string();
    engine->System_SaveShot(path.c_str());
    // The converter prints the pixels as text, which keeps the check independent of the engine's
    // own image code. Its error output is dropped.
    FILE* pipe = popen(("convert '" + path + "' -depth 8 txt:- 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    std::vector<uint32_t> pixels = image::testing::ParseTxtPixels(text);
    // 6 * 4 pixels, row by row, so (x, y) is at y * 6 + x and (5, 3) is the last, 23. The exit
    // status of the tool isn't looked at; a failed conversion shows here as a wrong count, with
    // the text printed.
    ASSERT_EQ(pixels.size(), 24u) << text;
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    EXPECT_EQ(pixels[1], 0xFFFF0000u);
    EXPECT_EQ(pixels[2], 0xFF204060u);
    EXPECT_EQ(pixels[23], 0xFF00FF00u);

    // Without a device nothing is written.
    engine->System_Finish();
    // A new name, since the first shot is still in the folder and would make the check fail.
    std::string none = (folder.Path() / "none.bmp").string();
    engine->System_SaveShot(none.c_str());
    EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
}  // namespace vq::engine
