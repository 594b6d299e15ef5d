// The skeleton family on the manual clock: the frames each action takes, the missiles thrown at their
// frame, the spell of message 6023, the hole, the slash, the burst and the statues that wake.
#include "actors/MonActorSkeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "actors/ActorClasses.h"
#include "actors/MagicEff.h"
#include "support/ActorSteps.h"
#include "support/PlayFixture.h"
#include "world/ClEvent.h"

using namespace vq;
using test::Feature;
using vq::test::Tell;

namespace {


// Each creature is made by the factory for its race and driven by the manual clock, so a test
// decides which millisecond every Run sees. Expected frames are mostly worked out from the race's
// action table instead of being written as numbers, so a changed table entry moves both sides of a
// check together.
class MonActorSkeletonTest : public test::PlayFixture {
protected:
    // Tests keep the returned reference while they add more creatures, so Add must not move an
    // actor made earlier. Every creature starts on cell 10,10 with an id of its own from next_.
    TActor& Start(uint8_t race, int32_t action, uint8_t dir = 5, int32_t state = 0) {
        TActor& a = Add(next_++, 10, 10, Feature(race), dir);
        Tell(a, action, dir, state);
        return a;
    }
    void RunFor(TActor& a, uint32_t ms) { test::RunFor(clock_, a, ms); }
    // Only for races that have an action table, since the pointer is dereferenced at once.
    static const TActorActionTable& TableOf(uint8_t race) { return *ActionTableForRace(race, 0); }
    int32_t next_ = 1;
};

}  // namespace

TEST_F(MonActorSkeletonTest, TheFactoryMakesEveryClassOfTheFamily) {
    struct Case {
        uint8_t race;
        // A reference is enough here because type_info objects live until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {14, typeid(TSkeletonOma)},   {15, typeid(TDualAxeOma)},    {22, typeid(TDualAxeOma)},
        {17, typeid(TCatMon)},        {74, typeid(TCatMon)},        {45, typeid(TArcherMon)},
        {32, typeid(TScorpionMon)},   {73, typeid(TPBOMA1Mon)},     {79, typeid(TPBOMA6Mon)},
        {18, typeid(THuSuABi)},       {41, typeid(TZombiDigOut)},   {42, typeid(TZombiZilkin)},
        {23, typeid(TWhiteSkeleton)}, {54, typeid(TSmallElfMonster)}, {55, typeid(TWarriorElfMonster)},
        {37, typeid(TFlyingSpider)},  {47, typeid(TSculptureMon)},  {48, typeid(TSculptureMon)},
        {49, typeid(TSculptureKingMon)},
    };
    for (const Case& c : cases) {
        // The static type is TActor for every race; typeid looks through the reference to the
        // class that was really built.
        const TActor& added = Add(next_++, 10, 10, Feature(c.race));
        EXPECT_EQ(typeid(added), c.type) << int(c.race);
    }
}

TEST_F(MonActorSkeletonTest, EachActionTakesItsEntry) {
    struct Case {
        uint8_t race;
        int32_t action;
        ActEntry entry;
        // False means that the entry is played without regard to the facing, so the frames are
        // those of direction 0.
        bool byDir;
    };
    const Case cases[] = {
        {14, kActWalk, ActWalk, true},        {14, kActStepBack, ActWalk, true},
        {14, kActTurn, ActStand, true},       {14, kActHit, ActAttack, true},
        {15, kActShoot, ActAttack, true},     {17, kActCast, ActAttack, true},
        {14, kActRise, ActDeath, true},       {23, kActRise, ActDeath, false},
        {55, kActSink, ActSpecial, true},     {14, kActRevive, ActDeath, true},
        {14, kActStruck, ActStruck, true},    {14, kActDie, ActDie, true},
    };
    for (const Case& c : cases) {
        // All cases face 3, a direction other than 0, so that an entry wrongly taken with or
        // without direction shows up in the frames. Race 23 digging out is told 3 as well but must
        // start at First(0).
        TActor& a = Start(c.race, c.action, 3);
        const TActionFrames& e = TableOf(c.race)[c.entry];
        const int32_t dir = c.byDir ? 3 : 0;
        EXPECT_EQ(a.StartFrame, e.First(dir)) << int(c.race) << "/" << c.action;
        EXPECT_EQ(a.EndFrame, e.Last(dir)) << int(c.race) << "/" << c.action;
    }
    // StartFrame and EndFrame keep their table order even here, as the sink case above checks; the
    // flag alone turns the playing order round.
    EXPECT_TRUE(Start(55, kActSink, 3).ReverseFrames) << "the elf sinks backwards";

    // The corpses of some appearances are drawn a row early.
    for (uint16_t look : {29, 31, 151}) {
        TActor& dead = Add(next_++, 10, 10, Feature(14, look), 3);
        Tell(dead, kActDie, 3);
        // The result is dropped; the call is there so that the row offset is read after the idle
        // frame has been asked for.
        dead.GetIdleFrame(false);
        EXPECT_EQ(dead.DrawRowOffset, look == 29 ? 0 : 1) << look;
    }

    // A sink of any other race keeps the last frames.
    TActor& kept = Start(14, kActTurn, 3);
    // The turn before it gives the creature known frames, so that frames left untouched by the
    // sink can be told from newly set ones.
    Tell(kept, kActSink, 3);
    EXPECT_EQ(kept.StartFrame, TableOf(14)[ActStand].First(3));

    // Dying shows the effect layer but for race 22; race 15 (same class) shows it.
    EXPECT_FALSE(Start(22, kActDie).EffectLayerOn);
    EXPECT_TRUE(Start(15, kActDie).EffectLayerOn);
    // The small elf's attack keeps the layer on without a picture: a struck message cannot cut it.
    EXPECT_FALSE(Start(54, kActHit).AttackCanBeCut());
    EXPECT_TRUE(Start(14, kActHit).AttackCanBeCut());
}

TEST_F(MonActorSkeletonTest, AttackVariantsOfMessage6023AndItsSpellAtTheLastFrame) {
    const TActorActionTable& t = TableOf(14);
    const ActEntry variants[] = {ActStand, ActAttack, ActAttack2, ActAttack3};
    for (uint16_t v = 0; v < 4; ++v) {
        TActor& a = Add(next_++, 10, 10, Feature(14), 2);
        // The variant has to be set before the action is told, because the frames are chosen at
        // that moment: variant 2, for example, takes ActAttack2.
        a.AttackVariant = v;
        Tell(a, kActMonsterAttack, 2);
        EXPECT_EQ(a.StartFrame, t[variants[v]].First(2)) << v;
        EXPECT_EQ(a.EndFrame, t[variants[v]].Last(2)) << v;
    }

    // The spell fires once the variant's animation reaches its last frame, and only with a fire code.
    TActor& a = Add(next_++, 10, 10, Feature(14), 2);
    a.AttackVariant = 1;
    Tell(a, kActMonsterAttack, 2);
    a.CurSpell = TSpellInfo{.FireCode = 1, .EffectNum = 1, .TargetX = 14, .TargetY = 10};
    size_t before = scene_.MagicEffects.size();
    // The count is checked before each Run, so the Run that reaches EndFrame, and fires, ends the
    // loop without being checked against the old count. Steps of 1 ms keep the loop from passing
    // over a frame.
    while (a.CurrentFrame != a.EndFrame) {
        EXPECT_EQ(scene_.MagicEffects.size(), before) << "nothing before the last frame";
        clock_.Advance(1);
        a.Run();
    }
    EXPECT_EQ(scene_.MagicEffects.size(), before + 1);
    // Firing uses up the code. The same creature can therefore attack again below without casting
    // the old spell a second time.
    EXPECT_EQ(a.CurSpell.FireCode, 0);

    Tell(a, kActMonsterAttack, 2);
    before = scene_.MagicEffects.size();
    RunFor(a, 3000);
    EXPECT_EQ(a.Action, 0);
    EXPECT_EQ(scene_.MagicEffects.size(), before) << "no fire message, no effect";

    // Message 6024 fires its spell and leaves no action behind.
    Tell(a, kActMonsterSpellFire, 2);
    EXPECT_EQ(a.Action, 0);
}

TEST_F(MonActorSkeletonTest, MissileThrowersThrowAtTheirFrame) {
    struct Case {
        uint8_t race;
        // Counted from StartFrame, so 2 is the third frame of the attack.
        int32_t frameIndex;
        int32_t flyImage;
        int32_t frameTime;  // -1: the missile's own
        int32_t explosion;  // -1: the missile's own
        const std::type_info& type;
    };
    const Case cases[] = {
        {15, 2, 447, -1, -1, typeid(TFlyingAxe)},  {22, 2, 2967, -1, -1, typeid(TFlyingAxe)},
        {45, 4, 272, 30, -1, typeid(TFlyingArrow)}, {73, 4, 350, 50, 430, typeid(TFlyingBug)},
        {79, 4, 1989, 50, -1, typeid(TFlyingAxe)},
    };
    for (const Case& c : cases) {
        // The scene is shared by all cases; without this the count of one missile would include
        // those of earlier races.
        scene_.FlyingEffects.clear();
        TActor& a = Add(next_++, 10, 10, Feature(c.race), 2);
        a.AttackTargetX = 15;
        a.AttackTargetY = 10;
        Tell(a, kActShoot, 2);
        int32_t thrownAt = -1;
        for (int ms = 0; ms < 3000 && a.Action != 0; ++ms) {
            clock_.Advance(1);
            a.Run();
            // Only the first sighting is kept. The frame is read right after the Run that made the
            // missile, before the animation can move on.
            if (thrownAt < 0 && !scene_.FlyingEffects.empty()) thrownAt = a.CurrentFrame - a.StartFrame;
        }
        ASSERT_EQ(scene_.FlyingEffects.size(), 1u) << int(c.race) << ": one missile per attack";
        EXPECT_EQ(thrownAt, c.frameIndex) << int(c.race);
        const TMagicEff& m = *scene_.FlyingEffects[0];
        EXPECT_EQ(typeid(m), c.type) << int(c.race);
        // FlyImage is a member of TThrownEffect and not of TMagicEff, so every missile type listed
        // in the cases must derive from it.
        EXPECT_EQ(static_cast<const TThrownEffect&>(m).FlyImage, c.flyImage) << int(c.race);
        if (c.frameTime >= 0) {
            EXPECT_EQ(m.FrameTime, c.frameTime) << int(c.race);
        }
        if (c.explosion >= 0) {
            EXPECT_EQ(m.ExplosionImage, c.explosion) << int(c.race);
        }
        EXPECT_EQ(m.Caster, &a);
    }

    // A plain attack throws nothing, and a skeleton's ranged attack neither.
    scene_.FlyingEffects.clear();
    RunFor(Start(45, kActHit), 3000);
    RunFor(Start(14, kActShoot), 3000);
    EXPECT_TRUE(scene_.FlyingEffects.empty());
}

TEST_F(MonActorSkeletonTest, DiggingOutLeavesOneHole) {
    EventManager.ClearAll();
    TActor& first = Start(41, kActRise, 3);
    TActor& second = Start(41, kActRise, 6);
    second.CellX = 20;
    // Both zombies have to run on the same clock steps, which RunFor, driving a single actor, does
    // not do. The hole expected below is the first zombie's, with cell 10 and direction 3, not 20
    // and 6.
    for (int ms = 0; ms < 3000; ++ms) {
        clock_.Advance(1);
        first.Run();
        second.Run();
    }
    ASSERT_EQ(EventManager.Events().size(), 1u) << "one hole, however often frame 6 steps";
    const TClEvent& hole = *EventManager.Events()[0];
    EXPECT_EQ(hole.Kind, 1);
    EXPECT_EQ(hole.X, 10);
    EXPECT_EQ(hole.ImageParam, 3) << "the hole faces the way the zombie dug";
    EventManager.ClearAll();
}

TEST_F(MonActorSkeletonTest, TheElfSlashesOncePerAttackAndTheSpiderBurstsWhereItDies) {
    auto& elf = static_cast<TWarriorElfMonster&>(Start(55, kActHit, 4));
    // The frame hook is called directly, without the clock, to repeat one frame index within a
    // single attack.
    elf.FrameChanged(5);
    elf.FrameChanged(5);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u) << "a repeated frame index 5 slashes once";
    const auto* slash = dynamic_cast<const TMapEffect*>(scene_.MagicEffects[0].get());
    ASSERT_NE(slash, nullptr);
    // Direction 4 adds 40, which is 10 pictures a direction.
    EXPECT_EQ(slash->StartImage, 821 + 40);
    EXPECT_EQ(slash->FrameTime, 100);
    // The next attack slashes again.
    Tell(elf, kActHit, 4);
    // The new attack message must allow a slash again; the count of 2 includes the one made above.
    RunFor(elf, 3000);
    EXPECT_EQ(scene_.MagicEffects.size(), 2u);

    scene_.MagicEffects.clear();
    TActor& player = Add(next_++, 12, 12, Feature(0));
    // Set before the spider dies, because the burst is made while the message is handled, with no
    // clock step, and takes the player as its caster instead of the spider.
    Actors.PlayerActor = &player;
    TActor& spider = Start(37, kActDie, 2);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    const auto* burst = dynamic_cast<const TNormalDrawEffect*>(scene_.MagicEffects[0].get());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->StartImage, 1420);
    EXPECT_EQ(burst->FrameTime, spider.FrameTime) << "the burst plays at the dying pace";
    EXPECT_EQ(burst->Caster, &player);
}

TEST_F(MonActorSkeletonTest, AStatueIdlesInStoneAndWakes) {
    // The table of race 47 also serves the checks on race 48, so both must agree in the entries
    // used here.
    const TActorActionTable& t = TableOf(47);
    // State 1 is the stone form; the same turn with state 0, further down, gives the standing
    // frames.
    TActor& byDir = Start(47, kActTurn, 3, 1);
    EXPECT_EQ(byDir.StartFrame, t[ActDeath].First(3));
    EXPECT_EQ(byDir.EndFrame, byDir.StartFrame) << "a still stone frame";
    EXPECT_EQ(byDir.GetIdleFrame(false), t[ActDeath].First(3));
    TActor& noDir = Start(48, kActTurn, 3, 1);
    EXPECT_EQ(noDir.StartFrame, t[ActDeath].Start);
    EXPECT_EQ(noDir.GetIdleFrame(false), t[ActDeath].Start);

    // Waking plays the stone entry (without direction for 48 and 49); then it stands as a creature.
    Tell(noDir, kActRise, 3, 1);
    EXPECT_EQ(noDir.StartFrame, t[ActDeath].Start);
    EXPECT_EQ(noDir.EndFrame, t[ActDeath].Last(0));
    Tell(byDir, kActRise, 3, 1);
    EXPECT_EQ(byDir.StartFrame, t[ActDeath].First(3));
    Tell(noDir, kActTurn, 3, 0);
    EXPECT_EQ(noDir.StartFrame, t[ActStand].First(3));
    EXPECT_EQ(noDir.GetIdleFrame(false), t[ActStand].First(3));
    // Set by hand, without a dying action: the idle frame alone must switch from standing to the
    // last dying frame of the facing.
    noDir.Dead = true;
    EXPECT_EQ(noDir.GetIdleFrame(false), t[ActDie].Last(3)) << "no corpse frame";
}

TEST_F(MonActorSkeletonTest, TheSculptureKingsAttackEffectRunsAlongTheAttack) {
    auto& king = static_cast<TSculptureKingMon&>(Start(49, kActHit, 6));
    EXPECT_TRUE(king.EffectLayerOn);
    EXPECT_EQ(king.KingEffectDir, 6);
    EXPECT_EQ(king.EffectEndFrame, 8) << "nine pictures at most";
    EXPECT_EQ(king.EffectFrameTime, king.FrameTime);
    // The first picture is taken before any clock step, otherwise the list would miss frame 0.
    std::vector<int32_t> frames{king.EffectFrame};
    while (king.EffectLayerOn) {
        clock_.Advance(1);
        king.Run();
        // The layer is tested again because the Run that ends the attack switches it off, and its
        // frame no longer counts then. A frame that lasts many steps is entered once.
        if (king.EffectLayerOn && king.EffectFrame != frames.back()) frames.push_back(king.EffectFrame);
    }
    // The effect goes with the end of the attack, as every layer of the family does.
    const int32_t attackFrames = TableOf(49)[ActAttack].Frames;
    std::vector<int32_t> expected;
    // The shorter of attack and effect sets the length: an attack of 6 frames would show pictures
    // 0 to 5, one of 12 would stop at 8.
    for (int32_t f = 0; f < std::min(attackFrames, 9); ++f) expected.push_back(f);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(king.Action, 0);
    EXPECT_FALSE(Start(47, kActHit).EffectLayerOn) << "only the king";
}
