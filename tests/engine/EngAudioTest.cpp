// The engine's sound objects: over the program's own sound device (the dummy output, or the disk
// output where what was played is checked), and silent.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/EngFixture.h"
#include "lib/ModuleFile.h"
#include "support/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"

namespace vq::engine {
namespace {

using test::TestWave;

// Expected lengths are row counts times this: 2 orders of 2 rows last 4 x 0.12 = 0.48 s.
constexpr double kRowSeconds = 0.12;  // a row of the fixture modules

// Starts no engine by itself, because sound depends on what is open when Start runs. A test either
// opens the program's device first (StartWithDevice), plays into a disk output (PlayToDisk), or
// calls Start with neither and gets the silent engine.
class EngAudio : public EngFixture {
protected:
    // Both settings have to be in place before a device is opened or the engine started, so they
    // are made here, ahead of the test body.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    }
    // The engine goes before the device, since its sound library plays through that device; the
    // base fixture is torn down last.
    void TearDown() override {
        engine = nullptr;
        device.reset();
        EngFixture::TearDown();
    }
    // The sound library plays through the program's device when one is open.
    void StartWithDevice() {
        // The device must exist before Start: with sound asked for but no device open, the engine
        // comes up silent.
        device = std::make_unique<audio::AudioDevice>();
        ASSERT_FALSE(device->Silent());
        ASSERT_TRUE(Start(800, 600, true));
        ASSERT_FALSE(Impl().Silent());
    }

    // Plays through a disk output: `play` starts a channel on the started engine, which is let go
    // once the channel has ended; answers what was written.
    template <class F>
    test::Sides PlayToDisk(F play) {
        // The output is set up before Start so that the engine finds it and does not come up
        // silent.
        test::DiskOutput output;
        EXPECT_TRUE(output.Ready());
        EXPECT_TRUE(Start(800, 600, true));
        EXPECT_FALSE(Impl().Silent());
        {
            // The inner block drops the channel reference before the engine is let go.
            Ref<IChannel> channel = play();
            EXPECT_TRUE(channel && channel->Playing());
            // This waits for the channel to end on its own, so `play` must start something finite.
            EXPECT_TRUE(test::WaitWhile([&] { return channel && channel->Playing(); }));
        }
        // The engine is released before Finish, so nothing is still playing when the written sound
        // is evaluated.
        engine = nullptr;
        return output.Finish();
    }

    // Set only by StartWithDevice; stays null in the disk and silent tests.
    std::unique_ptr<audio::AudioDevice> device;
};

TEST_F(EngAudio, EffectStartsRepointTheirOneChannel) {
    StartWithDevice();
    // The length is in milliseconds: 10000 gives the 10 s checked below.
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IEffect> effect = engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()));
    ASSERT_TRUE(effect);
    ASSERT_NE(effect->Handle(), 0u);

    Ref<IChannel> first = engine->Effect_Start(effect.get());
    ASSERT_TRUE(first);
    // Kept as a number, because `first` and `second` turn out to be one object whose handle
    // changes with the next start.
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
    // A failed effect is still an object, only with handle 0, and starting it yields a channel
    // that never plays. A failed stream differs: it comes back null and sets the error text.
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

TEST_F(EngAudio, MusicFromMemoryPlaysThroughTheOutput) {
    std::vector<uint8_t> module = tools::ModuleBytes({.orders = 2, .rows = 2});
    // Declared outside the lambda, which hands back only the channel, so the music stays
    // referenced until playback has ended.
    Ref<IMusic> music;
    test::Sides sides = PlayToDisk([&] {
        music = engine->Music_FromMemory(module.data(), uint32_t(module.size()));
        EXPECT_TRUE(music);
        EXPECT_EQ(engine->Music_OrderCount(music.get()), 2);
        EXPECT_EQ(engine->Music_Amplification(music.get()), 50);
        Ref<IChannel> channel = engine->Music_Start(music.get(), false, 100, -1, -1);
        const float length = engine->Channel_LengthSeconds(channel.get());
        EXPECT_NEAR(length, 4 * kRowSeconds, 0.001);  // the music ends with its last row
        return channel;
    });
    music = nullptr;
    EXPECT_GT(sides.left, 1000);
    EXPECT_GT(sides.right, 1000);
    // At 44100 frames a second, 0.48 s is 21168 frames; at least nine tenths of them, about 19051,
    // must sound.
    EXPECT_GT(double(sides.sounding), 0.9 * 4 * kRowSeconds * 44100);
}

TEST_F(EngAudio, MusicChannelAndInstrumentVolumesApplyToWhatPlays) {
    // The module's one note plays on channel 0 with instrument 0.
    std::vector<uint8_t> module = tools::ModuleBytes({.orders = 1, .rows = 2});
    // An index of -1 leaves that kind of volume alone, so each case mutes exactly one thing.
    // Muting index 0 must silence the note, while muting index 1 must not touch it.
    const struct {
        const char* name;
        int channel, instrument;  // the one set to 0
        bool heard;
    } cases[] = {
        {"channel 0", 0, -1, false}, {"channel 1", 1, -1, true},
        {"instrument 0", -1, 0, false}, {"instrument 1", -1, 1, true},
    };
    for (const auto& c : cases) {
        Ref<IMusic> music;
        test::Sides sides = PlayToDisk([&] {
            music = engine->Music_FromMemory(module.data(), uint32_t(module.size()));
            EXPECT_TRUE(music);
            // The volumes are set before the start, so they have to carry over into the playback
            // that follows.
            if (c.channel >= 0) engine->Music_SetChannelVolume(music.get(), c.channel, 0);
            if (c.instrument >= 0) engine->Music_SetInstrumentVolume(music.get(), c.instrument, 0);
            return engine->Music_Start(music.get(), false, 100, -1, -1);
        });
        music = nullptr;
        // A muted run must stay at or below 1000 on both sides; an audible one has to exceed it on
        // at least one.
        EXPECT_EQ(std::max(sides.left, sides.right) > 1000, c.heard) << c.name;
    }
}

TEST_F(EngAudio, PitchSetsThePlayingSpeed) {
    std::vector<uint8_t> wave = test::LevelWave(200);
    // Each call is a complete run with its own disk output and engine, so the counts do not mix.
    auto sounding = [&](float pitch) {
        Ref<IEffect> effect;
        test::Sides sides = PlayToDisk([&] {
            effect = engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()));
            return engine->Effect_StartEx(effect.get(), 100, 0, pitch, false);
        });
        effect = nullptr;
        return double(sides.sounding);
    };
    const double once = sounding(1.0f);
    // 200 ms at 44100 frames a second is exactly 8820 sounding frames; double pitch then gives
    // 4410 and half pitch 17640.
    EXPECT_EQ(once, 0.2 * 44100);
    EXPECT_EQ(sounding(2.0f), once / 2) << "twice the frequency, half the time";
    EXPECT_EQ(sounding(0.5f), once * 2);
}

TEST_F(EngAudio, SlidesRunOverTheirTime) {
    StartWithDevice();
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IEffect> effect = engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()));
    Ref<IChannel> channel = engine->Effect_StartEx(effect.get(), 100, 0, 1.0f, true);
    EXPECT_FALSE(engine->Channel_Sliding(channel.get()));
    engine->Channel_SlideTo(channel.get(), 1.0f, 0, -100, 2.0f);
    // Time here is the fixture's clock, not real time. The slide takes 1.0 s, so it is still
    // running at 0, 500 and 999 ms.
    for (uint32_t step : {0u, 500u, 499u}) {
        clock.Advance(step);
        EXPECT_TRUE(engine->Channel_Sliding(channel.get())) << step;
    }
    // The 1000th millisecond ends it: the end time itself no longer counts as sliding.
    clock.Advance(1);
    EXPECT_FALSE(engine->Channel_Sliding(channel.get()));
}

TEST_F(EngAudio, ChannelsSeekToAnyPlace) {
    StartWithDevice();
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IStream> stream = engine->Stream_FromMemory(wave.data(), uint32_t(wave.size()));
    Ref<IChannel> channel = engine->Stream_Start(stream.get(), false, 100);
    // Paused, so that the position cannot move on between a seek and its reading, which allows the
    // tight 0.001 tolerance.
    engine->Channel_PauseOne(channel.get());
    for (float seconds : {2.5f, 0.0f, 9.75f}) {
        engine->Channel_Seek(channel.get(), seconds);
        EXPECT_NEAR(engine->Channel_PosSeconds(channel.get()), seconds, 0.001) << seconds;
    }
    // The wave is 10 s long, so 11 s is refused and the last valid place, 9.75 s, stays.
    engine->Channel_Seek(channel.get(), 11.0f);
    EXPECT_NEAR(engine->Channel_PosSeconds(channel.get()), 9.75f, 0.001) << "past the end: no move";

    // Music also moves by order and row, and a start with -1 plays on from there.
    std::vector<uint8_t> module = tools::ModuleBytes({.orders = 2, .rows = 4});
    Ref<IMusic> music = engine->Music_FromMemory(module.data(), uint32_t(module.size()));
    ASSERT_TRUE(music);
    // With 4 rows to an order, order 1 row 1 is row 5 from the start, or 5 x 0.12 = 0.6 s.
    engine->Music_SetOrderRow(music.get(), 1, 1);
    int32_t order = -1, row = -1;
    ASSERT_TRUE(engine->Music_OrderRow(music.get(), order, row));
    EXPECT_EQ(order, 1);
    EXPECT_EQ(row, 1);
    Ref<IChannel> musicChannel = engine->Music_Start(music.get(), false, 100, -1, -1);
    // The music is running while it is read, hence the wider tolerance; for the same reason only
    // the order is checked afterwards, not the row.
    EXPECT_NEAR(engine->Channel_PosSeconds(musicChannel.get()), 5 * kRowSeconds, 0.05);
    ASSERT_TRUE(engine->Music_OrderRow(music.get(), order, row));
    EXPECT_EQ(order, 1);
    engine->Channel_Seek(musicChannel.get(), 0.0f);
    ASSERT_TRUE(engine->Music_OrderRow(music.get(), order, row));
    EXPECT_EQ(order, 0);
}

TEST_F(EngAudio, SilentOrOffEveryOperationAnswersNothing) {
    std::vector<uint8_t> wave = TestWave(100);
    std::vector<uint8_t> module = tools::ModuleBytes();
    for (bool sound : {true, false}) {
        ASSERT_TRUE(Start(800, 600, sound));  // no device of the program's: the dummy output is silent
        // Silent() means sound was wanted but has no output. With sound switched off it is false,
        // so it equals `sound` in both rounds.
        EXPECT_EQ(Impl().Silent(), sound);
        EXPECT_FALSE(engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()))) << sound;
        EXPECT_FALSE(engine->Stream_FromMemory(wave.data(), uint32_t(wave.size()))) << sound;
        // Wave data is no module, so this fails even in the silent round, where real modules load.
        EXPECT_FALSE(engine->Music_FromMemory(wave.data(), uint32_t(wave.size()))) << sound;
        // Silent, music still loads (and its channel plays nothing); with sound off nothing does.
        Ref<IMusic> music = engine->Music_FromMemory(module.data(), uint32_t(module.size()));
        EXPECT_EQ(bool(music), sound);
        if (music) {
            EXPECT_FALSE(engine->Channel_Playing(engine->Music_Start(music.get(), true, 100, 0, 0).get()));
        }
        EXPECT_FALSE(engine->Effect_Start(nullptr));
        EXPECT_FALSE(engine->Channel_Playing(nullptr));
        // On a null object, number queries answer -1, while starts and yes/no queries answer null
        // or false.
        EXPECT_EQ(engine->Channel_LengthSeconds(nullptr), -1);
        EXPECT_EQ(engine->Music_OrderCount(nullptr), -1);
        int32_t order = 0, row = 0;
        EXPECT_FALSE(engine->Music_OrderRow(nullptr, order, row));
        engine->Channel_StopEvery();
        music = nullptr;
        engine = nullptr;
    }
}

TEST_F(EngAudio, ObjectsOutlivingTheLibraryDoNothing) {
    StartWithDevice();
    std::vector<uint8_t> wave = TestWave(10000);
    Ref<IEffect> effect = engine->Effect_FromMemory(wave.data(), uint32_t(wave.size()));
    Ref<IChannel> channel = effect->Start();
    // Sound is switched off while the effect and its channel are still held; both must then answer
    // as if nothing were loaded.
    engine->System_PutBool(kStateUseSound, false);
    EXPECT_FALSE(channel->Playing());
    EXPECT_EQ(channel->PosSeconds(), -1);
    EXPECT_FALSE(effect->Start());
    effect = nullptr;  // freeing it after the library is gone is safe
}

}  // namespace
}  // namespace vq::engine
