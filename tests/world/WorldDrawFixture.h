#pragma once
// A play screen with the engine started on an 800 x 600 software device, the drawing object, and a
// game folder into which a test writes the image libraries it draws from.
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
#include "support/LibraryGameFolder.h"
#include "support/PlayFixture.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq::test {

class WorldDrawFixture : public PlayFixture {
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
    void TearDown() override {
        FreeImageLibraries();
        UiLevel = 0;
        ImageDraw.reset();
    }

    // Makes the library objects and opens those whose files the test has written.
    static void OpenLibraries() {
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
    }

    // One frame on a black screen: what paint draws, read back from the device.
    std::vector<uint32_t> Frame(const std::function<void()>& paint) {
        EXPECT_TRUE(engine_->Gfx_BeginScene(nullptr));
        engine_->Gfx_ClearTarget(0xFF000000);
        paint();
        engine_->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(kW) * kH};
    }
    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) {
        return frame[size_t(y) * kW + size_t(x)] & 0xFFFFFFu;
    }

    LibraryGameFolder game_;
    FakeHostWindow window_;
    engine::Ref<engine::IEng> engine_;
};

}  // namespace vq::test
