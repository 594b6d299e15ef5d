// The drawing object: picture operations and their effect kinds, cached text pictures, glyph-font
// text with box and outline, measuring, and a golden picture of the four glyph fonts.
#include "support/GoldenPicture.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/DrawEIImages.h"
#include "engine/EngFixture.h"
#include "platform/font/FontCache.h"
#include "platform/image/PictureDecode.h"
#include "platform/image/PictureWrite.h"
#include "platform/text/Gbk.h"

namespace vq::engine {
namespace {

constexpr int kW = 400, kH = 200;
constexpr uint32_t kBackground = 0xFF404040;

class DrawTest : public EngFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start(kW, kH));
        draw.FontName = u"宋体";
        draw.FontSize = 12;
        draw.InitFonts();
    }

    // The back buffer after one scene on the background colour.
    std::vector<uint32_t> Frame(const std::function<void()>& paint) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(kBackground);
        paint();
        engine->Gfx_FinishScene();
        const uint32_t* p = Dev().BackBuffer();
        return {p, p + size_t(kW) * kH};
    }
    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y) * kW + size_t(x)]; }

    // A picture of w x h inside a wider texture: column c has colour column(c); the two columns right
    // of the picture are red, so that reading past the picture shows.
    std::unique_ptr<TEngEIImages> Picture(int w, int h, std::function<uint32_t(int)> column) {
        Ref<ITexture> texture = engine->Texture_New(w + 2, h, 2);
        uint32_t* p = engine->Texture_LockRect(texture.get(), false, 0, 0, 0, 0);
        const int pitch = engine->Texture_Width(texture.get(), false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w + 2; ++x) p[y * pitch + x] = x < w ? column(x) : 0xFFFF0000;
        engine->Texture_UnlockRect(texture.get());
        auto picture = std::make_unique<TEngEIImages>();
        picture->SetTexture(texture.get(), w, h);
        return picture;
    }

    TEiImageDraw draw;
};

// Pixel-exact reads of texture columns need point sampling.
class DrawPictureTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        engine->System_PutBool(kStateTextureFilter, false);
    }
};

bool SameQuad(const TEngQuad& a, const TEngQuad& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;  // plain floats and integers, set the same way
}

TEST_F(DrawPictureTest, EffectKindsDrawWithTheirModeAndColour) {
    // Half of the columns are half transparent, so that blend and colour both show in the pixels.
    auto pic = Picture(8, 6, [](int x) { return x < 4 ? 0xFF20C040u : 0x80FF8000u; });
    constexpr uint32_t kOwn = 0xFFC0A080;
    constexpr int32_t kStanding = 104;  // the mode the picture has before the call
    constexpr uint32_t kOwnColour = 1;  // marks "the picture's own colours"
    struct Case {
        int kind;
        int32_t mode;
        uint32_t color;
        bool keepsMode;
    } cases[] = {
        {0, 2, 0xFF840084, true},   {1, 2, kOwnColour, true},   {2, 100, kOwnColour, true},
        {5, 105, kOwnColour, true}, {6, 115, kOwnColour, true}, {7, 2, 0xFFFF0000, true},
        {8, 2, 0xFF008000, true},   {9, 2, 0xFF0000FF, true},   {10, 2, 0xFF8CD7EF, true},
        {11, 100, 0xFFF7E700, true}, {12, 2, 0xFFFF00FF, true}, {13, 103, kOwnColour, true},
        {14, 100, 0xFFFF6508, true}, {15, 100, 0xFF1049DE, true}, {16, 100, 0xFF6B65FF, true},
        {17, 100, 0xFF6BFF63, true}, {18, 100, 0xFFFFFF6B, true}, {19, 100, 0xFFFF65FF, true},
        {20, 100, 0xFFE77939, true}, {22, 2, 0xFFFF6508, true},  {23, 2, 0xFF1049DE, true},
        {24, 2, 0xFF6B65FF, true},  {25, 2, 0xFF6BFF63, true},  {26, 2, 0xFFFFFF6B, true},
        {27, 2, 0xFFFF65FF, true},  {28, 2, 0xFFE77939, true},
        // Faded: own colours at alpha 0x96, the quad given back whole.
        {4, 2, 0x96C0A080, false},  {21, 2, 0x96C0A080, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (TEngVertex& v : pic->Quad.v) v.color = kOwn;
        pic->Quad.blend = kStanding;
        auto drawn = Frame([&] { draw.DrawImageFx(pic.get(), 10, 20, uint8_t(c.kind)); });
        EXPECT_EQ(pic->Quad.blend, c.keepsMode ? c.mode : kStanding);
        for (const TEngVertex& v : pic->Quad.v) EXPECT_EQ(v.color, kOwn);

        TEngQuad want = Quad(10, 20, 8, 6, pic->Texture.get(), c.mode, c.color == kOwnColour ? kOwn : c.color);
        for (int i = 0; i < 4; ++i) want.v[i].tx = pic->Quad.v[i].tx, want.v[i].ty = pic->Quad.v[i].ty;
        auto expected = Frame([&] { engine->Gfx_Quad(want); });
        EXPECT_EQ(drawn, expected);
        EXPECT_NE(drawn, Frame([] {}));
    }

    // Grey: a grey copy in the picture's own colours, mode 2; the picture's quad is untouched.
    for (TEngVertex& v : pic->Quad.v) v.color = kOwn;
    pic->Quad.blend = kStanding;
    const TEngQuad before = pic->Quad;
    auto grey = Frame([&] { draw.DrawImageFx(pic.get(), 10, 20, 3); });
    EXPECT_TRUE(SameQuad(pic->Quad, before));
    Ref<ITexture> copy = pic->MakeGreyCopy();
    TEngQuad want = before;
    want.tex = copy.get();
    want.blend = kModeBlend;
    want.v[0].x = want.v[3].x = 10, want.v[1].x = want.v[2].x = 18;
    want.v[0].y = want.v[1].y = 20, want.v[2].y = want.v[3].y = 26;
    EXPECT_EQ(grey, Frame([&] { engine->Gfx_Quad(want); }));

    // A kind above the table draws nothing and leaves the picture alone.
    auto none = Frame([&] { draw.DrawImageFx(pic.get(), 10, 20, 29); });
    EXPECT_EQ(none, Frame([] {}));
    EXPECT_TRUE(SameQuad(pic->Quad, before));
    Frame([&] { draw.DrawImageFx(nullptr, 10, 20, 1); });  // nil picture: nothing, no crash
}

TEST_F(DrawPictureTest, ImageRectCutsTheRightAndBottomEdgesToThePicture) {
    auto shade = [](int column) { return 0xFF000000u | uint32_t(column + 1) * 0x10u; };
    auto pic = Picture(6, 4, shade);
    const TEngQuad before = pic->Quad;
    struct Case {
        TEngIntRect src;
        int drawnW, drawnH, firstColumn;
    } cases[] = {
        {{2, 0, 20, 4}, 4, 4, 2},  // wider than the picture: only its width
        {{0, 1, 3, 9}, 3, 3, 0},   // taller: only its height
        {{1, 1, 5, 3}, 4, 2, 1},   // inside: as asked
    };
    for (const Case& c : cases) {
        auto frame = Frame([&] { draw.DrawImageRect(pic.get(), 10, 10, c.src, kModeBlend, 255); });
        EXPECT_TRUE(SameQuad(pic->Quad, before));
        for (int y = 8; y < 18; ++y) {
            for (int x = 8; x < 20; ++x) {
                bool inside = x >= 10 && x < 10 + c.drawnW && y >= 10 && y < 10 + c.drawnH;
                uint32_t want = inside ? shade(x - 10 + c.firstColumn) : kBackground;
                ASSERT_EQ(At(frame, x, y), want) << c.src.Left << "," << c.src.Top << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(DrawPictureTest, PictureOperationsRestoreTheQuadTheyChange) {
    auto pic = Picture(5, 3, [](int) { return 0xFFFFFFFFu; });
    const TEngQuad before = pic->Quad;

    // DrawImage: alpha in the top byte of the vertex colours, the given mode; then the quad back.
    auto halfAlpha = Frame([&] { draw.DrawImage(pic.get(), 10, 10, kModeBlend, 0x80); });
    EXPECT_TRUE(SameQuad(pic->Quad, before));
    EXPECT_EQ(halfAlpha, Frame([&] {
                  TEngQuad q = before;
                  for (TEngVertex& v : q.v) v.color = 0x80FFFFFF;
                  q.v[0].x = q.v[3].x = 10, q.v[1].x = q.v[2].x = 15;
                  q.v[0].y = q.v[1].y = 10, q.v[2].y = q.v[3].y = 13;
                  engine->Gfx_Quad(q);
              }));

    // Scaled sizes round half to even: 5 x 0.5 = 2.5 -> 2, 3 x 0.5 = 1.5 -> 2, 5 x 1.5 = 7.5 -> 8,
    // 3 x 1.5 = 4.5 -> 4.
    struct Scale {
        float sx, sy;
        int w, h;
    } scales[] = {{0.5f, 0.5f, 2, 2}, {1.5f, 1.5f, 8, 4}, {2.0f, 1.0f, 10, 3}};
    for (const Scale& s : scales) {
        auto frame = Frame([&] { draw.DrawImageScaled(pic.get(), 10, 10, s.sx, s.sy, kModeBlend, 255); });
        EXPECT_TRUE(SameQuad(pic->Quad, before));
        EXPECT_EQ(At(frame, 10 + s.w - 1, 10 + s.h - 1), 0xFFFFFFFFu) << s.sx;
        EXPECT_EQ(At(frame, 10 + s.w, 10), kBackground) << s.sx;
        EXPECT_EQ(At(frame, 10, 10 + s.h), kBackground) << s.sx;
    }

    // Coloured: drawn in the colour with mode 2, which stays; the colours go back to vertex 0's.
    pic->Quad.blend = kModeAdditive;
    auto tinted = Frame([&] { draw.DrawImageColored(pic.get(), 10, 10, 0xFF00FF00); });
    EXPECT_EQ(At(tinted, 12, 11), 0xFF00FF00u);
    EXPECT_EQ(pic->Quad.blend, kModeBlend);
    for (const TEngVertex& v : pic->Quad.v) EXPECT_EQ(v.color, before.v[0].color);
}

TEST_F(DrawTest, CachedTextIsRenderedOncePerLookAndPurgedWithTheCurrentTick) {
    const std::string text = GbkText(u8"版本号：2.31");
    const std::string face = GbkText(u8"宋体");
    TDXFontsManager& cache = *draw.TextCache();
    auto put = [&](uint32_t color, bool outline, uint8_t size, uint32_t outlineColor = 0x000000) {
        draw.DrawCachedText(10, 10, color, outlineColor, 0xFFFFFF, text, 1, outline, 1, size, face);
    };
    Frame([&] {
        put(0x00FFFF, false, 9);
        clock.Advance(500);
        put(0x00FFFF, false, 9);  // a hit
        // Each of these looks different, so each has a picture of its own.
        put(0x00FFFF, false, 12);
        put(0x00FFFF, true, 9);
        put(0x00FFFF, true, 9, 0x0000FF);
        put(0x00FF00, false, 9);
        draw.DrawCachedText(10, 10, 0x00FFFF, 0, 0, text, 0, false, 2, 9, face);  // opaque background
        draw.DrawCachedText(10, 10, 0x00FFFF, 0, 0, "", 0, false, 1, 9, face);    // empty: nothing
    });
    ASSERT_EQ(cache.Count(), 6u);
    const TDXFont* first = cache.Find(cache.KeyAt(0));
    EXPECT_EQ(first->LastUse, clock.NowMs());
    EXPECT_EQ(first->Text, text);
    EXPECT_EQ(first->Color, 0x00FFFFu);
    const TEngEIImages& small = *first->Picture;
    const TEngEIImages& large = *cache.Find(cache.KeyAt(1))->Picture;
    const TEngEIImages& outlined = *cache.Find(cache.KeyAt(2))->Picture;
    const TEngEIImages& opaque = *cache.Find(cache.KeyAt(5))->Picture;
    EXPECT_GT(large.Width, small.Width);
    EXPECT_EQ(outlined.Width, small.Width + 2);
    EXPECT_EQ(outlined.Height, small.Height + 2);
    EXPECT_EQ(opaque.Width, small.Width + 1);

    // 400 entries unused for over 90 s: the next call purges down to 320 before adding its own.
    for (int i = 0; i < 394; ++i) cache.Add("old" + std::to_string(i), {0, "", clock.NowMs(), nullptr});
    clock.Advance(90001);
    Frame([&] { put(0x0000FF, false, 9); });
    EXPECT_EQ(cache.Count(), 321u);
}

TEST_F(DrawTest, CachedTextPicturesDrawAtTheirPlaceWithBlackTransparent) {
    const std::string text = "Ab";
    const std::string face = GbkText(u8"宋体");
    auto plain = Frame([&] { draw.DrawCachedText(20, 30, 0x00FFFF, 0, 0, text, 0, false, 1, 9, face); });
    TEngEIImages* picture = draw.TextCache()->Find(draw.TextCache()->KeyAt(0))->Picture.get();
    EXPECT_EQ(plain, Frame([&] { draw.DrawImage(picture, 20, 30, kModeBlend, 255); }));
    int yellow = 0;
    for (uint32_t p : plain) yellow += p == 0xFFFFFF00u;  // 0x00BBGGRR 0x00FFFF is red + green
    EXPECT_GT(yellow, 5);

    // An outlined picture is one pixel larger on each side and drawn one pixel up and left.
    auto outlined = Frame([&] { draw.DrawCachedText(20, 30, 0x00FFFF, 0x0000FF, 0, text, 0, true, 1, 9, face); });
    TEngEIImages* framed = draw.TextCache()->Find(draw.TextCache()->KeyAt(1))->Picture.get();
    EXPECT_EQ(outlined, Frame([&] { draw.DrawImage(framed, 19, 29, kModeBlend, 255); }));

    // Black text is black on black: all of it transparent.
    auto black = Frame([&] { draw.DrawCachedText(20, 30, 0x000000, 0, 0, text, 0, false, 1, 9, face); });
    EXPECT_EQ(black, Frame([] {}));
}

TEST_F(DrawTest, FontTextOutlinesBoxesAndColours) {
    const std::u16string text = u"中a";
    TGfxFont& bold = *draw.Font(1);
    // Kind 1 with an outline: three outline prints with the bold font, then the text.
    auto outlined = Frame([&] { draw.DrawFontText(text, 20, 20, false, 0xFFFF0000, true, 0xFF00FF00, false, 1); });
    auto byHand = Frame([&] {
        bold.AssignColor(0xFFFF0000, -1);
        bold.Render(text, false, 21, 21);
        bold.Render(text, false, 21, 20);
        bold.Render(text, false, 21, 19);
        bold.AssignColor(0xFF00FF00, -1);
        bold.Render(text, false, 20, 20);
        bold.AssignColor(0xFFFFFFFF, -1);
    });
    EXPECT_EQ(outlined, byHand);
    for (int kind = 0; kind < TEiImageDraw::kFontKinds; ++kind) EXPECT_EQ(draw.Font(kind)->ReadColor(0), 0xFFFFFFFFu);

    // A zero box colour: the box is fully transparent, the outline opaque black.
    auto boxed = Frame([&] { draw.DrawFontText(text, 20, 20, true, 0, true, 0xFFFFFFFF, false, 0); });
    auto unboxed = Frame([&] { draw.DrawFontText(text, 20, 20, false, 0, true, 0xFFFFFFFF, false, 0); });
    EXPECT_EQ(boxed, unboxed);
    EXPECT_NE(std::find(boxed.begin(), boxed.end(), 0xFF000000u), boxed.end());

    // A coloured box: from (x - 1, y - 1), kind 0's measured width + 1 by the measured height + 1.
    const int w = draw.Font(0)->MeasureText(text).width + 1, h = draw.MeasureHeight(text) + 1;
    auto box = Frame([&] { draw.DrawFontText(text, 20, 20, true, 0xFF0000FF, false, 0xFFFFFFFF, false, 9); });
    EXPECT_EQ(At(box, 19, 19), 0xFF0000FFu);
    EXPECT_EQ(At(box, 19 + w - 1, 19 + h - 1), 0xFF0000FFu);
    EXPECT_EQ(At(box, 19 + w, 19), kBackground);
    EXPECT_EQ(At(box, 19, 19 + h), kBackground);
    EXPECT_EQ(std::count(box.begin(), box.end(), 0xFFFFFFFFu), 0) << "font kind 9 prints no text";

    // Text colour 0: the outline, then the text in the standing colour (white).
    auto standing = Frame([&] { draw.DrawFontText(text, 20, 20, false, 0xFFFF0000, true, 0, false, 0); });
    EXPECT_EQ(standing, Frame([&] { draw.DrawFontText(text, 20, 20, false, 0xFFFF0000, true, 0xFFFFFFFF, false, 0); }));
}

TEST_F(DrawTest, MeasuresWithTheCanvasFont) {
    // The canvas font is the face at FontSize - 3 points: 9 points, 12 pixels.
    auto face = font::OpenFont(GbkText(u8"宋体"), 12);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(draw.MeasureWidth(u"中文"), 24);
    EXPECT_EQ(draw.MeasureWidth(u"中文ab"), 24 + face->Advance(U'a') + face->Advance(U'b'));
    EXPECT_EQ(draw.MeasureWidth(u""), 0);
    EXPECT_EQ(draw.MeasureHeight(u"中"), face->Height());
    EXPECT_EQ(draw.MeasureHeight(u""), face->Height());
}

// The four glyph fonts drawing the version line and a line of mixed Chinese and ASCII, with a
// boxed, outlined and underlined line under them, compared pixel by pixel with a stored picture.
// After an intended change of the drawing, write the picture anew with
//   VQ_WRITE_GOLDEN=1 ./test_engine --gtest_filter='DrawTest.GlyphFontsMatchTheGoldenPicture'
// and look at tests/engine/golden/glyph_fonts.png before committing it.
TEST_F(DrawTest, GlyphFontsMatchTheGoldenPicture) {
    const std::u16string version = WideFromGbk(GbkText(u8"版本号：2.31"));
    const std::u16string mixed = WideFromGbk(GbkText(u8"Hello 世界 ABC 中文 123"));
    auto frame = Frame([&] {
        int y = 4;
        for (int kind : {0, 1, 2, 3}) {
            const int step = int(draw.Font(kind)->Size()) + 2;
            draw.DrawFontText(version, 4, y, false, 0, false, 0xFFFFFFFF, false, uint8_t(kind));
            y += step;
            draw.DrawFontText(mixed, 4, y, false, 0, false, 0xFFFFE080, false, uint8_t(kind));
            y += step;
        }
        draw.DrawFontText(mixed, 4, y + 2, true, 0xFF2040A0, true, 0xFFFFFFFF, true, 0);
    });

    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("engine", "glyph_fonts.png"));
}

}  // namespace
}  // namespace vq::engine
