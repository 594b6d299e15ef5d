// A voice renders its frames at the speed of its frequency, with sliding volume and pan on the
// manual clock, and moves to any frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/Voice.h"
#include "platform/sys/Clock.h"

using vq::audio::FrameReader;
using vq::audio::Voice;

namespace {

// `length` frames whose left and right samples are both `level`.
class LevelFrames final : public FrameReader {
public:
    LevelFrames(uint64_t length, int16_t level) : length_(length), level_(level) {}
    size_t Read(int16_t* out, size_t frames) override {
        // `at_` never passes `length_`, since Seek refuses larger frames and Read advances by at
        // most what is left, so the unsigned subtraction cannot wrap. At the end `n` is 0, which
        // is how the reader reports that no frames remain.
        const size_t n = size_t(std::min<uint64_t>(frames, length_ - at_));
        std::fill(out, out + 2 * n, level_);
        at_ += n;
        return n;
    }
    bool Seek(uint64_t frame) override {
        // `frame == length_` is accepted and leaves nothing to read; a refused seek keeps the old
        // place.
        if (frame > length_) return false;
        at_ = frame;
        return true;
    }
    uint64_t Length() const override { return length_; }

private:
    uint64_t length_, at_ = 0;
    int16_t level_;
};

constexpr float kBase = 44100;
constexpr int16_t kLevel = 10000;

struct VoiceTest : ::testing::Test {
    vq::sys::ManualClock clock{5000};
    vq::sys::ScopedClock scope{clock};
    Voice voice{std::make_unique<LevelFrames>(1000, kLevel), kBase};

    // Renders until the voice ends and answers how many frames sounded.
    size_t SoundingFrames() {
        size_t sounding = 0;
        std::vector<int16_t> out(2 * 64);
        // The guard stops after 1000 blocks, 64000 frames, so a voice that never ends gives a
        // wrong count instead of a hang.
        for (int guard = 0; guard < 1000 && !voice.Ended(); ++guard) {
            voice.Render(out.data(), 64);
            // `out` is reused, so the count relies on Render clearing what follows the last frame:
            // 1000 frames are 15 blocks of 64 and 40 more, and the other 24 must read as zero.
            for (size_t i = 0; i < 64; ++i) sounding += out[2 * i] != 0;
        }
        return sounding;
    }
    // The left and right samples of the next frame.
    std::pair<int, int> Next() {
        int16_t out[2];
        voice.Render(out, 1);
        return {out[0], out[1]};
    }
};

TEST_F(VoiceTest, FrequencySetsHowLongTheFramesLast) {
    const struct {
        float frequency;
        size_t frames;
    } cases[] = {{kBase, 1000}, {2 * kBase, 500}, {kBase / 2, 2000}};
    for (const auto& c : cases) {
        // The case before left the voice ended at frame 1000, so each one moves back first.
        ASSERT_TRUE(voice.Seek(0));
        voice.Set({.frequency = c.frequency});
        EXPECT_EQ(SoundingFrames(), c.frames) << c.frequency;
        // Position counts frames of the reader, not rendered ones: it is 1000 whether 500 or 2000
        // frames came out.
        EXPECT_EQ(voice.Position(), 1000u);
    }
}

TEST_F(VoiceTest, SlidesMoveOverTheirTimeOnTheClock) {
    voice.SlideTo({.frequency = 2 * kBase, .volume = 0.0f, .pan = -1.0f}, 1000);
    const struct {
        uint32_t after;
        bool sliding;
        float frequency, volume, pan;
        int left, right;
    } steps[] = {
        {0, true, kBase, 1.0f, 0.0f, kLevel, kLevel},
        {500, true, 1.5f * kBase, 0.5f, -0.5f, kLevel / 2, kLevel / 4},
        {1000, false, 2 * kBase, 0.0f, -1.0f, 0, 0},
        {5000, false, 2 * kBase, 0.0f, -1.0f, 0, 0},
    };
    uint32_t start = clock.NowMs();
    for (const auto& s : steps) {
        // `after` counts from the start of the slide, not from the step before. Halfway, volume
        // 0.5 gives 5000 on the left, and pan -0.5 halves the right again to 2500.
        clock.Set(start + s.after);
        EXPECT_EQ(voice.Sliding(), s.sliding) << s.after;
        EXPECT_FLOAT_EQ(voice.Frequency(), s.frequency) << s.after;
        EXPECT_FLOAT_EQ(voice.Volume(), s.volume) << s.after;
        EXPECT_FLOAT_EQ(voice.Pan(), s.pan) << s.after;
        auto [left, right] = Next();
        EXPECT_EQ(left, s.left) << s.after;
        EXPECT_EQ(right, s.right) << s.after;
    }
    // A new slide starts from where the values are.
    voice.SlideTo({.volume = 1.0f}, 100);
    EXPECT_FLOAT_EQ(voice.Volume(), 0.0f);
    clock.Advance(100);
    EXPECT_FLOAT_EQ(voice.Volume(), 1.0f);
}

TEST_F(VoiceTest, SeeksToAnyFrameAndReportsIt) {
    ASSERT_TRUE(voice.Seek(300));
    EXPECT_EQ(voice.Position(), 300u);
    std::vector<int16_t> out(2 * 100);
    voice.Render(out.data(), 100);
    EXPECT_EQ(voice.Position(), 400u);
    EXPECT_FALSE(voice.Seek(1001));
    EXPECT_EQ(voice.Position(), 400u);
    // The refused seek changed nothing, so 1000 - 400 frames are left.
    EXPECT_EQ(SoundingFrames(), 600u);
    // An ended voice is played again by moving it.
    ASSERT_TRUE(voice.Seek(999));
    EXPECT_FALSE(voice.Ended());
    EXPECT_EQ(SoundingFrames(), 1u);
}

TEST_F(VoiceTest, ALoopingVoiceStartsOverAndNeverEnds) {
    voice.SetLoop(true);
    ASSERT_TRUE(voice.Seek(900));
    std::vector<int16_t> out(2 * 250);
    voice.Render(out.data(), 250);
    EXPECT_FALSE(voice.Ended());
    // 900 + 250 runs 150 frames past the end, and the position wraps to 150.
    EXPECT_EQ(voice.Position(), 150u);
    // A gap at the seam would show up here as zero samples.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == kLevel; }));
}

TEST_F(VoiceTest, GainScalesTheOutputAndAnEmptyReaderEndsAtOnce) {
    voice.SetGain(0.25f);
    EXPECT_EQ(Next().first, kLevel / 4);
    Voice empty(std::make_unique<LevelFrames>(0, kLevel), kBase);
    // No Render call is needed first: with no frames to read, the voice has ended from the start.
    EXPECT_TRUE(empty.Ended());
    EXPECT_EQ(empty.Position(), 0u);
}

}  // namespace
