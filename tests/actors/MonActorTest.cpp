// The monster classes: which class each race gets, the shared monster frame step, and the frame rules
// of the plant, insect and dragon monsters, driven with the manual clock.
#include "actors/MonActor.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "actors/ActorClasses.h"
#include "actors/GateActor.h"
#include "actors/MonActorDragon.h"
#include "actors/MonActorPlants.h"
#include "support/ActorSteps.h"
#include "support/PlayFixture.h"

using namespace vq;
using test::Feature;
using vq::test::Tell;

namespace {


// Builds every actor through the play fixture's Add, so the factory picks the class from the race
// byte in the feature. Start then sends one action by Tell, and the tests read the frame fields
// which that action has set.
class MonActorTest : public test::PlayFixture {
protected:
    // A monster of the race facing `dir`, told to do `action`.
    TActor& Start(uint8_t race, int32_t action, uint8_t dir = 5) {
        // The id counts up so one test can hold several actors at once. All of them stand on cell
        // 10, 10, and the direction is given to both Add and Tell.
        TActor& a = Add(next_++, 10, 10, Feature(race), dir);
        Tell(a, action, dir);
        return a;
    }
    void RunFor(TActor& a, uint32_t ms) { test::RunFor(clock_, a, ms); }
    int32_t next_ = 1;
};

// The index is the number of a layout, not a race: race 13 is compared with layout 4, race 33 with
// 15, race 43 with 11 and race 95 with 48. Nothing checks the range, so n must be a valid index.
const TActorActionTable& Layout(size_t n) { return MonsterActionTables[n]; }

// A monster that runs the shared frame step, stepping its effect layer.
class StepMonster : public TMonActor {
public:
    // The listed actions are the moving ones, which the step leaves alone. The last part of the
    // pacing test depends on kActWalk being among them.
    void Run() override { MonsterFrameStep({{kActWalk, kActStepBack, kActRun}, true}); }
    // Counts the calls and loads nothing, so the test needs no picture libraries.
    void LoadSurface() override { ++loads; }
    // Records the frame as an index from StartFrame, so frame 11 of the range 10..12 is stored as
    // 1.
    void BodyFrameStepped() override { stepped.push_back(CurrentFrame - StartFrame); }
    int loads = 0;
    std::vector<int32_t> stepped;
};

}  // namespace

TEST_F(MonActorTest, EveryMonsterRaceTakesItsClass) {
    struct Case {
        ActorClass actorClass;
        std::initializer_list<uint8_t> races;
    };
    const Case cases[] = {
        {ActorClass::SoccerBall, {9}},           {ActorClass::KillingHerb, {13}},
        {ActorClass::MineMon, {80}},             {ActorClass::CentipedeKingMon, {33}},
        {ActorClass::BigHeartMon, {34}},         {ActorClass::SpiderHouseMon, {35}},
        {ActorClass::DragonBody, {90}},          {ActorClass::BeeQueen, {43}},
        {ActorClass::FireDragonGuard, {95}},     {ActorClass::CastleDoor, {99}},
        {ActorClass::WallStructure, {98}},       {ActorClass::SkeletonOma, {14}},
        {ActorClass::DualAxeOma, {15, 22}},      {ActorClass::CatMon, {17, 19, 30, 31, 74}},
        {ActorClass::ArcherMon, {45}},           {ActorClass::ScorpionMon, {32}},
        {ActorClass::PBOMA1Mon, {73}},           {ActorClass::PBOMA6Mon, {79}},
        {ActorClass::HuSuABi, {18}},             {ActorClass::ZombiDigOut, {41}},
        {ActorClass::ZombiZilkin, {42}},         {ActorClass::WhiteSkeleton, {23}},
        {ActorClass::FlyingSpider, {37}},        {ActorClass::SculptureMon, {47, 48}},
        {ActorClass::SculptureKingMon, {49}},    {ActorClass::SmallElfMonster, {54}},
        {ActorClass::WarriorElfMonster, {55}},   {ActorClass::SkeletonArcherMon, {69}},
        {ActorClass::BanyaGuardMon, {70, 71, 72, 78}}, {ActorClass::Angel, {81}},
        {ActorClass::StoneMonster, {75, 77}},    {ActorClass::FireDragon, {83}},
        {ActorClass::DragonStatue, {84}},        {ActorClass::GasKuDeGi, {16, 52, 53, 64}},
        {ActorClass::FireCowFaceMon, {20}},      {ActorClass::CowFaceKing, {21}},
        {ActorClass::ZombiLighting, {40}},       {ActorClass::SuperiorGuard, {24, 76}},
        {ActorClass::SwordsmanMon, {96, 97}},    {ActorClass::SamuraiMon, {65}},
        {ActorClass::SkeletonSoldierMon, {66, 67, 68}}, {ActorClass::FairyMonster, {102}},
        {ActorClass::ExplosionSpider, {36}},     {ActorClass::ElectronicScolpionMon, {60}},
        {ActorClass::BossPigMon, {61}},          {ActorClass::SkeletonKingMon, {63}},
        {ActorClass::RedThunderZuma, {91}},      {ActorClass::CrutchesSpider, {92}},
        {ActorClass::YanLeiWangSpider, {93}},    {ActorClass::Snowy, {94}},
    };
    // Counts the entries of the table above, so that a row or race dropped from it by mistake
    // makes the test fail. A race added to the table needs the expected total raised too.
    size_t monsterRaces = 0;
    for (const Case& c : cases) {
        for (uint8_t race : c.races) {
            EXPECT_EQ(ActorClassOfRace(race), c.actorClass) << int(race);
            ++monsterRaces;
        }
    }
    EXPECT_EQ(monsterRaces, 67u) << "the races with a monster class";
    // Several of these lie right beside mapped races, such as 44 and 46 around the archer's 45, so
    // a mapping written as too wide a range would show here.
    for (uint8_t race : {2, 10, 11, 12, 25, 44, 46, 51, 56, 62, 82, 85, 89, 103, 255}) {
        EXPECT_EQ(ActorClassOfRace(race), ActorClass::Base) << int(race);
    }
}

TEST_F(MonActorTest, TheFactoryMakesTheBuiltClassesAndThePlainCreatureForTheRest) {
    struct Case {
        uint8_t race;
        // A reference is enough, because type_info objects live until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {9, typeid(TSoccerBall)},      {13, typeid(TKillingHerb)},     {80, typeid(TMineMon)},
        {33, typeid(TCentipedeKingMon)}, {34, typeid(TBigHeartMon)},   {35, typeid(TSpiderHouseMon)},
        {90, typeid(TDragonBody)},     {43, typeid(TBeeQueen)},        {95, typeid(TFireDragonGuard)},
        {99, typeid(TCastleDoor)},     {98, typeid(TWallStructure)},
        // Races without a class, and the classes of a later family, make the plain creature.
        {2, typeid(TActor)},           {255, typeid(TActor)},
    };
    for (const Case& c : cases) {
        TActor& a = Add(next_++, 10, 10, Feature(c.race));
        // typeid on a reference to a polymorphic object gives its dynamic type. The match is
        // exact: a class derived from the expected one would fail, where a dynamic_cast would
        // accept it.
        EXPECT_EQ(typeid(a), c.type) << int(c.race);
        EXPECT_EQ(a.Race, c.race);
    }
}

TEST_F(MonActorTest, TheMonsterFrameStepPacesBodyAndEffectLayer) {
    StepMonster m;
    m.Action = kActHit;
    m.StartFrame = 10;
    m.EndFrame = 12;
    m.FrameTime = 100;
    // Body and effect layer keep separate ticks. Both start at the same moment here, so the times
    // below can be added up from one origin.
    m.FrameTick = clock_.NowMs();
    m.EffectLayerOn = true;
    m.EffectFrame = 0;
    m.EffectEndFrame = 1;
    m.EffectFrameTime = 30;
    m.EffectFrameTick = clock_.NowMs();

    m.Run();
    EXPECT_EQ(m.CurrentFrame, 10) << "a frame outside the range starts at the first";
    EXPECT_EQ(m.loads, 1) << "a changed frame loads its pictures";
    // A step needs more than the frame time to have passed: 31 ms against the layer's 30.
    clock_.Advance(31);
    m.Run();
    EXPECT_EQ(m.EffectFrame, 1);
    clock_.Advance(31);
    m.Run();
    EXPECT_FALSE(m.EffectLayerOn) << "past its last frame the layer goes off";
    // 31 + 31 + 39 = 101 ms since the body's tick, one more than its 100 ms. The two effect steps
    // in between have not restarted the body's wait.
    clock_.Advance(39);
    m.Run();
    EXPECT_EQ(m.CurrentFrame, 11);
    // Only the step from 10 to 11 is reported. The jump to the first frame at the start loaded
    // pictures but did not call BodyFrameStepped.
    EXPECT_EQ(m.stepped, (std::vector<int32_t>{1}));

    // Two queued messages: two thirds of the frame time, rounded (67 ms).
    m.QueueMsg(kActTurn, 0, 0, 0, 0, 0, {}, 0);
    m.QueueMsg(kActTurn, 0, 0, 0, 0, 0, {}, 0);
    // Exactly 67 ms is not enough, because the wait has to be exceeded. The frame changes with the
    // next millisecond.
    clock_.Advance(67);
    m.Run();
    EXPECT_EQ(m.CurrentFrame, 11);
    clock_.Advance(1);
    m.Run();
    EXPECT_EQ(m.CurrentFrame, 12);

    // After the last frame the action ends and the effect layer goes with it.
    m.EffectLayerOn = true;
    m.EffectFrameTick = clock_.NowMs();
    // With 1000 ms per picture the layer cannot run out by itself in the 68 ms that follow, so it
    // can only go off because the action ended.
    m.EffectFrameTime = 1000;
    // Run performs the frame step alone and takes no message from the queue, so both messages
    // still wait and the shortened time still applies.
    clock_.Advance(68);
    m.Run();
    EXPECT_EQ(m.Action, 0);
    EXPECT_FALSE(m.EffectLayerOn);

    // A moving action is left to the move step.
    m.Action = kActWalk;
    // Frame 5 lies outside 10..12 and a full second passes, so both the jump to the first frame
    // and the normal pacing would change it if the walk were not skipped.
    m.CurrentFrame = 5;
    clock_.Advance(1000);
    m.Run();
    EXPECT_EQ(m.CurrentFrame, 5);
}

TEST_F(MonActorTest, KillingHerbsIdleWithoutDirectionRiseAndSinkAway) {
    const TActorActionTable& t = Layout(4);
    TActor& herb = Start(13, kActTurn, 5);
    EXPECT_EQ(herb.StartFrame, t[ActStand].Start) << "the stand animation has no direction";
    EXPECT_EQ(herb.GetIdleFrame(false), t[ActStand].Start);
    herb.IdleFrame = 2;
    EXPECT_EQ(herb.GetIdleFrame(false), t[ActStand].Start + 2);
    herb.IdleFrame = 9;
    EXPECT_EQ(herb.GetIdleFrame(false), t[ActStand].Start) << "an idle frame outside the count shows the first";

    Tell(herb, kActHit, 5);
    EXPECT_EQ(herb.StartFrame, t[ActAttack].First(5)) << "attacks by direction";
    Tell(herb, kActRise, 5);
    EXPECT_EQ(herb.StartFrame, t[ActWalk].Start);
    EXPECT_EQ(herb.StepTicks, t[ActWalk].StepTicks);
    EXPECT_EQ(herb.MoveSteps, 1);

    Tell(herb, kActSink, 5);
    EXPECT_EQ(herb.StartFrame, t[ActDeath].Start);
    // Sinking only marks the herb at first. DeleteNow follows when the action has run to its end,
    // so the sinking frames are still shown.
    EXPECT_TRUE(herb.DeleteAfterAction);
    RunFor(herb, 1000);
    EXPECT_TRUE(herb.DeleteNow) << "removed once it has sunk";

    // Dead: the corpse frame, else the last dying frame by direction.
    TActor& dead = Start(13, kActDie, 5);
    EXPECT_EQ(dead.StartFrame, t[ActDie].First(5));
    EXPECT_EQ(dead.GetIdleFrame(false), t[ActDie].Last(5));
    // CorpseShown switches the idle frame from the dying animation to the first frame of ActDeath,
    // the same entry that sinking plays from.
    dead.CorpseShown = true;
    EXPECT_EQ(dead.GetIdleFrame(false), t[ActDeath].Start);

    // A mine shows frame 0 whatever its appearance when it has no action.
    TActor& mine = Add(next_++, 10, 10, Feature(80, 57), 3);
    Tell(mine, kActTurn, 3);
    RunFor(mine, 1000);
    EXPECT_EQ(mine.Action, 0);
    EXPECT_EQ(mine.CurrentFrame, 0);
}

TEST_F(MonActorTest, HeartsSpiderHousesAndCentipedeKingsFaceUp) {
    // Direction 6 is sent each time and must be replaced by 0, even for sinking, where the
    // centipede king below differs.
    for (uint8_t race : {34, 35}) {
        for (int32_t action : std::initializer_list<int32_t>{kActTurn, kActHit, kActStruck, kActSink}) {
            EXPECT_EQ(Start(race, action, 6).Dir, 0) << int(race) << "/" << action;
        }
    }
    EXPECT_EQ(Start(33, kActTurn, 6).Dir, 0);
    EXPECT_EQ(Start(33, kActStruck, 6).Dir, 0);
    TActor& sinking = Start(33, kActSink, 6);
    EXPECT_EQ(sinking.Dir, 6) << "a centipede king sinks in its own direction";
    EXPECT_TRUE(sinking.DeleteAfterAction);
}

TEST_F(MonActorTest, ACentipedeKingsBurstFollowsFromTheAttacksFifthFrame) {
    const TActorActionTable& t = Layout(15);
    // The unchecked cast relies on the factory making a TCentipedeKingMon for race 33, which the
    // factory test confirms by typeid. It is needed to reach EffectPending.
    auto& king = static_cast<TCentipedeKingMon&>(Start(33, kActHit, 3));
    EXPECT_EQ(king.Dir, 0);
    EXPECT_EQ(king.StartFrame, t[ActSpecial].Start) << "the attack is entry 6";
    EXPECT_EQ(king.EndFrame, t[ActSpecial].Last(0));
    EXPECT_TRUE(king.EffectPending);

    const uint32_t frameMs = t[ActSpecial].FrameTime;
    std::vector<int32_t> burstFrames;
    // Steps of one millisecond make sure no picture is skipped. Each is recorded once, when it
    // differs from the last one stored, and twenty frame times leave room for the burst to finish.
    for (uint32_t ms = 0; ms < 20 * frameMs; ++ms) {
        clock_.Advance(1);
        king.Run();
        if (king.EffectLayerOn && (burstFrames.empty() || burstFrames.back() != king.EffectFrame)) {
            if (burstFrames.empty()) {
                EXPECT_EQ(king.CurrentFrame - king.StartFrame, 5) << "the burst starts at frame index 5";
            }
            burstFrames.push_back(king.EffectFrame);
        }
    }
    EXPECT_EQ(burstFrames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}))
        << "ten burst pictures, 62 ms each";

    // An attack of five frames (indexes 0..4) never starts the burst.
    Tell(king, kActHit, 0);
    // Shortens the range after the action has set it, so the attack ends at index 4 and index 5,
    // which would start the burst, is never reached. EffectPending therefore stays set after the
    // action is over.
    king.EndFrame = king.StartFrame + 4;
    RunFor(king, 10 * frameMs);
    EXPECT_EQ(king.Action, 0);
    EXPECT_TRUE(king.EffectPending);
    EXPECT_FALSE(king.EffectLayerOn);
}

TEST_F(MonActorTest, ABeeQueenHasNoDirections) {
    const TActorActionTable& t = Layout(11);
    struct Case {
        int32_t action;
        int32_t start, end;
    };
    // Each range runs from Start to Last(0) although direction 6 is sent. kActDieAtEnd starts and
    // ends on the last dying frame, so the body lies there at once without falling.
    const Case cases[] = {
        {kActTurn, t[ActStand].Start, t[ActStand].Last(0)},
        {kActHit, t[ActAttack].Start, t[ActAttack].Last(0)},
        {kActStruck, t[ActStruck].Start, t[ActStruck].Last(0)},
        {kActDieAtEnd, t[ActDie].Last(0), t[ActDie].Last(0)},
        {kActDie, t[ActDie].Start, t[ActDie].Last(0)},
    };
    for (const Case& c : cases) {
        TActor& bee = Start(43, c.action, 6);
        EXPECT_EQ(bee.StartFrame, c.start) << c.action;
        EXPECT_EQ(bee.EndFrame, c.end) << c.action;
    }
    TActor& bee = Start(43, kActDie, 6);
    EXPECT_EQ(bee.GetIdleFrame(false), t[ActDie].Last(0));
    bee.CorpseShown = true;
    EXPECT_EQ(bee.GetIdleFrame(false), t[ActDie].Last(0)) << "no corpse frame";
}

TEST_F(MonActorTest, DragonPiecesAndGuardsKeepStillFrames) {
    // Unrelated actions all give the same two frames, 0 and 1, at 400 ms, so the body's frames do
    // not depend on the action.
    for (int32_t action : std::initializer_list<int32_t>{kActTurn, kActHit, kActRise, kActDie}) {
        TActor& body = Start(90, action, 4);
        EXPECT_EQ(body.Dir, 0);
        EXPECT_EQ(body.StartFrame, 0) << action;
        EXPECT_EQ(body.EndFrame, 1) << action;
        EXPECT_EQ(body.FrameTime, 400) << action;
    }

    const TActorActionTable& t = Layout(48);
    TActor& guard = Start(95, kActTurn, 3);
    // The stand entry is read as one picture per direction: direction 3 shows Start + 3, and the
    // end equals the start, so nothing moves.
    EXPECT_EQ(guard.StartFrame, t[ActStand].Start + 3) << "a still pose per direction";
    EXPECT_EQ(guard.EndFrame, guard.StartFrame);
    EXPECT_EQ(guard.GetIdleFrame(false), t[ActStand].Start + 3);
    EXPECT_FALSE(guard.EffectLayerOn);
    Tell(guard, kActCast, 3);
    EXPECT_EQ(guard.StartFrame, t[ActAttack].Start) << "the breath has no direction";
    EXPECT_EQ(guard.FrameTime, t[ActAttack].FrameTime);
    EXPECT_TRUE(guard.EffectLayerOn);
    RunFor(guard, 2000);
    EXPECT_EQ(guard.Action, 0);
    EXPECT_TRUE(guard.EffectLayerOn) << "the breath's last picture stays until the next action";
    // The second cast is also the breath, but each frame lasts 80 ms longer than in the first.
    Tell(guard, kActCastSecond, 3);
    EXPECT_EQ(guard.FrameTime, t[ActAttack].FrameTime + 80);
    // Being struck is the next action that clears the layer left on by the breath.
    Tell(guard, kActStruck, 3);
    EXPECT_FALSE(guard.EffectLayerOn);
    EXPECT_TRUE(guard.BlocksCell);
}
