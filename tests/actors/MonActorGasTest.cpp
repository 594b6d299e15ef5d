// The effect-layer fighters, their kings and spiders: the class of each race, the frames and effect
// layer of each action, the direction toward the target, the spells fired when the effect ends or at
// a cast's second frame, the bound effects and the sounds, driven with the manual clock.
#include "actors/MonActorGas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/MagicEff.h"
#include "engine/SoundTestSupport.h"
#include "platform/fs/GamePath.h"
#include "support/ActorSteps.h"
#include "support/PlayFixture.h"
#include "support/TempFolder.h"

using namespace vq;
using test::Feature;
using vq::test::Tell;

namespace {


// The sound list, the game folder and the engine are program-wide, so SetUp replaces them and
// TearDown puts them back. The tests read what was played from events_, which the logging engine
// fills, and run each monster by hand on the manual clock.
class MonActorGasTest : public test::PlayFixture {
protected:
    void SetUp() override {
        test::ResetSoundState();
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        engine::SoundEngine = std::make_unique<test::LoggingSoundEngine>(events_);
        // Each number gets both a SoundList entry and a file in the temporary folder. A test that
        // expects a further sound needs its number added here. The backslash in the entry matters
        // too, because Played() cuts the text there.
        for (int32_t n : {11000, 11002, 11010, 11012, 10330, 10332, 10290, 10292, 10060, 10062, 10450, 10390, 10391,
                          10020, 10022}) {
            engine::Sound.SoundList[n] = "wav\\" + std::to_string(n) + ".wav";
            folder_.Write("wav/" + std::to_string(n) + ".wav", "RIFF");
        }
    }
    void TearDown() override {
        test::ResetSoundState();
        fs::SetGameFolder(previousFolder_);
    }

    TGasKuDeGi& Make(uint8_t race, uint8_t dir = 3, uint16_t appearance = 0, int32_t x = 10, int32_t y = 10) {
        // The cast to a reference throws when the race made a class outside the family, so a wrong
        // race fails at once. Use Make rather than Start when the attack target must be set before
        // the action begins.
        return dynamic_cast<TGasKuDeGi&>(Add(next_++, x, y, Feature(race, appearance), dir));
    }
    // A monster of the race facing `dir`, told to do `action`.
    TGasKuDeGi& Start(uint8_t race, int32_t action, uint8_t dir = 3, uint16_t appearance = 0) {
        TGasKuDeGi& m = Make(race, dir, appearance);
        Tell(m, action, dir);
        return m;
    }
    void RunFor(TActor& a, uint32_t ms) { test::RunFor(clock_, a, ms); }
    // The sound numbers played so far.
    std::vector<int32_t> Played() const {
        std::vector<int32_t> numbers;
        // The number starts after the first backslash and std::stoi stops at the dot, so
        // "wav\11000.wav" gives 11000. The order of playing is kept.
        for (const std::string& e : events_) numbers.push_back(std::stoi(e.substr(e.find('\\') + 1)));
        return numbers;
    }
    template <typename T>
    size_t CountEffects() const {
        // typeid compares the exact class, so an effect of a class derived from T is not counted.
        // Empty entries are passed over before they are dereferenced.
        return size_t(std::count_if(scene_.MagicEffects.begin(), scene_.MagicEffects.end(),
                                    [](const auto& e) { return e && typeid(*e) == typeid(T); }));
    }

    // Ids are handed out from 1 upward, so several creatures in one test never share one.
    int32_t next_ = 1;
    test::TempFolder folder_;
    std::string previousFolder_;
    std::vector<std::string> events_;
};

// The race must have a table, since the pointer is dereferenced unchecked. Taking expected frames
// from the table means the tests check which entry and direction an action picks, not the numbers
// in the table.
const TActorActionTable& Table(uint8_t race) { return *ActionTableForRace(race, 0); }

}  // namespace

TEST_F(MonActorGasTest, EveryRaceOfTheFamilyMakesItsClass) {
    struct Case {
        // The lists refer to arrays that live as long as cases itself, so a Case must not be
        // copied out to outlive it.
        std::initializer_list<uint8_t> races;
        const std::type_info& type;
    };
    const Case cases[] = {
        {{16, 52, 53, 64}, typeid(TGasKuDeGi)},   {{20}, typeid(TFireCowFaceMon)},
        {{21}, typeid(TCowFaceKing)},              {{40}, typeid(TZombiLighting)},
        {{24, 76}, typeid(TSuperiorGuard)},        {{96, 97}, typeid(TSwordsmanMon)},
        {{65}, typeid(TSamuraiMon)},               {{66, 67, 68}, typeid(TSkeletonSoldierMon)},
        {{102}, typeid(TFairyMonster)},            {{36}, typeid(TExplosionSpider)},
        {{60}, typeid(TElectronicScolpionMon)},    {{61}, typeid(TBossPigMon)},
        {{63}, typeid(TSkeletonKingMon)},          {{91}, typeid(TRedThunderZuma)},
        {{92}, typeid(TheCrutchesSpider)},         {{93}, typeid(TYanLeiWangSpider)},
        {{94}, typeid(TSnowy)},
    };
    for (const Case& c : cases) {
        for (uint8_t race : c.races) {
            TActor& a = Add(next_++, 10, 10, Feature(race));
            // The exact class is compared: a race that fell back to the plain base class of the
            // family would fail here, though it would still pass the cast in Make().
            EXPECT_EQ(typeid(a), c.type) << int(race);
        }
    }
}

TEST_F(MonActorGasTest, EachActionTakesItsFramesAndEffectLayer) {
    // Any leaves the layer unchecked, and is used for the rise of race 91. Off and Any rows give
    // no effect range, so their zeros are never compared.
    enum Layer { Off, On, Any };
    struct Case {
        uint8_t race;
        int32_t action;
        int32_t start, end;
        Layer layer;
        int32_t effectStart = 0, effectEnd = 0, effectTime = 0;
    };
    // A direction other than 0 tells First(d) from Start, which shows whether an effect range
    // takes the facing into account.
    const int d = 3;
    // Race 16's table also gives the expected frames of races 20, 36, 92, 94, 96 and 97. Should
    // one of them get different frames, its rows need a table of their own.
    const auto& g = Table(16);
    const auto& k = Table(63);
    const auto& z = Table(91);
    const auto& s = Table(60);
    const auto& y = Table(93);
    const TActionFrames &gA = g[ActAttack], &gD = g[ActDie];
    // The effect mostly copies the body's range, with these exceptions. Race 20's runs one frame
    // longer. Race 63's walk, struck and dying effects count from Start without the direction,
    // while its cast moves both body and effect 80 frames past the attack. Races 91 to 94 count
    // their effects from 0. Race 36 has a layer for dying but not for its attack, and race 96's is
    // still off when the attack starts.
    const Case cases[] = {
        {16, kActTurn, g[ActStand].First(d), g[ActStand].Last(d), Off},
        {16, kActWalk, g[ActWalk].First(d), g[ActWalk].Last(d), Off},
        {16, kActHit, gA.First(d), gA.Last(d), On, gA.First(d), gA.Last(d), gA.FrameTime},
        {16, kActCast, gA.First(d), gA.Last(d), On, gA.First(d), gA.Last(d), gA.FrameTime},
        {16, kActCastSecond, gA.First(d), gA.Last(d), On, gA.First(d), gA.Last(d), gA.FrameTime},
        {20, kActHit, gA.First(d), gA.Last(d), On, gA.First(d), gA.Last(d) + 1, gA.FrameTime},
        {96, kActHit, gA.First(d), gA.Last(d), Off},
        {97, kActHit, gA.First(d), gA.Last(d), On, gA.First(d), gA.Last(d), gA.FrameTime},
        {16, kActStruck, g[ActStruck].First(d), g[ActStruck].Last(d), Off},
        {16, kActDieAtEnd, gD.Last(d), gD.Last(d), Off},
        {16, kActDie, gD.First(d), gD.Last(d), Off},
        {16, kActCorpse, g[ActDeath].First(0), g[ActDeath].Last(0), Off},
        {36, kActHit, gA.First(d), gA.Last(d), Off},
        {36, kActDie, gD.First(d), gD.Last(d), On, gD.First(d), gD.Last(d), gD.FrameTime},
        {60, kActHit, s[ActAttack].First(d), s[ActAttack].Last(d), Off},
        {60, kActCast, s[ActSpecial].First(d), s[ActSpecial].Last(d), On, s[ActSpecial].First(d),
         s[ActSpecial].Last(d), s[ActSpecial].FrameTime},
        {63, kActWalk, k[ActWalk].First(d), k[ActWalk].Last(d), On, k[ActWalk].Start,
         k[ActWalk].Start + k[ActWalk].Frames - 1, k[ActWalk].FrameTime},
        {63, kActShoot, k[ActSpecial].First(d), k[ActSpecial].Last(d), On, k[ActSpecial].First(d),
         k[ActSpecial].Last(d), k[ActSpecial].FrameTime},
        {63, kActCast, k[ActAttack].First(d) + 80, k[ActAttack].Last(d) + 80, On, k[ActAttack].First(d) + 80,
         k[ActAttack].Last(d) + 80, k[ActAttack].FrameTime},
        {63, kActStruck, k[ActStruck].First(d), k[ActStruck].Last(d), On, k[ActStruck].Start,
         k[ActStruck].Start + k[ActStruck].Frames - 1, k[ActStruck].FrameTime},
        {63, kActDie, k[ActDie].First(d), k[ActDie].Last(d), On, k[ActDie].Start, k[ActDie].Start + k[ActDie].Frames - 1,
         k[ActDie].FrameTime},
        {91, kActHit, z[ActAttack].First(d), z[ActAttack].Last(d), On, 0, 6, z[ActAttack].FrameTime},
        {91, kActRise, z[ActDeath].First(d), z[ActDeath].Last(d), Any},
        {91, kActCast, z[ActSpecial].First(d), z[ActSpecial].Last(d), On, 0, 6, 150},
        {92, kActCast, gA.First(d), gA.Last(d), On, 0, 2, gA.FrameTime},
        {94, kActCastSecond, gA.First(d), gA.Last(d), On, 0, 2, gA.FrameTime},
        {93, kActCast, y[ActSpecial].First(d), y[ActSpecial].Last(d), On, 0, 10, y[ActSpecial].FrameTime},
    };
    for (const Case& c : cases) {
        // Each row gets a new monster that has not been run yet, so the values are those set by
        // the start of the action and nothing is left over from the row before.
        const TGasKuDeGi& m = Start(c.race, c.action, d);
        const std::string where = std::to_string(c.race) + "/" + std::to_string(c.action);
        EXPECT_EQ(m.StartFrame, c.start) << where;
        EXPECT_EQ(m.EndFrame, c.end) << where;
        if (c.layer != Any) {
            EXPECT_EQ(m.EffectLayerOn, c.layer == On) << where;
        }
        if (c.layer != On) continue;
        EXPECT_EQ(m.EffectStartFrame, c.effectStart) << where;
        EXPECT_EQ(m.EffectFrame, c.effectStart) << where;
        EXPECT_EQ(m.EffectEndFrame, c.effectEnd) << where;
        EXPECT_EQ(m.EffectFrameTime, c.effectTime) << where;
    }
    EXPECT_EQ(Start(63, kActStruck).FrameTime, k[ActStruck].FrameTime) << "the king is struck at its entry's pace";
    EXPECT_EQ(Start(16, kActTurn).IdleFrameCount, g[ActStand].Frames);
}

TEST_F(MonActorGasTest, MovesOtherThanTheWalkKeepTheLastFrames) {
    TGasKuDeGi& m = Start(16, kActHit, 2);
    // The attack's range is remembered because it differs from the walk's: a move that loaded
    // walking frames would change it. The three moves follow one another on the same monster, so
    // none of them may touch the range.
    const int32_t start = m.StartFrame, end = m.EndFrame;
    for (int32_t move : {kActStepBack, kActMultiMove, kActRun}) {
        Tell(m, move, 2);
        EXPECT_EQ(m.StartFrame, start) << move;
        EXPECT_EQ(m.EndFrame, end) << move;
    }
}

TEST_F(MonActorGasTest, TheEffectLayerPlaysItsFramesButTheLastButOne) {
    for (uint8_t race : {16, 20}) {
        TGasKuDeGi& m = Start(race, kActHit, 2);
        const int32_t frames = m.EndFrame - m.StartFrame + 1;
        std::vector<int32_t> shown;
        // Waits for both the layer and the action, since they need not end together; 3000 ms is
        // the limit if one never does. Steps of 1 ms keep a short-lived frame from being missed.
        for (int ms = 0; ms < 3000 && (m.EffectLayerOn || m.Action != 0); ++ms) {
            clock_.Advance(1);
            m.Run();
            // Only a change of frame is noted, counted from the effect's first frame.
            if (m.EffectLayerOn && (shown.empty() || shown.back() != m.EffectFrame - m.EffectStartFrame)) {
                shown.push_back(m.EffectFrame - m.EffectStartFrame);
            }
        }
        // The index of the effect's last frame. With an attack of six frames race 16 ends at 5 and
        // shows 0, 1, 2, 3, 5, while race 20 ends at 6 and shows 0, 1, 2, 3, 4, 6.
        const int32_t last = race == 20 ? frames : frames - 1;
        std::vector<int32_t> expected;
        for (int32_t e = 0; e <= last; ++e) {
            if (e != last - 1) expected.push_back(e);
        }
        EXPECT_EQ(shown, expected) << int(race) << ": race 20's effect has one frame more than its attack";
    }
}

TEST_F(MonActorGasTest, TheTargetDirectionTakesSixteenStepsAndFallsBackToTheFacing) {
    TActor& player = Add(next_++, 10, 10);
    Actors.PlayerActor = &player;
    struct Case {
        int32_t tx, ty;
        int32_t dir16;
    };
    // The sixteen steps run clockwise from straight up: three cells right is 4, two right and two
    // down is 6. Three left and one down still counts as 12, straight left.
    for (const Case& c : {Case{13, 10, 4}, Case{10, 7, 0}, Case{12, 12, 6}, Case{7, 11, 12}}) {
        const int32_t id = next_++;
        Add(id, c.tx, c.ty);
        // Facing 5 would fall back to 10, which is none of the expected values, so the fallback
        // cannot pass for a found target. The target id has to be set before Tell, because the
        // direction is taken as the action starts.
        TGasKuDeGi& m = Make(40, 5, 0, 10, 10);
        m.AttackTargetId = id;
        Tell(m, kActHit, 5);
        EXPECT_EQ(m.TargetDir16, c.dir16) << c.tx << "," << c.ty;
        EXPECT_EQ(m.AttackDir, 5);
    }
    TGasKuDeGi& alone = Make(40, 7);
    // No creature was added under this id, so the lookup fails and facing 7 gives 2 * 7 = 14.
    alone.AttackTargetId = 4242;
    Tell(alone, kActCast, 7);
    EXPECT_EQ(alone.TargetDir16, 14) << "a target out of view: twice the facing";
    // This fixture's TearDown does not clear the player pointer, so the test does. The checks
    // above are EXPECTs, so a failed one still gets here.
    Actors.PlayerActor = nullptr;
}

TEST_F(MonActorGasTest, TheFairyCastsWhenItsEffectReachesTheFrameBeforeItsLast) {
    struct Case {
        int32_t action;
        int32_t startSound, flightSound;
        int32_t explosionImage;  // the spell's effect (100 or 101) by its recipe
    };
    for (const Case& c : {Case{kActCast, 11000, 11002, 270}, Case{kActCastSecond, 11010, 11012, 450}}) {
        events_.clear();
        scene_.MagicEffects.clear();
        TGasKuDeGi& fairy = Make(102, 1);
        fairy.AttackTargetX = 14;
        fairy.AttackTargetY = 9;
        Tell(fairy, c.action, 1);
        // The starting sound comes with the action itself, before the first Run.
        EXPECT_EQ(Played(), (std::vector<int32_t>{c.startSound})) << c.action;
        bool seen = false;
        for (int ms = 0; ms < 3000 && fairy.EffectLayerOn; ++ms) {
            clock_.Advance(1);
            fairy.Run();
            if (!seen && !scene_.MagicEffects.empty()) {
                seen = true;
                // Reaching the frame before the last makes the spell, and the same Run moves on to
                // the last frame. That is why the effect already stands at its end when the spell
                // is first seen.
                EXPECT_EQ(fairy.EffectFrame, fairy.EffectEndFrame) << "made as the frame before the last is reached";
                EXPECT_EQ(Played(), (std::vector<int32_t>{c.startSound, c.flightSound})) << c.action;
            }
        }
        // Checked after the layer has ended, so a second spell later in the cast would be counted.
        // It also guards the access to element 0 below.
        ASSERT_EQ(scene_.MagicEffects.size(), 1u) << "one spell a cast";
        EXPECT_EQ(scene_.MagicEffects[0]->ExplosionImage, c.explosionImage);
    }
    // The plain attack only sounds.
    events_.clear();
    scene_.MagicEffects.clear();
    // The plain attack shares its starting sound with the first cast; what sets it apart is that
    // no flight sound and no spell follow.
    TGasKuDeGi& fairy = Start(102, kActHit, 1);
    RunFor(fairy, 3000);
    EXPECT_TRUE(scene_.MagicEffects.empty());
    EXPECT_EQ(Played(), (std::vector<int32_t>{11000}));
}

TEST_F(MonActorGasTest, TheDeathLayerRunsForTheDyingActionOfItsRaces) {
    for (uint8_t race : {16, 40, 65, 66, 67, 68, 102}) {
        TGasKuDeGi& m = Start(race, kActDie, 2);
        // Race 16 is the counterexample: it dies through the same action without a death layer.
        const bool layered = race != 16;
        EXPECT_EQ(m.DeathEffectOn, layered) << int(race);
        RunFor(m, 3000);
        EXPECT_FALSE(m.DeathEffectOn) << "ends with the action " << int(race);
    }
    EXPECT_FALSE(Start(40, kActDieAtEnd).DeathEffectOn) << "shown dead: no dying layer";
}

TEST_F(MonActorGasTest, ASwordsmansSlashStartsAtItsFirstFrameTwoFramesIntoTheAttack) {
    TGasKuDeGi& m = Start(96, kActHit, 4);
    // The layer must stay off at frame indices 0 and 1. The loop leaves once index 2 is reached,
    // and one further Run is allowed for the slash to start.
    while (m.CurrentFrame - m.StartFrame < 2) {
        EXPECT_FALSE(m.EffectLayerOn);
        clock_.Advance(1);
        m.Run();
    }
    clock_.Advance(1);
    m.Run();
    EXPECT_TRUE(m.EffectLayerOn);
    EXPECT_EQ(m.EffectFrame, m.EffectStartFrame) << "the slash begins with its first picture";
    RunFor(m, 3000);
    EXPECT_FALSE(m.EffectLayerOn);
    // The layer has gone off by now, so the moved frame is the proof that the slash really played.
    EXPECT_GT(m.EffectFrame, m.EffectStartFrame);
    // A long wait after the attack would bring out a slash that starts again by itself.
    clock_.Advance(1000);
    m.Run();
    EXPECT_FALSE(m.EffectLayerOn) << "started once an attack";
}

TEST_F(MonActorGasTest, CowFacesGlowWhileTheirEffectRuns) {
    for (uint8_t race : {20, 21}) {
        TGasKuDeGi& m = Start(race, kActHit);
        // The running effect lifts the light to at least 2 and does not add to it: an own level of
        // 3 stays 3. With the layer off, the own level of 1 counts again.
        EXPECT_EQ(m.GetLightLevel(), 2) << int(race);
        m.LightLevel = 3;
        EXPECT_EQ(m.GetLightLevel(), 3);
        m.LightLevel = 1;
        m.EffectLayerOn = false;
        EXPECT_EQ(m.GetLightLevel(), 1);
    }
}

TEST_F(MonActorGasTest, SpidersCastAtTheSecondFrameWithOneBoundEffect) {
    struct Case {
        uint8_t race;
        uint16_t appearance;
        int32_t action;
        int32_t objectImage;      // -1: no bound effect
        int32_t spellExplosion;   // the spell's recipe, -1: not checked
        // Listed in ascending order, because the played numbers are sorted before they are
        // compared.
        std::vector<int32_t> sounds;
    };
    // For race 94 the appearance chooses the effects as well as the action does: the same cast
    // gives image 3840 at 252, 130 at 253 and 400 at 254, and nothing at 250. Race 93's cast shows
    // its layer but makes no bound effect and no sound.
    const Case cases[] = {
        {92, 0, kActCast, 3840, 3850, {10330, 10332}},
        {92, 0, kActCastSecond, 1790, 1800, {10290, 10292}},
        {94, 252, kActCast, 3840, 3850, {10330, 10332}},
        {94, 253, kActCastSecond, 600, -1, {10060, 10062}},
        {94, 253, kActCast, 130, 140, {10450}},
        {94, 254, kActCast, 400, -1, {10390, 10391}},
        {94, 254, kActCastSecond, 200, -1, {10020, 10022}},
        {94, 250, kActCast, -1, -1, {}},
        {93, 0, kActCast, -1, -1, {}},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.race) + "/" + std::to_string(c.appearance) + "/" +
                                  std::to_string(c.action);
        events_.clear();
        scene_.MagicEffects.clear();
        TGasKuDeGi& spider = Start(c.race, c.action, 6, c.appearance);
        // These effects count from 0, so frame 1 is the second one. The check on the action ends
        // the wait if the action finishes first.
        while (spider.EffectFrame < 1 && spider.Action != 0) {
            clock_.Advance(1);
            spider.Run();
        }
        // Fetching the pictures again while the frame lasts brings no second bound effect.
        spider.LoadSurface();
        spider.LoadSurface();
        // The rest of the action is played out so that a bound effect or sound repeated on a later
        // frame is caught as well.
        RunFor(spider, 3000);
        EXPECT_EQ(CountEffects<TObjectEffects>(), c.objectImage < 0 ? 0u : 1u) << where;
        for (const auto& e : scene_.MagicEffects) {
            const TMagicEff& effect = *e;
            if (typeid(effect) == typeid(TObjectEffects)) {
                EXPECT_EQ(e->StartImage, c.objectImage) << where;
                EXPECT_EQ(static_cast<TObjectEffects&>(*e).Owner, &spider) << where;
            } else if (c.spellExplosion >= 0) {
                // Whatever is not a bound effect is taken for the spell, and its explosion picture
                // tells which recipe made it.
                EXPECT_EQ(e->ExplosionImage, c.spellExplosion) << where;
            }
        }
        // Sorting leaves the order of the sounds open, while a missing, extra or doubled one still
        // fails.
        std::vector<int32_t> played = Played();
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, c.sounds) << where;
    }
}

TEST_F(MonActorGasTest, TheSkeletonKingsWalkEffectStandsStillAndItsRangedAttackThrowsAFireBall) {
    TGasKuDeGi& king = Start(63, kActWalk, 2);
    for (int32_t move : {kActWalk, kActStepBack}) {
        Tell(king, move, 2);
        const int32_t first = king.EffectFrame;
        while (king.Action == move) {
            clock_.Advance(100);
            // Moves advance through MoveStep rather than Run, and the step that finishes the move
            // clears the action and so ends the loop.
            king.MoveStep(0);
            EXPECT_EQ(king.EffectFrame, first) << move << ": the move step leaves the effect on its first frame";
        }
    }

    // The target cell is set before the action is told, as the ball needs somewhere to fly.
    king.AttackTargetX = 15;
    king.AttackTargetY = 12;
    Tell(king, kActShoot, 2);
    while (king.Action != 0) {
        clock_.Advance(1);
        king.Run();
        // Once the action has ended, the current frame need not lie in the attack's range any
        // more, so the index would mean nothing.
        if (king.Action == 0) break;
        const int32_t index = king.CurrentFrame - king.StartFrame;
        // Checked after every Run: nothing at index 3, one ball at 4, and still one at 5, so the
        // throw is neither early nor repeated.
        EXPECT_EQ(scene_.FlyingEffects.size(), index >= 4 ? 1u : 0u) << "thrown as frame index 4 is reached";
    }
    ASSERT_EQ(scene_.FlyingEffects.size(), 1u);
    const auto* ball = dynamic_cast<const TThrownEffect*>(scene_.FlyingEffects[0].get());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->FlyImage, 3573) << "the picture its flight draws";
    EXPECT_EQ(ball->FrameTime, 40);
    EXPECT_FALSE(king.EffectLayerOn) << "the king's effect ends with its action";
}

TEST_F(MonActorGasTest, ARedThunderZumaStandsAsStoneOrIdlesWithAMovingAura) {
    const TActorActionTable& z = Table(91);
    TGasKuDeGi& stone = Make(91, 5);
    stone.EndAction();
    // Queued by hand because Tell has no parameter for the value 1 passed after Feature, which
    // puts the monster into its stone form.
    stone.QueueMsg(kActTurn, stone.CellX, stone.CellY, 5, stone.Feature, 1, {}, 0);
    stone.HandleQueuedMsgs();
    EXPECT_EQ(stone.StartFrame, z[ActDeath].First(5));
    // A range of a single frame, so the time run below cannot move the picture.
    EXPECT_EQ(stone.EndFrame, stone.StartFrame);
    RunFor(stone, 1000);
    EXPECT_EQ(stone.CurrentFrame, z[ActDeath].First(5)) << "the stone frame by direction";
    EXPECT_FALSE(stone.EffectLayerOn) << "no aura in stone form";

    TGasKuDeGi& awake = Start(91, kActTurn, 5);
    std::vector<int32_t> aura;
    for (int ms = 0; ms < 3000; ++ms) {
        clock_.Advance(1);
        awake.Run();
        // Notes each change of the aura's frame while the layer is on, over enough time for the
        // turn to end and the idle aura to repeat.
        if (awake.EffectLayerOn && (aura.empty() || aura.back() != awake.EffectFrame)) aura.push_back(awake.EffectFrame);
    }
    // Once idle, the aura plays its frames (the last but one skipped, as every effect of the family)
    // and starts again.
    const auto end = std::find(aura.begin(), aura.end(), 4);
    // The first 4 marks the end of one round, and the four entries after it must be a full new
    // round, with 3 skipped. If 4 never came, the distance is 0 and the test stops before reading
    // past the end.
    ASSERT_GE(aura.end() - end, 5);
    EXPECT_EQ(std::vector<int32_t>(end + 1, end + 5), (std::vector<int32_t>{0, 1, 2, 4}));
}
