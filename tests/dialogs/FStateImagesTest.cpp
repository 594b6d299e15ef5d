// The dialog controls' pictures: the two binding passes with and without the skin library, the
// windows placed by their pictures, DBackground as the one window, and bindings that wait for a
// library the loader opens later.
#include <gtest/gtest.h>

#include <map>

#include "dialogs/FState.h"
#include "engine/EngFixture.h"
#include "engine/EngVorn3QIL.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"
#include "world/MShare.h"

namespace vq {
namespace {

using engine::TEngDConTrol;
using engine::TEngZvImages;

// Picture number -> width x height; every picture is one opaque colour.
using Sizes = std::map<int, std::pair<int, int>>;

class ImagesTest : public engine::EngFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
    }
    void TearDown() override {
        LibrariesLoading = false;
        engine::EngModalWindow = nullptr;
        fs::SetGameFolder(previousFolder_);
        EngFixture::TearDown();
    }

    // Writes a library with the given pictures; `open` opens it at once, as the engine start does.
    void Make(TEngZvImages& library, const std::string& file, const Sizes& sizes, bool open = true) {
        tools::FixturePictures pictures(sizes.rbegin()->first + 1);
        for (const auto& [index, size] : sizes)
            pictures[index] = tools::FixturePicture{size.first, size.second, 0, 0,
                                                    std::vector<uint32_t>(size_t(size.first) * size.second, 0xFF306090u)};
        ASSERT_TRUE(tools::WriteLibraryFiles((folder_.Path() / file).string(),
                                             tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4})));
        library.FileName = file;
        if (open) library.OpenLibrary();
    }

    // P at engine start, P3 still closed (the loader opens it), the skin when asked for.
    DialogLibraries StartLibraries(bool skin) {
        Make(p_, "Prguse.qil", {{8, {30, 20}}, {64, {14, 14}}, {130, {26, 26}}, {256, {300, 400}}, {370, {2, 2}}, {389, {300, 200}}, {390, {280, 200}}});
        Make(p3_, "Prguse3.qil", {{10, {60, 24}}, {18, {400, 300}}, {126, {376, 179}}, {207, {250, 300}}, {297, {24, 24}}}, false);
        DialogLibraries libs{.P = &p_, .P3 = &p3_};
        if (skin) {
            Make(s_, "V-GamePlan.qil", {{0, {800, 137}}, {14, {28, 28}}, {17, {30, 30}}, {156, {700, 500}}, {168, {90, 30}},
                                        {229, {380, 180}}, {270, {240, 440}}, {272, {230, 440}}, {306, {260, 200}},
                                        {389, {320, 220}}, {390, {310, 220}}});
            libs.S = &s_;
        }
        return libs;
    }

    void Paint(engine::TEngDWinManager& manager) {
        ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
        manager.PaintWindows(2);
        engine->Gfx_FinishScene();
    }

    test::TempFolder folder_;
    std::string previousFolder_;
    TEngZvImages p_, p3_, s_;
    engine::TEngDWinManager manager_;
};

TEST_F(ImagesTest, WithoutTheSkinTheBottomBarKeepsItsFirstPictures) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(manager_, StartLibraries(false));
    EXPECT_EQ(dlg.DBotMiniMap->ImageLibrary, &p_);
    EXPECT_EQ(dlg.DBotMiniMap->ImageIndex, BottomButtonLayout.MiniMap.picture);
    EXPECT_EQ(dlg.DBotMiniMap->Width, 26);
    EXPECT_EQ(dlg.DBotExit->ImageLibrary, &p_);
    EXPECT_EQ(dlg.DBotExit->ImageIndex, 138);
    EXPECT_EQ(dlg.DBotMemo->ImageLibrary, &p3_);
    EXPECT_EQ(dlg.DBotMemo->ImageIndex, 297);
    EXPECT_EQ(dlg.DBottom->ImageLibrary, nullptr);
    // The places of the layout stay.
    EXPECT_EQ(dlg.DBotMiniMap->Left, 652);
    EXPECT_EQ(dlg.DLoginOk->Left, 164);
    EXPECT_EQ(dlg.DWSens->Left, 492);
    // Centred by a picture of the standard library.
    EXPECT_EQ(dlg.DSelServerDlg->Left, 250);
    EXPECT_EQ(dlg.DSelServerDlg->Top, 100);
}

TEST_F(ImagesTest, TheSkinPicturesWinAndPlaceTheirWindows) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(manager_, StartLibraries(true));
    EXPECT_EQ(dlg.DBotMiniMap->ImageLibrary, &s_);
    EXPECT_EQ(dlg.DBotMiniMap->ImageIndex, 14);
    EXPECT_EQ(dlg.DBotMiniMap->Width, 28);
    EXPECT_EQ(dlg.DBotMemo->ImageLibrary, &s_);
    EXPECT_EQ(dlg.DBotMemo->ImageIndex, 17);
    EXPECT_EQ(dlg.DBottom->ImageLibrary, &s_);
    EXPECT_EQ(dlg.DBottom->ImageIndex, 0);
    EXPECT_EQ(dlg.DBottom->Height, 137);

    struct Expected {
        TEngDConTrol* control;
        int left, top;
    };
    for (const Expected& e : {
             Expected{dlg.DLogIn, 50, 50},           // centred by skin picture 156
             Expected{dlg.DLoginOk, 90, 557},        // the skin's login buttons
             Expected{dlg.DUserState1, 340, 0},      // W - 2 x width of skin picture 272
             Expected{dlg.DDealDlg, 480, 0},         // W - width of 389
             Expected{dlg.DDealRemoteDlg, 170, 0},   // left of the own deal window
             Expected{dlg.DWSens, 138, 63},          // skin picture 306 present
             Expected{dlg.DWinMItem, 648, 584},      // skin picture 145 absent: form place
             Expected{dlg.DscSelect2, 685, 454},     // login-stage place
         }) {
        EXPECT_EQ(e.control->Left, e.left);
        EXPECT_EQ(e.control->Top, e.top);
    }
    EXPECT_EQ(dlg.DUserState1->ImageIndex, 270);
    EXPECT_EQ(dlg.DUserState1->Width, 240);
    EXPECT_EQ(dlg.DWinMItem->ImageLibrary, nullptr);
}

TEST_F(ImagesTest, BackgroundIsTheOnlyWindowAndTakesStrayClicks) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    engine::TEngDWindow stale;
    manager_.RegisterWindow(&stale, true);
    dlg.AssignControlImages(manager_, StartLibraries(false));
    ASSERT_EQ(manager_.TopWindows.size(), 1u);
    EXPECT_EQ(manager_.TopWindows.front(), dlg.DBackground);
    EXPECT_TRUE(dlg.DBackground->Visible);
    EXPECT_TRUE(dlg.DBackground->IsBackdrop);
    EXPECT_EQ(dlg.DBackground->Width, 800);
    EXPECT_EQ(dlg.DBackground->Height, 600);

    int backgroundClicks = 0;
    dlg.DBackground->OnBackgroundClick = [&](TEngDConTrol*) { ++backgroundClicks; };
    manager_.RouteMouseDown(engine::MouseButton::Left, 0, 790, 590);
    manager_.RouteMouseUp(engine::MouseButton::Left, 0, 790, 590);
    EXPECT_EQ(backgroundClicks, 1);
    // A click on the login window stays with it.
    manager_.RouteMouseDown(engine::MouseButton::Left, 0, dlg.DLogIn->Left + 5, dlg.DLogIn->Top + 5);
    manager_.RouteMouseUp(engine::MouseButton::Left, 0, dlg.DLogIn->Left + 5, dlg.DLogIn->Top + 5);
    EXPECT_EQ(backgroundClicks, 1);
}

TEST_F(ImagesTest, HidesAndShowsAfterTheBindings) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.DSServer3->Visible = true;
    dlg.AssignControlImages(manager_, StartLibraries(false));
    for (TEngDConTrol* c : std::initializer_list<TEngDConTrol*>{dlg.DEngServer1, dlg.DSServer3, dlg.DSighIcon,
                                                                 dlg.CharacterSranking, dlg.DItemsUpBut})
        EXPECT_FALSE(c->Visible);
    for (TEngDConTrol* c : std::initializer_list<TEngDConTrol*>{dlg.DBGroupUp, dlg.DBGroupUp1, dlg.DBGroupDown,
                                                                 dlg.DBGroupDown1})
        EXPECT_TRUE(c->Visible);
}

TEST_F(ImagesTest, LibraryOpenedLaterBindsAndSizesItsControls) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(manager_, StartLibraries(false));
    // A plain binding keeps library and picture; a tested one waits.
    EXPECT_EQ(dlg.DLoginOk->ImageLibrary, &p3_);
    EXPECT_EQ(dlg.DLoginOk->Width, 80);
    EXPECT_EQ(dlg.DKeySelDlg->ImageLibrary, nullptr);
    // Tested against P (open), bound to P3 (not yet): bound now, sized later.
    EXPECT_EQ(dlg.DUserState1->ImageLibrary, &p3_);
    EXPECT_EQ(dlg.DUserState1->Width, 120);

    LibrariesLoading = true;
    p3_.OpenLibrary();  // the loader thread's work
    Paint(manager_);
    // A plain binding is sized as soon as its picture is at hand; the tested ones wait for the loader.
    EXPECT_EQ(dlg.DLoginOk->Width, 60);
    EXPECT_EQ(dlg.DLoginOk->Height, 24);
    EXPECT_EQ(dlg.DKeySelDlg->ImageLibrary, nullptr);
    LibrariesLoading = false;
    Paint(manager_);
    EXPECT_EQ(dlg.DKeySelDlg->ImageLibrary, &p3_);
    EXPECT_EQ(dlg.DKeySelDlg->ImageIndex, 126);
    EXPECT_EQ(dlg.DKeySelDlg->Width, 376);
    // Hidden windows take their size when first painted.
    EXPECT_EQ(dlg.DUserState1->Width, 120);
    dlg.DUserState1->Visible = true;
    Paint(manager_);
    EXPECT_EQ(dlg.DUserState1->Width, 250);
    // Without the skin the login window is centred by its first picture, once that can be had.
    EXPECT_EQ(dlg.DLogIn->ImageLibrary, &p3_);
    EXPECT_EQ(dlg.DLogIn->Left, 200);
    EXPECT_EQ(dlg.DLogIn->Top, 150);
    // Absent pictures stay unbound.
    EXPECT_EQ(dlg.DStateHero->ImageLibrary, nullptr);
}

TEST_F(ImagesTest, LateBindingNeverReplacesALaterSkinBinding) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(manager_, StartLibraries(true));
    EXPECT_EQ(dlg.DKeySelDlg->ImageLibrary, &s_);
    p3_.OpenLibrary();
    dlg.AssignLateImages();
    EXPECT_EQ(dlg.DKeySelDlg->ImageLibrary, &s_);
    EXPECT_EQ(dlg.DKeySelDlg->ImageIndex, 229);
    EXPECT_EQ(dlg.DUserState1->ImageLibrary, &s_);
    EXPECT_EQ(dlg.DUserState1->ImageIndex, 270);
    EXPECT_EQ(dlg.DLogIn->ImageLibrary, &s_);
    EXPECT_EQ(dlg.DLogIn->Left, 50);
}

TEST_F(ImagesTest, LeavingPlayBindsTheStateWindowsPictureAgainWhenItsLibraryHasIt) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(manager_, StartLibraries(false));
    p3_.OpenLibrary();
    dlg.DStateWin->UseLibraryImage(&p_, 8);
    dlg.DStateHero->UseLibraryImage(&p_, 8);
    dlg.ResetPlayWindows();
    EXPECT_EQ(dlg.DStateWin->ImageLibrary, &p3_);
    EXPECT_EQ(dlg.DStateWin->ImageIndex, 207);
    EXPECT_EQ(dlg.DStateWin->Width, 250);
    EXPECT_EQ(dlg.DStateHero->ImageLibrary, &p_) << "the library has no picture 384";
}

}  // namespace
}  // namespace vq
