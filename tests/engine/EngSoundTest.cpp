// Starting the run-time sound library with the engine.
#include <cstdlib>

#include "engine/EngFixture.h"

namespace vq::engine {
namespace {

class EngSound : public EngFixture {
protected:
    // Headless: the output device is the silent dummy one.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(EngSound, MissingOrWrongLibraryFailsTheStart) {
    const struct {
        const char* library;
        const char* error;
    } cases[] = {
        {"libvq-no-such-sound.so", "Can't load BASS.DLL"},
        {VQ_TEST_BASS_V24, "Incorrect BASS.DLL version"},
    };
    for (const auto& c : cases) {
        TEngImpl::SetBassLibraryName(c.library);
        EXPECT_FALSE(Start(800, 600, true)) << c.library;
        EXPECT_EQ(engine->System_LastError(), c.error);
        // The failed start finished the engine: no window, no device, no library.
        EXPECT_EQ(engine->System_ReadWindow(kStateEngineWindow), nullptr);
        EXPECT_EQ(Impl().Device(), nullptr);
        EXPECT_FALSE(Impl().SoundLoaded());
        engine = nullptr;
    }
}

TEST_F(EngSound, SoundOffNeedsNoLibrary) {
    TEngImpl::SetBassLibraryName("libvq-no-such-sound.so");
    EXPECT_TRUE(Start(800, 600, false));
    EXPECT_FALSE(Impl().SoundLoaded());
}

TEST_F(EngSound, NoOutputDeviceMakesTheEngineSilent) {
    TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    ASSERT_TRUE(Start(800, 600, true));
    EXPECT_TRUE(Impl().SoundLoaded());
    EXPECT_TRUE(Impl().Silent());
    // Switching sound off unloads the library, switching it on loads it again.
    engine->System_PutBool(kStateUseSound, false);
    EXPECT_FALSE(Impl().SoundLoaded());
    engine->System_PutBool(kStateUseSound, true);
    EXPECT_TRUE(Impl().SoundLoaded());
    // The sample rate is fixed while the library is loaded.
    engine->System_PutInt(kStateSampleRate, 22050);
    EXPECT_EQ(engine->System_ReadInt(kStateSampleRate), 44100);
}

}  // namespace
}  // namespace vq::engine
