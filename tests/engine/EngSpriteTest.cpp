// The sprite: texture rectangle, flips and hot spot, the four ways of drawing, bounds.
#include <cmath>

#include "engine/EngFixture.h"
#include "engine/EngSprite.h"

namespace vq::engine {
namespace {

using EngSpriteTest = EngFixture;

struct Uv {
    float u[4], v[4];
};

Uv TexCoords(const TEngSprite& s) {
    Uv r;
    for (int i = 0; i < 4; ++i) r.u[i] = s.Quad.v[i].tx, r.v[i] = s.Quad.v[i].ty;
    return r;
}

void ExpectUv(const TEngSprite& s, const Uv& want, const char* what) {
    Uv got = TexCoords(s);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(got.u[i], want.u[i]) << what << " vertex " << i;
        EXPECT_FLOAT_EQ(got.v[i], want.v[i]) << what << " vertex " << i;
    }
}

void ExpectCorners(const TEngSprite& s, const float (&xy)[8], const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.Quad.v[i].x, xy[2 * i], 1e-4) << what << " vertex " << i;
        EXPECT_NEAR(s.Quad.v[i].y, xy[2 * i + 1], 1e-4) << what << " vertex " << i;
    }
}

TEST_F(EngSpriteTest, CreationCutsTheRectangleFromTheSurface) {
    ASSERT_TRUE(Start());
    Ref<ITexture> tex = engine->Texture_New(64, 32, 2);
    Ref<IEngSprite> s(new TEngSprite(tex.get(), 16, 8, 32, 16));
    TEngSprite& sp = *s->Implementor();
    EXPECT_EQ(sp.TexWidth, 64);
    EXPECT_EQ(sp.TexHeight, 32);
    ExpectUv(sp, {{0.25f, 0.75f, 0.75f, 0.25f}, {0.25f, 0.25f, 0.75f, 0.75f}}, "textured");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->QueryColor(i), 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(s->QueryZ(i), 0.5f);
    }
    EXPECT_EQ(s->QueryBlendMode(), kModeBlend);
    EXPECT_EQ(s->QueryTexture(), tex.get());

    // Without a texture the sizes are 1 x 1: the coordinates are the pixel rectangle itself.
    Ref<IEngSprite> bare(new TEngSprite(nullptr, 2, 3, 4, 5));
    ExpectUv(*bare->Implementor(), {{2, 6, 6, 2}, {3, 3, 8, 8}}, "no texture");

    // A texture of another size keeps the same pixel rectangle.
    Ref<ITexture> big = engine->Texture_New(128, 64, 2);
    s->AssignTexture(big.get());
    ExpectUv(sp, {{0.125f, 0.375f, 0.375f, 0.125f}, {0.125f, 0.125f, 0.375f, 0.375f}}, "re-textured");
    tex = nullptr;  // the sprite holds its own texture
    EXPECT_EQ(s->QueryTexture()->Width(false), 128);
}

TEST_F(EngSpriteTest, FlipsMirrorTheTextureAndSurviveANewRectangle) {
    Ref<IEngSprite> s(new TEngSprite(nullptr, 0, 0, 10, 20));
    TEngSprite& sp = *s->Implementor();
    const Uv plain{{0, 10, 10, 0}, {0, 0, 20, 20}};
    struct Case {
        bool x, y;
        Uv uv;
    } cases[] = {
        {true, false, {{10, 0, 0, 10}, {0, 0, 20, 20}}},
        {false, true, {{0, 10, 10, 0}, {20, 20, 0, 0}}},
        {true, true, {{10, 0, 0, 10}, {20, 20, 0, 0}}},
        {false, false, plain},
    };
    for (const Case& c : cases) {
        s->AssignFlip(c.x, c.y, false);
        ExpectUv(sp, c.uv, "flip");
        bool fx, fy;
        s->QueryFlip(fx, fy);
        EXPECT_EQ(fx, c.x);
        EXPECT_EQ(fy, c.y);
    }
    // Flipping X twice gives the coordinates back.
    s->AssignFlip(true, false, false);
    s->AssignFlip(false, false, false);
    ExpectUv(sp, plain, "flipped back");
    // A new rectangle of a flipped sprite stays flipped; without AdjustSize the size stays.
    s->AssignFlip(true, false, false);
    s->AssignTextureRect(4, 0, 6, 8, false);
    ExpectUv(sp, {{10, 4, 4, 10}, {0, 0, 8, 8}}, "new rectangle");
    float x, y, w, h;
    s->QueryTextureRect(x, y, w, h);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(w, 10);
    s->AssignTextureRect(4, 0, 6, 8, true);
    EXPECT_EQ(s->QueryWidth(), 6);
    EXPECT_EQ(s->QueryHeight(), 8);
}

TEST_F(EngSpriteTest, AFlippedHotSpotMovesOnceWithTheFlips) {
    Ref<IEngSprite> s(new TEngSprite(nullptr, 0, 0, 10, 20));
    s->AssignHotSpot(3, 5);
    struct Case {
        bool x, y, hot;
        float hotX, hotY;
    } steps[] = {
        {true, false, true, 7, 5},    // mirrored on X
        {true, false, true, 7, 5},    // the same flips again: undone first, so no second move
        {true, true, true, 7, 15},    // now on Y too
        {true, true, false, 3, 5},    // the hot spot no longer follows
        {false, false, true, 3, 5},   // nothing flipped
    };
    for (const Case& c : steps) {
        s->AssignFlip(c.x, c.y, c.hot);
        float hx, hy;
        s->QueryHotSpot(hx, hy);
        EXPECT_FLOAT_EQ(hx, c.hotX) << c.x << c.y << c.hot;
        EXPECT_FLOAT_EQ(hy, c.hotY) << c.x << c.y << c.hot;
    }
    // A new rectangle keeps a mirrored hot spot where it is.
    s->AssignFlip(true, false, true);
    s->AssignTextureRect(0, 0, 10, 20, true);
    float hx, hy;
    s->QueryHotSpot(hx, hy);
    EXPECT_FLOAT_EQ(hx, 7);
}

TEST_F(EngSpriteTest, DrawPlacesTheCorners) {
    Ref<IEngSprite> s(new TEngSprite(nullptr, 0, 0, 10, 20));
    TEngSprite& sp = *s->Implementor();
    s->AssignHotSpot(2, 4);
    s->Draw(100, 50);
    ExpectCorners(sp, {98, 46, 108, 46, 108, 66, 98, 66}, "at a point");
    s->DrawStretched(1, 2, 31, 42);
    ExpectCorners(sp, {1, 2, 31, 2, 31, 42, 1, 42}, "stretched: no hot spot");
    s->DrawFourCorners(0, 0, 5, 1, 6, 7, 1, 8);
    ExpectCorners(sp, {0, 0, 5, 1, 6, 7, 1, 8}, "free corners");
    // Scaled: VScale 0 takes HScale for both axes.
    s->DrawTransformed(100, 50, 0, 2, 0);
    ExpectCorners(sp, {96, 42, 116, 42, 116, 82, 96, 82}, "scaled");
    s->DrawTransformed(100, 50, 0, 2, 1);
    ExpectCorners(sp, {96, 46, 116, 46, 116, 66, 96, 66}, "scaled apart");
    // A quarter turn about the hot spot: (x, y) goes to (-y, x).
    s->DrawTransformed(100, 50, float(M_PI / 2), 1, 1);
    ExpectCorners(sp, {104, 48, 104, 58, 84, 58, 84, 48}, "turned");
}

TEST_F(EngSpriteTest, BoundsFollowTheHotSpotScaleAndTurn) {
    Ref<IEngSprite> s(new TEngSprite(nullptr, 0, 0, 10, 20));
    s->AssignHotSpot(2, 4);
    TBoundsRect r = s->QueryBounds(100, 50);
    EXPECT_FALSE(r.Empty);
    EXPECT_EQ(r.X1, 98);
    EXPECT_EQ(r.Y1, 46);
    EXPECT_EQ(r.X2, 108);
    EXPECT_EQ(r.Y2, 66);
    // VScale 0 stays 0 here: the rectangle has no height.
    r = s->QueryBoundsEx(100, 50, 0, 2, 0);
    EXPECT_EQ(r.X1, 96);
    EXPECT_EQ(r.X2, 116);
    EXPECT_EQ(r.Y1, 50);
    EXPECT_EQ(r.Y2, 50);
    r = s->QueryBoundsEx(100, 50, float(M_PI / 2), 1, 1);
    EXPECT_NEAR(r.X1, 84, 1e-4);
    EXPECT_NEAR(r.X2, 104, 1e-4);
    EXPECT_NEAR(r.Y1, 48, 1e-4);
    EXPECT_NEAR(r.Y2, 58, 1e-4);
}

TEST_F(EngSpriteTest, ColourAndDepthByVertexOrAll) {
    Ref<IEngSprite> s(new TEngSprite(nullptr, 0, 0, 1, 1));
    s->AssignColor(0x80112233, -1);
    s->AssignColor(0xFF000000, 2);
    s->AssignZ(0.25f, -1);
    s->AssignZ(1, 3);
    const uint32_t colours[4] = {0x80112233, 0x80112233, 0xFF000000, 0x80112233};
    const float zs[4] = {0.25f, 0.25f, 0.25f, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->QueryColor(i), colours[i]);
        EXPECT_FLOAT_EQ(s->QueryZ(i), zs[i]);
    }
}

TEST_F(EngSpriteTest, DrawsItsRectangleIntoTheScene) {
    ASSERT_TRUE(Start(64, 64));
    engine->System_PutBool(kStateTextureFilter, false);
    Ref<ITexture> tex = engine->Texture_New(4, 4, 2);
    uint32_t* p = engine->Texture_LockRect(tex.get(), false, 0, 0, 0, 0);
    for (int i = 0; i < 16; ++i) p[i] = (i % 4) < 2 ? 0xFFFF0000 : 0xFF0000FF;  // red left, blue right
    engine->Texture_UnlockRect(tex.get());
    Ref<IEngSprite> s(new TEngSprite(tex.get(), 0, 0, 4, 4));
    s->AssignFlip(true, false, false);  // blue now on the left
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_ClearTarget(0xFF000000);
    s->DrawStretched(10, 10, 20, 20);
    engine->Gfx_FinishScene();
    EXPECT_EQ(BackPixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(BackPixel(19, 19), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(20, 12), 0xFF000000u);
    EXPECT_EQ(BackPixel(12, 9), 0xFF000000u);
}

TEST(EngRectTest, ExtendGrowsFromTheFirstPoint) {
    TBoundsRect r;
    EXPECT_TRUE(r.Empty);
    r.Extend(5, 5);
    EXPECT_EQ(r.X1, 5);
    EXPECT_EQ(r.X2, 5);
    r.Extend(2, 9);
    r.Extend(7, 1);
    EXPECT_EQ(r.X1, 2);
    EXPECT_EQ(r.Y1, 1);
    EXPECT_EQ(r.X2, 7);
    EXPECT_EQ(r.Y2, 9);
    r.Clear();
    r.Extend(-1, -1);  // an empty rectangle starts again at the point
    EXPECT_EQ(r.X2, -1);
    r.Assign(1, 2, 3, 4);
    EXPECT_FALSE(r.Empty);
    EXPECT_EQ(r.Y2, 4);
}

}  // namespace
}  // namespace vq::engine
