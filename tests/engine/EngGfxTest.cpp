// The engine's drawing: batching into draw calls, draw modes, clipping, device loss and present.
#include "engine/EngFixture.h"

namespace vq::engine {
namespace {

using EngBatch = EngFixture;

// The device's counter runs on from scene to scene, so a test that draws several scenes has to
// compare against the value before each one.
uint64_t DrawCalls(gpu::Device& d) { return d.Counters().drawCalls; }

// A batch holds 1000 quads. The 1001st finds it full and forces the first draw call; the end of
// the scene sends the single quad left over as the second.
TEST_F(EngBatch, OneDrawCallPerThousandQuadsOfOneTextureAndMode) {
    ASSERT_TRUE(Start());
    Ref<ITexture> tex = Solid(4, 4, 0xFFFFFFFF);
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    for (int i = 0; i < 1001; ++i) engine->Gfx_Quad(Quad(float(i % 100), 0, 4, 4, tex.get(), kModeBlend));
    engine->Gfx_FinishScene();
    EXPECT_EQ(DrawCalls(Dev()), 2u);
    EXPECT_EQ(Dev().Counters().primitives, 2002u);  // 1000 + 1 quads as triangle pairs
}

// Queued primitives share a draw call only while texture, mode and primitive kind all stay the
// same. Each case varies one of these, or none, and counts the resulting calls.
TEST_F(EngBatch, TextureModeAndKindChangesFlush) {
    ASSERT_TRUE(Start());
    Ref<ITexture> a = Solid(4, 4, 0xFFFFFFFF), b = Solid(4, 4, 0xFF000000);
    struct Case {
        const char* name;
        std::function<void(IEng&)> draw;
        uint64_t calls;
    } cases[] = {
        {"alternating textures", [&](IEng& e) {
             // No quad has the texture of the one before it, so each of the six goes out alone.
             for (int i = 0; i < 6; ++i) e.Gfx_Quad(Quad(0, 0, 4, 4, (i % 2 ? a : b).get(), kModeBlend));
         }, 6},
        {"mode change", [&](IEng& e) {
             e.Gfx_Quad(Quad(0, 0, 4, 4, a.get(), kModeBlend));
             e.Gfx_Quad(Quad(0, 0, 4, 4, a.get(), kModeAdditive));
         }, 2},
        {"line between untextured mode-2 quads", [&](IEng& e) {
             e.Gfx_Quad(Quad(0, 0, 4, 4, nullptr, kModeBlend));
             // Both quads have the same texture and mode, so it is the change of primitive kind,
             // to lines and back, that splits them into three calls.
             e.Gfx_Line(0, 0, 10, 10, 0xFFFFFFFF, 0);
             e.Gfx_Quad(Quad(0, 0, 4, 4, nullptr, kModeBlend));
         }, 3},
        {"lines share a batch", [&](IEng& e) {
             for (int i = 0; i < 5; ++i) e.Gfx_Line(0, float(i), 10, float(i), 0xFFFFFFFF, 0);
         }, 1},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, since the counter still holds the calls of the earlier ones.
        uint64_t before = DrawCalls(Dev());
        ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
        c.draw(*engine);
        engine->Gfx_FinishScene();
        EXPECT_EQ(DrawCalls(Dev()) - before, c.calls) << c.name;
    }
}

// Outside a scene, quads and lines are dropped, a batch cannot be opened and finishing does
// nothing. Inside one, a second begin is refused but leaves the first scene open, as the batch
// that follows shows.
TEST_F(EngBatch, DrawingNeedsAnOpenScene) {
    ASSERT_TRUE(Start());
    engine->Gfx_Quad(Quad(0, 0, 4, 4, nullptr, kModeBlend));
    engine->Gfx_Line(0, 0, 4, 4, 0xFFFFFFFF, 0);
    int32_t max = -1;
    EXPECT_EQ(engine->Gfx_OpenBatch(kPrimQuads, nullptr, kModeBlend, max), nullptr);
    engine->Gfx_FinishScene();
    EXPECT_EQ(DrawCalls(Dev()), 0u);

    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    EXPECT_FALSE(engine->Gfx_BeginScene(nullptr));
    EXPECT_EQ(engine->System_LastError(), "Gfx_BeginScene: Scene is already being rendered");
    // An open batch: the caller writes vertices, the close says how many primitives.
    TEngVertex* v = engine->Gfx_OpenBatch(kPrimLines, nullptr, kModeBlend, max);
    ASSERT_NE(v, nullptr);
    // 2000 lines of two vertices fill the same 4000 vertices as 1000 quads of four.
    EXPECT_EQ(max, 2000);
    v[0] = {0, 5, 0, 0xFFFF0000, 0, 0};
    v[1] = {10, 5, 0, 0xFFFF0000, 0, 0};
    // The count is in primitives, not vertices: 1 line takes the two vertices just written.
    engine->Gfx_CloseBatch(1);
    EXPECT_EQ(engine->Gfx_OpenBatch(1, nullptr, kModeBlend, max), nullptr);  // no such kind
    engine->Gfx_FinishScene();
    EXPECT_EQ(DrawCalls(Dev()), 1u);
    EXPECT_EQ(BackPixel(0, 5), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(9, 5), 0xFFFF0000u);
    // A line leaves out its end point: from x = 0 to 10 it covers pixels 0 to 9.
    EXPECT_EQ(BackPixel(10, 5), 0u);
}

using EngModes = EngFixture;

// Texel 0x80C04020 drawn with diffuse 0xC0808080 over 0xFF336699 in every draw mode.
TEST_F(EngModes, BlendResultsOfEveryMode) {
    // Worked for mode 2: texel times diffuse is 0x60602010, and its alpha 96/255 weighs it against
    // the background. Red is 96 * 0.376 + 51 * 0.624 = 68, or 0x44, and alpha is 96 * 0.376 + 255
    // * 0.624 = 195, or 0xC3. The unknown mode 999 gives the same result as mode 2.
    const struct {
        int32_t mode;
        uint32_t expected;
    } cases[] = {
        {1, 0xFF93AED5},   {2, 0xC3444C65},   {100, 0xFF80799F}, {102, 0xFF57729F}, {103, 0xC3445D90},
        {104, 0xFF576A9A}, {105, 0x004D1306}, {106, 0x8437110B}, {107, 0x60130D0A}, {108, 0x9F20598F},
        {109, 0x6013263A}, {110, 0x9F20405F}, {111, 0xFF1D3665}, {112, 0xDB5C759E}, {113, 0x00765044},
        {114, 0xC368586B}, {115, 0xC3807077}, {117, 0xFF5A80AC}, {118, 0xFF669ABF}, {119, 0xFF7C7EA5},
        {120, 0xC3507090}, {121, 0x9F6D6C96}, {999, 0xC3444C65},
    };
    for (const auto& c : cases) {
        // Each mode gets a start of its own, so render state left behind by one cannot change the
        // result of the next. The engine and the texture are let go at the end of each round for
        // this.
        ASSERT_TRUE(Start(8, 8));
        Ref<ITexture> tex = Solid(1, 1, 0x80C04020);
        ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF336699);
        engine->Gfx_Quad(Quad(2, 2, 1, 1, tex.get(), c.mode, 0xC0808080));
        engine->Gfx_FinishScene();
        EXPECT_EQ(BackPixel(2, 2), c.expected) << "mode " << c.mode;
        // The quad is one pixel wide, so its neighbour must still show the clear colour.
        EXPECT_EQ(BackPixel(3, 2), 0xFF336699u) << "mode " << c.mode;
        engine = nullptr;
        tex = nullptr;
    }
}

// Mode 116 changes device state that the other modes do not set back, so what follows it in a
// frame depends on it. The test pins this order dependence: three quads side by side in one scene,
// then the same blend quad again after a device reset.
TEST_F(EngModes, DotProductModeTurnsBlendingOffUntilTheNextSetUp) {
    ASSERT_TRUE(Start(8, 8));
    Ref<ITexture> tex = Solid(1, 1, 0x80C04020);
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_ClearTarget(0xFF336699);
    engine->Gfx_Quad(Quad(0, 0, 1, 1, tex.get(), 116, 0xC0808080));
    engine->Gfx_Quad(Quad(1, 0, 1, 1, tex.get(), kModeBlend, 0xFFFFFFFF));
    engine->Gfx_Quad(Quad(2, 0, 1, 1, tex.get(), 120, 0xFFFFFFFF));
    engine->Gfx_FinishScene();
    // With channels shifted by one half, the dot product is 4 * (0.253 * 0.5 - 0.249 * 0.108 -
    // 0.375 * 0.108) = 0.237, which is 60 or 0x3C. Alpha takes it too, and the background does not
    // show through.
    EXPECT_EQ(BackPixel(0, 0), 0x3C3C3C3Cu);  // texel · 0xFFFF9B9B into every channel
    // Later modes draw without blending, their second colour argument still the texture factor.
    EXPECT_EQ(BackPixel(1, 0), 0x80C02713u);
    // Here the colour is the texture factor itself and the alpha is the texel's 0x80. For the quad
    // before it, the factor scales the texel instead: green 0x40 * 0x9B / 255 = 0x27.
    EXPECT_EQ(BackPixel(2, 0), 0x80FF9B9Bu);

    // A device reset runs the set-up again: blending is back.
    Dev().SimulateLoss(true);
    // The begin is what carries out the reset, after which the set-up has to be complete again
    // before the first quad.
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_ClearTarget(0xFF336699);
    engine->Gfx_Quad(Quad(1, 0, 1, 1, tex.get(), kModeBlend, 0xFFFFFFFF));
    engine->Gfx_FinishScene();
    // The texel's alpha 128/255 weighs it against the background once more: red is 192 * 0.502 +
    // 51 * 0.498 = 122, or 0x7A.
    EXPECT_EQ(BackPixel(1, 0), 0xBF7A535Cu);
}

using EngDevice = EngFixture;

TEST_F(EngDevice, ClipKeepsTheViewportInsideTheTarget) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    // Cutting moves the left edge but not the right one: -10 + 50 = 40, so the width shrinks to
    // 40. Setting x to 0 and keeping 50 would show ten columns too many.
    engine->Gfx_Clip(-10, 5, 50, 20);
    gpu::Viewport v = Dev().GetViewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 5);
    EXPECT_EQ(v.width, 40);
    EXPECT_EQ(v.height, 20);
    // Drawn under the first clip although two more follow before the scene ends. Queued quads must
    // reach the device before the viewport changes, or this one would be cut by the last clip
    // instead.
    engine->Gfx_Quad(Quad(0, 0, 100, 100, nullptr, kModeBlend, 0xFF00FF00));
    // 790 + 50 runs past 800 and 590 + 50 past 600, so ten pixels are left each way.
    engine->Gfx_Clip(790, 590, 50, 50);
    EXPECT_EQ(Dev().GetViewport().width, 10);
    EXPECT_EQ(Dev().GetViewport().height, 10);
    // A clip of zero width and height means the whole target, not an empty area.
    engine->Gfx_Clip(0, 0, 0, 0);
    v = Dev().GetViewport();
    EXPECT_EQ(v.x + v.y, 0);
    EXPECT_EQ(v.width, 800);
    EXPECT_EQ(v.height, 600);
    engine->Gfx_FinishScene();
    // Only the clip rectangle was drawn, at unchanged coordinates.
    EXPECT_EQ(BackPixel(0, 5), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(39, 24), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(40, 24), 0u);
    EXPECT_EQ(BackPixel(39, 25), 0u);
    EXPECT_EQ(BackPixel(0, 4), 0u);
}

// A target scene has its own size for clipping and its own surface for drawing. The back buffer
// and the window must not notice it, and the next screen scene must not inherit its viewport.
TEST_F(EngDevice, SceneOnATargetDrawsIntoItsTextureWithoutPresenting) {
    ASSERT_TRUE(Start());
    Ref<ITarget> target(new TextureTarget(Solid(16, 8, 0)));
    ASSERT_TRUE(engine->Gfx_BeginScene(target.get()));
    engine->Gfx_ClearTarget(0xFF000010);
    // 4 + 100 and 2 + 100 are cut at 16 and 8, which leaves a 12 x 6 area.
    engine->Gfx_Clip(4, 2, 100, 100);  // cut at the target's edge, not the screen's
    engine->Gfx_Quad(Quad(0, 0, 16, 8, nullptr, kModeBlend, 0xFFFFFFFF));
    engine->Gfx_FinishScene();
    EXPECT_EQ(window.presents, 0);
    const uint32_t* texels = target->Texture()->D3DTexture()->Texels();
    EXPECT_EQ(texels[0], 0xFF000010u);
    // Texels are indexed y * 16 + x: this is the clip's first corner (4, 2), the next line its
    // last one (15, 7), and index 0 above lies outside the clip.
    EXPECT_EQ(texels[2 * 16 + 4], 0xFFFFFFFFu);
    EXPECT_EQ(texels[7 * 16 + 15], 0xFFFFFFFFu);
    EXPECT_EQ(BackPixel(4, 2), 0u);

    // Back on the screen with its own size and a full viewport.
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    EXPECT_EQ(Dev().GetViewport().width, 800);
    engine->Gfx_Quad(Quad(790, 590, 10, 10, nullptr, kModeBlend, 0xFFFFFFFF));
    engine->Gfx_FinishScene();
    EXPECT_EQ(window.presents, 1);
    EXPECT_EQ(BackPixel(799, 599), 0xFFFFFFFFu);
}

// A lost device passes through two stages: first it cannot be reset and each begin fails, then it
// can, and the next begin resets it and calls the restore callback. The callback's answer becomes
// the answer of the begin, so a caller must check it even when the reset worked.
TEST_F(EngDevice, LostDeviceDrawsNothingAndResetsWhenItCan) {
    ASSERT_TRUE(Start());
    int restores = 0;
    bool restoreResult = false;
    engine->System_PutCallback(kStateGfxRestoreFunc, [&] {
        ++restores;
        return restoreResult;
    });
    // The argument says whether the device may be reset yet; with false the begin can only fail,
    // and the restore callback stays uncalled.
    Dev().SimulateLoss(false);
    EXPECT_FALSE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_Quad(Quad(0, 0, 4, 4, nullptr, kModeBlend));
    // The begin failed, so there is no scene to finish and nothing may be presented.
    engine->Gfx_FinishScene();
    EXPECT_EQ(DrawCalls(Dev()), 0u);
    EXPECT_EQ(window.presents, 0);

    // Resettable: the begin resets the device and answers what the restore callback answers.
    Dev().SimulateLoss(true);
    EXPECT_FALSE(engine->Gfx_BeginScene(nullptr));
    EXPECT_EQ(restores, 1);
    restoreResult = true;
    // Lost a second time so that the next begin has to reset again; this accounts for the two
    // resets counted at the end.
    Dev().SimulateLoss(true);
    EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
    EXPECT_EQ(restores, 2);
    engine->Gfx_FinishScene();
    EXPECT_EQ(Dev().Counters().resets, 2u);
}

// Runs a whole frame through the engine's own loop, from the render callback to the pixels the
// host window receives.
TEST_F(EngDevice, FramePresentsIntoTheHostWindow) {
    ASSERT_TRUE(Start());
    Ref<ITexture> tex = Solid(48, 32, 0x80FF0000);
    engine->System_PutCallback(kStateFrameFunc, [] { return false; });
    engine->System_PutCallback(kStateRenderFunc, [&] {
        engine->Gfx_BeginScene(nullptr);
        engine->Gfx_ClearTarget(0xFF0000FF);
        engine->Gfx_Quad(Quad(100, 50, 48, 32, tex.get(), kModeBlend));
        engine->Gfx_FinishScene();
        return false;
    });
    // The manual clock moves only when told to, so a millisecond is made to pass before the frame.
    clock.Advance(1);
    ASSERT_TRUE(engine->System_Start());
    ASSERT_EQ(window.presents, 1);
    ASSERT_EQ(window.frameWidth, 800);
    ASSERT_EQ(window.frameHeight, 600);
    EXPECT_EQ(window.Pixel(99, 50), 0xFF0000FFu);
    // Half-transparent red over blue: red 255 * 0.502 = 128, blue 255 * 0.498 = 127, alpha 128 *
    // 0.502 + 255 * 0.498 = 191.
    EXPECT_EQ(window.Pixel(100, 50), 0xBF80007Fu);
    // The last covered pixel is 100 + 48 - 1 = 147 across and 50 + 32 - 1 = 81 down.
    EXPECT_EQ(window.Pixel(147, 81), 0xBF80007Fu);
    EXPECT_EQ(window.Pixel(148, 81), 0xFF0000FFu);
}

TEST_F(EngDevice, TransformScalesAndTurnsAboutItsPoint) {
    ASSERT_TRUE(Start(64, 64));
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    // Point (10, 10), shift (5, 0), no turn, scales 2 and 3: the 2 x 2 quad at the point grows to
    // 4 x 6 and moves right by 5, covering x 15 to 18 and y 10 to 15.
    engine->Gfx_Transform(10, 10, 5, 0, 0, 2, 3);
    engine->Gfx_Quad(Quad(10, 10, 2, 2, nullptr, kModeBlend, 0xFFFF0000));
    // A quarter turn about (40, 10), counter-clockwise on screen: the width now points up.
    engine->Gfx_Transform(40, 10, 0, 0, 3.14159265f / 2, 1, 1);
    // Turned about its own top left corner, the 4 x 2 quad becomes 2 wide and 4 high and lies
    // above the point: x 40 to 41, y 6 to 9. The first quad must keep the transform it was drawn
    // under.
    engine->Gfx_Quad(Quad(40, 10, 4, 2, nullptr, kModeBlend, 0xFF00FF00));
    engine->Gfx_Transform(0, 0, 0, 0, 0, 1, 0);  // back to no transform
    engine->Gfx_Quad(Quad(0, 40, 1, 1, nullptr, kModeBlend, 0xFF0000FF));
    engine->Gfx_FinishScene();
    EXPECT_EQ(BackPixel(15, 10), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(18, 15), 0xFFFF0000u);
    EXPECT_EQ(BackPixel(19, 15), 0u);
    EXPECT_EQ(BackPixel(18, 16), 0u);
    EXPECT_EQ(BackPixel(14, 10), 0u);
    EXPECT_EQ(BackPixel(40, 6), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(41, 9), 0xFF00FF00u);
    EXPECT_EQ(BackPixel(42, 8), 0u);
    EXPECT_EQ(BackPixel(40, 10), 0u);
    EXPECT_EQ(BackPixel(40, 5), 0u);
    EXPECT_EQ(BackPixel(0, 40), 0xFF0000FFu);
}

// The sign of the frame rate chooses the swap effect, which takes a device reset to change. A
// negative rate presents with vertical sync; going from 60 to 30 keeps the sign and so costs no
// reset.
TEST_F(EngDevice, FramesPerSecondSignChangeResetsTheDevice) {
    ASSERT_TRUE(Start());
    engine->System_PutInt(kStateFps, -1);
    EXPECT_EQ(Dev().Counters().resets, 1u);
    EXPECT_EQ(Dev().Params().swapEffect, gpu::SwapEffect::CopyVSync);
    engine->System_PutInt(kStateFps, 60);
    EXPECT_EQ(Dev().Counters().resets, 2u);
    EXPECT_EQ(Dev().Params().swapEffect, gpu::SwapEffect::Copy);
    engine->System_PutInt(kStateFps, 30);
    EXPECT_EQ(Dev().Counters().resets, 2u);
    // Not while a scene is being drawn.
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->System_PutInt(kStateFps, -1);
    // Set during a scene, the new rate is refused outright: the old value is kept and not merely
    // applied later.
    EXPECT_EQ(engine->System_ReadInt(kStateFps), 30);
    engine->Gfx_FinishScene();
}

TEST_F(EngDevice, TextureFilterStateSetsTheSampler) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Dev().State().magFilter, gpu::Filter::Linear);
    // One switch governs both filters, for enlarging and for shrinking.
    engine->System_PutBool(kStateTextureFilter, false);
    EXPECT_EQ(Dev().State().magFilter, gpu::Filter::Point);
    EXPECT_EQ(Dev().State().minFilter, gpu::Filter::Point);
}

TEST_F(EngDevice, TexturesLockIn32BitFormatsOnly) {
    ASSERT_TRUE(Start());
    Ref<ITexture> wide = engine->Texture_New(100, 60, 2), narrow = engine->Texture_New(10, 10, 0);
    ASSERT_TRUE(wide && narrow);
    EXPECT_EQ(wide->D3DTexture()->PixelFormat(), gpu::Format::A8R8G8B8);
    EXPECT_EQ(narrow->D3DTexture()->PixelFormat(), gpu::Format::A1R5G5B5);
    EXPECT_EQ(engine->Texture_Width(wide.get(), true), 100);
    EXPECT_EQ(engine->Texture_Height(wide.get(), false), 60);
    // The 16-bit texture is turned away with a null pointer and no recorded error, unlike a
    // rectangle that does not fit, so callers must test the pointer itself.
    EXPECT_EQ(engine->Texture_LockRect(narrow.get(), false, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(engine->System_LastError(), "");
    ASSERT_NE(narrow->LockPixels16(false, 0, 0, 0, 0), nullptr);
    narrow->UnlockPixels();
    // A width of 0 locks the whole texture whatever left and top say.
    uint32_t* whole = engine->Texture_LockRect(wide.get(), true, 5, 5, 0, 0);
    ASSERT_NE(whole, nullptr);
    engine->Texture_UnlockRect(wide.get());
    uint32_t* part = engine->Texture_LockRect(wide.get(), false, 5, 2, 10, 10);
    // The pointer is to the rectangle's first texel, row 2 and column 5, with rows 100 texels
    // apart. It also shows that the whole lock above began at texel 0 despite its left and top of
    // 5.
    EXPECT_EQ(part, whole + 2 * 100 + 5);
    engine->Texture_UnlockRect(wide.get());
    // 95 + 10 = 105 goes over the width of 100; the rectangle is refused, not cut.
    EXPECT_EQ(engine->Texture_LockRect(wide.get(), false, 95, 0, 10, 10), nullptr);
    EXPECT_EQ(engine->System_LastError(), "Can't lock texture");
    EXPECT_EQ(engine->Texture_New(0, 10, 2), nullptr);
    EXPECT_EQ(engine->System_LastError(), "Can't create texture");
}

}  // namespace
}  // namespace vq::engine
