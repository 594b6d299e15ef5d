// A human's frames and steps with the manual clock: the frame range and time of each action, the
// spells' own frames, the spell's hold and fire, the idle frames, the 1102 overlay, the order of
// weapon and body, job 3's follow-up hit and the earth effect of digging.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "actors/ActorFrames.h"
#include "actors/HumActor.h"
#include "actors/MagicEff.h"
#include "support/PlayFixture.h"
#include "world/ClEvent.h"

using namespace vq;

namespace {

constexpr int32_t kHuman = 0 | 1 << 8 | 1 << 16;  // race 0, weapon 1, hair 1, dress 0

class HumActorTest : public test::PlayFixture {
protected:
    ~HumActorTest() override { EventManager.ClearAll(); }

    THumActor& Human(int32_t id = 1, int32_t feature = kHuman) {
        auto* human = dynamic_cast<THumActor*>(&Add(id, 10, 10, feature, 2));
        EXPECT_NE(human, nullptr) << "the factory makes humans of their own class";
        return *human;
    }
    // Makes the action current, facing `dir` (68 and 71 are the player's own actions: set directly).
    static void Start(THumActor& a, int32_t action, uint8_t dir = 2) {
        a.Dir = dir;
        a.Action = action;
        a.CalcActorFrame();
    }
    // A spell message with its spell record.
    static void Cast(THumActor& a, int32_t effect, uint8_t dir = 2) {
        a.EndAction();
        a.QueueMsg(17, a.CellX, a.CellY, dir, a.Feature, 0, {}, 0,
                   std::make_unique<TSpellInfo>(TSpellInfo{.EffectNum = effect, .TargetX = 12, .TargetY = 10}));
        a.HandleQueuedMsgs();
        ASSERT_TRUE(a.Casting);
    }
    // Runs steps of `ms` until the predicate holds (at most 200 steps).
    void RunUntil(THumActor& a, uint32_t ms, const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            clock_.Advance(ms);
            a.Run();
        }
    }
};

}  // namespace

TEST_F(HumActorTest, EachActionTakesItsFramesAndTimeFromTheHumanTable) {
    struct Case {
        int32_t action;
        int32_t start, end, frameTime;
        int32_t moveSteps;  // -1: not a move
    };
    // Facing 2: entry frames start + (frames + skip) × 2.
    const Case cases[] = {
        {10, 16, 19, 200, -1},   {11, 80, 85, 45, 1},    {9, 80, 85, 45, 1},     {13, 144, 149, 60, 2},
        {5, 144, 149, 60, 3},    {7, 144, 149, 60, 1},   {12, 460, 461, 300, -1}, {14, 216, 221, 85, -1},
        {15, 280, 285, 90, -1},  {16, 344, 351, 70, -1}, {20064, 344, 351, 70, -1},
        {68, 216, 222, 67, -1},  // one frame more than a hit
        {31, 488, 490, 200, -1},  // the struck frame time
        {34, 552, 555, 120, -1}, {60, 200, 214, 60, -1}, {61, 100, 107, 1000, -1}, {62, 340, 345, 60, -1},
        {63, 580, 589, 60, -1},  {64, 440, 452, 60, -1}, {65, 440, 452, 60, -1},
    };
    THumActor& a = Human();
    a.StruckFrameTime = 200;  // as a struck message sets it for level 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Start(a, c.action);
        EXPECT_EQ(a.StartFrame, c.start);
        EXPECT_EQ(a.EndFrame, c.end);
        EXPECT_EQ(a.FrameTime, c.frameTime);
        if (c.moveSteps >= 0) {
            EXPECT_EQ(a.MoveSteps, c.moveSteps);
        }
    }

    // A rush plays the first and the second half of the run frames in turn.
    Start(a, 6);
    const int32_t firstHalf = a.StartFrame;
    Start(a, 6);
    EXPECT_EQ((std::pair{firstHalf, a.StartFrame}), (std::pair{144, 147}));

    // Attacks start their effect layer and light the human while it runs.
    Start(a, 18);
    EXPECT_TRUE(a.EffectRunning);
    EXPECT_EQ(a.EffectType, 1);
    EXPECT_EQ(a.GetLightLevel(), 2);
    Start(a, 71);
    EXPECT_EQ(a.ComboFxKind, 2);
    Start(a, 10);
    EXPECT_FALSE(a.EffectRunning);
    EXPECT_EQ(a.GetLightLevel(), 0);
}

TEST_F(HumActorTest, SpellsTakeTheirOwnFramesLightsAndSpellFrames) {
    struct Case {
        int32_t effect;
        int32_t start, end, frameTime, spellFrames, light;
    };
    const Case cases[] = {
        {1, 408, 413, 60, 10, 2},   // the spell entry
        {26, 408, 413, 30, 20, 2},  // half the frame time
        {103, 1080, 1092, 60, 13, 2}, {115, 280, 285, 45, 13, 2}, {125, 344, 351, 70, 14, 2}, {118, 408, 413, 60, 8, 4},
        {52, 408, 413, 60, 9, 4},  // keeps the light of the spell before
    };
    THumActor& a = Human();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Cast(a, c.effect);
        EXPECT_TRUE(a.Casting);
        EXPECT_EQ(a.SpellFrame, 0);
        EXPECT_EQ(a.StartFrame, c.start);
        EXPECT_EQ(a.EndFrame, c.end);
        EXPECT_EQ(a.FrameTime, c.frameTime);
        EXPECT_EQ(a.SpellFrameCount, c.spellFrames);
        EXPECT_EQ(a.CastLight, c.light);
        EXPECT_EQ(a.SpellTick, clock_.NowMs());
    }
}

TEST_F(HumActorTest, TheSpellsFireFrameStartsItsEffectOnceTheFireMessageCame) {
    THumActor& a = Human();
    Cast(a, 1);
    // The spell's own ten frames go on while the body holds its last-but-one frame, then wait at the
    // last-but-one spell frame for the fire message.
    RunUntil(a, 40, [&] { return a.SpellFrame == 8; });
    clock_.Advance(40);
    a.Run();
    EXPECT_EQ(a.SpellFrame, 8);
    EXPECT_EQ(a.CurrentFrame, 412);
    EXPECT_TRUE(scene_.MagicEffects.empty());

    a.CurSpell.FireCode = 111;
    Actors.PlayerActor = &a;
    clock_.Advance(61);  // the player's own spell keeps its frame time
    a.Run();
    EXPECT_EQ(a.SpellFrame, 9);
    EXPECT_EQ(scene_.MagicEffects.size(), 1u) << "the effect starts at the fire frame";
    EXPECT_EQ(a.CurSpell.FireCode, 0);
    EXPECT_EQ(Guards.LastSpellTick.Since(clock_.NowMs()), 0u);
    Actors.PlayerActor = nullptr;

    // Effect 115 plays its own frames and starts no effect at its fire frame.
    THumActor& b = Human(2);
    Cast(b, 115);
    b.CurSpell.FireCode = 111;
    RunUntil(b, 40, [&] { return b.SpellFrame == b.SpellFrameCount - 1; });
    EXPECT_EQ(b.CurSpell.FireCode, 0);
    EXPECT_EQ(scene_.MagicEffects.size(), 1u);
}

TEST_F(HumActorTest, IdleFramesAndThe1102Overlay) {
    THumActor& a = Human();
    a.Dir = 3;
    a.IdleFrame = 2;
    EXPECT_EQ(a.GetIdleFrame(false), 26);
    EXPECT_EQ(a.IdleFrameCount, 4);
    a.IdleFrame = 5;
    EXPECT_EQ(a.GetIdleFrame(false), 24) << "an idle frame outside 0..3 counts as 0";
    EXPECT_EQ(a.GetIdleFrame(true), 195) << "the fight stance";
    a.Dead = true;
    EXPECT_EQ(a.GetIdleFrame(true), 563) << "the last dying frame";

    // Five frames of 120 ms, started by the human or by the client core's switch alone.
    for (bool fromCore : {false, true}) {
        if (fromCore) {
            a.OverlayEffectOn = true;
        } else {
            a.StartOverlayEffect();
        }
        for (int i = 0; i < 4; ++i) {
            clock_.Advance(121);
            a.Run();
        }
        EXPECT_TRUE(a.OverlayEffectOn);
        EXPECT_EQ(a.OverlayFrame, 4);
        clock_.Advance(121);
        a.Run();
        EXPECT_FALSE(a.OverlayEffectOn);
        EXPECT_EQ(a.OverlayFrame, 0);
    }
}

TEST_F(HumActorTest, TheWeaponIsDrawnBehindOrInFrontOfTheBodyByFrame) {
    struct Case {
        uint8_t sex;
        int32_t frame;
        uint8_t front;
    };
    const Case cases[] = {{0, 0, 0},   {0, 8, 1},   {0, 31, 1},  {0, 32, 0},  {0, 192, 0}, {1, 192, 1},
                          {1, 111, 1}, {0, 599, 1}, {1, 600, 0}, {0, -1, 0},  {2, 8, 0}};
    for (const Case& c : cases) EXPECT_EQ(HumanWeaponOrder(c.sex, c.frame), c.front) << c.frame;
}

TEST_F(HumActorTest, Job3sSevenFrameHitWithATwoHandedWeaponBecomesTheFollowUpHit) {
    THumActor& a = Human(1, 0 | 101 << 8);
    a.Job = 3;
    Start(a, 68, 0);
    EXPECT_EQ(a.EndFrame, 206);
    RunUntil(a, 70, [&] { return a.CurrentFrame == 205; });
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 600);
    EXPECT_EQ(a.EndFrame, 605);
}

TEST_F(HumActorTest, DiggingRaisesTheEarthEffectAndTheHolesLevelOnce) {
    THumActor& a = Human();
    TClEvent* hole = EventManager.AddUnique(std::make_unique<TClEvent>(7, 10, 10, 3));
    ASSERT_NE(hole, nullptr);
    Start(a, 15);
    a.EarthEffectPending = true;
    RunUntil(a, 100, [&] { return a.Action == 0; });
    EXPECT_FALSE(a.EarthEffectPending);
    EXPECT_EQ(hole->Level, 1);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    EXPECT_EQ(scene_.MagicEffects[0]->StartImage, 16) << "8 x the direction";
}

TEST_F(HumActorTest, TheComboMoveAndActionTwentyOneTenEndWithTheirFrames) {
    // Stepped as the play screen steps creatures: the move step, else the creature's own step.
    const auto play = [&](THumActor& a) {
        for (int ms = 0; ms < 20000 && a.Action != 0; ++ms) {
            clock_.Advance(1);
            if (!a.MoveStep(0)) a.Run();
        }
    };
    int32_t id = 1;
    for (int32_t action : {61, 20110}) {
        SCOPED_TRACE(action);
        THumActor& other = Human(++id);
        other.EndAction();
        other.QueueMsg(static_cast<uint16_t>(action), 11, 10, 2, other.Feature, 0, {}, 0);
        other.HandleQueuedMsgs();
        ASSERT_EQ(other.Action, action);
        if (action == 20110) {
            EXPECT_EQ(other.StartFrame, HumanActionTable[HumStand].First(2)) << "it stands through it";
        }
        play(other);
        EXPECT_EQ(other.Action, 0);
    }
    // The player's own combo move ends as well.
    THumActor& player = Human(++id);
    Actors.PlayerActor = &player;
    Start(player, 61);
    play(player);
    EXPECT_EQ(player.Action, 0);
    Actors.PlayerActor = nullptr;
}
