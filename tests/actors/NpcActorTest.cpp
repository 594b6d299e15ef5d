// NPC frames by appearance with the manual clock: the first frame of each appearance, three
// directions, the stand and act frames, the effect layers and the timed one, appearance 81's special
// animation and the head mark's switch.
#include <gtest/gtest.h>

#include "actors/NpcActor.h"
#include "support/PlayFixture.h"

using namespace vq;

namespace npc_actor_test {

constexpr int32_t Npc(int32_t appearance) { return 50 | appearance << 16; }

class NpcActorTest : public test::PlayFixture {
protected:
    TNpcActor& MakeNpc(int32_t appearance, int32_t id = 1) {
        auto* npc = dynamic_cast<TNpcActor*>(&Add(id, 10, 10, Npc(appearance), 0));
        EXPECT_NE(npc, nullptr) << "the factory makes NPCs of their own class";
        return *npc;
    }
    static void Act(TNpcActor& npc, int32_t action, uint8_t dir = 0) {
        npc.EndAction();
        npc.QueueMsg(static_cast<uint16_t>(action), npc.CellX, npc.CellY, dir, npc.Feature, 0, {}, 0);
        npc.HandleQueuedMsgs();
        ASSERT_EQ(npc.Action, action);
    }
    void Step(TNpcActor& npc, uint32_t ms) {
        clock_.Advance(ms);
        npc.Run();
    }
};

TEST_F(NpcActorTest, EachAppearanceBeginsAtItsFirstFrame) {
    const std::pair<uint16_t, int32_t> cases[] = {
        {0, 0},       {22, 1320},   {23, 1380},   {24, 1470},   {25, 1530},   {26, 1620},   {27, 1650},
        {29, 1800},   {32, 1950},   {33, 2040},   {41, 2520},   {43, 2580},   {45, 2640},   {48, 0},
        {49, 2760},   {50, 30},     {56, 4510},   {61, 4770},   {67, 0},      {70, 3780},   {75, 3830},
        {84, 4000},   {91, 3760},   {101, 0},     {120, 1330},  {121, 0},     {1000, 0},
    };
    for (auto [appearance, first] : cases) EXPECT_EQ(NpcAppearanceFrameOffset(appearance), first) << appearance;
}

TEST_F(NpcActorTest, AnNpcFacesThreeDirectionsAndActsByItsAppearance) {
    TNpcActor& npc = MakeNpc(1);
    Act(npc, 10, 5);
    EXPECT_EQ(npc.Dir, 2) << "direction 5 is 2";
    EXPECT_EQ(npc.BodyBase, 60);
    EXPECT_EQ((std::pair{npc.StartFrame, npc.EndFrame}), (std::pair{20, 23}));
    EXPECT_EQ(npc.IdleFrameCount, 4);
    npc.IdleFrame = 3;
    EXPECT_EQ(npc.GetIdleFrame(false), 23);
    npc.IdleFrame = 9;
    EXPECT_EQ(npc.GetIdleFrame(false), 20) << "an idle frame beyond the stand counts as 0";

    struct Case {
        uint16_t appearance;
        uint8_t dir;
        int32_t start, end, frameTime;
    };
    const Case acts[] = {
        {1, 1, 40, 49, 150},    // the attack frames of its direction
        {82, 0, 10, 14, 150},   // one frame more than the stand, the same for every direction
        {82, 2, 10, 14, 150},
        {33, 1, 10, 13, 200},   // the stand frames of its direction, the frame time kept
        {61, 2, 0, 3, 200},     // still: the stand frames of every direction
    };
    int32_t id = 2;
    for (const Case& c : acts) {
        SCOPED_TRACE(c.appearance);
        TNpcActor& a = MakeNpc(c.appearance, id++);
        Act(a, 10, c.dir);
        Act(a, 14, c.dir);
        EXPECT_EQ((std::pair{a.StartFrame, a.EndFrame}), (std::pair{c.start, c.end}));
        EXPECT_EQ(a.FrameTime, c.frameTime);
    }
}

TEST_F(NpcActorTest, StandingNpcsStartTheirEffectLayers) {
    struct Case {
        uint16_t appearance;
        bool on;
        int32_t first, last, frameTime;
    };
    const Case cases[] = {
        {61, true, 20, 39, 200},  // from the stand's start + 20 over 20 frames at the stand's frame time
        {65, true, 180, 183, 600},
        {70, true, 4, 7, 600},
        {54, false, 0, 0, 0},
        {44, true, 0, 19, 100},  // drawn by its layer alone
        {51, true, 60, 67, 500},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appearance);
        TNpcActor& npc = MakeNpc(c.appearance, id++);
        Act(npc, 10);
        EXPECT_EQ(npc.EffectLayerOn, c.on);
        if (!c.on) continue;
        EXPECT_EQ((std::tuple{npc.EffectStartFrame, npc.EffectFrame, npc.EffectEndFrame, npc.EffectFrameTime}),
                  (std::tuple{c.first, c.first, c.last, c.frameTime}));
    }
    TNpcActor& effectOnly = MakeNpc(44, id++);
    Act(effectOnly, 10);
    EXPECT_EQ((std::pair{effectOnly.StartFrame, effectOnly.EndFrame}), (std::pair{20, 10}));
}

TEST_F(NpcActorTest, TheTimedLayerLoopsEvery100MsAndEndsAtItsFirstWrapAfter23Seconds) {
    TNpcActor& npc = MakeNpc(52);
    Act(npc, 10);
    Act(npc, 20);
    EXPECT_TRUE(npc.FxTimed);
    EXPECT_EQ((std::pair{npc.EffectFrame, npc.EffectEndFrame}), (std::pair{60, 71}));
    for (int i = 0; i < 11; ++i) Step(npc, 101);
    EXPECT_EQ(npc.EffectFrame, 71);
    Step(npc, 101);
    EXPECT_EQ(npc.EffectFrame, 60) << "the layer loops";
    const uint32_t start = clock_.NowMs() - 12 * 101;
    while (npc.EffectLayerOn && clock_.NowMs() - start < 30000) Step(npc, 101);
    const uint32_t lasted = clock_.NowMs() - start;
    EXPECT_FALSE(npc.EffectLayerOn);
    EXPECT_GT(lasted, 23000u);
    EXPECT_LE(lasted, 23000u + 12 * 101) << "at the first wrap after 23 s";
    EXPECT_EQ(npc.EffectFrame, 60);
    EXPECT_FALSE(npc.FxTimed);
}

// The timed layer started at ticks past 2^31 and before the wrap; and one whose NPC next runs 2^31 ms
// and more after the layer's time passed (away from the screen) ends at that run's wrap.
TEST_F(NpcActorTest, TheTimedLayerEndsPastTwoToThe31AndAcrossTheWrap) {
    const struct {
        uint32_t start, away;  // away: how long after the loop's last frame the NPC runs again
        bool on;
    } cases[] = {{0x7FFFFF00u, 101, true},         {0xFFFFFF00u, 101, true},   {0xFFFFFF00u, 23000, false},
                 {1000, 23000 + 0x7FFFFFFFu, false}, {1000, 23000 + 0x80000000u, false}, {1000, 0xFFFFFFFFu - 2000, false}};
    int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.away));
        clock_.Set(c.start);
        TNpcActor& npc = MakeNpc(52, id++);
        Act(npc, 10);
        Act(npc, 20);
        for (int i = 0; i < 11; ++i) Step(npc, 101);
        ASSERT_EQ(npc.EffectFrame, 71);
        Step(npc, c.away);
        EXPECT_EQ(npc.EffectLayerOn, c.on);
    }
}

TEST_F(NpcActorTest, Appearance81sSpecialAnimationShowsItsSecondPictureThenStandsAgain) {
    TNpcActor& npc = MakeNpc(81);
    Act(npc, 10);
    Act(npc, 20110);
    EXPECT_TRUE(npc.SpecialAnim);
    EXPECT_EQ((std::tuple{npc.StartFrame, npc.EndFrame, npc.FrameTime}), (std::tuple{4250, 4329, 80}));
    Act(npc, 10);
    EXPECT_EQ(npc.StartFrame, 4250) << "a stand waits for the special animation";
    npc.Action = 20110;
    bool extraBefore = false, extraAt4297 = false;
    for (int i = 0; i < 200 && npc.SpecialAnim; ++i) {
        Step(npc, 81);
        if (npc.CurrentFrame < 4297 && npc.ExtraShown) extraBefore = true;
        if (npc.CurrentFrame == 4297) extraAt4297 = npc.ExtraShown;
    }
    EXPECT_FALSE(extraBefore);
    EXPECT_TRUE(extraAt4297);
    EXPECT_FALSE(npc.SpecialAnim);
    EXPECT_FALSE(npc.ExtraShown);
    npc.EndAction();
    npc.HandleQueuedMsgs();
    EXPECT_EQ(npc.Action, 10) << "it queued its own stand";
    EXPECT_EQ(npc.StartFrame, 0);
}

TEST_F(NpcActorTest, TheHeadMarkIsSwitchedBySeries) {
    TNpcActor& npc = MakeNpc(1);
    npc.SetHeadMark(0, 30, 4);
    EXPECT_TRUE(npc.MarkOn);
    EXPECT_EQ((std::tuple{npc.MarkStart, npc.MarkCount, int(npc.MarkFrame)}), (std::tuple{30, 4, 0}));
    npc.SetHeadMark(TNpcActor::kMarkOff, 99, 99);
    EXPECT_FALSE(npc.MarkOn);
    EXPECT_EQ(npc.MarkStart, 30);
}

}  // namespace npc_actor_test
