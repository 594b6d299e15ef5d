// Feature words into looks: the human look codes, hair bases by sex, job and the hair library's
// size, stall mode, effect bases, the override list, monster appearances, and the log of missing
// pictures (once each).
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "support/FakeHostWindow.h"
#include "support/LibraryGameFolder.h"
#include "support/PlayFixture.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace {

// Packs the looks as bytes from the lowest up: race, weapon, hair, dress. The dress is widened to
// uint32_t first, because a code of 128 or more shifted by 24 does not fit a signed int.
constexpr int32_t HumanFeature(uint8_t race, uint8_t weapon, uint8_t hair, uint8_t dress) {
    return static_cast<int32_t>(race | weapon << 8 | hair << 16 | uint32_t(dress) << 24);
}

// Fixture with a started engine and a generated hair library, whose size decides how far hair
// codes reach.
class ActorLooksTest : public test::PlayFixture {
protected:
    void SetUp() override {
        engine = engine::GetEngineInterface(engine::kEngineVersion);
        engine->System_PutWindow(engine::kStateHostWindow, &window);
        engine->System_PutBool(engine::kStateUseSound, false);
        ASSERT_TRUE(engine->System_Initiate());
        engine::TEngZvImages::ForgetPowerOfTwoRule();
        // Five hair styles per sex.
        game.WriteLibrary("Data\\Hair.qil", 5 * 600 * 2);
        CreateImageLibraries();
        OpenImageLibraries();
    }
    // Runs before the members are destroyed, so the libraries are freed while the engine is still
    // referenced.
    void TearDown() override { FreeImageLibraries(); }

    // Sex, job and FeatureEx must be set before DecodeFeature, which picks the hair, mount and
    // effect bases from them.
    TActor& Human(uint8_t sex, uint8_t job, int32_t feature, uint32_t featureEx = 0) {
        TActor& a = Add(next_++, 10, 10, feature);
        a.Sex = sex;
        a.Job = job;
        a.FeatureEx = featureEx;
        a.DecodeFeature();
        return a;
    }

    test::LibraryGameFolder game;
    // Members are destroyed in reverse order, so the engine reference goes before the window it
    // was given.
    test::FakeHostWindow window;
    engine::Ref<engine::IEng> engine;
    int32_t next_ = 1;
};

}  // namespace

TEST_F(ActorLooksTest, HumanHairBasesBySexJobAndHairCode) {
    struct Case {
        uint8_t sex, job, hair;
        int32_t hairBase;
        uint8_t storedHair;
    };
    // A base of -1 means no hair. Outside job 3 the ordinary codes start at stored code × 600: sex
    // 0 with hair 7 is held to the last of five styles, stores 8 and starts at 4800. Job 3 steps
    // by 728: sex 1 with hair 3 stores 6 and starts at 7 × 728 = 5096. Codes 252 to 255 are stored
    // unchanged.
    const Case cases[] = {
        {1, 0, 41, -1, 41},   {1, 1, 42, 1200, 42}, {1, 0, 3, 1800, 3},     {1, 3, 3, 5096, 6},
        {1, 3, 9, 6552, 8},   {1, 3, 0, -1, 0},     {1, 3, 41, -1, 41},     {0, 0, 40, -1, 40},
        {0, 0, 2, 2400, 4},   {0, 1, 7, 4800, 8},   {0, 0, 0, -1, 0},       {0, 3, 3, 2184, 3},
        {0, 3, 1, -1, 1},     {1, 0, 255, 4200, 255}, {0, 0, 254, 4800, 254}, {0, 3, 253, 7200, 253},
        {1, 0, 252, 6600, 252},
    };
    for (const Case& c : cases) {
        TActor& a = Human(c.sex, c.job, HumanFeature(0, 5, c.hair, 3));
        EXPECT_EQ(a.HairBase, c.hairBase) << int(c.sex) << "/" << int(c.job) << "/" << int(c.hair);
        EXPECT_EQ(a.HairCode, c.storedHair) << int(c.sex) << "/" << int(c.job) << "/" << int(c.hair);
    }
}

// FeatureEx holds the mount code in its low byte and the effect code in the next.
TEST_F(ActorLooksTest, HumanLookCodesMountEffectAndWeaponChange) {
    TActor& a = Human(1, 0, HumanFeature(0, 5, 2, 3), 100 | 3 << 8);
    EXPECT_EQ(a.WeaponCode, 5);
    EXPECT_EQ(a.DressCode, 3);
    // Weapon code 5 × 600 pictures.
    EXPECT_EQ(a.WeaponBase, 3000);
    EXPECT_TRUE(a.WeaponChanged);
    EXPECT_TRUE(a.StallMode) << "mount code 100 is the stall";
    EXPECT_EQ(a.MountCode, 0);
    EXPECT_EQ(a.EffectCode, 3);
    EXPECT_EQ(a.EffectBase, (1 + 2 * 2) * 600);
    // The upper half of the feature word, hair below dress: 2 + 768 = 770.
    EXPECT_EQ(a.Appearance, 2 | 3 << 8);

    // Cleared by hand, so that only a new change found by the decode could set it again.
    a.WeaponChanged = false;
    a.FeatureEx = 7 | 50 << 8;
    a.FeatureEx2 = 0x12345678;
    a.DecodeFeature();
    EXPECT_FALSE(a.WeaponChanged) << "the same weapon";
    EXPECT_FALSE(a.StallMode);
    EXPECT_EQ(a.MountCode, 7);
    // Effect 50 has a base of its own; the rule checked for effect 3 would give 59400.
    EXPECT_EQ(a.EffectBase, 352);
    EXPECT_EQ(a.FeatureWord, 0x5678);
    a.Feature = HumanFeature(0, 6, 2, 3);
    a.DecodeFeature();
    EXPECT_TRUE(a.WeaponChanged);
    EXPECT_EQ(a.LastWeaponCode, 6);
}

TEST_F(ActorLooksTest, OverrideListReplacesWeaponAndEffect) {
    // Fields are split at the slashes: the key first, the picture base seventh, the library id
    // eighth. Keys match in either case.
    World.HumanLooksOverrides = {"sword/a/b/c/d/e/1200/3", "FLAME/x/x/x/x/x/-1/2", "glow/1/2/3/4/5/77/11"};
    TActor& a = Add(1, 10, 10, HumanFeature(0, 5, 2, 3));
    a.WeaponKey = "SWORD";
    a.EffectKey = "glow";
    a.DecodeFeature();
    EXPECT_TRUE(a.WeaponOverride);
    EXPECT_EQ(a.WeaponBase, 1200);
    EXPECT_EQ(a.WeaponOverrideLibId, 3);
    EXPECT_EQ(a.EffectBase, 77);
    EXPECT_EQ(a.EffectLibId, 11);
    EXPECT_EQ(a.EffectCode, 255);

    a.WeaponKey = "flame";
    a.EffectKey = "flame";
    a.DecodeFeature();
    EXPECT_FALSE(a.WeaponOverride);
    // Unlike an effect, a weapon base of -1 is taken, which leaves the weapon without a base.
    EXPECT_EQ(a.WeaponBase, -1);
    EXPECT_EQ(a.EffectCode, 0) << "an effect of -1 is not taken";

    a.WeaponKey = "unknown";
    a.DecodeFeature();
    EXPECT_EQ(a.WeaponBase, 3000) << "no line: the weapon code's base";
}

TEST_F(ActorLooksTest, MonsterAppearanceAndMissingPicturesAreLoggedOnce) {
    // A monster's appearance is the whole upper half of the feature word.
    TActor& monster = Add(1, 10, 10, 19 | 905 << 16);
    monster.DecodeFeature();
    EXPECT_EQ(monster.Appearance, 905);
    EXPECT_EQ(monster.BodyBase, 1780);
    // SetUp writes no monster library, so the body has no picture and the miss is logged.
    EXPECT_EQ(monster.BodySurface, nullptr);
    const size_t logged = World.MissingPicturesLogged.size();
    EXPECT_EQ(logged, 1u);
    monster.LoadSurface();
    monster.DecodeFeature();
    EXPECT_EQ(World.MissingPicturesLogged.size(), logged) << "the same library is logged once";

    // NPCs keep the appearance the factory gave them.
    TActor& npc = Add(2, 11, 10, 50 | 23 << 16);
    // The feature now says 40, yet the decode must leave 23 in place.
    npc.Feature = 50 | 40 << 16;
    npc.DecodeFeature();
    EXPECT_EQ(npc.Appearance, 23);

    // The log of missing pictures is bounded.
    for (uint16_t appearance = 0; appearance < 400; ++appearance) {
        // Set directly and followed by LoadSurface alone, since DecodeFeature would put 905 back.
        monster.Appearance = static_cast<uint16_t>(1000 + appearance);
        monster.LoadSurface();
    }
    // Equality also needs the loop to name enough new libraries to fill the log; a higher limit
    // may need a longer range.
    EXPECT_EQ(World.MissingPicturesLogged.size(), WorldState::kMaxMissingPicturesLogged);
}
