// The engine object: the interface version, the state table, start-up errors and frame pacing.
#include <vector>

#include "engine/EngFixture.h"

namespace vq::engine {
namespace {

TEST(EngInterface, OnlyVersion352GivesTheOneEngine) {
    EXPECT_FALSE(GetEngineInterface(351));
    EXPECT_FALSE(GetEngineInterface(353));
    Ref<IEng> a = GetEngineInterface(352), b = GetEngineInterface(352);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    a = nullptr;
    EXPECT_NE(TEngImpl::Instance(), nullptr);
    b = nullptr;
    EXPECT_EQ(TEngImpl::Instance(), nullptr);  // the next request makes a new engine
}

using EngState = EngFixture;

TEST_F(EngState, DefaultsAndWrongKindReads) {
    engine = GetEngineInterface(kEngineVersion);
    for (auto [key, value] : std::vector<std::pair<int, bool>>{
             {12, false}, {13, false}, {18, true}, {24, false}, {25, true}, {28, true}})
        EXPECT_EQ(engine->System_ReadBool(key), value) << key;
    for (auto [key, value] : std::vector<std::pair<int, int>>{
             {9, 800}, {10, 600}, {11, 32}, {19, 44100}, {20, 100}, {21, 100}, {32, 0}})
        EXPECT_EQ(engine->System_ReadInt(key), value) << key;
    EXPECT_EQ(engine->System_ReadText(8), "Eng");

    // A key read or written as another kind, or no key at all, is false, 0, nil or empty.
    for (int key : {1, 7, 8, 9, 14, 26, 27, 32, 99}) EXPECT_FALSE(engine->System_ReadBool(key)) << key;
    for (int key : {1, 8, 12, 18, 27, 99}) EXPECT_EQ(engine->System_ReadInt(key), 0) << key;
    for (int key : {1, 9, 12, 17, 27}) EXPECT_EQ(engine->System_ReadText(key), "") << key;
    for (int key : {7, 9, 12, 1}) EXPECT_EQ(engine->System_ReadWindow(key), nullptr) << key;
    for (int key : {7, 12, 26, 0}) EXPECT_FALSE(engine->System_ReadCallback(key)) << key;
    engine->System_PutInt(12, 1);
    engine->System_PutBool(9, true);
    engine->System_PutText(9, "x");
    engine->System_PutCallback(8, [] { return true; });
    engine->System_PutWindow(26, &window);
    EXPECT_FALSE(engine->System_ReadBool(12));
    EXPECT_EQ(engine->System_ReadInt(9), 800);
    EXPECT_EQ(engine->System_ReadText(8), "Eng");
    EXPECT_EQ(engine->System_ReadWindow(26), nullptr);

    engine->System_PutInt(kStateFps, 32);
    EXPECT_EQ(engine->System_ReadInt(kStateFps), 32);
    engine->System_PutText(kStateIniFile, "/tmp/x.ini");
    EXPECT_EQ(engine->System_ReadText(kStateIniFile), "/tmp/x.ini");
    engine->System_PutText(kStateIniFile, nullptr);
    EXPECT_EQ(engine->System_ReadText(kStateIniFile), "");
}

TEST_F(EngState, FramelessChoosesTheWindowStyle) {
    engine = GetEngineInterface(kEngineVersion);
    EXPECT_EQ(Impl().WindowedStyle(), 0u);
    engine->System_PutBool(kStateFrameless, false);
    EXPECT_EQ(Impl().WindowedStyle(), 0x10CA0000u);
    engine->System_PutBool(kStateFrameless, true);
    EXPECT_EQ(Impl().WindowedStyle(), 0u);
}

TEST_F(EngState, HostWindowAndWindowedAreFixedOnceStarted) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(engine->System_ReadWindow(kStateEngineWindow), &window);
    EXPECT_TRUE(engine->System_ReadBool(kStateWindowed));
    test::FakeHostWindow other;
    engine->System_PutWindow(kStateHostWindow, &other);
    EXPECT_EQ(engine->System_ReadWindow(kStateHostWindow), &window);
    engine->System_PutBool(kStateWindowed, false);
    EXPECT_TRUE(engine->System_ReadBool(kStateWindowed));
    // The size is fixed once the device exists.
    engine->System_PutInt(kStateScreenWidth, 640);
    EXPECT_EQ(engine->System_ReadInt(kStateScreenWidth), 800);
}

TEST_F(EngState, LogFileGetsStartAndErrors) {
    std::string path = ::testing::TempDir() + "eng_log.txt";
    engine = GetEngineInterface(kEngineVersion);
    engine->System_PutText(kStateLogFile, path.c_str());
    ASSERT_EQ(engine->System_ReadText(kStateLogFile), path);
    EXPECT_FALSE(engine->System_Initiate());  // no host window
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string log(4096, '\0');
    log.resize(std::fread(log.data(), 1, log.size(), f));
    std::fclose(f);
    EXPECT_EQ(log.rfind("Eng Started..\r\n\r\nEng version: 1.60\r\n", 0), 0u);
    EXPECT_NE(log.find("Can't create D3D device\r\n"), std::string::npos);
    EXPECT_NE(log.find("Finishing..\r\nThe End.\r\n"), std::string::npos);

    engine->System_PutText(kStateLogFile, "/nonexistent-folder/log.txt");
    EXPECT_EQ(engine->System_ReadText(kStateLogFile), "");
}

using EngStart = EngFixture;

TEST_F(EngStart, StartNeedsInitiateAndFrameFunction) {
    engine = GetEngineInterface(kEngineVersion);
    engine->System_PutCallback(kStateFrameFunc, [] { return false; });
    EXPECT_FALSE(engine->System_Start());
    EXPECT_EQ(engine->System_LastError(), "System_Start: System_Initiate wasn't called");

    // A start without a host window fails and leaves the engine without a window.
    engine->System_PutBool(kStateUseSound, false);
    EXPECT_FALSE(engine->System_Initiate());
    EXPECT_EQ(engine->System_LastError(), "Can't create D3D device");
    EXPECT_FALSE(engine->System_Start());
    EXPECT_EQ(engine->System_LastError(), "System_Start: System_Initiate wasn't called");
    engine = nullptr;

    ASSERT_TRUE(Start());
    EXPECT_FALSE(engine->System_Start());
    EXPECT_EQ(engine->System_LastError(), "System_Start: No frame function defined");
}

using EngPacing = EngFixture;

TEST_F(EngPacing, FrameDeltaStallAndFramesPerSecond) {
    ASSERT_TRUE(Start());
    int frames = 0, renders = 0;
    bool skipRender = false;
    engine->System_PutCallback(kStateFrameFunc, [&] {
        ++frames;
        return skipRender;
    });
    engine->System_PutCallback(kStateRenderFunc, [&] {
        ++renders;
        return false;
    });
    engine->System_PutInt(kStateFps, 32);

    clock.Advance(31);
    ASSERT_TRUE(engine->System_Start());
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(renders, 1);
    EXPECT_FLOAT_EQ(engine->Timer_FrameDelta(), 0.031f);
    EXPECT_EQ(engine->Timer_FramesPerSecond(), 0);

    // A long stall counts as one regular frame.
    clock.Advance(5000);
    skipRender = true;
    ASSERT_TRUE(engine->System_Start());
    EXPECT_FLOAT_EQ(engine->Timer_FrameDelta(), 0.031f);
    EXPECT_FLOAT_EQ(engine->Timer_Seconds(), 0.062f);
    EXPECT_EQ(renders, 1);  // the frame callback's true skipped the render callback

    // The stalled frame opened a new second; 32 frames 31 ms apart fill it.
    for (int i = 0; i < 33; ++i) {
        clock.Advance(31);
        ASSERT_TRUE(engine->System_Start());
    }
    EXPECT_EQ(engine->Timer_FramesPerSecond(), 32);

    // Without a fixed interval a frame runs as soon as the tick moves; a stall counts 0.01 s.
    engine->System_PutInt(kStateFps, 0);
    clock.Advance(1);
    ASSERT_TRUE(engine->System_Start());
    EXPECT_FLOAT_EQ(engine->Timer_FrameDelta(), 0.001f);
    clock.Advance(300);
    ASSERT_TRUE(engine->System_Start());
    EXPECT_FLOAT_EQ(engine->Timer_FrameDelta(), 0.01f);
}

TEST_F(EngPacing, FramesHold32PerSecondWhenEveryWakeUpIsLate) {
    ASSERT_TRUE(Start());
    engine->System_PutCallback(kStateFrameFunc, [] { return false; });
    engine->System_PutInt(kStateFps, 32);
    clock.SetWakeLateness(2500);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(engine->System_Start());  // the clock learns how late
    std::vector<uint32_t> gaps;
    uint32_t last = clock.NowMs();
    for (int i = 0; i < 70; ++i) {
        ASSERT_TRUE(engine->System_Start());
        gaps.push_back(clock.NowMs() - last);
        last = clock.NowMs();
    }
    EXPECT_EQ(gaps, std::vector<uint32_t>(70, 31));
    EXPECT_EQ(engine->Timer_FramesPerSecond(), 32);
}

// A manual clock that counts how the loop waited.
class CountingClock final : public sys::Clock {
public:
    uint32_t NowMs() override { return now; }
    void SleepMs(uint32_t ms) override {
        ++sleeps;
        now += ms;
    }
    void Spin() override {
        ++spins;
        ++now;
    }
    uint32_t now = 1000;
    int sleeps = 0, spins = 0;
};

TEST_F(EngPacing, SleepsOnceToTheDueTickWithoutSpinning) {
    ASSERT_TRUE(Start());
    engine->System_PutCallback(kStateFrameFunc, [] { return false; });
    engine->System_PutInt(kStateFps, 32);
    CountingClock counting;
    sys::ScopedClock scope(counting);
    struct Case {
        uint32_t passed;  // ms since the last frame began when System_Start is called
        uint32_t frameAt; // ms since that frame at which the next one runs
        int sleeps;
    };
    // Early: one sleep to the due tick; on time or late: the frame at once.
    const Case cases[] = {{0, 31, 1}, {30, 31, 1}, {31, 31, 0}, {45, 45, 0}};
    ASSERT_TRUE(engine->System_Start());  // a frame to measure from
    for (const Case& c : cases) {
        const uint32_t last = counting.now;
        counting.now += c.passed;
        counting.sleeps = counting.spins = 0;
        ASSERT_TRUE(engine->System_Start());
        EXPECT_EQ(counting.now - last, c.frameAt) << c.passed;
        EXPECT_EQ(counting.sleeps, c.sleeps) << c.passed;
        EXPECT_EQ(counting.spins, 0) << c.passed;
    }

    // Across the wrap of the tick; without a fixed interval the next tick is due.
    counting.now = 0xFFFFFFF0u;
    ASSERT_TRUE(engine->System_Start());
    ASSERT_TRUE(engine->System_Start());
    EXPECT_EQ(counting.now, 0x0000000Fu);
    engine->System_PutInt(kStateFps, 0);
    ASSERT_TRUE(engine->System_Start());
    EXPECT_EQ(counting.now, 0x00000010u);
}

}  // namespace
}  // namespace vq::engine
