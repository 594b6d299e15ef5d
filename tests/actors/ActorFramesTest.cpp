// Frame tables and the animation of actions in place: which layout each race takes, the first frame of
// each monster appearance, the frame range and time of each action, and the frame timing with the
// manual clock (hurry, idle animation, the spell's hold).
#include "actors/ActorFrames.h"

#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "support/ActorSteps.h"
#include "support/PlayFixture.h"

using namespace vq;
using test::Feature;

namespace {


class ActorFramesTest : public test::PlayFixture {
protected:
    // A plain creature of race 11 (the standard monster layout, no class of its own) facing `dir`, told
    // to do `action`.
    TActor& Start(int32_t action, uint8_t dir = 3, uint8_t race = 11) {
        TActor& a = Add(next_++, 10, 10, Feature(race, 21), dir);
        a.QueueMsg(static_cast<uint16_t>(action), 10, 10, dir, Feature(race, 21), 0, {}, 0);
        a.HandleQueuedMsgs();
        return a;
    }
    int32_t next_ = 1;
};

const TActorActionTable* Layout(size_t n) { return &MonsterActionTables[n]; }

}  // namespace

TEST_F(ActorFramesTest, RacesAndNpcAppearancesChooseTheirLayouts) {
    struct Case {
        uint8_t race;
        uint16_t appearance;
        const TActorActionTable* table;
    };
    const Case cases[] = {
        {9, 0, Layout(0)},    {19, 5, Layout(9)},  {69, 0, Layout(9)},   {97, 0, Layout(9)},
        {24, 0, Layout(3)},   {99, 0, Layout(16)}, {90, 0, Layout(20)},  {102, 0, Layout(49)},
        {84, 0, Layout(35)},  {89, 0, Layout(35)}, {60, 0, Layout(23)},  {72, 0, Layout(23)},
        {0, 0, nullptr},      {8, 0, nullptr},     {51, 0, nullptr},     {100, 0, nullptr},
        {103, 0, nullptr},    {255, 0, nullptr},   {50, 23, Layout(26)}, {50, 32, Layout(27)},
        {50, 52, Layout(31)}, {50, 45, Layout(36)}, {50, 58, Layout(39)}, {50, 64, Layout(40)},
        {50, 61, Layout(41)}, {50, 63, Layout(43)}, {50, 91, Layout(44)}, {50, 84, Layout(45)},
        {50, 0, Layout(25)},  {50, 53, Layout(25)}, {50, 1000, Layout(25)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActionTableForRace(c.race, c.appearance), c.table) << int(c.race) << "/" << c.appearance;
    }
    // The NPC acting frames lie after the stand frames of an appearance.
    EXPECT_EQ((*Layout(45))[ActAttack].Start, 10);
    EXPECT_EQ((*Layout(45))[ActStand].Frames, 4);
}

TEST_F(ActorFramesTest, MonsterAppearancesStartAtTheirFramesInTheLibrary) {
    struct Case {
        uint16_t appearance;
        int32_t offset;
    };
    const Case cases[] = {
        {1234, 0}, {905, 1780}, {55, 2150}, {54, 0},     {0, 0},      {3, 840},    {7, 350},   {13, 460},
        {27, 2520}, {41, 600},  {48, 0},    {66, 2640},  {77, 720},   {86, 720},   {108, 720}, {133, 550},
        {154, 1800}, {172, 920}, {183, 1574}, {206, 2350}, {209, 0}, {239, 4100},   {251, 510},  {344, 1440}, {352, 380},
        {630, 4030}, {631, 0},   {808, 321},  {999, 3240},
    };
    for (const Case& c : cases) EXPECT_EQ(AppearanceFrameOffset(c.appearance), c.offset) << c.appearance;

    for (uint16_t second : {5, 17, 48, 56, 60, 89, 107, 129, 139, 159, 168, 490, 499, 590}) {
        EXPECT_TRUE(UsesSecondMonsterSet(second)) << second;
    }
    for (uint16_t first : {4, 6, 14, 18, 55, 61, 74, 90, 105, 130, 170, 489, 500, 591}) {
        EXPECT_FALSE(UsesSecondMonsterSet(first)) << first;
    }
}

TEST_F(ActorFramesTest, EachActionTakesItsEntryByDirection) {
    struct Case {
        int32_t action;
        int32_t start, end, frameTime;
    };
    // Layout 9 facing direction 3; struck takes the struck frame time (200 - 5 × level 0).
    const Case cases[] = {
        {kActTurn, 30, 33, 200}, {kActWalk, 110, 115, 160},  {kActStepBack, 110, 115, 160},
        {kActHit, 190, 195, 100}, {kActStruck, 246, 247, 200}, {kActDieAtEnd, 299, 299, 140},
        {kActCorpse, 343, 343, 140}, {kActDie, 290, 299, 140},
    };
    for (const Case& c : cases) {
        TActor& a = Start(c.action);
        EXPECT_EQ(a.Action, c.action);
        EXPECT_EQ(a.StartFrame, c.start) << c.action;
        EXPECT_EQ(a.EndFrame, c.end) << c.action;
        EXPECT_EQ(a.FrameTime, c.frameTime) << c.action;
        EXPECT_EQ(a.CurrentFrame, -1) << c.action;
        EXPECT_EQ(a.BodyBase, 360) << "appearance 21";
    }
    TActor& walker = Start(kActWalk);
    EXPECT_EQ(walker.StepTicks, 3);
    EXPECT_EQ(walker.MoveSteps, 1);
    EXPECT_EQ(Start(kActTurn).IdleFrameCount, 4);
}

TEST_F(ActorFramesTest, MonsterAttackVariantsAndRacesWithoutTable) {
    TActor& a = Start(kActTurn);
    clock_.Advance(500);
    a.EndAction();
    a.AttackVariant = 1;
    a.QueueMsg(kActMonsterAttack, 10, 10, 3, 0, 0, {}, 0);
    a.HandleQueuedMsgs();
    EXPECT_EQ(a.StartFrame, 190);
    EXPECT_EQ(a.FightStanceTick, clock_.NowMs());
    EXPECT_EQ(a.FrameTick, clock_.NowMs() - 500) << "the attack variant keeps the frame tick";

    // Variant 2 is the monster classes': the base keeps the previous frames.
    a.EndAction();
    a.AttackVariant = 2;
    a.QueueMsg(kActMonsterAttack, 10, 10, 3, 0, 0, {}, 0);
    a.HandleQueuedMsgs();
    EXPECT_EQ(a.StartFrame, 190);
    EXPECT_EQ(a.EndFrame, 195);

    // A race without a table takes no frames and shows frame 0 at rest.
    TActor& plain = Start(kActWalk, 2, 8);
    EXPECT_EQ(plain.ActionTable, nullptr);
    EXPECT_EQ(plain.GetIdleFrame(false), 0);
    // Race 62 always faces up.
    EXPECT_EQ(Start(kActTurn, 5, 62).Dir, 0);
}

TEST_F(ActorFramesTest, FramesAdvanceAfterTheirTimeAndTheActionEnds) {
    TActor& a = Start(kActHit);  // 190..195, 100 ms
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 190) << "a frame outside the range starts at the first";
    clock_.Advance(100);
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 190) << "only more than the frame time advances";
    for (int32_t frame = 191; frame <= 195; ++frame) {
        clock_.Advance(101);
        a.Run();
        EXPECT_EQ(a.CurrentFrame, frame);
    }
    EXPECT_EQ(a.Action, kActHit) << "the last frame shows for its time";
    clock_.Advance(101);
    a.Run();
    EXPECT_EQ(a.Action, 0);

    // Idle: 200 ms after the end of the last move, every 500 ms the next idle frame.
    a.ActionEndTick = clock_.NowMs();
    a.IdleTick = clock_.NowMs();
    clock_.Advance(150);
    a.CurrentFrame = 195;
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 195) << "not within 200 ms of the end";
    clock_.Advance(100);
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 30) << "the stand frame of direction 3";
    for (int32_t idle : {1, 2, 3, 0}) {
        clock_.Advance(501);
        a.Run();
        EXPECT_EQ(a.CurrentFrame, 30 + idle);
    }
}

TEST_F(ActorFramesTest, HurriedCreaturesPlayFasterAndDeadOnesRest) {
    TActor& a = Start(kActHit);
    a.QueueMsg(kActTurn, 10, 10, 3, 0, 0, {}, 0);
    a.QueueMsg(kActTurn, 10, 10, 3, 0, 0, {}, 0);
    a.Run();
    clock_.Advance(67);
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 190) << "2/3 of 100 ms is 67";
    clock_.Advance(1);
    a.Run();
    EXPECT_EQ(a.CurrentFrame, 191);

    TActor& dead = Start(kActDie);
    dead.EndAction();
    EXPECT_EQ(dead.GetIdleFrame(false), 299) << "the last dying frame";
    dead.CorpseShown = true;
    EXPECT_EQ(dead.GetIdleFrame(false), 340) << "the corpse";
}

TEST_F(ActorFramesTest, ASpellHoldsForItsFireMessageOrThreeSeconds) {
    TActor& a = Start(kActHit);
    a.Casting = true;
    a.SpellTick = clock_.NowMs();
    a.SpellFrameCount = 4;
    a.SpellFrame = 0;
    a.CurSpell.FireCode = -1;
    a.Run();
    for (int i = 0; i < 6; ++i) {
        clock_.Advance(60);  // other creatures cast at 100 / 1.8 = 56 ms
        a.Run();
    }
    EXPECT_EQ(a.SpellFrame, 2) << "held at the last-but-one spell frame";
    EXPECT_EQ(a.CurrentFrame, 192);
    clock_.Advance(3000);
    a.Run();
    EXPECT_EQ(a.SpellFrame, 3);
    EXPECT_EQ(a.CurSpell.FireCode, 0) << "the wait timed out";
    EXPECT_TRUE(scene_.MagicEffects.empty()) << "a spell without its fire message makes no effect";

    // With the fire message the spell goes on at once and fires at its last spell frame.
    TActor& b = Start(kActHit);
    b.Casting = true;
    b.SpellTick = clock_.NowMs();
    b.SpellFrameCount = 4;
    b.SpellFrame = 0;
    b.CurSpell = TSpellInfo{.FireCode = 111, .EffectNum = 1, .TargetX = 12, .TargetY = 10};
    b.Run();
    for (int i = 0; i < 3; ++i) {
        clock_.Advance(60);
        b.Run();
    }
    EXPECT_EQ(b.SpellFrame, 3);
    EXPECT_EQ(b.CurSpell.FireCode, 0);
    EXPECT_EQ(scene_.MagicEffects.size(), 1u);
}
