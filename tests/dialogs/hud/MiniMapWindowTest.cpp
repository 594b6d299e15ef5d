// The minimap: its geometry, the two views as golden pictures, the marks at the edge of the small
// view, the blinking, the cell read-outs, and the buttons and clicks that open, grow and close it.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/ClMainInput.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hud/MiniMapWindow.h"
#include "engine/EngImpl.h"
#include "platform/app/Application.h"
#include "support/FakeMapCells.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq::test {
namespace {

constexpr int kOverviewW = 300, kOverviewH = 200;  // a map of 200 x 200 cells
constexpr int kNarrowW = 90, kNarrowH = 60;        // a map of 60 x 60 cells
constexpr int kAreaWord = 1;                        // its sign is Data\Prguse picture 150
constexpr uint32_t kWhiteDot = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlack = 0xFF000000;

// A gradient: red grows to the right, green downwards, so that a pixel tells its picture point.
tools::FixturePicture Overview(int w, int h) {
    tools::FixturePicture picture{w, h, 0, 0, std::vector<uint32_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.argb[size_t(y) * w + x] = 0xFF000040u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8;
    return picture;
}

class MiniMapTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        WriteLibrary("Data/mmap.qil", {Overview(kOverviewW, kOverviewH), Overview(kNarrowW, kNarrowH)});
        WriteLibrary("Vq/Data/Mmap.qil", {Overview(50, 40)});
        tools::FixturePictures prguse(151);
        prguse[149 + kAreaWord] = Framed(20, 20, 0xFF8000C0, 0xFFFFFFFF);
        WriteLibrary("Data/Prguse.qil", prguse);
        folder.Write("Vq/StdItem.txt", "");
        // Marks of map "3": the small view's at the player and on both corners of its cell range and
        // one just outside it; the large view's.
        folder.Write("Data/MapDesc1.lst",
                     "3,100,100,Here,255,1\r\n3,60,40,Edge,65280,1\r\n3,140,160,Far,65280,1\r\n"
                     "3,141,100,Out,65280,1\r\n3,60,150,Town,16711680,0\r\n");
        mainForm->FormCreate();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        Map->MapName = std::string("3");  // GCC 12 warns wrongly (-Wrestrict) when a literal is assigned here
        scene().UseMap(&cells);
        player = &Add(1, 100, 100, 0);
        Actors.PlayerActor = player;
        dlg->DWMiniMap->Visible = true;
        WorldInfo.MiniMapShown = true;
        WorldInfo.MiniMapNumber = 0;
        WorldInfo.MiniMapMode = 1;
    }
    void TearDown() override {
        Actors.PlayerActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    void WriteLibrary(const std::string& relative, const tools::FixturePictures& pictures) {
        const auto files = tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((folder.Path() / relative).string(), files));
    }
    TPlayScene& scene() { return *mainForm->PlaySceneIfMade(); }
    // A creature of the race (the feature's low byte) on a cell.
    TActor& Add(int32_t id, int32_t x, int32_t y, int32_t race) {
        TActor* actor = scene().CreateActorByRace(id, uint16_t(x), uint16_t(y), 4, race, 0, 0, 0, 0);
        EXPECT_NE(actor, nullptr);
        return *actor;
    }

    std::vector<uint32_t> Paint() {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(kBlack);
        dlg->DWMiniMap->PaintTree(0);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y) * 800 + x] | kBlack; }
    // Whether a pixel of the colour lies in the box.
    static bool Holds(const std::vector<uint32_t>& frame, int left, int top, int right, int bottom, uint32_t color) {
        for (int y = std::max(0, top); y < bottom; ++y)
            for (int x = left; x < std::min(800, right); ++x)
                if (At(frame, x, y) == color) return true;
        return false;
    }

    app::Application application;
    FakeMapCells cells{200, 200};
    TActor* player = nullptr;
};

TEST(MiniMapGeometry, SourceRectOfTheSmallView) {
    const struct {
        int32_t px, py, pw, ph;
        TMiniMapRect expected;
    } cases[] = {
        {150, 100, 300, 200, {90, 40, 210, 160}},    // the player in the middle
        {30, 20, 300, 200, {0, 0, 120, 120}},        // near the left and top edges: stops there
        {290, 195, 300, 200, {180, 80, 300, 200}},   // near the right and bottom edges
        {45, 33, 90, 60, {-30, -60, 90, 60}},        // a picture smaller than the view
        {0, 0, 120, 120, {0, 0, 120, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " on " << c.pw << "x" << c.ph);
        const TMiniMapRect r = MiniMapSourceRect(c.px, c.py, c.pw, c.ph);
        EXPECT_EQ((std::array{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::array{c.expected.Left, c.expected.Top, c.expected.Right, c.expected.Bottom}));
    }
}

TEST(MiniMapGeometry, LargeViewPointsAndCells) {
    // A 480 x 240 picture (320 x 240 cells) is halved across, kept down.
    EXPECT_EQ(LargeMapPoint(150, 100, 480, 240), (Cell{75, 100}));
    EXPECT_EQ(LargeMapPoint(479, 239, 480, 240), (Cell{240, 239}));
    EXPECT_EQ(LargeMapCellAt(120, 60, 480, 240), (Cell{160, 60}));
    EXPECT_EQ(LargeMapCellAt(240, 240, 480, 240), (Cell{320, 240}));
    // Halves round to even, as the rest of the game rounds.
    EXPECT_EQ(LargeMapPoint(1, 1, 480, 480), (Cell{0, 0}));
    EXPECT_EQ(LargeMapPoint(3, 3, 480, 480), (Cell{2, 2}));
    EXPECT_EQ(LargeMapPoint(5, 5, 0, 0), (Cell{0, 0})) << "a picture without a size scales to 0";
}

TEST_F(MiniMapTest, PicturesByNumber) {
    engine::TEngZvImages* mmap = ImageLibrary(LibSlot::Mmap);
    engine::TEngZvImages* vq = ImageLibrary(LibSlot::VqMmap);
    ASSERT_NE(mmap, nullptr);
    ASSERT_NE(vq, nullptr);
    EXPECT_EQ(dlg->MiniMap().MiniMapPicture(0), mmap->ImageAt(0));
    EXPECT_EQ(dlg->MiniMap().MiniMapPicture(1), mmap->ImageAt(1));
    EXPECT_EQ(dlg->MiniMap().MiniMapPicture(190), vq->ImageAt(0));
    EXPECT_EQ(dlg->MiniMap().MiniMapPicture(191), nullptr) << "neither library has it";
    EXPECT_EQ(dlg->MiniMap().MiniMapPicture(10301), nullptr) << "an interface picture without its file";
    EXPECT_EQ(dlg->MiniMap().MiniMapPicture(-1), nullptr);
}

TEST_F(MiniMapTest, SmallViewWithCreaturesMarksAndTheAreaSign) {
    Add(2, 110, 94, 9);     // a monster
    Add(3, 90, 106, 0);     // a human, ten cells away
    Add(4, 100, 90, 50);    // an NPC
    Add(5, 96, 108, 9).Dead = true;
    Add(6, 100, 111, 9);    // beyond the ten cells around the player
    World.AreaState = kAreaWord;
    WorldInfo.MiniMapCellX = 97;
    WorldInfo.MiniMapCellY = 101;
    const std::vector<uint32_t> frame = Paint();
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("dialogs", "minimap_small.png"));
    EXPECT_EQ(dlg->DWMiniMap->Left, 680);
    EXPECT_EQ(dlg->DWMiniMap->Width, 120);
    // The player's dot at its picture point (150, 100) less the view's corner (90, 40).
    EXPECT_EQ(At(frame, 741, 61), kWhiteDot);
    // The dead creature and the far one leave no dot: the picture shows there.
    EXPECT_EQ(At(frame, 680 + 165 - 90 + 1, 94 - 40 + 1), kBlack) << "the monster's dot";
    EXPECT_EQ(At(frame, 680 + 135 - 90 + 1, 106 - 40 + 1), kBlack) << "the human's dot";
    EXPECT_FALSE(Holds(frame, 680 + 144 - 90, 108 - 40, 680 + 144 - 90 + 3, 108 - 40 + 3, kBlack));
    EXPECT_FALSE(Holds(frame, 680 + 150 - 90, 111 - 40, 680 + 150 - 90 + 3, 111 - 40 + 3, kBlack));
    // The mark on the cell range's first corner is drawn around the view's corner, the one on its
    // last corner around the opposite corner; the one past it is not.
    constexpr uint32_t kMarkGreen = 0xFF00FF00;
    EXPECT_TRUE(Holds(frame, 672, 0, 690, 8, kMarkGreen));
    EXPECT_TRUE(Holds(frame, 785, 112, 800, 128, kMarkGreen));
    EXPECT_FALSE(Holds(frame, 790, 52, 800, 68, kMarkGreen));
}

TEST_F(MiniMapTest, LargeViewWithMarkerRoadAndHoverCell) {
    WorldInfo.MiniMapMode = 2;
    clock.Set(10100);  // the first half of the marker's blink
    Input.MouseX = 700;
    Input.MouseY = 60;
    mainForm->PlayerInput().SearchMap = std::make_unique<TQuickSearchMap>();
    mainForm->PlayerInput().WaypointList = {{130, 100}, {130, 150}, {60, 150}};
    const std::vector<uint32_t> frame = Paint();
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("dialogs", "minimap_large.png"));
    EXPECT_EQ(dlg->DWMiniMap->Left, 560);
    EXPECT_EQ(dlg->DWMiniMap->Width, 240);
    EXPECT_EQ(At(frame, 681, 121), kRed) << "the marker at the player's point scaled into the view";
    EXPECT_TRUE(WorldInfo.LargeMapHover);
    EXPECT_EQ(WorldInfo.LargeMapCellX, 117);  // (700 - 560) x 300 / 360
    EXPECT_EQ(WorldInfo.LargeMapCellY, 50);   // 60 x 200 / 240
    EXPECT_FALSE(WorldInfo.MiniMapBlink) << "no player dot on the large view";
    Input.MouseY = 240;
    Paint();
    EXPECT_FALSE(WorldInfo.LargeMapHover);
}

TEST_F(MiniMapTest, ThePlayerDotStaysLitAndTheLargeMarkerBlinks) {
    for (uint32_t now : {20000u, 20250u, 20600u, 21100u}) {
        clock.Set(now);
        EXPECT_EQ(At(Paint(), 741, 61), kWhiteDot) << now;
    }
    WorldInfo.MiniMapMode = 2;
    const struct {
        uint32_t now;
        bool lit;
    } cases[] = {{30000, true}, {30249, true}, {30250, false}, {30499, false}, {30500, true}};
    for (const auto& c : cases) {
        clock.Set(c.now);
        EXPECT_EQ(At(Paint(), 681, 121) == kRed, c.lit) << c.now;
    }
}

TEST_F(MiniMapTest, APictureNarrowerThanTheViewSitsAtItsRightAndBottom) {
    WorldInfo.MiniMapNumber = 1;
    player->CellX = 30;
    player->CellY = 33;
    const std::vector<uint32_t> frame = Paint();
    // The view starts 30 pixels before the picture across and 60 above it: that part stays empty,
    // and the player's dot lies on its own picture point.
    EXPECT_EQ(At(frame, 705, 50), kBlack);
    EXPECT_EQ(At(frame, 790, 50), kBlack);
    EXPECT_NE(At(frame, 712, 62), kBlack);
    EXPECT_EQ(At(frame, 680 + 30 + 45 + 1, 60 + 33 + 1), kWhiteDot);
}

TEST_F(MiniMapTest, TheMouseGivesTheCellUnderIt) {
    // The small view shows picture points 90.. across and 40.. down.
    const struct {
        int x, y;
        int32_t cellX, cellY;
    } cases[] = {{740, 60, 100, 100}, {680, 0, 60, 40}, {799, 119, 139, 159}};
    for (const auto& c : cases) {
        dlg->MiniMap().DWMiniMapMouseMove(c.x, c.y);
        EXPECT_EQ(WorldInfo.MiniMapCellX, c.cellX) << c.x;
        EXPECT_EQ(WorldInfo.MiniMapCellY, c.cellY) << c.y;
    }
    // The large view's own read-out is taken over.
    WorldInfo.MiniMapMode = 2;
    WorldInfo.LargeMapCellX = 7;
    WorldInfo.LargeMapCellY = 8;
    dlg->MiniMap().DWMiniMapMouseMove(600, 10);
    EXPECT_EQ(WorldInfo.MiniMapCellX, 7);
    EXPECT_EQ(WorldInfo.MiniMapCellY, 8);
    // Without a picture nothing changes.
    WorldInfo.MiniMapNumber = 191;
    WorldInfo.MiniMapMode = 1;
    dlg->MiniMap().DWMiniMapMouseMove(740, 60);
    EXPECT_EQ(WorldInfo.MiniMapCellX, 7);
}

TEST_F(MiniMapTest, ButtonsAndClicks) {
    enum Action { Bar, Mission, Size, LeftPress, RightPress, Translucency };
    const struct {
        const char* name;
        Action action;
        bool visible;      // the window, with MiniMapShown alike
        int32_t mode;
        bool guardPassed;
        // After:
        bool visibleAfter;
        int32_t modeAfter;
        bool asked;        // request 1033 went out
        bool translucent;
    } cases[] = {
        {"the bar button closes a shown minimap", Bar, true, 2, true, false, 2, false, false},
        {"the bar button asks for a hidden one", Bar, false, 2, true, false, 1, true, false},
        {"not within the request guard", Bar, false, 2, false, false, 2, false, false},
        {"the quest button grows the small view", Mission, true, 1, true, true, 2, false, false},
        {"the quest button closes the large view", Mission, true, 2, true, false, 2, false, false},
        {"the quest button leaves other modes", Mission, true, 0, true, true, 0, false, false},
        {"the quest button asks for a hidden one", Mission, false, 2, true, false, 1, true, false},
        {"the size button grows", Size, true, 1, true, true, 2, false, false},
        {"the size button shrinks", Size, true, 2, true, true, 1, false, false},
        {"the size button from mode 0", Size, true, 0, true, true, 1, false, false},
        {"the size button on a hidden minimap", Size, false, 1, true, false, 1, false, false},
        {"a left press grows", LeftPress, true, 1, true, true, 2, false, false},
        {"a left press shrinks", LeftPress, true, 2, true, true, 1, false, false},
        {"a right press makes it translucent", RightPress, true, 1, true, true, 1, false, true},
        {"the action button makes it translucent", Translucency, true, 1, true, true, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainForm->sent.clear();
        dlg->DWMiniMap->Visible = WorldInfo.MiniMapShown = c.visible;
        WorldInfo.MiniMapMode = c.mode;
        WorldInfo.MiniMapTranslucent = false;
        Guards.RequestGuardTick.Lock(clock.NowMs() - (c.guardPassed ? 1001 : 0), 1000);
        const TickGuard guard = Guards.RequestGuardTick;
        switch (c.action) {
            case Bar: dlg->DBotMiniMap->OnClick(dlg->DBotMiniMap, 0, 0); break;
            case Mission: dlg->DbtMission->OnClick(dlg->DbtMission, 0, 0); break;
            case Size: dlg->EngDButton3->OnClick(dlg->EngDButton3, 0, 0); break;
            case LeftPress: dlg->DWMiniMap->OnMouseDown(dlg->DWMiniMap, engine::MouseButton::Left, 0, 700, 50); break;
            case RightPress: dlg->DWMiniMap->OnMouseDown(dlg->DWMiniMap, engine::MouseButton::Right, 0, 700, 50); break;
            case Translucency: dlg->DbtAction->OnClick(dlg->DbtAction, 0, 0); break;
        }
        EXPECT_EQ(dlg->DWMiniMap->Visible, c.visibleAfter);
        EXPECT_EQ(WorldInfo.MiniMapMode, c.modeAfter);
        EXPECT_EQ(mainForm->Idents(), c.asked ? std::vector<uint16_t>{1033} : std::vector<uint16_t>{});
        EXPECT_EQ(WorldInfo.MiniMapTranslucent, c.translucent);
        EXPECT_EQ(Guards.RequestGuardTick, guard) << "the buttons leave the guard where it was";
    }
}

TEST_F(MiniMapTest, TheSizeButtonShowsTheMiniMapButtonsOnlyOnTheSmallView) {
    WorldInfo.MiniMapMode = 1;
    dlg->EngDButton3->OnClick(dlg->EngDButton3, 0, 0);
    for (auto* button : {dlg->CharacterSranking, dlg->DbtMail, dlg->DbtMission, dlg->DbtAction, dlg->DbtHelp})
        EXPECT_FALSE(button->Visible);
    dlg->EngDButton3->OnClick(dlg->EngDButton3, 0, 0);
    for (auto* button : {dlg->CharacterSranking, dlg->DbtMail, dlg->DbtMission, dlg->DbtAction, dlg->DbtHelp})
        EXPECT_TRUE(button->Visible);
}

TEST_F(MiniMapTest, TranslucentPictureIsDimmer) {
    const uint32_t opaque = At(Paint(), 700, 100);
    WorldInfo.MiniMapTranslucent = true;
    const uint32_t translucent = At(Paint(), 700, 100);
    EXPECT_LT(translucent & 0xFF0000, opaque & 0xFF0000) << "drawn over black at alpha 100";
}

}  // namespace
}  // namespace vq::test
