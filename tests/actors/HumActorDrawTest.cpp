// Drawing humans on the software device from generated libraries in which every picture is a block in
// a colour of its own: the layers per direction (weapon behind or in front of the body, the effect
// layer before or after it), the hair and weapon bases and their fall-backs, a mounted human, the
// state-20 overlay of a struck human, and a golden picture of humans in eight directions.
#include <gtest/gtest.h>

#include "actors/HumActor.h"
#include "support/ColourPictureFixture.h"
#include "support/GoldenPicture.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace {

enum Mark { kBody = 1, kHair, kWeapon, kHorseBody, kHorse, kHorseHair, kEffect, kMagic };
// Race 0, weapon 1, hair 1, dress 0.
constexpr int32_t Look(int32_t weapon, int32_t hair, int32_t dress) { return weapon << 8 | hair << 16 | dress << 24; }
constexpr int32_t kHuman = Look(1, 1, 0);
constexpr int32_t kMountOne = 1;
constexpr int32_t kEffectOne = 1 << 8;

class HumActorDrawTest : public test::ColourPictureFixture {
protected:
    void SetUp() override {
        ColourPictureFixture::SetUp();
        // Bodies 12 x 24 hang 6 left of and 30 above the cell point; the weapon overlaps the body's
        // right edge and rises above it; the hair sits on top.
        WriteLibrary("Data/Hum.qil", kBody, 1200, 12, 24, -6, -30);
        WriteLibrary("Data/Hair.qil", kHair, 2400, 10, 6, -5, -34);
        WriteLibrary("Data/Weapon.qil", kWeapon, 1800, 4, 22, 2, -36);
        WriteLibrary("Vq/Data/v-HumHorse.qil", kHorseBody, 1200, 12, 24, -6, -40);
        WriteLibrary("Vq/Data/v-Horse.qil", kHorse, 600, 30, 14, -15, -16);
        WriteLibrary("Vq/Data/v-HairHorse.qil", kHorseHair, 3000, 10, 6, -5, -44);
        WriteLibrary("Data/HumEffect.qil", kEffect, 600, 20, 10, -10, -20);
        WriteLibrary("Data/Magic.qil", kMagic, 3910, 6, 6, -3, -50);
        OpenLibraries();
    }

    // A human standing at rest on (x, y) facing `dir`, its idle frame loaded.
    THumActor& Human(int32_t id, int32_t x, int32_t y, uint8_t dir, int32_t feature = kHuman, int32_t featureEx = 0) {
        auto* human = dynamic_cast<THumActor*>(&Add(id, x, y, feature, dir));
        EXPECT_NE(human, nullptr);
        human->FeatureEx = static_cast<uint32_t>(featureEx);
        human->QueueMsg(10, x, y, dir, feature, 0, {}, 0);
        human->HandleQueuedMsgs();
        human->EndAction();
        clock_.Advance(1);
        human->ActionEndTick = clock_.NowMs() - 1000;
        human->IdleTick = clock_.NowMs();
        human->Run();
        return *human;
    }
    std::vector<uint32_t> DrawAt(THumActor& a, int32_t x, int32_t y) {
        return Frame([&] { a.DrawChr(x, y, false, true); });
    }
};

}  // namespace

TEST_F(HumActorDrawTest, TheWeaponGoesBehindOrInFrontOfTheBodyByFrameAndTheHairOnTop) {
    struct Case {
        uint8_t dir;
        int32_t frame;
        bool weaponInFront;
    };
    const Case cases[] = {{0, 0, false}, {1, 8, true}, {4, 32, false}, {7, 56, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dir));
        THumActor& a = Human(c.dir + 1, 10, 10, c.dir);
        EXPECT_EQ(a.CurrentFrame, c.frame);
        const auto frame = DrawAt(a, 200, 300);
        const Picture overlap = c.weaponInFront ? Picture{kWeapon, 1200 + c.frame} : Picture{kBody, c.frame};
        EXPECT_EQ(At(frame, 200 + 3, 300 - 20), overlap);
        EXPECT_EQ(At(frame, 200 + 3, 300 - 35), (Picture{kWeapon, 1200 + c.frame})) << "the weapon above the body";
        EXPECT_EQ(At(frame, 200 - 4, 300 - 31), (Picture{kHair, 1200 + c.frame})) << "hair 1 of a man: base 1200";
        EXPECT_EQ(At(frame, 200 - 4, 300 - 10), (Picture{kBody, c.frame}));
    }
}

TEST_F(HumActorDrawTest, HairBasesBySexJobHairCodeAndMount) {
    struct Case {
        uint8_t sex, job, hair, mount;
        int32_t hairBase;
    };
    // The hair library holds two styles per sex.
    const Case cases[] = {
        {0, 0, 1, 0, 1200},  {0, 0, 5, 0, 1200},  // lowered to the last style, doubled
        {0, 0, 0, 0, -1},    {0, 0, 40, 0, -1},   {0, 3, 1, 0, 728},   {1, 1, 42, 0, 1200}, {1, 0, 41, 0, -1},
        {1, 0, 3, 0, 1800},  {0, 0, 1, 1, 2400},  {1, 0, 1, 1, 1200},  {0, 0, 255, 0, 3600}, {1, 0, 252, 0, 6600},
        {0, 4, 1, 0, 77},  // job 4 keeps its hair base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sex) << " " << int(c.job) << " " << int(c.hair) << " " << int(c.mount));
        THumActor& a = Human(1, 10, 10, 4, Look(1, c.hair, 0), c.mount);
        a.Sex = c.sex;
        a.Job = c.job;
        a.HairBase = 77;
        a.Action = 10;
        a.CalcActorFrame();
        EXPECT_EQ(a.HairBase, c.hairBase);
        scene_.ActorList.clear();
    }
}

TEST_F(HumActorDrawTest, MissingDressAndWeaponFallBackToCodeZeroAndAMissingHairLibraryDrawsNoHair) {
    // Dress 3 and weapon 5 lie beyond the libraries; hair 12 selects a library the folder lacks.
    THumActor& a = Human(1, 10, 10, 4, Look(5, 12, 3));
    const auto frame = DrawAt(a, 200, 300);
    EXPECT_EQ(At(frame, 200 - 4, 300 - 10), (Picture{kBody, 32}));
    EXPECT_EQ(At(frame, 200 + 3, 300 - 35), (Picture{kWeapon, 32}));
    EXPECT_EQ(a.HairSurface, nullptr);
    EXPECT_EQ(At(frame, 200 - 4, 300 - 31), kNone);
    EXPECT_EQ(World.MissingPicturesLogged.count("human hair 12"), 1u);
    const size_t logged = World.MissingPicturesLogged.size();
    a.LoadSurface();
    EXPECT_EQ(World.MissingPicturesLogged.size(), logged) << "logged once";
}

TEST_F(HumActorDrawTest, AHumanWithoutAFrameYetShowsItsFirstPictureNotTheLookBefore) {
    auto& woman = dynamic_cast<THumActor&>(Add(1, 10, 10, kHuman | 100));
    woman.DecodeFeature();
    ASSERT_EQ(woman.CurrentFrame, -1);
    EXPECT_EQ(At(DrawAt(woman, 200, 300), 200 - 4, 300 - 10), (Picture{kBody, 600}));
}

TEST_F(HumActorDrawTest, AMountedHumanRidesWithoutWeaponOrEffectLayer) {
    THumActor& a = Human(1, 10, 10, 4, kHuman, kMountOne | kEffectOne);
    EXPECT_EQ(a.HairBase, 2400);
    EXPECT_EQ(a.WeaponSurface, nullptr);
    EXPECT_EQ(a.EffectSurface, nullptr);
    const auto frame = DrawAt(a, 200, 300);
    EXPECT_EQ(At(frame, 200 - 14, 300 - 10), (Picture{kHorse, 32})) << "the horse";
    EXPECT_EQ(At(frame, 200 - 4, 300 - 20), (Picture{kHorseBody, 32})) << "the riding body";
    EXPECT_EQ(At(frame, 200 - 4, 300 - 41), (Picture{kHorseHair, 2400 + 32})) << "the riding hair";
    EXPECT_EQ(At(frame, 200 + 3, 300 - 45), kNone) << "no weapon";
}

TEST_F(HumActorDrawTest, TheEffectLayerShowsBeforeTheBodyFacingDownAndAfterItFacingUp) {
    for (uint8_t dir : {uint8_t{4}, uint8_t{0}}) {
        SCOPED_TRACE(int(dir));
        THumActor& a = Human(dir + 1, 10, 10, dir, kHuman, kEffectOne);
        ASSERT_NE(a.EffectSurface, nullptr);
        const auto frame = DrawAt(a, 200, 300);
        EXPECT_EQ(At(frame, 200 - 9, 300 - 15), (Picture{kEffect, dir * 8})) << "the effect beside the body";
        // Facing down the body covers the layer; facing up the light layer brightens the body.
        const uint32_t overBody = frame[size_t(300 - 15) * kW + 200 - 4] | 0xFF000000u;
        const uint32_t body = ColourOf(kBody, dir * 8);
        if (dir == 4) {
            EXPECT_EQ(overBody, body);
        } else {
            EXPECT_GT(overBody & 0xFF, body & 0xFF);
        }
    }
}

TEST_F(HumActorDrawTest, AStruckHumanShowsTheShieldFlashThenItsLoop) {
    THumActor& a = Human(1, 10, 10, 4);
    a.State = 1 << 20;
    a.EndAction();
    a.QueueMsg(31, 10, 10, 4, kHuman, 1 << 20, {}, 0);
    a.HandleQueuedMsgs();
    ASSERT_EQ(a.Action, 31);
    // The first three animation steps of the struck action flash, then the shield loops.
    for (int i = 0; i < 4; ++i) {
        const int expected = i < 3 ? 3900 + i : 3890 + a.AnimCounter % 3;
        EXPECT_EQ(At(DrawAt(a, 200, 300), 200, 300 - 48), (Picture{kMagic, expected})) << i;
        clock_.Advance(121);
        a.Run();
    }
}

// Humans facing the eight directions, a woman, a rider, a human with its effect layer and one seen
// in the second, translucent drawing. When the drawing changes on purpose, run the test with
// VQ_WRITE_GOLDEN=1 and look at tests/actors/golden/humans.png before committing it.
TEST_F(HumActorDrawTest, HumansMatchTheGoldenPicture) {
    std::vector<std::pair<THumActor*, bool>> humans;
    for (uint8_t dir = 0; dir < 8; ++dir) humans.push_back({&Human(dir + 1, 2 + 2 * dir, 4, dir), false});
    THumActor& woman = Human(20, 2, 7, 3, kHuman | 100);
    THumActor& rider = Human(21, 5, 7, 2, kHuman, kMountOne);
    THumActor& glowing = Human(22, 8, 7, 0, kHuman, kEffectOne);
    THumActor& focused = Human(23, 11, 7, 5);
    Actors.FocusedActor = &focused;
    for (THumActor* a : {&woman, &rider, &glowing}) humans.push_back({a, false});
    humans.push_back({&focused, true});
    const auto frame = Frame([&] {
        for (auto [a, redraw] : humans) a->DrawChr(a->CellX * 40, a->CellY * 40, redraw, !redraw);
    });
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "humans.png"));
}
