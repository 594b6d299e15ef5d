// Drawing the monster classes on the software device from generated libraries: which picture each
// layer shows, and a golden picture of a gate, a wall, a dragon guard, a dragon body piece and a
// centipede king with their layers. Every picture is a block in a colour of its own, so that a pixel
// tells which picture of which library was drawn there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/GateActor.h"
#include "actors/MonActorDragon.h"
#include "actors/MonActorPlants.h"
#include "support/ActorSteps.h"
#include "support/ColourPictureFixture.h"
#include "support/GoldenPicture.h"
#include "world/MShare.h"
#include "world/MapUnit.h"

using namespace vq;
using test::Feature;

namespace {

// The libraries of the fixture, by the number their colours are made from.
enum Lib { kMon15, kMon34, kDragon, kEffect };
// Bodies are 16 x 24 and hang 8 left of and 30 above the cell point. Layers are drawn in the light
// blend, so their 8 x 8 squares lie above the body where nothing else is drawn: top pictures and
// breaking layers at the left, effect pictures of the effect library at the right.
constexpr int kBodyW = 16, kBodyH = 24, kLayerSide = 8;
constexpr int16_t kBodyX = -8, kBodyY = -30, kLayerX = -4, kEffectX = 8, kLayerY = -46;

// Whether a picture of the fixture is a layer square rather than a body.
bool IsLayer(int library, int index) {
    switch (library) {
        case kDragon: return (index > 2 && index < 22) || (index > 22 && index < 42);
        case kEffect: return true;
        default: return index >= 100 && index < 130;
    }
}
int16_t LayerX(int library, int index) { return library == kEffect && index >= 200 ? kEffectX : kLayerX; }

constexpr uint16_t kGateAppearance = 330;      // Data\Mon34 from picture 0
constexpr uint16_t kWallAppearance = 905;      // body Data\Mon34 from 1780; top and effect Data\Effect
constexpr uint16_t kCentipedeAppearance = 140;  // Data\Mon15 from picture 0
constexpr uint16_t kDragonBodyAppearance = 3;   // Data\Dragon picture 840

class MonActorDrawTest : public test::ColourPictureFixture {
protected:
    void SetUp() override {
        ColourPictureFixture::SetUp();
        WriteMixedLibrary("Data/Mon15.qil", kMon15, 400);
        WriteMixedLibrary("Data/Mon34.qil", kMon34, 1800);
        WriteMixedLibrary("Data/Dragon.qil", kDragon, 850);
        WriteMixedLibrary("Data/Effect.qil", kEffect, 260);
        OpenLibraries();
        Map = std::make_unique<TMap>();
    }
    void TearDown() override {
        Map.reset();
        ColourPictureFixture::TearDown();
    }

    // Body pictures and layer squares as IsLayer tells.
    void WriteMixedLibrary(const std::string& path, int library, int count) {
        WriteShapedLibrary(path, library, count, [&](int i) {
            return IsLayer(library, i) ? Shape{kLayerSide, kLayerSide, LayerX(library, i), kLayerY}
                                       : Shape{kBodyW, kBodyH, kBodyX, kBodyY};
        });
    }

    // The body's top-left pixel, and the centres of the left and right layer squares, of a creature
    // drawn at (x, y).
    Picture BodyAt(const std::vector<uint32_t>& frame, int x, int y) const {
        return At(frame, x + kBodyX + 1, y + kBodyY + 1);
    }
    Picture LayerAt(const std::vector<uint32_t>& frame, int x, int y) const {
        return At(frame, x + kLayerX + kLayerSide / 2, y + kLayerY + kLayerSide / 2);
    }
    Picture EffectAt(const std::vector<uint32_t>& frame, int x, int y) const {
        return At(frame, x + kEffectX + kLayerSide / 2, y + kLayerY + kLayerSide / 2);
    }

    // A creature of the race told to do `action`, its pictures loaded.
    TActor& Monster(int32_t feature, int32_t action, uint8_t dir, int32_t x = 20, int32_t y = 20) {
        TActor& a = Add(next_++, x, y, feature, dir);
        Tell(a, action, dir);
        return a;
    }
    static void Tell(TActor& a, int32_t action, uint8_t dir) {
        test::Tell(a, action, dir);
        a.CurrentFrame = a.StartFrame;
        a.LoadSurface();
    }

    int32_t next_ = 1;
};

}  // namespace

TEST_F(MonActorDrawTest, WallsTakeTopAndEffectFromTheLibraryThreeAppearancesLower) {
    TActor& wall = Monster(Feature(98, kWallAppearance), kActTurn, 1);
    auto frame = Frame([&] { wall.DrawChr(200, 300, false, true); });
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon34, 1780 + 1})) << "the still frame of damage level 1";
    EXPECT_EQ(LayerAt(frame, 200, 300), (Picture{kEffect, 184 + 1 + 8})) << "the top of appearance 902";

    // Breaking: the body keeps its still frame, the dying frames play as the effect layer.
    Tell(wall, kActDie, 1);
    wall.CurrentFrame = wall.StartFrame + 2;
    wall.LoadSurface();
    frame = Frame([&] { wall.DrawChr(200, 300, false, true); });
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon34, 1780 + 1}));
    EXPECT_EQ(EffectAt(frame, 200, 300), (Picture{kEffect, 240 + 2})) << "the dying frames as the effect";
    EXPECT_EQ(LayerAt(frame, 200, 300), (Picture{kEffect, 184 + 1 + 8}));

    // The second drawing over the map objects shows the body only.
    frame = Frame([&] { wall.DrawChr(200, 300, true, false); });
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon34, 1781}));
    EXPECT_EQ(LayerAt(frame, 200, 300), kNone);
    EXPECT_EQ(EffectAt(frame, 200, 300), kNone);
}

TEST_F(MonActorDrawTest, DragonGuardsBreatheBackwardsAndBodyPiecesGlow) {
    TActor& right = Monster(Feature(95, 0), kActTurn, 1);
    TActor& down = Monster(Feature(95, 0), kActTurn, 4);
    auto frame = Frame([&] {
        right.DrawChr(200, 300, false, true);
        down.DrawChr(300, 300, false, true);
    });
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kDragon, 22})) << "facing 1: pictures 20 further on";
    EXPECT_EQ(BodyAt(frame, 300, 300), (Picture{kDragon, 2}));

    // The breath: the attack's frames from the last picture back, drawn in the row pass only.
    Tell(down, kActCast, 4);
    for (int32_t f : {0, 3, 9}) {
        down.CurrentFrame = down.StartFrame + f;
        down.LoadSurface();
        ASSERT_NE(static_cast<TFireDragonGuard&>(down).Breath.Surface, nullptr);
        frame = Frame([&] { down.DrawChr(300, 300, false, true); });
        EXPECT_EQ(LayerAt(frame, 300, 300), (Picture{kDragon, 2 + 10 - f})) << "frame " << f;
        EXPECT_EQ(BodyAt(frame, 300, 300), (Picture{kDragon, 2}));
    }
    frame = Frame([&] { down.DrawChr(300, 300, true, false); });
    EXPECT_EQ(LayerAt(frame, 300, 300), kNone) << "no breath in the second drawing";

    // A body piece shows one picture whatever its frame and direction, and again in the effect pass.
    TActor& piece = Monster(Feature(90, kDragonBodyAppearance), kActHit, 5);
    for (int32_t f : {0, 1}) {
        piece.CurrentFrame = f;
        piece.LoadSurface();
        frame = Frame([&] { piece.DrawEff(400, 300); });
        EXPECT_EQ(BodyAt(frame, 400, 300), (Picture{kDragon, 840}));
    }
}

TEST_F(MonActorDrawTest, TheGoldenPictureShowsEachClassWithItsLayers) {
    auto& gate = static_cast<TCastleDoor&>(Monster(Feature(99, kGateAppearance), kActDie, 0, 10, 10));
    gate.CurrentFrame = gate.StartFrame + 3;
    gate.LoadSurface();
    TActor& wall = Monster(Feature(98, kWallAppearance), kActTurn, 2, 12, 10);
    TActor& guard = Monster(Feature(95, 0), kActCast, 1, 14, 10);
    guard.CurrentFrame = guard.StartFrame + 5;
    guard.LoadSurface();
    TActor& piece = Monster(Feature(90, kDragonBodyAppearance), kActTurn, 0, 16, 10);
    auto& king = static_cast<TCentipedeKingMon&>(Monster(Feature(33, kCentipedeAppearance), kActHit, 0, 18, 10));
    // Run the attack into its burst.
    for (int ms = 0; ms < 700; ++ms) {
        clock_.Advance(1);
        king.Run();
    }
    ASSERT_TRUE(king.EffectLayerOn);

    const auto frame = Frame([&] {
        for (TActor* a : {static_cast<TActor*>(&gate), &wall, &guard, &piece, static_cast<TActor*>(&king)}) {
            const int x = 100 + (a->CellX - 10) * 40, y = 200;
            a->DrawChr(x, y, false, true);
            a->DrawEff(x, y);
        }
    });
    EXPECT_EQ(LayerAt(frame, 100, 200), (Picture{kMon34, 120 + 3})) << "the gate's breaking layer";
    EXPECT_EQ(BodyAt(frame, 100, 200), (Picture{kMon34, 24 + 3})) << "the gate's dying frame";
    EXPECT_EQ(LayerAt(frame, 420, 200), (Picture{kMon15, 100 + king.EffectFrame})) << "the centipede king's burst";
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "monsters.png"));
}
