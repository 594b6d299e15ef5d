// The hook that paints the program's own windows over a finished frame before it is presented.
#include "engine/EngFixture.h"

namespace vq::engine {
namespace {

using EngPresentHook = EngFixture;

TEST_F(EngPresentHook, PaintsOverTheFinishedScreenFrameOnly) {
    ASSERT_TRUE(Start());
    int calls = 0;
    PrePresentHook = [&](uint32_t* pixels, int32_t width, int32_t height) {
        ++calls;
        ASSERT_EQ(width, 800);
        ASSERT_EQ(height, 600);
        // A fatal check in here would leave only the hook, so the index is used after the size has
        // been confirmed.
        EXPECT_EQ(pixels[10 * 800 + 10], 0xFFFFFFFFu) << "the scene is drawn before the hook";
        pixels[10 * 800 + 10] = 0xFF00FF00;
    };
    // The hook is global and captures the local counter by reference. Clearing it in a destructor
    // also covers an early return from a failed ASSERT.
    struct Unhook {
        ~Unhook() { PrePresentHook = nullptr; }
    } unhook;

    Ref<ITarget> target(new TextureTarget(Solid(16, 16, 0)));
    ASSERT_TRUE(engine->Gfx_BeginScene(target.get()));
    engine->Gfx_FinishScene();
    EXPECT_EQ(calls, 0) << "a scene on a target is not presented";

    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_Quad(Quad(0, 0, 20, 20, nullptr, kModeBlend, 0xFFFFFFFF));
    engine->Gfx_FinishScene();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(window.presents, 1);
    // The hook's change reaches the window while the neighbouring pixel keeps the scene's white,
    // so it writes to the very pixels that are presented.
    EXPECT_EQ(window.Pixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(window.Pixel(11, 10), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vq::engine
