// Drawing of magic effects on the software device: which picture each class shows where, and a
// golden picture of a few effects in their stages. Every picture of the fixture library is a small
// square in a colour of its own, so that a pixel tells which picture was drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "actors/MagicEff.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "support/GoldenPicture.h"
#include "support/SoftwareDrawFixture.h"
#include "support/TempFolder.h"

using namespace vq;

namespace {

constexpr int kPictures = 1200;
constexpr int kSide = 6;

uint32_t ColourOf(int index) {
    const uint32_t h = uint32_t(index + 1) * 2654435761u;
    return 0xFF000000u | ((h >> 8) & 0xFFFFFFu) | 0x00404040u;
}

class MagicEffDrawTest : public test::SoftwareDrawFixture {
protected:
    void SetUp() override {
        SoftwareDrawFixture::SetUp();
        previousFolder = fs::GameFolder();
        fs::SetGameFolder(folder.Path().string());

        tools::FixturePictures pictures(kPictures);
        for (int i = 0; i < kPictures; ++i) {
            pictures[size_t(i)] = tools::FixturePicture{kSide, kSide, 0, 0, std::vector<uint32_t>(kSide * kSide, ColourOf(i))};
            byColour[ColourOf(i)] = i;
        }
        const tools::LibraryFiles files = tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((folder.Path() / "Data/Fx.qil").string(), files));
        library = std::make_unique<engine::TEngZvImages>();
        library->FileName = "Data\\Fx.qil";
        library->OpenLibrary();

        Actors.PlayerActor = &Add(1, 50, 50);
    }
    void TearDown() override {
        library.reset();
        fs::SetGameFolder(previousFolder);
        SoftwareDrawFixture::TearDown();
    }

    template <typename T>
    T& Own(std::unique_ptr<T> effect) {
        T& e = *effect;
        e.Scene = &scene_;
        e.Library = library.get();
        owned_.push_back(std::move(effect));
        return e;
    }

    // The picture drawn with its point at (x, y): its square starts 24 left and 16 up of it.
    int PictureAt(const std::vector<uint32_t>& frame, int x, int y, int lift = 16) const {
        const int px = x - 24 + kSide / 2, py = y - lift + kSide / 2;
        if (px < 0 || py < 0 || px >= kW || py >= kH) return -1;
        const auto it = byColour.find(frame[size_t(py) * kW + size_t(px)] | 0xFF000000u);
        return it == byColour.end() ? -1 : it->second;
    }
    int DrawnAt(TMagicEff& e, int x, int y, int lift = 16) {
        return PictureAt(Frame([&] { e.DrawEff(); }), x, y, lift);
    }

    test::TempFolder folder;
    std::string previousFolder;
    std::unique_ptr<engine::TEngZvImages> library;
    std::unordered_map<uint32_t, int> byColour;
    std::vector<std::unique_ptr<TMagicEff>> owned_;
};

TEST_F(MagicEffDrawTest, FlyingPicturesFollowTheDirection) {
    // Base: StartImage + 10 + 10 × Dir16 + frame, drawn only beyond 15 pixels from the start.
    TMagicEff& base = Own(std::make_unique<TMagicEff>(1, 100, 200, 300, 600, 300, 1, true, 0));
    EXPECT_EQ(DrawnAt(base, 200, 300), -1);
    base.CurX = 216;
    EXPECT_EQ(DrawnAt(base, 216, 300), 100 + 10 + 10 * base.Dir16);

    // Combo: the shift is added to the flight picture.
    TBatterMagicEff& batter = Own(std::make_unique<TBatterMagicEff>(1, 10, 100, 100, 300, 100, 1, true, 0));
    batter.ImageShift = 1060;
    batter.Dir16 = 4;
    batter.CurFrame = 2;
    batter.CurX = 200;
    EXPECT_EQ(DrawnAt(batter, 200, 100), 1112);

    TJingLeiMagicEff& jingLei = Own(std::make_unique<TJingLeiMagicEff>(1, 10, 100, 100, 300, 100, 1, true, 0));
    jingLei.ImageShift = 30;
    jingLei.CurX = 200;
    for (uint8_t dir : {0, 7, 13}) {
        jingLei.Dir16 = dir;
        EXPECT_EQ(DrawnAt(jingLei, 200, 100), 40);
    }
}

TEST_F(MagicEffDrawTest, MissilesKeepTheirDistanceFromTheThrower) {
    TFlyingAxe& axe = Own(std::make_unique<TFlyingAxe>(1, 1, 100, 100, 500, 100, 11, true, 0));
    axe.FlyImage = 447;
    axe.CurX = 160;
    EXPECT_EQ(DrawnAt(axe, 160, 100), -1);
    axe.CurX = 166;
    EXPECT_EQ(DrawnAt(axe, 166, 100), 447 + 10 * axe.Dir16);

    // The arrow: one picture per direction, 62 pixels up.
    TFlyingArrow& arrow = Own(std::make_unique<TFlyingArrow>(1, 1, 100, 100, 180, 180, 11, true, 0));
    arrow.Dir16 = 5;
    arrow.CurX = arrow.CurY = 150;
    EXPECT_EQ(DrawnAt(arrow, 150, 150, 62), 447 + 5);

}

TEST_F(MagicEffDrawTest, SanyanCopiesFollowItsMotion) {
    TBatterSanyanEff& e = Own(std::make_unique<TBatterSanyanEff>(1, 10, 100, 100, 500, 400, 1, true, 0));
    e.CurX = 200;
    e.CurY = 150;
    auto first = Frame([&] { e.DrawEff(); });
    const int flight = e.StartImage + 10 * e.Dir16;
    EXPECT_EQ(PictureAt(first, 200, 150), flight);
    EXPECT_EQ(PictureAt(first, 212, 158), -1);  // no copies on the first draw
    e.CurX = 203;
    e.CurY = 152;
    auto second = Frame([&] { e.DrawEff(); });
    EXPECT_EQ(PictureAt(second, 203, 152), flight);
    EXPECT_EQ(PictureAt(second, 215, 160), flight);
    EXPECT_EQ(PictureAt(second, 227, 168), flight);
}

// A flying effect, a fixed explosion, a map animation and a fire-gun trail, drawn together. When the
// drawing changes on purpose, run the test with VQ_WRITE_GOLDEN=1 and look at
// tests/actors/golden/effects.png before committing it.
TEST_F(MagicEffDrawTest, EffectsInTheirStagesMatchTheGoldenPicture) {
    TMagicEff& flying = Own(std::make_unique<TMagicEff>(1, 100, 150, 200, 650, 400, 1, true, 0));
    TMagicEff& fixed = Own(std::make_unique<TMagicEff>(1, 300, 500, 150, 500, 150, 0, false, 0));
    TMapEffect& map = Own(std::make_unique<TMapEffect>(600, 8, 47, 53));
    TFireGunEffect& gun = Own(std::make_unique<TFireGunEffect>(900, 388, 232, 388, 552));
    gun.Caster = Actors.PlayerActor;
    THuXiaoMagicEff& huXiao = Own(std::make_unique<THuXiaoMagicEff>(1, 10, 600, 500, 200, 500, 1, true, 0));
    huXiao.ExplosionImage = 700;
    for (int i = 0; i < 6; ++i) {
        clock_.Advance(60);
        for (auto& e : owned_) e->Update();
    }
    std::vector<uint32_t> frame = Frame([&] {
        for (auto& e : owned_) e->DrawEff();
    });
    EXPECT_FALSE(flying.Exploded);
    EXPECT_TRUE(fixed.Exploded);
    EXPECT_GT(map.CurFrame, 0);
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "effects.png"));
}

}  // namespace
