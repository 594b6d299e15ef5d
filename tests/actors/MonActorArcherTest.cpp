// The archer family on the manual clock: the guards' spells and layers by race, the stone monster's
// glow, the fire dragon's breath and fire rain, and the dragon statue's shot.
#include "actors/MonActorArcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "actors/MagicEff.h"
#include "engine/SoundUtil.h"
#include "platform/fs/GamePath.h"
#include "support/ActorSteps.h"
#include "support/PlayFixture.h"
#include "support/RecordingSoundEngine.h"
#include "support/TempFolder.h"

using namespace vq;
using test::Feature;
using vq::test::Tell;

namespace {


class MonActorArcherTest : public test::PlayFixture {
protected:
    TActor& Start(uint8_t race, int32_t action, uint8_t dir = 5) {
        TActor& a = Add(next_++, 10, 10, Feature(race), dir);
        a.AttackTargetX = 14;
        a.AttackTargetY = 12;
        Tell(a, action, dir);
        return a;
    }
    // Runs the creature until its action ends; the frame index at which each new effect appeared.
    std::vector<int32_t> EffectFramesOf(TActor& a) {
        std::vector<int32_t> at;
        size_t seen = scene_.MagicEffects.size();
        for (int ms = 0; ms < 5000 && a.Action != 0; ++ms) {
            clock_.Advance(1);
            a.Run();
            for (; seen < scene_.MagicEffects.size(); ++seen) at.push_back(a.CurrentFrame - a.StartFrame);
        }
        return at;
    }
    std::pair<int32_t, int32_t> ScreenOf(int32_t cx, int32_t cy) const {
        int32_t x = 0, y = 0;
        scene_.CellToScreen(cx, cy, x, y);
        return {x, y};
    }
    static const TActorActionTable& TableOf(uint8_t race) { return *ActionTableForRace(race, 0); }
    int32_t next_ = 1;
};

// The same with the sounds of the family listed and on disk, and every sound played recorded.
class MonActorArcherSoundTest : public MonActorArcherTest {
protected:
    void SetUp() override {
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        engine::SoundEngine = std::make_unique<test::RecordingSoundEngine>(played_);
        for (int32_t n : {10112, 10012, 2276, 2396, 8201, 8202, 8206, 8222}) {
            engine::Sound.SoundList[n] = Wav(n);
            folder_.Write("wav/" + std::to_string(n) + ".wav", "RIFF");
        }
    }
    void TearDown() override {
        engine::SoundEngine.reset();
        engine::Sound.Reset();
        fs::SetGameFolder(previousFolder_);
    }
    static std::string Wav(int32_t n) { return "wav\\" + std::to_string(n) + ".wav"; }
    size_t Played(int32_t n) const { return size_t(std::count(played_.begin(), played_.end(), Wav(n))); }

    test::TempFolder folder_;
    std::string previousFolder_;
    std::vector<std::string> played_;
};

}  // namespace

TEST_F(MonActorArcherTest, TheFactoryMakesEveryClassOfTheFamily) {
    struct Case {
        uint8_t race;
        const std::type_info& type;
    };
    const Case cases[] = {
        {69, typeid(TSkeletonArcherMon)}, {70, typeid(TBanyaGuardMon)}, {71, typeid(TBanyaGuardMon)},
        {72, typeid(TBanyaGuardMon)},     {78, typeid(TBanyaGuardMon)}, {81, typeid(TAngel)},
        {75, typeid(TStoneMonster)},      {77, typeid(TStoneMonster)},  {83, typeid(TFireDragon)},
        {84, typeid(TDragonStatue)},
    };
    for (const Case& c : cases) {
        const TActor& added = Add(next_++, 10, 10, Feature(c.race));
        EXPECT_EQ(typeid(added), c.type) << int(c.race);
    }
}

TEST_F(MonActorArcherTest, GuardsCastAtTheFifthFrameOfTheirSpell) {
    // Race 72 aims at the attack target, race 78 at its own cell and itself.
    TActor& victim = Add(500, 14, 12, Feature(14));
    struct Case {
        uint8_t race;
        int32_t targetX, targetY;
        TActor* target;
    };
    for (const Case& c : {Case{72, 14, 12, &victim}, Case{78, 10, 10, nullptr}}) {
        scene_.MagicEffects.clear();
        TActor& guard = Start(c.race, kActCast, 3);
        guard.AttackTargetId = 500;
        EXPECT_EQ(guard.StartFrame, TableOf(c.race)[ActSpecial].First(3)) << "the spell is entry 6";
        EXPECT_TRUE(guard.Casting);
        ASSERT_EQ(EffectFramesOf(guard), (std::vector<int32_t>{4})) << int(c.race);
        const TMagicEff& e = *scene_.MagicEffects[0];
        EXPECT_EQ(std::pair(e.TargetX, e.TargetY), ScreenOf(c.targetX, c.targetY)) << int(c.race);
        EXPECT_EQ(e.Target, c.target ? c.target : &guard) << int(c.race);
    }
}

TEST_F(MonActorArcherTest, GuardLayersByRace) {
    // The attack's effect layer runs along the attack for every race; the spell's only for race 71.
    for (uint8_t race : {70, 71, 72, 78}) {
        TActor& hit = Start(race, kActHit, 2);
        EXPECT_TRUE(hit.EffectLayerOn) << int(race);
        EXPECT_EQ(hit.EffectFrame, hit.StartFrame);
        EXPECT_EQ(hit.EffectEndFrame, hit.EndFrame);
        EXPECT_EQ(Start(race, kActCast, 2).EffectLayerOn, race == 71) << int(race);
    }
    // Dying shows the death layer but for race 72; it goes with the end of the action.
    for (uint8_t race : {69, 70, 71, 72, 78, 81}) {
        auto& g = static_cast<TSkeletonArcherMon&>(Start(race, kActDie, 2));
        EXPECT_EQ(g.DeathEffectOn, race != 72) << int(race);
        test::RunFor(clock_, g, 5000);
        EXPECT_FALSE(g.DeathEffectOn) << int(race);
    }
}

TEST_F(MonActorArcherTest, StoneMonstersFaceUpAndKeepARunningGlow) {
    auto& stone = static_cast<TStoneMonster&>(Start(75, kActTurn, 6));
    EXPECT_EQ(stone.Dir, 0);
    EXPECT_EQ(stone.StartFrame, TableOf(75)[ActStand].Start);
    ASSERT_TRUE(stone.EffectLayerOn);
    EXPECT_EQ(stone.EffectFrameTime, 300);
    EXPECT_EQ(stone.EffectEndFrame, stone.EndFrame) << "an idle glow runs once through the idle range";
    test::RunFor(clock_, stone, 301);
    EXPECT_EQ(stone.EffectFrame, stone.EffectStartFrame + 1);

    // Idling or attacking again while the glow runs keeps it; once it ended, an attack starts its own.
    Tell(stone, kActHit, 4);
    EXPECT_EQ(stone.EffectFrameTime, 300);
    EXPECT_EQ(stone.EffectFrame, stone.EffectStartFrame + 1);
    stone.EffectLayerOn = false;
    Tell(stone, kActHit, 4);
    EXPECT_EQ(stone.EffectFrameTime, 150);
    EXPECT_EQ(stone.EffectEndFrame, stone.StartFrame + 25);

    Tell(stone, kActStruck, 4);
    EXPECT_EQ(stone.FrameTime, TableOf(75)[ActStruck].FrameTime) << "struck at the entry's own pace";

    // Dying: the whole dying range, and a death layer of 20 frames at 80 ms.
    Tell(stone, kActDie, 4);
    EXPECT_EQ(stone.Dir, 0);
    ASSERT_TRUE(stone.DeathEffectOn);
    EXPECT_EQ(stone.EffectEndFrame - stone.EffectStartFrame, 19);
    test::RunFor(clock_, stone, 20 * 81);
    EXPECT_FALSE(stone.DeathEffectOn) << "the layer ends after its 20 frames";
}

TEST_F(MonActorArcherTest, StoneMonstersThrowNothingWhereTheArcherShoots) {
    // Action 22 keeps the frames of the attack before it, so frame index 4 is reached.
    for (uint8_t race : {69, 75, 77}) {
        SCOPED_TRACE(int(race));
        scene_.FlyingEffects.clear();
        TActor& a = Start(race, kActHit);
        Tell(a, kActShoot, 5);
        test::RunFor(clock_, a, 3000);
        EXPECT_EQ(scene_.FlyingEffects.size(), race == 69 ? 1u : 0u);
    }
}

TEST_F(MonActorArcherTest, TheFireDragonsBreathVariantFollowsTheDirectionItWasTold) {
    auto& dragon = static_cast<TFireDragon&>(Start(83, kActCast, 5));
    EXPECT_EQ(dragon.Dir, 0);
    EXPECT_EQ(dragon.BreathVariant, 1);
    EXPECT_EQ(dragon.EndFrame, 5);
    EXPECT_EQ(dragon.EffectEndFrame, 4);
    struct Case {
        uint8_t dir;
        uint8_t variant;
    };
    for (const Case& c : {Case{3, 0}, Case{4, 0}, Case{1, 0}, Case{7, 2}, Case{0, 2}, Case{6, 2}, Case{5, 1}}) {
        Tell(dragon, kActCast, c.dir);
        EXPECT_EQ(dragon.BreathVariant, c.variant) << int(c.dir);
    }
    // The breath's spell at the second frame.
    scene_.MagicEffects.clear();
    Tell(dragon, kActCast, 5);
    EXPECT_EQ(EffectFramesOf(dragon), (std::vector<int32_t>{1}));
}

TEST_F(MonActorArcherTest, TheFireRainDropsOneFireDropPerFrameStep) {
    auto& dragon = static_cast<TFireDragon&>(Start(83, kActHit, 0));
    EXPECT_EQ(dragon.EndFrame, 19);
    EXPECT_EQ(dragon.FrameTime, 150);
    const std::vector<int32_t> at = EffectFramesOf(dragon);
    ASSERT_EQ(at.size(), 19u) << "one per frame step, none after the step that ends the action";
    for (const auto& e : scene_.MagicEffects) {
        const auto [x, y] = ScreenOf(10, 10);
        const int32_t dx = (e->TargetX - x) / 48, dy = (e->TargetY - y) / 32;
        EXPECT_TRUE(dx >= -9 && dx <= 0 && dy >= 0 && dy <= 8) << dx << "," << dy;
    }
    // A dead dragon drops nothing.
    scene_.MagicEffects.clear();
    dragon.Dead = true;
    dragon.AttackEff();
    EXPECT_TRUE(scene_.MagicEffects.empty());
}

TEST_F(MonActorArcherTest, TheDragonStatueShootsAtItsFifthFrame) {
    auto& statue = static_cast<TDragonStatue&>(Start(84, kActCast, 6));
    EXPECT_EQ(statue.Dir, 0);
    EXPECT_EQ(statue.StartFrame, 0);
    EXPECT_EQ(statue.EndFrame, 9);
    EXPECT_TRUE(statue.EffectLayerOn);
    EXPECT_EQ(EffectFramesOf(statue), (std::vector<int32_t>{4}));
    EXPECT_FALSE(statue.EffectLayerOn);
}

TEST_F(MonActorArcherSoundTest, SpellsAndFireSoundTheirNumbers) {
    // Each guard sounds its spell, made or not: race 70's spell makes no effect.
    struct Case {
        uint8_t race;
        int32_t sound;
    };
    for (const Case& c : {Case{70, 10112}, Case{71, 10012}, Case{72, 2276}, Case{78, 2396}, Case{81, 10112}}) {
        played_.clear();
        scene_.MagicEffects.clear();
        TActor& guard = Start(c.race, kActCast, 3);
        EffectFramesOf(guard);
        EXPECT_EQ(Played(c.sound), 1u) << int(c.race);
        if (c.race == 70) {
            EXPECT_TRUE(scene_.MagicEffects.empty()) << "no effect, the sound all the same";
        }
    }

    // The fire rain: the dragon's sound once, and a rain and a drop sound for each of its 19 drops.
    played_.clear();
    EffectFramesOf(Start(83, kActHit, 0));
    EXPECT_EQ(Played(8201), 1u);
    EXPECT_EQ(Played(8202), 19u);
    EXPECT_EQ(Played(8206), 19u);

    played_.clear();
    EffectFramesOf(Start(84, kActCast, 0));
    EXPECT_EQ(Played(8222), 1u) << "the statue's shot";
}
