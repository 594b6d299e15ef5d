#pragma once
// A started engine on a fake host window, with time on a manual clock.
#include <gtest/gtest.h>

#include "engine/EngImpl.h"
#include "platform/sys/Clock.h"
#include "support/FakeHostWindow.h"

namespace vq::engine {

// A render target over an engine texture.
class TextureTarget final : public TInterfacedObject<ITarget> {
public:
    explicit TextureTarget(Ref<ITexture> texture) : texture_(std::move(texture)) {}
    int32_t Width() override { return texture_->Width(false); }
    int32_t Height() override { return texture_->Height(false); }
    Ref<ITexture> Texture() override { return texture_; }
    Ref<ITexture> TextureAgain() override { return texture_; }

private:
    Ref<ITexture> texture_;
};

class EngFixture : public ::testing::Test {
protected:
    void TearDown() override { TEngImpl::SetBassLibraryName(""); }

    // Starts an engine of width × height on the fake window; sound is off unless asked for.
    bool Start(int width = 800, int height = 600, bool sound = false) {
        engine = GetEngineInterface(kEngineVersion);
        engine->System_PutWindow(kStateHostWindow, &window);
        engine->System_PutBool(kStateUseSound, sound);
        engine->System_PutInt(kStateScreenWidth, width);
        engine->System_PutInt(kStateScreenHeight, height);
        return engine->System_Initiate();
    }

    TEngImpl& Impl() { return *TEngImpl::Instance(); }
    gpu::Device& Dev() { return *Impl().Device(); }
    uint32_t BackPixel(int x, int y) { return Dev().BackBuffer()[size_t(y) * Dev().BackBufferWidth() + x]; }

    // A 32-bit texture filled with one colour.
    Ref<ITexture> Solid(int width, int height, uint32_t argb) {
        Ref<ITexture> t = engine->Texture_New(width, height, 2);
        uint32_t* p = engine->Texture_LockRect(t.get(), false, 0, 0, 0, 0);
        std::fill(p, p + width * height, argb);
        engine->Texture_UnlockRect(t.get());
        return t;
    }

    static TEngQuad Quad(float x, float y, float w, float h, ITexture* tex, int32_t mode,
                         uint32_t color = 0xFFFFFFFF) {
        return {{{x, y, 0, color, 0, 0}, {x + w, y, 0, color, 1, 0}, {x + w, y + h, 0, color, 1, 1},
                 {x, y + h, 0, color, 0, 1}},
                tex,
                mode};
    }

    sys::ManualClock clock{1000};
    sys::ScopedClock clockScope{clock};
    test::FakeHostWindow window;
    Ref<IEng> engine;
};

}  // namespace vq::engine
