// The play frame on the software device: draw order of tiles, objects and creatures row by row (a
// golden picture of a small scene with a said text and a name), animated and door objects, the
// darkening, the stepping of creatures and the pruning of far ground items and events.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "actors/NpcActor.h"
#include "core/ProtocolIds.h"
#include "engine/Eng.h"
#include "engine/GfxFont.h"
#include "lib/MapFileWriter.h"
#include "support/GoldenPicture.h"
#include "world/ClEvent.h"
#include "world/DrawScrn.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/WorldDrawFixture.h"

namespace vq {
namespace {

constexpr uint32_t kTileColor = 0xFF305030u, kSmallTileColor = 0xFF707020u;
constexpr uint32_t kTallColor = 0xFF8040A0u, kFlatColor = 0xFF404080u;
constexpr uint32_t kPlayerColor = 0xFFE0E0E0u, kBehindColor = 0xFFD04020u, kFrontColor = 0xFF20A0D0u;
// Animation and door frames: flat pictures 10..13 in colours of their own.
constexpr int kFramePicture = 10;
uint32_t FrameColor(int i) { return 0xFF100000u * uint32_t(i + 1) | 0x0000FFu; }
constexpr uint32_t kItemColor = 0xFFC0A000u;
// The group panel's frame, bars and dimming pictures of Vq\GamePlan.
constexpr int kPanelFrame = 337, kPanelDim = 356;
constexpr uint32_t kBarFrameColor = 0xFF101010u;
constexpr uint32_t kPanelColor = 0xFF203040u, kHpColor = 0xFFE02020u, kMpColor = 0xFF2020E0u;

// A creature drawn as a box standing on its cell, in a colour of its own.
class BoxActor : public TActor {
public:
    explicit BoxActor(uint32_t color) : color_(color) {}
    void DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) override {
        ImageDraw->DrawRect(x + 8, y - 64, 32, 88, color_, true);
        ++drawn;
    }
    void DrawEff(int32_t /*x*/, int32_t /*y*/) override { ++effectLayers; }
    void Run() override {
        ++runs;
        TActor::Run();
    }
    int drawn = 0;
    int effectLayers = 0;
    int runs = 0;  // steps that reached the action

private:
    uint32_t color_;
};

class PlayScnDrawTest : public test::WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        WriteSolidLibrary("Data/Tiles.qil", 1, {{0, 96, 64, kTileColor}});
        WriteSolidLibrary("Data/SmTiles.qil", 1, {{0, 12, 12, kSmallTileColor}});
        std::vector<Solid> objects = {{0, 48, 96, kTallColor}, {1, 48, 32, kFlatColor}};
        for (int i = 0; i < 4; ++i) objects.push_back({kFramePicture + i, 48, 32, FrameColor(i)});
        WriteSolidLibrary("Data/Objects.qil", 20, objects);
        WriteSolidLibrary("Vq/Data/DnItems.qil", 1, {{0, 20, 14, kItemColor}});
        WriteSolidLibrary("Data/Prguse3.qil", 2, {{0, 40, 4, kBarFrameColor}, {1, 40, 4, kHpColor}});
        WriteSolidLibrary("Vq/GamePlan.qil", 357,
                          {{kPanelFrame, 130, 34, kPanelColor},
                           {kPanelFrame + 1, 60, 4, kHpColor},
                           {kPanelFrame + 2, 60, 4, kMpColor},
                           {kPanelDim, 130, 34, 0xFFFFFFFFu},
                           {340, 12, 12, 0xFF0000FFu},
                           {341, 12, 12, 0xFF00FFFFu},
                           {343, 12, 12, 0xFFFF00FFu}});
        OpenLibraries();

        tools::MapFixture map(100, 100);
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 100; ++y) map.Tiles(x, y, 1, (x + y) % 5 == 0 ? 1 : 0);
        }
        map.Object(52, 51, 1, 0).Object(46, 51, 1, 0).Object(48, 49, 2, 0);
        map.Object(44, 48, kFramePicture + 1, 0, 4, 1);  // four frames, two animation ticks each
        map.Door(56, 48, 1, true, 2).Object(56, 48, kFramePicture + 1, 0);
        ASSERT_TRUE(tools::WriteMapFile((game_.Folder().Path() / "Map/t.map").string(), map));
        savedMap_ = std::move(Map);
        Map = std::make_unique<TMap>();
        Map->SwitchMap("t", 50, 50);

        player_ = Place(std::make_unique<BoxActor>(kPlayerColor), 1, 50, 50);
        Actors.PlayerActor = player_;
        screen_.SetScenes({nullptr, nullptr, nullptr, nullptr, &scene_});
        screen_.SetPalette([](int index) { return 0xFF000000u | uint32_t(index) * 0x010101u; });
        screen_.SwitchScene(kScenePlay);
    }
    void TearDown() override {
        Map = std::move(savedMap_);
        WorldDrawFixture::TearDown();
    }

    BoxActor* Place(std::unique_ptr<BoxActor> actor, uint32_t id, int32_t x, int32_t y) {
        actor->RecogId = id;
        actor->CellX = actor->DisplayX = x;
        actor->CellY = actor->DisplayY = y;
        actor->Scene = &scene_;
        BoxActor* placed = actor.get();
        scene_.ActorList.push_back(std::move(actor));
        return placed;
    }
    std::vector<uint32_t> DrawFrame() { return Frame([&] { screen_.DrawCurrentScene(); }); }
    // The screen point of a cell's top-left corner with the player unshifted at (50, 50).
    static int CellX(int x) { return (x - 50) * 48 + 366; }
    static int CellY(int y) { return (y - 50) * 32 + 224; }

    std::unique_ptr<TMap> savedMap_;
    BoxActor* player_ = nullptr;
    TDrawScreen screen_;
};

TEST_F(PlayScnDrawTest, SmallSceneDrawsRowByRow) {
    BoxActor* behind = Place(std::make_unique<BoxActor>(kBehindColor), 2, 52, 50);
    behind->Race = 20;
    behind->UserName = "Orc";
    behind->NameColor = 0x00FFFF;
    player_->Option.ShowMonName = 1;
    Place(std::make_unique<BoxActor>(kFrontColor), 3, 46, 52);
    player_->SayLines[0] = "Hi there";
    player_->SayLineCount = 1;
    player_->SayLineWidths[0] = ImageDraw->MeasureWidth(u"Hi there");
    player_->SayTime = sys::TickMs();

    const std::vector<uint32_t> frame = DrawFrame();
    EXPECT_EQ(At(frame, CellX(51) + 2, CellY(51) + 20), kTileColor & 0xFFFFFFu);
    EXPECT_EQ(At(frame, CellX(50) + 2, CellY(50) + 2), kSmallTileColor & 0xFFFFFFu) << "small tiles over large";
    EXPECT_EQ(At(frame, CellX(48) + 40, CellY(49) + 20), kFlatColor & 0xFFFFFFu);
    // The tall object of row 51 covers the creature of row 50 standing behind it ...
    EXPECT_EQ(At(frame, CellX(52) + 24, CellY(50) + 10), kTallColor & 0xFFFFFFu);
    EXPECT_EQ(At(frame, CellX(52) + 24, CellY(50) - 50), kBehindColor & 0xFFFFFFu);
    // ... and the creature of row 52 stands in front of the object of row 51.
    EXPECT_EQ(At(frame, CellX(46) + 24, CellY(52) - 10), kFrontColor & 0xFFFFFFu);
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("world", "play-scene.png"));
}

TEST_F(PlayScnDrawTest, AnimatedObjectsStepEveryTwoTicksAndOpenDoorsShowTheirOffset) {
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        const std::vector<uint32_t> frame = DrawFrame();
        const uint32_t color = At(frame, CellX(44) + 24, CellY(48) + 16);
        int index = -1;
        for (int k = 0; k < 4; ++k) {
            if (color == (FrameColor(k) & 0xFFFFFFu)) index = k;
        }
        shown.push_back(index);
        clock_.Advance(50);
    }
    // The counter steps every 50 ms from the scene's making.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 0}));

    EXPECT_EQ(At(DrawFrame(), CellX(56) + 24, CellY(48) + 16), FrameColor(2) & 0xFFFFFFu);
}

TEST_F(PlayScnDrawTest, DarkeningHoldsForItsSecondsThenFadesAndEnds) {
    Darkening = {true, 128, 1, sys::TickMs()};
    const uint32_t lit = kTileColor & 0xFF;  // the blue channel of the tile
    const auto blue = [&] { return At(DrawFrame(), CellX(51) + 2, CellY(51) + 20) & 0xFF; };
    EXPECT_LT(blue(), lit * 3 / 4);
    EXPECT_EQ(Darkening.Seconds, 1);

    clock_.Advance(1001);
    blue();
    EXPECT_EQ(Darkening.Seconds, 0);
    EXPECT_EQ(Darkening.Alpha, 128) << "the fade starts 8 ms after the last second";
    clock_.Advance(9);
    blue();
    EXPECT_EQ(Darkening.Alpha, 127);

    Darkening.Alpha = 1;
    clock_.Advance(9);
    blue();
    EXPECT_FALSE(Darkening.On);
    EXPECT_EQ(Darkening.Alpha, 255);
    EXPECT_EQ(blue(), lit);
}

TEST_F(PlayScnDrawTest, EnteringTheGameDrawsTheMapWithoutCreatures) {
    Guards.EnteringGame = true;
    DrawFrame();
    EXPECT_EQ(player_->drawn, 0);
    Guards.EnteringGame = false;
    DrawFrame();
    EXPECT_EQ(player_->drawn, 2) << "in its row and again over the objects";
}

TEST_F(PlayScnDrawTest, WithoutThePlayerOnlyTheLeavingTextIsDrawn) {
    Actors.PlayerActor = nullptr;
    const std::vector<uint32_t> frame = DrawFrame();
    int lit = 0;
    for (int y = 195; y < 220; ++y) {
        for (int x = 0; x < kW; ++x) lit += At(frame, x, y) != 0;
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(At(frame, CellX(51) + 2, CellY(51) + 20), 0u) << "no map";
    EXPECT_EQ(player_->drawn, 0);
}

TEST_F(PlayScnDrawTest, RemovedAndTransformedCreaturesLeaveTheListInTheSameFrame) {
    BoxActor* gone = Place(std::make_unique<BoxActor>(kFrontColor), 2, 51, 50);
    gone->DeleteNow = true;
    Actors.FocusedActor = gone;
    TActor* changing = Place(std::make_unique<BoxActor>(kBehindColor), 3, 52, 50);
    changing->TransformId = 9;
    World.TransformingIds = {9};

    DrawFrame();
    EXPECT_EQ(Actors.FocusedActor, nullptr);
    EXPECT_EQ(scene_.FindActorById(2), nullptr);
    EXPECT_EQ(scene_.FindActorById(3), nullptr);
    ASSERT_NE(scene_.FindActorById(9), nullptr);
    EXPECT_EQ(scene_.FindActorById(9)->CellX, 52);
    EXPECT_TRUE(World.TransformingIds.empty());
    EXPECT_EQ(scene_.RemovedActors.size(), 2u);
}

// A wall moves itself to the front of the list while the list is stepped; when it transforms in the
// same step, it is the wall that leaves, not the creature that took its old place.
TEST_F(PlayScnDrawTest, AWallThatMovesToTheFrontAndTransformsLeavesByIdentity) {
    BoxActor* neighbour = Place(std::make_unique<BoxActor>(kBehindColor), 2, 52, 50);
    constexpr int32_t kWallRace = 98;
    TActor* wall = scene_.CreateActorByRace(3, 53, 50, 0, kWallRace, 0, 0, 0, 0);
    ASSERT_NE(wall, nullptr);
    wall->TransformId = 9;
    World.TransformingIds = {9};

    DrawFrame();
    EXPECT_TRUE(scene_.IsActorInList(neighbour));
    EXPECT_TRUE(scene_.IsActorInList(player_));
    EXPECT_EQ(scene_.FindActorById(3), nullptr);
    ASSERT_NE(scene_.FindActorById(9), nullptr);
    EXPECT_EQ(scene_.FindActorById(9)->CellX, 53);
    EXPECT_EQ(scene_.ActorList.size(), 3u);
}

// Steps that change the list under the walk: at the bound a transformed creature pushes out the
// farthest one, which stands before it; a dying creature moves behind the dead ones after it, ahead
// of the first living one. Every creature is stepped once in that frame all the same.
TEST_F(PlayScnDrawTest, EveryCreatureIsSteppedOnceWhateverTheStepsDoToTheList) {
    enum Change { PushedOut, Death };
    for (const Change change : {PushedOut, Death}) {
        SCOPED_TRACE(change == PushedOut ? "a creature pushed out" : "a death");
        scene_.ActorList.clear();
        scene_.RemovedActors.clear();
        std::vector<BoxActor*> stepped;
        const auto add = [&](uint32_t id, int32_t x) {
            return stepped.emplace_back(Place(std::make_unique<BoxActor>(kFrontColor), id, x, 50));
        };
        BoxActor* changing = nullptr;
        BoxActor* far = nullptr;  // the farthest from the player, first in the list
        if (change == PushedOut) {
            far = Place(std::make_unique<BoxActor>(kFrontColor), 2, 90, 50);
            changing = add(3, 52);
            changing->TransformId = 9;
            World.TransformingIds = {9};
            stepped.push_back(player_ = Place(std::make_unique<BoxActor>(kPlayerColor), 1, 50, 50));
            for (uint32_t id = 10; scene_.ActorList.size() < TPlayScene::kMaxActors; ++id) add(id, 51);
        } else {
            changing = add(3, 52);
            for (uint32_t id = 4; id < 7; ++id) add(id, 51)->Dead = true;
            stepped.push_back(player_ = Place(std::make_unique<BoxActor>(kPlayerColor), 1, 50, 50));
            changing->QueueMsg(msgid::kDeath, 52, 50, 0, 0, 0, {}, 0);
        }
        Actors.PlayerActor = player_;

        DrawFrame();
        std::vector<uint32_t> notOnce;
        for (const BoxActor* c : stepped) {
            if (c->runs != 1) notOnce.push_back(c->RecogId);
        }
        EXPECT_EQ(notOnce, std::vector<uint32_t>{}) << "creatures not stepped exactly once";
        if (far) {
            EXPECT_FALSE(scene_.IsActorInList(far));
            EXPECT_NE(scene_.FindActorById(9), nullptr);
        } else {
            EXPECT_TRUE(changing->Dead);
        }
    }
}

TEST_F(PlayScnDrawTest, FarGroundItemsOnBothAxesAndFarEventsOneAFrameAreDropped) {
    auto item = [](int x, int y) {
        auto g = std::make_unique<TDropItem>();
        g->x = x;
        g->y = y;
        return g;
    };
    ItemTables.GroundItems.push_back(item(75, 50));  // far in x only: stays
    ItemTables.GroundItems.push_back(item(71, 71));
    EventManager.AddUnique(std::make_unique<TClEvent>(1, 71, 50, 3));
    EventManager.AddUnique(std::make_unique<TClEvent>(2, 50, 29, 3));
    EventManager.AddUnique(std::make_unique<TClEvent>(3, 50, 60, 3));

    DrawFrame();
    ASSERT_EQ(ItemTables.GroundItems.size(), 1u);
    EXPECT_EQ(ItemTables.GroundItems[0]->x, 75);
    EXPECT_EQ(EventManager.Events().size(), 2u);
    DrawFrame();
    ASSERT_EQ(EventManager.Events().size(), 1u);
    EXPECT_EQ(EventManager.Events()[0]->Id, 3);
}

// Lit pixels in a rectangle: where a text was drawn over black or a plain colour.
int CountOf(const std::vector<uint32_t>& frame, int x0, int y0, int x1, int y1, uint32_t color) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += (frame[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu) == (color & 0xFFFFFFu);
    }
    return n;
}

TEST_F(PlayScnDrawTest, HeldKeysAndTheMouseShowNamesAndTheHoveredItem) {
    auto item = std::make_unique<TDropItem>();
    item->x = 48;
    item->y = 50;
    item->name = "Axe";
    item->nameColor = 255;
    ItemTables.GroundItems.push_back(std::move(item));
    BoxActor* orc = Place(std::make_unique<BoxActor>(kBehindColor), 2, 53, 50);
    orc->Race = 20;
    orc->UserName = "Orc";
    orc->NameColor = 0x00FFFF;
    player_->UserName = "Me";
    player_->NameSuffix = "Guild";
    player_->NameColor = 0xFF00FF;
    // Name texts in their colours (0x00BBGGRR): the item's palette white, the orc's yellow, the player's magenta.
    const auto names = [&](const std::vector<uint32_t>& frame) {
        return std::array<int, 3>{CountOf(frame, CellX(47), CellY(49), CellX(50), CellY(51), 0xFFFFFF),
                                  CountOf(frame, CellX(52), CellY(49), CellX(55), CellY(51), 0xFFFF00),
                                  CountOf(frame, CellX(49), CellY(49), CellX(52), CellY(51), 0xFF00FF)};
    };
    const std::array<int, 3> none = names(DrawFrame());
    EXPECT_EQ(none, (std::array<int, 3>{0, 0, 0}));
    // The highlight is the item's picture faded under the item itself.
    int faded = 0;
    engine::QuadObserver = [&](const engine::TEngQuad& quad) { faded += (quad.v[0].color >> 24) == 0x96; };
    DrawFrame();
    EXPECT_EQ(faded, 0);

    Input.CtrlHeld = true;
    Input.TildeHeld = true;
    Input.MouseOnSelf = true;
    Input.HoverGroundItem = ItemTables.GroundItems[0].get();
    const std::vector<uint32_t> frame = DrawFrame();
    engine::QuadObserver = nullptr;
    EXPECT_EQ(faded, 1) << "the hovered item is drawn highlighted";
    const std::array<int, 3> shown = names(frame);
    EXPECT_GT(shown[0], 0) << "Ctrl shows ground item names";
    EXPECT_GT(shown[1], 0) << "the show-names key shows monster names";
    EXPECT_GT(shown[2], 0) << "the player's own name under the mouse";
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("world", "play-overlays.png"));
}

TEST_F(PlayScnDrawTest, GroupPanelListsTheOtherMembersAndDimsThoseOutOfView) {
    World.ServerSettings[WorldState::kGroupPanelSwitch] = 1;
    player_->UserName = "Me";
    // Ann in view with half her HP and a quarter of her MP, Bob out of view, Cid of an unknown job with
    // the list cut short before his third line.
    GroupGuild.GroupMembers = {"Ann", "1", "0", "Me", "0", "0", "Bob", "0", "1", "Cid", "7"};
    BoxActor* ann = Place(std::make_unique<BoxActor>(kFrontColor), 2, 53, 53);
    ann->UserName = "Ann";
    ann->Abil.HP = 30;
    ann->Abil.MaxHP = 60;
    ann->Abil.MP = 10;
    ann->Abil.MaxMP = 40;

    const std::vector<uint32_t> frame = DrawFrame();
    // Row 0: Ann, job 1 with "0" (picture 343), bars cut to 30 and 15 pixels.
    EXPECT_EQ(At(frame, 14, 5 + 4), 0xFF00FFu);
    EXPECT_EQ(CountOf(frame, 50, 15, 110, 19, kHpColor), 30 * 4);
    EXPECT_EQ(CountOf(frame, 50, 22, 110, 26, kMpColor), 15 * 4);
    EXPECT_EQ(At(frame, 125, 5 + 30), kPanelColor & 0xFFFFFFu);
    EXPECT_GT(CountOf(frame, 0, 0, 130, 12, 0x00FF00), 0) << "the name in green";
    // Row 1: Bob (the player's own line skipped), job 0 with "1" (picture 340), dimmed: no bars.
    const uint32_t dimmed = At(frame, 125, 43 + 30);
    EXPECT_NE(dimmed, kPanelColor & 0xFFFFFFu);
    EXPECT_EQ(CountOf(frame, 50, 53, 110, 57, kHpColor), 0);
    // Row 2: Cid, no icon for job 7.
    EXPECT_EQ(At(frame, 14, 81 + 4), dimmed);
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("world", "group-panel.png"));

    BoxActor hero(kFrontColor);
    Actors.CompanionActor = &hero;
    const std::vector<uint32_t> lower = DrawFrame();
    EXPECT_EQ(CountOf(lower, 50, 130, 110, 134, kHpColor), 30 * 4) << "below the hero's panel";
    Actors.CompanionActor = nullptr;

    World.ServerSettings[WorldState::kGroupPanelSwitch] = 0;
    EXPECT_EQ(CountOf(DrawFrame(), 50, 15, 110, 19, kHpColor), 0) << "the server's switch hides the panel";
}

TEST_F(PlayScnDrawTest, HealthBarsShowForThePlayerAlwaysAndForOthersWhileAlive) {
    BoxActor* orc = Place(std::make_unique<BoxActor>(kBehindColor), 2, 53, 50);
    BoxActor* npc = Place(std::make_unique<BoxActor>(kBehindColor), 3, 47, 50);
    npc->Race = 50;
    for (TActor* c : {static_cast<TActor*>(player_), static_cast<TActor*>(orc), static_cast<TActor*>(npc)}) {
        c->Abil.HP = 5;
        c->Abil.MaxHP = 10;
    }
    orc->Race = 20;
    // The HP fill over the bar frame above each creature's head: half of its 40 pixels.
    const auto fill = [&](const std::vector<uint32_t>& frame, int cellX) {
        return CountOf(frame, CellX(cellX) + 4, CellY(50) - 57, CellX(cellX) + 44, CellY(50) - 53, kHpColor);
    };
    std::vector<uint32_t> frame = DrawFrame();
    EXPECT_EQ(fill(frame, 50), 20 * 4);
    EXPECT_EQ(fill(frame, 53), 20 * 4);
    EXPECT_EQ(fill(frame, 47), 0) << "NPCs have no bars";

    // A maximum of one hit point counts as not alive: only the player's own bar stays.
    for (TActor* c : {static_cast<TActor*>(player_), static_cast<TActor*>(orc)}) c->Abil.HP = c->Abil.MaxHP = 1;
    frame = DrawFrame();
    EXPECT_EQ(fill(frame, 50), 40 * 4) << "the player's own bar stays";
    EXPECT_EQ(fill(frame, 53), 0);
}

TEST_F(PlayScnDrawTest, AnNpcInItsSpecialAnimationShowsNoName) {
    auto owned = std::make_unique<TNpcActor>();
    TNpcActor& npc = *owned;
    npc.RecogId = 2;
    npc.Race = 50;
    npc.UserName = "Guide";
    npc.CellX = npc.DisplayX = 53;
    npc.CellY = npc.DisplayY = 50;
    npc.Scene = &scene_;
    scene_.ActorList.push_back(std::move(owned));
    Input.TildeHeld = true;
    // The NPC name colour: palette 250 of the fixture's grey palette.
    const auto nameShown = [&] { return CountOf(DrawFrame(), CellX(52), CellY(49), CellX(55), CellY(51), 0xFAFAFA) > 0; };
    EXPECT_TRUE(nameShown());
    npc.SpecialAnim = true;
    EXPECT_FALSE(nameShown());
    Actors.FocusedActor = &npc;
    EXPECT_FALSE(nameShown()) << "nor when focused";
    Actors.FocusedActor = nullptr;
}

// What a creature's steps leave behind: a creature resting out of view must match, frame by frame, one
// stepped every frame.
std::string StepState(const TActor& a) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "action %d dir %d frame %d (%d..%d) idle %d/%d at %u, frame tick %u, changed %u, stance %d, "
                  "hurry %d, shift %d,%d, drawn at %+d,%+d",
                  a.Action, a.Dir, a.CurrentFrame, a.StartFrame, a.EndFrame, a.IdleFrame, a.IdleFrameCount, a.IdleTick,
                  a.FrameTick, a.LastFrameChange, a.FightStance, a.Hurry, a.ShiftX, a.ShiftY, a.DisplayX - a.CellX,
                  a.DisplayY - a.CellY);
    return text;
}

// Twins of one race, one in view and one far above it, walk, stand, are told to turn and are
// transformed at the same times, over frames of uneven length.
TEST_F(PlayScnDrawTest, ACreatureRestingOutOfViewMatchesOneSteppedEveryFrame) {
    constexpr uint32_t kFrameMs[] = {7, 16, 33, 1, 50, 16, 23};
    // The plain creature, a monster on the plain step, the monster frame step without and with an
    // effect layer, an archer, and an NPC (whose own animations keep it stepped every frame).
    for (const uint8_t race : {10, 13, 14, 16, 45, 50}) {
        SCOPED_TRACE("race " + std::to_string(race));
        const int32_t nearId = 1000 + race * 2, farId = nearId + 1;
        TActor* near = scene_.CreateActorByRace(nearId, 52, 52, 3, race, 0, 0, 0, 0);
        TActor* far = scene_.CreateActorByRace(farId, 52, 5, 3, race, 0, 0, 0, 0);
        ASSERT_TRUE(near && far);
        const auto tell = [&](uint16_t ident, int32_t dx, int32_t dir) {
            for (TActor* a : {near, far}) scene_.SendMsg(ident, int32_t(a->RecogId), a->CellX + dx, a->CellY, dir, race, 0, {}, 0);
        };
        tell(msgid::kWalk, 1, 2);
        // A fight stance that ends in the middle of the stretch.
        for (TActor* a : {near, far}) {
            a->FightStance = true;
            a->FightStanceTick = sys::TickMs() - 2500;
        }
        int rested = 0;
        for (size_t frame = 0; frame < 160; ++frame) {
            if (frame == 90) tell(msgid::kTurn, 0, 5);
            clock_.Advance(kFrameMs[frame % std::size(kFrameMs)]);
            rested += far->RestsAt(sys::TickMs());
            DrawFrame();
            ASSERT_EQ(StepState(*far), StepState(*near)) << "after frame " << frame;
        }
        EXPECT_FALSE(near->FightStance);
        if (race == 50) {
            EXPECT_EQ(rested, 0);
        } else {
            EXPECT_GT(rested, 60) << "the far creature skips the steps of most frames at rest";
        }
        // Transformed as the server's message does it: looked up by id, in the next frame.
        for (const int32_t id : {nearId, farId}) {
            scene_.FindActorById(id)->TransformId = id + 100;
            World.TransformingIds.push_back(id + 100);
        }
        DrawFrame();
        EXPECT_EQ(scene_.FindActorById(nearId), nullptr);
        EXPECT_EQ(scene_.FindActorById(farId), nullptr);
        ASSERT_NE(scene_.FindActorById(farId + 100), nullptr);
        EXPECT_EQ(StepState(*scene_.FindActorById(farId + 100)), StepState(*scene_.FindActorById(nearId + 100)));
        for (const int32_t id : {nearId, farId}) scene_.DeleteActor(id + 100);
    }
}

// A creature the server places far from where it was drawn leaves nothing behind: its bar, said text
// and name are drawn only where the frame draws the creature itself.
TEST_F(PlayScnDrawTest, ACreaturePlacedOutOfTheDrawnRowsLeavesNoOverlayBehind) {
    constexpr int32_t kOrc = 7;
    scene_.SendMsg(msgid::kTurn, kOrc, 53, 50, 2, 13, 0, {}, 0);
    TActor* orc = scene_.FindActorById(kOrc);
    ASSERT_NE(orc, nullptr);
    orc->Abil.HP = 5;
    orc->Abil.MaxHP = 10;
    orc->UserName = "Orc";
    orc->NameColor = 0x00FFFF;
    player_->Option.ShowMonName = 1;
    orc->SplitSayText("Hi there");
    orc->SayTime = sys::TickMs();
    // Above the orc's cell: its bar fill, its said text (white) and its name (yellow).
    const auto overlays = [&](const std::vector<uint32_t>& frame) {
        return std::array<int, 3>{CountOf(frame, CellX(53) + 4, CellY(50) - 57, CellX(53) + 44, CellY(50) - 53, kHpColor),
                                  CountOf(frame, CellX(52), CellY(47), CellX(55), CellY(49), 0xFFFFFF),
                                  CountOf(frame, CellX(52), CellY(49), CellX(55), CellY(51), 0xFFFF00)};
    };
    const std::array<int, 3> shown = overlays(DrawFrame());
    EXPECT_EQ(shown[0], 20 * 4);
    EXPECT_GT(shown[1], 0);
    EXPECT_GT(shown[2], 0);

    scene_.SendMsg(msgid::kTurn, kOrc, 53, 5, 2, 13, 0, {}, 0);
    for (int i = 0; i < 100 && orc->CellY != 5; ++i) {
        clock_.Advance(100);
        DrawFrame();
    }
    ASSERT_EQ(orc->CellY, 5);
    clock_.Advance(100);
    EXPECT_EQ(overlays(DrawFrame()), (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(orc->SayLines[0].empty()) << "its said text is checked when it is next drawn";
}

// Creatures resting in every row above and below the view; the view moves by a step, by the margin the
// frame allows for, or jumps: the same frame draws exactly the creatures of the new view's rows, and the
// effect layers of those up to four rows beyond.
TEST_F(PlayScnDrawTest, TheViewMovingOrJumpingOntoRestingCreaturesDrawsThemTheSameFrame) {
    std::vector<BoxActor*> line;
    for (int32_t y = 10; y <= 90; ++y) line.push_back(Place(std::make_unique<BoxActor>(kFrontColor), uint32_t(100 + y), 55, y));
    for (const int32_t move : {0, 1, 4, 5, 9, 30, -1, -4, -5, -9, -30}) {
        SCOPED_TRACE("view moved by " + std::to_string(move));
        player_->PlaceAt(50, 50);
        for (int i = 0; i < 40; ++i) {
            clock_.Advance(50);
            DrawFrame();
        }
        ASSERT_TRUE(line.front()->RestsAt(sys::TickMs())) << "the far ones rest";
        for (BoxActor* c : line) c->drawn = c->effectLayers = 0;
        player_->PlaceAt(50, 50 + move);
        clock_.Advance(50);
        DrawFrame();
        const int32_t top = 40 + move, bottom = 59 + move;
        for (BoxActor* c : line) {
            EXPECT_EQ(c->drawn, c->CellY >= top && c->CellY <= bottom) << "row " << c->CellY;
            EXPECT_EQ(c->effectLayers, c->CellY >= top - 4 && c->CellY <= bottom + 4) << "row " << c->CellY;
        }
    }
}

// A creature that dies in its step moves ahead of the living in the list: drawn the same frame behind
// the living one standing on its cell.
TEST_F(PlayScnDrawTest, ACreatureDyingInItsStepIsDrawnBehindTheLivingTheSameFrame) {
    Place(std::make_unique<BoxActor>(kBehindColor), 2, 53, 50);
    Place(std::make_unique<BoxActor>(kFrontColor), 3, 53, 50);
    const auto shown = [&] { return At(DrawFrame(), CellX(53) + 24, CellY(50) - 10); };
    EXPECT_EQ(shown(), kFrontColor & 0xFFFFFFu) << "the later in the list on top";
    scene_.SendMsg(msgid::kDie, 3, 53, 50, 0, 0, 0, {}, 0);
    clock_.Advance(100);
    EXPECT_EQ(shown(), kBehindColor & 0xFFFFFFu);
    EXPECT_TRUE(scene_.FindActorById(3)->Dead);
}

}  // namespace
}  // namespace vq
