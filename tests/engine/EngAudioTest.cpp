// The engine's sound objects: over the program's own (dummy) sound device, and silent.
#include <cstdlib>
#include <memory>

#include "engine/EngFixture.h"
#include "lib/WaveFile.h"
#include "platform/audio/AudioDevice.h"

namespace vq::engine {
namespace {

// A mono 22050 Hz wave of `ms` milliseconds.
std::vector<uint8_t> TestWave(uint32_t ms) {
    return tools::WaveBytes(tools::SquareWave(22050, 441, ms, 8000), 22050);
}

class EngAudio : public EngFixture {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    }
    void TearDown() override {
        engine = nullptr;
        device.reset();
        EngFixture::TearDown();
    }
    // The sound library plays through the program's device when one is open.
    void StartWithDevice() {
        device = std::make_unique<audio::AudioDevice>();
        ASSERT_FALSE(device->Silent());
        ASSERT_TRUE(Start(800, 600, true));
        ASSERT_FALSE(Impl().Silent());
    }

    std::unique_ptr<audio::AudioDevice> device;
};

TEST_F(EngAudio, EffectStartsRepointTheirOneChannel) {
    StartWithDevice();
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IEffect> effect = engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()));
    ASSERT_TRUE(effect);
    ASSERT_NE(effect->Handle(), 0u);

    Ref<IChannel> first = engine->Effect_Start(effect.get());
    ASSERT_TRUE(first);
    uint32_t firstHandle = first->Handle();
    EXPECT_TRUE(engine->Channel_Playing(first.get()));
    EXPECT_NEAR(engine->Channel_LengthSeconds(first.get()), 10.0f, 0.01f);

    Ref<IChannel> second = engine->Effect_StartEx(effect.get(), 50, -100, 1.0f, true);
    EXPECT_EQ(second.get(), first.get()) << "the same channel object";
    EXPECT_NE(second->Handle(), firstHandle) << "now pointing at the second playback";

    engine->Channel_PauseOne(second.get());
    EXPECT_FALSE(engine->Channel_Playing(second.get()));
    engine->Channel_ResumeOne(second.get());
    EXPECT_TRUE(engine->Channel_Playing(second.get()));
    engine->Channel_StopEvery();
    EXPECT_FALSE(engine->Channel_Playing(second.get()));
}

TEST_F(EngAudio, DataThatIsNoWaveGivesASilentEffectWithoutAnError) {
    StartWithDevice();
    const char junk[] = "this is no sound";
    Ref<IEffect> effect = engine->Effect_FromMemory(junk, sizeof junk);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Handle(), 0u);
    Ref<IChannel> channel = effect->Start();
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->Playing());
    EXPECT_EQ(engine->System_LastError(), "");
}

TEST_F(EngAudio, StreamsRestartAndKeepTheirSource) {
    StartWithDevice();
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IStream> stream = engine->Stream_FromMemory(wave.data(), uint32_t(wave.size()));
    ASSERT_TRUE(stream);
    EXPECT_FALSE(stream->Source());
    Ref<IChannel> channel = engine->Stream_Start(stream.get(), false, 100);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Handle(), stream->Handle()) << "a stream is its own channel";
    EXPECT_TRUE(channel->Playing());
    channel->Stop();
    EXPECT_FALSE(channel->Playing());

    const char junk[] = "no stream";
    EXPECT_FALSE(engine->Stream_FromMemory(junk, sizeof junk));
    EXPECT_EQ(engine->System_LastError(), "Can't load stream");
}

TEST_F(EngAudio, SilentOrOffEveryOperationAnswersNothing) {
    std::vector<uint8_t> wave = TestWave(100);
    for (bool sound : {true, false}) {
        ASSERT_TRUE(Start(800, 600, sound));  // no device of the program's: the dummy output is silent
        EXPECT_EQ(Impl().Silent(), sound);
        EXPECT_FALSE(engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()))) << sound;
        EXPECT_FALSE(engine->Stream_FromMemory(wave.data(), uint32_t(wave.size()))) << sound;
        EXPECT_FALSE(engine->Music_FromMemory(wave.data(), uint32_t(wave.size()))) << sound;
        EXPECT_FALSE(engine->Effect_Start(nullptr));
        EXPECT_FALSE(engine->Channel_Playing(nullptr));
        EXPECT_EQ(engine->Channel_LengthSeconds(nullptr), -1);
        EXPECT_EQ(engine->Music_OrderCount(nullptr), -1);
        int32_t order = 0, row = 0;
        EXPECT_FALSE(engine->Music_OrderRow(nullptr, order, row));
        engine->Channel_StopEvery();
        engine = nullptr;
    }
}

TEST_F(EngAudio, ObjectsOutlivingTheLibraryDoNothing) {
    StartWithDevice();
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IEffect> effect = engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()));
    Ref<IChannel> channel = effect->Start();
    engine->System_PutBool(kStateUseSound, false);
    EXPECT_FALSE(channel->Playing());
    EXPECT_EQ(channel->PosSeconds(), -1);
    EXPECT_FALSE(effect->Start());
    effect = nullptr;  // freeing it after the library is gone is safe
}

}  // namespace
}  // namespace vq::engine
