// Where the selection screen draws: the background centred, each figure's pictures at the places of
// its job, sex and slot, and the come-alive light added onto the picture.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngFixture.h"
#include "engine/EngVorn3QIL.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"
#include "world/MShare.h"

namespace vq {
namespace {

constexpr int kSize = 6;  // every fixture picture is a square of one colour

class SelChrDrawTest : public engine::EngFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        engine->System_PutBool(engine::kStateTextureFilter, false);
        fs::SetGameFolder(folder.Path().string());
        ImageDraw = std::make_unique<engine::TEiImageDraw>();
        ImageDraw->FontName = u"宋体";
        ImageDraw->FontSize = 12;
        ImageDraw->InitFonts();
        skin = Library("Skin.qil", {{65, 0xFF102030}});
        chrSel = Library("ChrSel.qil", {{4, 0xFF300000}, {40, 0xFF00C000}, {72, 0xFF0000C0}});
        gamePlan = Library("GamePlan.qil", {{96, 0xFFC0C000}});
        scene.Libraries = {skin.get(), chrSel.get(), gamePlan.get()};
    }
    void TearDown() override {
        ImageDraw.reset();
        fs::SetGameFolder(".");
        EngFixture::TearDown();
    }

    // A library whose pictures are squares of the given colours at the given numbers.
    std::unique_ptr<engine::TEngZvImages> Library(const std::string& file, const std::map<int, uint32_t>& colours) {
        tools::FixturePictures pictures(size_t(colours.rbegin()->first + 1));
        for (const auto& [index, colour] : colours) {
            pictures[size_t(index)] = tools::FixturePicture{kSize, kSize, 0, 0, std::vector<uint32_t>(kSize * kSize, colour)};
        }
        EXPECT_TRUE(tools::WriteLibraryFiles((folder.Path() / file).string(),
                                             tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4})));
        auto library = std::make_unique<engine::TEngZvImages>();
        library->FileName = file;
        library->OpenLibrary();
        return library;
    }

    // One frame on dark grey.
    void Frame(const std::function<void()>& paint) {
        ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF101010);
        paint();
        engine->Gfx_FinishScene();
    }
    void Frame() {
        Frame([this] { scene.DrawScene(); });
    }
    // The colour inside the square drawn at (x, y), without alpha.
    uint32_t SquareAt(int x, int y) { return BackPixel(x + kSize / 2, y + kSize / 2) & 0xFFFFFF; }

    test::TempFolder folder;
    std::unique_ptr<engine::TEngZvImages> skin, chrSel, gamePlan;
    TSelectChrScene scene;
};

TEST_F(SelChrDrawTest, FiguresStandAtTheirPlacesAndTheLightIsAdded) {
    scene.ClearSlots();
    scene.AddCharacter("Left", 0, 0, 1, 0);   // warrior, standing
    scene.AddCharacter("Right", 3, 0, 1, 1);  // assassin, a statue on the right
    Frame();
    EXPECT_EQ(SquareAt((800 - kSize) / 2, (600 - kSize) / 2), 0x102030u) << "background centred";
    EXPECT_EQ(SquareAt(71, 52), 0x00C000u) << "job 0 standing figure";
    EXPECT_EQ(SquareAt(164 + 340, 103 + 2), 0xC0C000u) << "job 3 female statue, right slot";

    scene.SelectSlot(1);
    Frame();
    EXPECT_EQ(SquareAt(164 + 340, 103 + 2), 0xC0C000u) << "first come-alive frame";
    // Additive: the light plus what lies below, less the light's share (0x30 + 0x10 * (1 - 0x30 / 255)).
    EXPECT_EQ(SquareAt(430, 60), 0x3D1010u) << "the light brightens what lies below";
    EXPECT_EQ(SquareAt(71, 52), 0x0000C0u) << "the left figure's first turn-to-statue frame";
}

TEST_F(SelChrDrawTest, ButtonFacesShowOnlyWhilePressedExceptTheReservedJob) {
    TFrmDlg dialogs;
    dialogs.DSelectChr->Left = dialogs.DSelectChr->Top = 0;
    dialogs.DCreateChr->Left = 100, dialogs.DCreateChr->Top = 50;
    for (engine::TEngDButton* button : {dialogs.DscStart, dialogs.DccOk, dialogs.DccReserved}) {
        button->UseLibraryImage(skin.get(), 65);
    }
    dialogs.DscStart->Left = 385, dialogs.DscStart->Top = 456;
    dialogs.DccOk->Left = 104, dialogs.DccOk->Top = 361;
    dialogs.DccReserved->Left = 183, dialogs.DccReserved->Top = 157;
    const auto paint = [&] {
        for (engine::TEngDButton* button : {dialogs.DscStart, dialogs.DccOk, dialogs.DccReserved}) {
            button->OnDirectPaint(button, 2);
        }
    };
    Frame(paint);
    EXPECT_EQ(SquareAt(385, 456), 0x101010u);
    EXPECT_EQ(SquareAt(204, 411), 0x101010u);
    EXPECT_EQ(SquareAt(283, 207), 0x102030u) << "the reserved job's face is always drawn";
    dialogs.DscStart->Pressed = dialogs.DccOk->Pressed = true;
    Frame(paint);
    EXPECT_EQ(SquareAt(385, 456), 0x102030u);
    EXPECT_EQ(SquareAt(204, 411), 0x102030u) << "at its place inside the create-character window";
}

}  // namespace
}  // namespace vq
