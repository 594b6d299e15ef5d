// Magic effects over time on the manual clock: set-up by kind, flight and homing frame by frame,
// arrival and explosion, the life limit, the placed animations, the amulets and the fire gun.
#include "actors/MagicEff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/SoundUtil.h"
#include "platform/fs/GamePath.h"
#include "support/PlayFixture.h"
#include "support/RecordingSoundEngine.h"
#include "support/TempFolder.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace {

// Base for the effect tests: each one makes an effect, moves the manual clock by hand and calls
// Update itself, so every position and frame can be worked out from the milliseconds advanced.
// Update answers false once the effect has ended.
class MagicEffTest : public test::PlayFixture {
protected:
    void SetUp() override { Actors.PlayerActor = &Add(1, 50, 50); }

    template <typename T>
    T& Own(std::unique_ptr<T> effect) {
        // The reference is taken before the move, because the pointer is empty afterwards. It
        // stays valid when owned_ grows, since only the pointers move and not the effects.
        T& e = *effect;
        e.Scene = &scene_;
        owned_.push_back(std::move(effect));
        return e;
    }
    // Tests think in cells while effects take pixels. In the distances used below, a column is 48
    // pixels wide and a row 32 high.
    std::pair<int32_t, int32_t> Screen(int32_t cx, int32_t cy) const {
        int32_t x = 0, y = 0;
        scene_.CellToScreen(cx, cy, x, y);
        return {x, y};
    }
    // Updates every `ms` until the effect ends; answers the number of updates that kept it.
    int UpdatesUntilEnd(TMagicEff& e, uint32_t ms, int limit = 1000) {
        int kept = 0;
        // The limit stops the loop for an effect that never ends. The update that answers false is
        // not counted.
        while (kept < limit) {
            clock_.Advance(ms);
            if (!e.Update()) break;
            ++kept;
        }
        return kept;
    }

    std::vector<std::unique_ptr<TMagicEff>> owned_;
};

// The same with the caster's sound listed and on disk, and every sound played recorded.
class MagicEffSoundTest : public MagicEffTest {
protected:
    // Serves both as the index into the sound list and as the file name, so the two always agree.
    static constexpr int32_t kFlightSound = 10112;
    void SetUp() override {
        MagicEffTest::SetUp();
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        // The engine writes the names it is asked to play into played_, which the test then
        // compares.
        engine::SoundEngine = std::make_unique<test::RecordingSoundEngine>(played_);
        engine::Sound.SoundList[kFlightSound] = "wav\\" + std::to_string(kFlightSound) + ".wav";
        folder_.Write("wav/" + std::to_string(kFlightSound) + ".wav", "RIFF");
    }
    // All of this is global state that would leak into later tests. The engine goes first, while
    // the played_ list it records into still exists.
    void TearDown() override {
        engine::SoundEngine.reset();
        engine::Sound.Reset();
        fs::SetGameFolder(previousFolder_);
    }

    test::TempFolder folder_;
    std::string previousFolder_;
    std::vector<std::string> played_;
};

// Rows that start exploded have a frame count of -1, which the first update replaces with the
// explosion's count. Repeat is passed as true for each row, so a false in the table shows that the
// kind overrides the argument. Kind 1 appears twice because the effect number also matters: 6
// flight frames for effect 5, 10 for effect 38.
TEST_F(MagicEffTest, SetUpByKindAndEffectNumber) {
    struct Case {
        uint8_t kind;
        int32_t effect;
        bool exploded;
        int32_t frameCount, explosionFrames;
        bool repeat;
        int32_t explosionImage;
    } cases[] = {
        {0, 5, true, -1, 20, false, 270},   {1, 5, false, 6, 10, true, 270},   {1, 38, false, 10, 10, true, 270},
        {8, 39, false, 4, 8, true, 270},    {3, 5, false, 3, 3, true, 270},    {11, 5, false, 1, 1, true, 270},
        {12, 5, false, 6, 1, true, 270},    {15, 5, false, 6, 2, true, 270},   {2, 5, true, -1, 10, false, 270},
        {7, 70, true, -1, 5, false, 0},     {17, 74, true, -1, 35, false, 0},  {6, 90, true, -1, 30, false, 270},
        {4, 5, false, 0, 0, false, 270},    {25, 5, false, 0, 0, false, 270},  {14, 5, true, -1, 0, false, 270},
        {9, 82, false, 10, 10, true, 190},  // a fire attack of the dragon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " effect " << c.effect);
        TMagicEff e(c.effect, 100, 100, 100, 300, 150, c.kind, true, 0);
        EXPECT_EQ(e.Exploded, c.exploded);
        EXPECT_EQ(e.FrameCount, c.frameCount);
        EXPECT_EQ(e.ExplosionFrames, c.explosionFrames);
        EXPECT_EQ(e.Repeat, c.repeat);
        EXPECT_EQ(e.ExplosionImage, c.explosionImage);
        EXPECT_EQ(e.FrameTime, 50);
        EXPECT_TRUE(e.Active);
    }
    // Effect 82 moves its own start: from the given (100, 100) it goes 70 left and 10 up.
    TMagicEff dragon(82, 100, 100, 100, 300, 150, 1, false, 0);
    EXPECT_EQ(std::make_pair(dragon.StartX, dragon.StartY), std::make_pair(30, 90));
}

// The longer axis gets 500 and the other keeps the slope: for a way of (200, 50), 50 × 500 / 200 =
// 125. The sign follows the direction, and a way of zero length gives no speed on either axis.
TEST_F(MagicEffTest, VelocityGivesTheMainAxis500) {
    struct Case {
        int32_t sx, sy, tx, ty, vx, vy;
    } cases[] = {{100, 100, 300, 150, 500, 125}, {100, 100, 50, 300, -125, 500}, {100, 100, 100, 100, 0, 0}};
    for (const Case& c : cases) {
        TMagicEff e(1, 0, c.sx, c.sy, c.tx, c.ty, 1, false, 0);
        EXPECT_EQ(std::make_pair(e.VelX, e.VelY), std::make_pair(c.vx, c.vy));
    }
}

// The 16 directions form a ring, so 0 and 15 are neighbours, while 0 and 14 are two steps apart
// and count as a jump.
TEST_F(MagicEffTest, Dir16JumpedAllowsOneStepAndTheWrap) {
    const struct {
        int32_t a, b;
        bool jumped;
    } cases[] = {{3, 3, false}, {3, 4, false}, {0, 15, false}, {15, 0, false}, {3, 5, true}, {0, 14, true}};
    for (const auto& c : cases) EXPECT_EQ(Dir16Jumped(c.a, c.b), c.jumped) << c.a << " " << c.b;
}

TEST_F(MagicEffTest, MissileHomesFrameByFrameAndExplodesAtItsMovingTarget) {
    TActor& target = Add(5, 55, 50);
    const auto [sx, sy] = Screen(45, 50);
    TMagicEff& e = Own(std::make_unique<TMagicEff>(1, 0, sx, sy, Screen(55, 50).first, sy, 1, true, 5));
    e.Target = &target;
    // 500 / 700 × 12 pixels a frame along the row.
    const int32_t expected[] = {sx + 9, sx + 17, sx + 26, sx + 34};
    // A frame adds 8.57 pixels and the fraction is kept between frames: 8.57, 17.14, 25.71 and
    // 34.29 round to these offsets. Adding a rounded 9 each time would give 18 at the second
    // frame.
    for (int32_t x : expected) {
        clock_.Advance(16);
        ASSERT_TRUE(e.Update());
        EXPECT_EQ(e.CurX, x);
        EXPECT_EQ(e.CurY, sy);
    }
    // The target steps three rows down: the missile steers a tenth of the difference a frame.
    target.DisplayY = target.CellY = 53;
    clock_.Advance(16);
    ASSERT_TRUE(e.Update());
    // The target is now 96 pixels down with 446 still to go across, so the wanted speed is 96 ×
    // 500 / 446, about 108. A tenth of that is 10.8, cut to 10.
    EXPECT_EQ(e.VelY, 10);  // wanted 108
    EXPECT_GT(e.WantVelY, 90);
    int frames = 0;
    while (!e.Exploded && frames < 200) {
        clock_.Advance(16);
        ASSERT_TRUE(e.Update());
        ++frames;
    }
    ASSERT_TRUE(e.Exploded);
    // Bursting swaps the flight's frame count for the explosion's and turns repeating off, so the
    // explosion plays once and the effect can end.
    EXPECT_EQ(e.FrameCount, e.ExplosionFrames);
    EXPECT_FALSE(e.Repeat);
    // Exploded, it sits on its target.
    clock_.Advance(16);
    e.Update();
    EXPECT_EQ(std::make_pair(e.CurX, e.CurY), Screen(55, 53));
    EXPECT_EQ(std::make_pair(e.CurCellX, e.CurCellY), std::make_pair(55, 53));
}

TEST_F(MagicEffTest, TargetThatJumpsBehindEndsTheFlight) {
    TActor& target = Add(5, 58, 50);
    const auto [sx, sy] = Screen(48, 50);
    TMagicEff& e = Own(std::make_unique<TMagicEff>(1, 0, sx, sy, Screen(58, 50).first, sy, 1, true, 5));
    e.Target = &target;
    clock_.Advance(16);
    e.Update();
    EXPECT_FALSE(e.Exploded);
    // The target goes from ten columns right of the start to eight left of it. The missile bursts
    // at its next update instead of turning round.
    target.DisplayX = 40;  // now behind the missile
    clock_.Advance(16);
    e.Update();
    EXPECT_TRUE(e.Exploded);
}

TEST_F(MagicEffSoundTest, AFlightWhoseTargetLeftBurstsWhereTheTargetWasLastWithItsSound) {
    TActor& caster = Add(4, 48, 50);
    caster.SpellFlightSound = kFlightSound;
    TActor& target = Add(5, 58, 50);
    const auto [sx, sy] = Screen(48, 50);
    TMagicEff& e = Own(std::make_unique<TMagicEff>(1, 0, sx, sy, Screen(58, 50).first, sy, 1, true, 5));
    e.Caster = &caster;
    e.Target = &target;
    // The scene must own the effect so that DeleteActor can reach it and clear its Target. Only
    // the pointer changes hands, so e stays valid, and the emptied entry is dropped from owned_.
    scene_.AddMagicEffect(std::move(owned_.back()));
    owned_.pop_back();
    for (int i = 0; i < 5; ++i) {
        clock_.Advance(16);
        e.Update();
    }
    // The target steps one cell toward the caster, then leaves the view.
    target.DisplayX = 57;
    scene_.DeleteActor(5);
    EXPECT_EQ(e.Target, nullptr);
    EXPECT_FALSE(e.Exploded) << "the flight goes on";
    for (int i = 0; i < 200 && !e.Exploded; ++i) {
        clock_.Advance(16);
        ASSERT_TRUE(e.Update());
    }
    ASSERT_TRUE(e.Exploded);
    clock_.Advance(16);
    EXPECT_TRUE(e.Update());
    EXPECT_EQ(std::make_pair(e.CurX, e.CurY), Screen(57, 50)) << "it bursts on the target's last cell";
    // Comparing the whole list also proves that the sound was played once and not at every update.
    EXPECT_EQ(played_, std::vector<std::string>{"wav\\" + std::to_string(kFlightSound) + ".wav"});
}

TEST_F(MagicEffTest, EveryEffectEndsTenSecondsAfterCreation) {
    TMagicEff& e = Own(std::make_unique<TMagicEff>(1, 0, 100, 100, 700, 100, 1, true, 0));  // no target
    // The limit itself still counts as alive; one millisecond more ends the effect.
    clock_.Advance(TMagicEff::kLifeMs);
    EXPECT_TRUE(e.Update());
    // Without a creature the flight runs straight by time: 500 / 900 pixels a millisecond.
    EXPECT_EQ(e.CurX, 100 + 5556);
    clock_.Advance(1);
    EXPECT_FALSE(e.Update());
}

TEST_F(MagicEffTest, FixedKindZeroShowsTwentyFramesThenEnds) {
    TMagicEff& e = Own(std::make_unique<TMagicEff>(1, 0, 100, 100, 100, 100, 0, false, 0));
    std::vector<int32_t> shown;
    while (true) {
        // One millisecond over the frame time of 50, so a step moves on by one frame at most.
        clock_.Advance(51);
        if (!e.Update()) break;
        if (shown.empty() || shown.back() != e.CurFrame) shown.push_back(e.CurFrame);
    }
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.back(), 19);
    EXPECT_EQ(e.FrameCount, 20);
}

TEST_F(MagicEffTest, PlacedAnimationsRunOutTheirFrames) {
    TMapEffect& map = Own(std::make_unique<TMapEffect>(10, 5, 52, 50));
    // Two repeats come on top of the first run: 3 × 5 frames. The first frame is there from the
    // start, so 14 updates keep the effect and the 15th ends it.
    map.RepeatCount = 2;
    EXPECT_EQ(UpdatesUntilEnd(map, 31), 14);  // 15 frames in all

    TActor& creature = Add(6, 51, 50);
    TCharEffect& onCreature = Own(std::make_unique<TCharEffect>(250, 10, &creature));
    // With its creature forgotten, the effect must still run through its ten frames.
    onCreature.ForgetActor(&creature);
    EXPECT_EQ(UpdatesUntilEnd(onCreature, 31), 9);

    TNormalDrawEffect& normal = Own(std::make_unique<TNormalDrawEffect>(50, 50, nullptr, 10, 4, 100, true));
    EXPECT_EQ(UpdatesUntilEnd(normal, 101), 3);
    // The count of three follows the same rule: four frames, the first already showing.
    EXPECT_EQ(normal.CurFrame, 0);  // back on its first frame

    // Thunder uses the base rules: ten frames at its point.
    TThuderEffect& thunder = Own(std::make_unique<TThuderEffect>(10, 300, 200, nullptr));
    EXPECT_EQ(UpdatesUntilEnd(thunder, 51), 10);  // the first step only turns -1 into 10 frames
}

TEST_F(MagicEffTest, ScrollHideWithSevenFramesRemovesTheTargetedCreature) {
    TActor& targeted = Add(7, 52, 50);
    TActor& other = Add(8, 53, 50);
    // The creature removed is the current target, not the one handed to the effect. The six-frame
    // effect runs first to show that it removes nothing.
    Actors.TargetActor = &targeted;
    TScrollHideEffect& six = Own(std::make_unique<TScrollHideEffect>(10, 6, 53, 50, &other));
    clock_.Advance(31);
    six.Update();
    EXPECT_TRUE(scene_.IsActorInList(&targeted));
    TScrollHideEffect& seven = Own(std::make_unique<TScrollHideEffect>(10, 7, 53, 50, &other));
    clock_.Advance(31);
    seven.Update();
    EXPECT_FALSE(scene_.IsActorInList(&targeted));
    EXPECT_TRUE(scene_.IsActorInList(&other));
}

TEST_F(MagicEffTest, PlacedEffectsTakeTheirCreatureWhenMade) {
    TActor& caster = Add(9, 47, 52);
    caster.Dir = 3;
    TfenshenThunder& split = Own(std::make_unique<TfenshenThunder>(10, 0, 0, 0, 0, &caster));
    EXPECT_EQ(std::make_tuple(split.SplitCellX, split.SplitCellY, split.SplitDir), std::make_tuple(47, 52, 3));
    int32_t x = 0, y = 0;
    TfenshenThunder::OffsetByDirection(x, y, 3);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(145, 90));
    // 9 is no direction, so x and y must keep the values from the call before.
    TfenshenThunder::OffsetByDirection(x, y, 9);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(145, 90));

    for (int i = 0; i < 20; ++i) {
        auto& red = Own(std::make_unique<TRedThunderEffect>(230, 0, 0, nullptr));
        EXPECT_GE(red.Variant, 0);
        EXPECT_LT(red.Variant, TRedThunderEffect::kVariants);
    }
}

TEST_F(MagicEffTest, GroundAmuletFliesToItsPointAndExplodesThere) {
    const auto [sx, sy] = Screen(48, 50);
    const auto [tx, ty] = Screen(53, 50);
    TBujaukGroundEffect& e = Own(std::make_unique<TBujaukGroundEffect>(1160, 11, sx, sy, tx, ty));
    int frames = 0;
    while (!e.Exploded && frames < 100) {
        clock_.Advance(16);
        ASSERT_TRUE(e.Update());
        ++frames;
    }
    ASSERT_TRUE(e.Exploded);
    // Bursting within 15 pixels of the point leaves at least 225 to fly; at about 8.9 a frame that
    // takes some 25 frames.
    EXPECT_GT(frames, 20);  // 240 pixels at 500 / 900 a millisecond
    EXPECT_LE(std::abs(e.CurX - tx), 15);
    EXPECT_EQ(e.FrameCount, 10);
}

TEST_F(MagicEffTest, FireGunStopsFeedingAfterFiveCellsAndEndsWhenItsPuffsBurnOut) {
    TActor& caster = *Actors.PlayerActor;
    const auto [sx, sy] = Screen(50, 50);
    const auto [tx, ty] = Screen(50, 60);  // straight down: 5 rows are 160 pixels, under 300 ms
    // The aim lies ten rows away, so the flame stops because of its distance from the caster and
    // not because it has arrived.
    TFireGunEffect& gun = Own(std::make_unique<TFireGunEffect>(930, sx, sy, tx, ty));
    gun.Caster = &caster;
    uint32_t elapsed = 0;
    while (!gun.FlameDone && elapsed < 1000) {
        clock_.Advance(51);
        elapsed += 51;
        ASSERT_TRUE(gun.Update());
    }
    EXPECT_TRUE(gun.FlameDone);
    // 160 pixels take 288 ms, which the sixth step of 51 ms passes at 306.
    EXPECT_LT(elapsed, 400u);
    EXPECT_GE(gun.CurCellY - caster.DisplayY, 5);
    const int more = UpdatesUntilEnd(gun, 51);
    EXPECT_GT(more, 0);
    EXPECT_LE(more, 8);
    // No puff may be left halfway: each is at 0 or past its last frame when the effect ends.
    for (const auto& puff : gun.Flames) EXPECT_TRUE(puff.frame == 0 || puff.frame > TFireGunEffect::kLastPuffFrame);
}

}  // namespace
