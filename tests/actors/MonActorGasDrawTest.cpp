// Drawing the effect-layer fighters on the software device from generated libraries: which picture the
// effect, death and aura layers show, and a golden picture of the family. Every picture is a block in a
// colour of its own, so that a pixel tells which picture of which library was drawn there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/MagicEff.h"
#include "actors/MonActorGas.h"
#include "support/ActorSteps.h"
#include "support/ColourPictureFixture.h"
#include "support/GoldenPicture.h"
#include "world/MShare.h"

using namespace vq;
using test::Feature;

namespace mon_actor_gas_draw_test {

// The libraries of the fixture, by the number their colours are made from.
enum Lib { kMon3 = 1, kMon5, kMon18, kMon20, kMagic5 };
// What a picture is, by its library and index: bodies lie below 340 (3000 in Data\Mon20).
enum class Kind { Body, Effect, Death, Aura };
Kind KindOf(int library, int index) {
    if (library == kMagic5) return Kind::Effect;
    if (index < (library == kMon20 ? 3000 : 340)) return Kind::Body;
    if (library == kMon5 && index < 350) return Kind::Death;
    if (library == kMon18 && index >= 1180) return Kind::Death;
    if (library == kMon18 && index >= 560 && index < 900) return Kind::Aura;
    return Kind::Effect;
}
// Bodies are 16 x 24 and hang 8 left of and 30 above the cell point; the aura is a wide strip whose
// top rows lie behind the body's feet; effect and death pictures are 8 x 8 squares above the body,
// right and left, where nothing else is drawn (layers are drawn in the light blend).
constexpr int kBodyW = 16, kBodyH = 24, kSquare = 8, kAuraW = 40, kAuraH = 6;
constexpr int16_t kBodyX = -8, kBodyY = -30, kEffectX = 8, kDeathX = -12, kSquareY = -46, kAuraX = -20, kAuraY = -8;

// Appearances whose bodies start at picture 0 of Data\Mon3, Mon5, Mon18 and Mon20.
constexpr uint16_t kInMon3 = 20, kInMon5 = 40, kInMon18 = 170, kInMon20 = 190;

class MonActorGasDrawTest : public test::ColourPictureFixture {
protected:
    void SetUp() override {
        ColourPictureFixture::SetUp();
        WriteFamilyLibrary("Data/Mon3.qil", kMon3, 1530);
        WriteFamilyLibrary("Data/Mon5.qil", kMon5, 520);
        WriteFamilyLibrary("Data/Mon18.qil", kMon18, 1260);
        WriteFamilyLibrary("Data/Mon20.qil", kMon20, 3660);
        WriteFamilyLibrary("Data/Magic5.qil", kMagic5, 300);
        OpenLibraries();
        player_ = &Add(next_++, 30, 30);
        Actors.PlayerActor = player_;
    }
    void TearDown() override {
        Actors.PlayerActor = nullptr;
        ColourPictureFixture::TearDown();
    }

    void WriteFamilyLibrary(const std::string& path, int library, int count) {
        WriteShapedLibrary(path, library, count, [&](int i) {
            switch (KindOf(library, i)) {
                case Kind::Body: return Shape{kBodyW, kBodyH, kBodyX, kBodyY};
                case Kind::Aura: return Shape{kAuraW, kAuraH, kAuraX, kAuraY};
                case Kind::Death: return Shape{kSquare, kSquare, kDeathX, kSquareY};
                case Kind::Effect: break;
            }
            return Shape{kSquare, kSquare, kEffectX, kSquareY};
        });
    }

    // What is drawn at the body's top left, the body's foot over the aura, the aura beside the body,
    // and the effect and death squares, of a creature drawn at (x, y).
    Picture BodyAt(const std::vector<uint32_t>& f, int x, int y) const { return At(f, x + kBodyX + 1, y + kBodyY + 1); }
    Picture FootAt(const std::vector<uint32_t>& f, int x, int y) const { return At(f, x, y + kBodyY + kBodyH - 1); }
    Picture AuraAt(const std::vector<uint32_t>& f, int x, int y) const { return At(f, x + kAuraX + 1, y + kAuraY + 3); }
    Picture EffectAt(const std::vector<uint32_t>& f, int x, int y) const {
        return At(f, x + kEffectX + kSquare / 2, y + kSquareY + kSquare / 2);
    }
    Picture DeathAt(const std::vector<uint32_t>& f, int x, int y) const {
        return At(f, x + kDeathX + kSquare / 2, y + kSquareY + kSquare / 2);
    }

    TGasKuDeGi& Monster(int32_t feature, int32_t action, uint8_t dir, int32_t x = 20, int32_t y = 20) {
        auto& m = static_cast<TGasKuDeGi&>(Add(next_++, x, y, feature, dir));
        Tell(m, action, dir);
        return m;
    }
    // The action started with its pictures loaded at its first frame.
    static void Tell(TActor& a, int32_t action, uint8_t dir) {
        test::Tell(a, action, dir);
        a.CurrentFrame = a.StartFrame;
        a.LoadSurface();
    }
    // The pictures at body frame index f and effect frame index e.
    static void ShowFrames(TGasKuDeGi& m, int32_t f, int32_t e) {
        m.CurrentFrame = m.StartFrame + f;
        m.EffectFrame = m.EffectStartFrame + e;
        m.LoadSurface();
    }
    std::vector<uint32_t> Draw(TActor& a, int x, int y) {
        return Frame([&] {
            a.DrawChr(x, y, false, true);
            a.DrawEff(x, y);
        });
    }

    TActor* player_ = nullptr;
    int32_t next_ = 1;
};

TEST_F(MonActorGasDrawTest, TheEffectTurnsWithTheAttackOrTowardTheTarget) {
    TGasKuDeGi& ox = Monster(Feature(16, kInMon3), kActHit, 3);
    for (int32_t e : {0, 2, 5}) {
        ShowFrames(ox, e, e);
        const auto frame = Draw(ox, 200, 300);
        EXPECT_EQ(EffectAt(frame, 200, 300), (Picture{kMon3, 1444 + 10 * 3 + e})) << e;
        EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon3, 160 + 10 * 3 + e})) << e;
    }
    // Turning afterwards leaves the attack's direction on the effect.
    ox.Dir = 6;
    ShowFrames(ox, 1, 1);
    EXPECT_EQ(EffectAt(Draw(ox, 200, 300), 200, 300), (Picture{kMon3, 1444 + 30 + 1}));

    // Toward a target straight to the right (direction 4 of 16), else twice the facing.
    TActor& target = Add(next_++, 24, 20);
    auto& zombie = static_cast<TGasKuDeGi&>(Add(next_++, 20, 20, Feature(40, kInMon5), 6));
    zombie.AttackTargetId = int32_t(target.RecogId);
    Tell(zombie, kActHit, 6);
    ShowFrames(zombie, 2, 2);
    EXPECT_EQ(EffectAt(Draw(zombie, 200, 300), 200, 300), (Picture{kMon5, 350 + 10 * 4 + 2}));
    zombie.AttackTargetId = 999;
    Tell(zombie, kActHit, 6);
    ShowFrames(zombie, 2, 2);
    EXPECT_EQ(EffectAt(Draw(zombie, 200, 300), 200, 300), (Picture{kMon5, 350 + 10 * 12 + 2}));
}

TEST_F(MonActorGasDrawTest, TheDeathLayerShowsTheDyingFramesUntilTheActionEnds) {
    TGasKuDeGi& zombie = Monster(Feature(40, kInMon5), kActDie, 2);
    // The fairy's death pictures count from the first dying frame of its direction.
    TGasKuDeGi& fairy = Monster(Feature(102, kInMon18), kActDie, 2, 22, 20);
    for (int32_t f : {0, 3, 9}) {
        ShowFrames(zombie, f, 0);
        ShowFrames(fairy, f, 0);
        EXPECT_EQ(DeathAt(Draw(zombie, 200, 300), 200, 300), (Picture{kMon5, 340 + f})) << f;
        EXPECT_EQ(DeathAt(Draw(fairy, 200, 300), 200, 300), (Picture{kMon18, 1180 + 10 * 2 + f})) << f;
    }
    test::RunFor(clock_, zombie, 3000);
    EXPECT_EQ(DeathAt(Draw(zombie, 200, 300), 200, 300), kNone);
}

TEST_F(MonActorGasDrawTest, TheFairysAuraLiesBehindItsBodyAndOnlyItsCastsShowEffects) {
    TGasKuDeGi& fairy = Monster(Feature(102, kInMon18), kActCast, 1);
    ShowFrames(fairy, 2, 2);
    auto frame = Draw(fairy, 200, 300);
    EXPECT_EQ(AuraAt(frame, 200, 300), (Picture{kMon18, 560 + fairy.CurrentFrame}));
    EXPECT_EQ(FootAt(frame, 200, 300), (Picture{kMon18, fairy.CurrentFrame})) << "the body covers the aura";
    EXPECT_EQ(EffectAt(frame, 200, 300), (Picture{kMagic5, 100 + 2}));

    Tell(fairy, kActCastSecond, 1);
    ShowFrames(fairy, 4, 4);
    EXPECT_EQ(EffectAt(Draw(fairy, 200, 300), 200, 300), (Picture{kMagic5, 280 + 4}));

    // Its plain attack has no effect picture: the last cast's picture does not stay.
    Tell(fairy, kActHit, 1);
    ShowFrames(fairy, 1, 1);
    EXPECT_TRUE(fairy.EffectLayerOn);
    EXPECT_EQ(EffectAt(Draw(fairy, 200, 300), 200, 300), kNone);
}

TEST_F(MonActorGasDrawTest, TheSkeletonKingWalksUnderOneStillPictureAndStepsBackWithoutOne) {
    TGasKuDeGi& king = Monster(Feature(63, kInMon20), kActWalk, 2);
    king.CurrentFrame = -1;
    for (int32_t f = 0; f < 6; ++f) {
        king.MoveStep(0);
        ASSERT_EQ(king.CurrentFrame - king.StartFrame, f);
        EXPECT_EQ(EffectAt(Draw(king, 200, 300), 200 + king.ShiftX, 300 + king.ShiftY),
                  (Picture{kMon20, 3060 + 10 * 2}))
            << f;
    }
    Tell(king, kActStepBack, 2);
    king.CurrentFrame = -1;
    while (king.Action == kActStepBack) {
        king.MoveStep(0);
        EXPECT_EQ(EffectAt(Draw(king, 200, 300), 200 + king.ShiftX, 300 + king.ShiftY), kNone)
            << king.CurrentFrame - king.StartFrame;
    }
}

TEST_F(MonActorGasDrawTest, TheSkeletonKingsFireBallFliesOnItsOwnPictures) {
    // The king two cells left of the player shoots at a cell to the right: the ball flies east.
    TGasKuDeGi& king = Monster(Feature(63, kInMon20), kActTurn, 2, 28, 30);
    king.AttackTargetX = 36;
    king.AttackTargetY = 30;
    Tell(king, kActShoot, 2);
    for (int ms = 0; ms < 2000 && scene_.FlyingEffects.empty(); ++ms) test::RunFor(clock_, king, 1);
    ASSERT_EQ(scene_.FlyingEffects.size(), 1u);
    TMagicEff& ball = *scene_.FlyingEffects[0];
    clock_.Advance(200);
    scene_.UpdateEffects();
    const auto frame = Frame([&] { ball.DrawEff(); });
    // A ball picture is an effect square, drawn 24 left and 16 up of the flight point.
    EXPECT_EQ(At(frame, ball.CurX - 24 + kEffectX + kSquare / 2, ball.CurY - 16 + kSquareY + kSquare / 2),
              (Picture{kMon20, 3573 + 10 * 2 + ball.CurFrame}));
}

TEST_F(MonActorGasDrawTest, TheGoldenPictureShowsTheFamilyWithItsLayers) {
    TGasKuDeGi& fairy = Monster(Feature(102, kInMon18), kActCast, 4, 20, 20);
    ShowFrames(fairy, 3, 3);
    TGasKuDeGi& ox = Monster(Feature(16, kInMon3), kActHit, 3, 22, 20);
    ShowFrames(ox, 2, 2);
    TGasKuDeGi& zombie = Monster(Feature(40, kInMon5), kActDie, 5, 24, 20);
    ShowFrames(zombie, 4, 0);
    TGasKuDeGi& king = Monster(Feature(63, kInMon20), kActShoot, 1, 26, 20);
    ShowFrames(king, 3, 3);

    const auto frame = Frame([&] {
        for (TGasKuDeGi* m : {&fairy, &ox, &zombie, &king}) m->DrawChr(100 + (m->CellX - 20) * 80, 200, false, true);
        for (TGasKuDeGi* m : {&fairy, &ox, &zombie, &king}) m->DrawEff(100 + (m->CellX - 20) * 80, 200);
    });
    EXPECT_EQ(AuraAt(frame, 100, 200), (Picture{kMon18, 560 + fairy.CurrentFrame}));
    EXPECT_EQ(EffectAt(frame, 100, 200), (Picture{kMagic5, 103}));
    EXPECT_EQ(EffectAt(frame, 260, 200), (Picture{kMon3, 1444 + 30 + 2}));
    EXPECT_EQ(DeathAt(frame, 420, 200), (Picture{kMon5, 344}));
    EXPECT_EQ(EffectAt(frame, 580, 200), (Picture{kMon20, 3300 + 10 + 3}));
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "gaskudegi.png"));
}

}  // namespace mon_actor_gas_draw_test
