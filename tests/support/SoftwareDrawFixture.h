#pragma once
// A play fixture with the engine started on an 800 x 600 software device and the drawing object with
// its font, for tests that draw a frame and read it back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/DrawEIImages.h"
#include "engine/Eng.h"
#include "engine/EngImpl.h"
#include "engine/EngVorn3QIL.h"
#include "support/FakeHostWindow.h"
#include "support/PlayFixture.h"

namespace vq::test {

class SoftwareDrawFixture : public PlayFixture {
protected:
    static constexpr int kW = 800, kH = 600;

    void SetUp() override {
        engine_ = engine::GetEngineInterface(engine::kEngineVersion);
        engine_->System_PutWindow(engine::kStateHostWindow, &window_);
        engine_->System_PutBool(engine::kStateUseSound, false);
        engine_->System_PutInt(engine::kStateScreenWidth, kW);
        engine_->System_PutInt(engine::kStateScreenHeight, kH);
        engine_->System_PutBool(engine::kStateTextureFilter, false);
        ASSERT_TRUE(engine_->System_Initiate());
        engine::TEngZvImages::ForgetPowerOfTwoRule();
        ImageDraw = std::make_unique<engine::TEiImageDraw>();
        ImageDraw->FontName = u"宋体";
        ImageDraw->FontSize = 12;
        ImageDraw->InitFonts();
    }
    void TearDown() override { ImageDraw.reset(); }

    // One frame on a black screen: what paint draws, read back from the device.
    std::vector<uint32_t> Frame(const std::function<void()>& paint) {
        EXPECT_TRUE(engine_->Gfx_BeginScene(nullptr));
        engine_->Gfx_ClearTarget(0xFF000000);
        paint();
        engine_->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(kW) * kH};
    }

    FakeHostWindow window_;
    engine::Ref<engine::IEng> engine_;
};

}  // namespace vq::test
