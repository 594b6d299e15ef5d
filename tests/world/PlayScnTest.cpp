/*
 * Checks how the play scene converts between screen points and map cells, and how it answers
 * questions about the creatures, ground items and blocked cells around the player. The fixture
 * puts the player on cell (50, 50), and the pixel numbers in the tests are measured from there.
 * Creatures enter through Add or go straight into the actor list. The order of that list matters
 * throughout: it settles who is found on a cell, who is in front under the mouse and where the
 * dead are moved.
 */
#include "world/PlayScn.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/PlayFixture.h"

using namespace vq;

namespace {

// A creature whose body picture is a w x h box drawn everywhere.
class HitBoxActor : public TActor {
public:
    HitBoxActor(int32_t w, int32_t h) : w_(w), h_(h) {}
    // The point is relative to the picture's top-left corner, and the far edges lie outside: a box
    // 40 wide is hit from 0 to 39.
    bool HitTestBody(int32_t u, int32_t v) const override { return u >= 0 && v >= 0 && u < w_ && v < h_; }

private:
    int32_t w_, h_;
};

class PlayScnTest : public test::PlayFixture {
protected:
    void SetUp() override {
        player_ = &Add(1, 50, 50);
        Actors.PlayerActor = player_;
    }

    // A creature placed straight into the list (not through the factory).
    TActor& Place(std::unique_ptr<TActor> actor, uint32_t id, int32_t x, int32_t y) {
        actor->RecogId = id;
        actor->CellX = actor->DisplayX = x;
        actor->CellY = actor->DisplayY = y;
        // The list takes ownership and leaves the parameter empty, so the reference returned must
        // come from the list.
        scene_.ActorList.push_back(std::move(actor));
        return *scene_.ActorList.back();
    }

    // The ids in list order, so that a test can compare the whole order at once.
    std::vector<uint32_t> Ids() const {
        std::vector<uint32_t> ids;
        for (const auto& actor : scene_.ActorList) ids.push_back(actor->RecogId);
        return ids;
    }

    TActor* player_ = nullptr;
};

}  // namespace

TEST_F(PlayScnTest, CellsAndScreenPointsAtTheCornersAndCentre) {
    struct Case {
        int32_t x, y, cx, cy;
    };
    // A cell is 48 x 32 pixels, and the player's is centred on (388, 232). It covers x from 365 to
    // 412 and y from 217 to 248, so 413 is already column 51 and 364 is column 49.
    const Case toCell[] = {
        {388, 232, 50, 50}, {412, 248, 50, 50}, {413, 248, 51, 50}, {412, 249, 50, 51}, {365, 217, 50, 50},
        {364, 216, 49, 49}, {0, 0, 42, 43},     {799, 0, 59, 43},   {0, 599, 42, 61},   {799, 599, 59, 61},
        {400, 300, 50, 52},
    };
    for (const Case& c : toCell) {
        int32_t cx = -1, cy = -1;
        scene_.ScreenToCell(c.x, c.y, cx, cy);
        EXPECT_EQ(cx, c.cx) << c.x << "," << c.y;
        EXPECT_EQ(cy, c.cy) << c.x << "," << c.y;
    }
    // Here the cell goes in and its centre comes out: (51, 52) gives 388 + 48 = 436 and 232 + 2 *
    // 32 = 296.
    const Case toScreen[] = {{388, 232, 50, 50}, {4, 8, 42, 43}, {772, 8, 58, 43}, {4, 584, 42, 61}, {436, 296, 51, 52}};
    for (const Case& c : toScreen) {
        int32_t x = -1, y = -1;
        scene_.CellToScreen(c.cx, c.cy, x, y);
        EXPECT_EQ(x, c.x) << c.cx << "," << c.cy;
        EXPECT_EQ(y, c.y) << c.cx << "," << c.cy;
    }

    // The player's step shift moves the picture the other way.
    player_->ShiftX = 12;
    player_->ShiftY = -8;
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    scene_.CellToScreen(50, 50, x, y);
    EXPECT_EQ(x, 376);
    EXPECT_EQ(y, 240);
    scene_.ScreenToCell(401, 248, cx, cy);
    EXPECT_EQ(cx, 51);

    // Without the player nothing is written.
    Actors.PlayerActor = nullptr;
    // -7 is a value neither conversion would give here, so finding it again shows that the outputs
    // were left alone.
    x = y = cx = cy = -7;
    scene_.CellToScreen(50, 50, x, y);
    scene_.ScreenToCell(0, 0, cx, cy);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(cy, -7);
}

TEST_F(PlayScnTest, FindingCreaturesByIdAndCell) {
    TActor& dead = Add(2, 10, 10, 20);
    dead.Dead = true;
    EXPECT_EQ(scene_.ActorAtCell(10, 10), &dead) << "only dead ones: the last of them";
    TActor& dead2 = Add(3, 10, 10, 20);
    dead2.Dead = true;
    EXPECT_EQ(scene_.ActorAtCell(10, 10), &dead2);
    TActor& living = Add(4, 10, 10, 20);
    TActor& behind = Add(5, 10, 10, 20);
    EXPECT_EQ(scene_.ActorAtCell(10, 10), &living) << "the first living one stops the scan";
    living.Visible = false;
    EXPECT_EQ(scene_.ActorAtCell(10, 10), &behind);
    behind.BlocksCell = false;
    EXPECT_EQ(scene_.ActorAtCell(10, 10), &behind) << "nothing holds the cell: the last one";
    // None of the four creatures here holds the cell: two are dead, one is not visible and one has
    // BlocksCell off. ActorAtCell still finds one, so an answer from it does not mean that the
    // cell is taken.
    EXPECT_FALSE(scene_.IsCellOccupied(10, 10));
    EXPECT_TRUE(scene_.IsCellFree(10, 10));
    EXPECT_EQ(scene_.ActorAtCell(11, 10), nullptr);

    EXPECT_EQ(scene_.FindActorById(4), &living);
    EXPECT_EQ(scene_.FindActorById(99), nullptr);
    EXPECT_TRUE(scene_.IsActorInList(&behind));
    TActor stranger;
    EXPECT_FALSE(scene_.IsActorInList(&stranger));

    map_.Block(12, 12);
    EXPECT_FALSE(scene_.IsCellFree(12, 12));
    EXPECT_FALSE(scene_.IsCellFree(50, 50)) << "the player holds its cell";
    EXPECT_FALSE(scene_.IsCellFree(-1, 0));
}

TEST_F(PlayScnTest, RunBlockingByTheServersSwitches) {
    struct Case {
        uint8_t race;
        bool humans, monsters, npcs;
        bool blocked;
    };
    // A switch that is on lets the player run through its group: humans covers races 0 and 150,
    // monsters 1 and 20, npcs 50. A creature blocks when the switch of its own group is off,
    // whatever the others say.
    const Case cases[] = {
        {20, false, true, false, false}, {1, false, true, false, false},  {0, false, true, false, true},
        {0, true, false, false, false},  {150, true, false, false, false}, {50, false, true, false, true},
        {50, false, false, true, false}, {20, true, false, true, true},    {1, false, false, false, true},
    };
    TActor& actor = Add(2, 30, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.race));
        actor.Race = c.race;
        World.ServerSettings[0] = c.humans;
        World.ServerSettings[1] = c.monsters;
        World.ServerSettings[2] = c.npcs;
        EXPECT_EQ(scene_.IsRunBlocked(30, 30), c.blocked);
        EXPECT_EQ(scene_.CanRunThrough(30, 30), !c.blocked);
    }
    // In a siege area with the server's siege switch every creature blocks.
    actor.Race = 20;
    World.ServerSettings[1] = 1;
    // The siege rule needs both this switch and area state 4. With both set, the monster blocks
    // although the switch for its group is on; a dead one still does not.
    World.ServerSettings[3] = 1;
    EXPECT_FALSE(scene_.IsRunBlocked(30, 30));
    World.AreaState = 4;
    EXPECT_TRUE(scene_.IsRunBlocked(30, 30));
    actor.Dead = true;
    EXPECT_FALSE(scene_.IsRunBlocked(30, 30));

    World.AreaState = 0;
    actor.Dead = false;
    // The monster on (30, 30) has to block again for the running checks, so its switch goes off.
    World.ServerSettings[1] = 0;
    EXPECT_TRUE(scene_.CanRunTwoCells(29, 31, 31, 31));
    EXPECT_FALSE(scene_.CanRunTwoCells(29, 30, 31, 30)) << "the monster stands on the first cell";
    EXPECT_FALSE(scene_.CanRunTwoCells(28, 30, 30, 30)) << "the monster stands on the target";
    EXPECT_FALSE(scene_.CanRunThreeCells(27, 30, 30, 30));
    EXPECT_TRUE(scene_.CanRunThreeCells(27, 31, 30, 31));
    // Cell (29, 31) is the second of the three cells 28, 29 and 30 on the way, so the cells
    // between start and target count too.
    map_.Block(29, 31);
    EXPECT_FALSE(scene_.CanRunThreeCells(27, 31, 30, 31));
}

TEST_F(PlayScnTest, CreaturesUnderTheMouseByDrawOrder) {
    // Two 60 x 80 bodies drawn from the top-left corner of their cells, overlapping: A on (51, 50),
    // B on (51, 51); the point (440, 260) lies in both.
    TActor& a = Place(std::make_unique<HitBoxActor>(60, 80), 10, 51, 50);
    TActor& b = Place(std::make_unique<HitBoxActor>(60, 80), 11, 51, 51);
    // The last argument says how many hits to pass over, counted from the front, and hits reports
    // the place of the one answered: 0 gives B, 1 gives A behind it.
    int32_t hits = 0;
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, true, hits, 0), &b) << "the lower row is in front";
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, true, hits, 1), &a);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, true, hits, 5), &a) << "beyond the hits: the last one";

    // On one row the later entry of the list is in front.
    b.CellY = b.DisplayY = 50;
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, true, hits, 0), &b);
    // The third argument leaves out the dead: with true the point falls through to A, with false
    // the dead B is found again.
    b.Dead = true;
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, true, hits, 0), &a);
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, false, hits, 0), &b);
    a.BlocksCell = false;  // an opened gate is never under the mouse
    EXPECT_EQ(scene_.ActorUnderPoint(440, 260, true, hits, 0), nullptr);
}

TEST_F(PlayScnTest, TheRectangleTestWithoutBodyPictures) {
    // Without a picture a body counts as 48 x 70: 4 pixels off its left and 16 off its right.
    TActor& c = Add(2, 51, 50);
    int32_t hits = 0;
    EXPECT_EQ(scene_.ActorUnderPoint(414 + 4, 224, true, hits, 0), &c);
    // The right limit is 48 - 16 = 32 and still counts as a hit, so 33 is the first column
    // outside.
    EXPECT_EQ(scene_.ActorUnderPoint(414 + 32, 224 + 31, true, hits, 0), &c);
    EXPECT_EQ(scene_.ActorUnderPoint(414 + 33, 224, true, hits, 0), nullptr);
    EXPECT_EQ(scene_.ActorUnderPoint(414 + 3, 224, true, hits, 0), nullptr);
    // The player's own creature is never answered, but the point on it is.
    EXPECT_EQ(scene_.ActorUnderPoint(370, 230, true, hits, 0), nullptr);
    Place(std::make_unique<HitBoxActor>(40, 60), 1, 50, 50);
    // The player is now the box actor, whose picture gives exact limits. Its left edge is at 366,
    // so 370 is column 4 of the box and 366 + 40 is the first column past its width of 40.
    Actors.PlayerActor = scene_.ActorList.back().get();
    EXPECT_TRUE(scene_.IsPointOnSelf(370, 230));
    EXPECT_FALSE(scene_.IsPointOnSelf(366 + 40, 230));
}

TEST_F(PlayScnTest, GroundItemsUnderThePoint) {
    auto item = [](int32_t x, int32_t y, const char* name) {
        auto drop = std::make_unique<TDropItem>();
        drop->x = x;
        drop->y = y;
        drop->name = name;
        return drop;
    };
    ItemTables.GroundItems.push_back(item(50, 50, "a"));
    ItemTables.GroundItems.push_back(item(51, 50, "b"));
    ItemTables.GroundItems.push_back(item(50, 50, "c"));
    std::string names;
    // The first item in list order is returned, while names collects every item on the cell, each
    // followed by a backslash. A point on an empty cell gives null and also clears names.
    TDropItem* first = scene_.DropItemsAtPoint(388, 232, names);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "a");
    EXPECT_EQ(names, "a\\c\\");
    EXPECT_EQ(scene_.DropItemsAtPoint(388, 300, names), nullptr);
    EXPECT_EQ(names, "");
    ItemTables.GroundItems.clear();
}

TEST_F(PlayScnTest, DyingCreaturesMoveAheadOfTheLivingOnes) {
    TActor& a = Add(2, 1, 1);
    Add(3, 1, 1);
    TActor& c = Add(4, 1, 1);
    player_->Dead = false;
    // Dead has to be set before ActorDied is called. The creature is put in front of the first
    // living one, so 1, 2, 3, 4 becomes 2, 1, 3, 4.
    a.Dead = true;
    scene_.ActorDied(&a);
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 1, 3, 4}));
    c.Dead = true;
    scene_.ActorDied(&c);
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 4, 1, 3})) << "[dead, new, living]";
    for (const auto& actor : scene_.ActorList) actor->Dead = true;
    scene_.ActorDied(player_);
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 4, 3, 1})) << "all dead: appended";

    scene_.SetActorDrawLevel(&a, 1);
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 4, 3, 1}));
    // Level 0 moves the creature to the front of the list, where level 1 above left the order as
    // it was.
    scene_.SetActorDrawLevel(player_, 0);
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2, 4, 3}));
    TActor stranger;
    // A creature that is not in the list is ignored by both calls; it is neither added nor does it
    // disturb the order.
    scene_.ActorDied(&stranger);
    scene_.SetActorDrawLevel(&stranger, 0);
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 2, 4, 3}));
}
