// The castle gate and wall: the map cells they block and free by state, their marks after the map
// window was loaded anew, and their names and drawing rows.
#include "actors/GateActor.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/PlayFixture.h"
#include "world/MShare.h"
#include "world/MapUnit.h"

using namespace vq;

namespace {

constexpr int32_t kGate = 99;
constexpr int32_t kWall = 98 | 902 << 16;
constexpr int32_t kX = 50, kY = 50;

// A gate's nine cells and whether each is walkable closed, open and broken.
struct GateCellCase {
    int32_t dx, dy;
    bool closed, open, broken;
};
constexpr GateCellCase kNineCells[] = {
    {0, 0, false, true, true},    {0, -1, false, true, true},  {0, -2, false, false, true},
    {1, -1, false, false, true},  {1, -2, false, false, true}, {-1, -1, false, true, true},
    {-1, 0, false, true, true},   {-1, 1, false, true, true},  {-2, 0, false, true, true},
};

class GateActorTest : public test::PlayFixture {
protected:
    GateActorTest() {
        Map = std::make_unique<TMap>();
        Map->SwitchMap("castle", kX, kY);  // no file: a window of empty, walkable cells
    }
    ~GateActorTest() override { Map.reset(); }

    TCastleDoor& Gate(uint8_t dir, int32_t x = kX, int32_t y = kY) {
        auto& gate = static_cast<TCastleDoor&>(Add(next_++, x, y, kGate, dir));
        Tell(gate, kActTurn, dir);
        return gate;
    }
    static void Tell(TActor& a, int32_t action, uint8_t dir) {
        a.EndAction();
        a.QueueMsg(static_cast<uint16_t>(action), a.CellX, a.CellY, dir, a.Feature, 0, {}, 0);
        a.HandleQueuedMsgs();
    }
    void RunFor(TActor& a, uint32_t ms) {
        for (uint32_t i = 0; i < ms; ++i) {
            clock_.Advance(1);
            a.Run();
        }
    }
    // Whether the nine cells around (x, y) are as the column says.
    static void ExpectNineCells(bool GateCellCase::*column, const char* state, int32_t x = kX, int32_t y = kY) {
        for (const GateCellCase& c : kNineCells) {
            EXPECT_EQ(Map->CanMove(x + c.dx, y + c.dy), c.*column) << state << " (" << c.dx << ", " << c.dy << ")";
        }
    }
    int32_t next_ = 1;
};

}  // namespace

TEST_F(GateActorTest, AGateBlocksItsNineCellsByState) {
    TCastleDoor& gate = Gate(1);
    ExpectNineCells(&GateCellCase::closed, "closed");
    EXPECT_FALSE(gate.DoorOpen);
    EXPECT_TRUE(gate.BlocksCell);
    EXPECT_TRUE(Map->CanMove(kX + 1, kY)) << "cells outside the nine stay as they were";
    EXPECT_TRUE(Map->CanMove(kX, kY + 1));

    // A turn facing a direction above 2 is an open gate.
    Tell(gate, kActTurn, 4);
    ExpectNineCells(&GateCellCase::open, "open");
    EXPECT_TRUE(gate.DoorOpen);
    EXPECT_FALSE(gate.BlocksCell);
    RunFor(gate, 300);
    EXPECT_EQ(gate.DrawRowOffset, 2) << "open: drawn two rows early";

    Tell(gate, kActTurn, 2);
    ExpectNineCells(&GateCellCase::closed, "closed again");
    RunFor(gate, 300);
    EXPECT_EQ(gate.DrawRowOffset, 1);

    Tell(gate, kActDie, 2);
    ExpectNineCells(&GateCellCase::broken, "broken");
    EXPECT_TRUE(gate.Dead);
    EXPECT_TRUE(gate.EffectLayerOn) << "the breaking layer plays";
    RunFor(gate, 3000);
    EXPECT_EQ(gate.DrawRowOffset, 2) << "broken: drawn two rows early";
    EXPECT_EQ(gate.UserName, " ");

    // Shown broken at once.
    TCastleDoor& shown = Gate(0, 20, 20);
    Tell(shown, kActDieAtEnd, 0);
    ExpectNineCells(&GateCellCase::broken, "shown broken", 20, 20);
}

TEST_F(GateActorTest, OpeningFreesTheCellsAtOnceAndTheGateWhenItEnds) {
    TCastleDoor& gate = Gate(0);
    gate.UserName = "Gate";
    Tell(gate, kActRise, 0);
    ExpectNineCells(&GateCellCase::open, "opening");
    EXPECT_TRUE(gate.BlocksCell) << "the gate still stands in the way while it opens";
    EXPECT_FALSE(gate.DoorOpen);
    EXPECT_EQ(gate.UserName, " ") << "no name after any action";
    RunFor(gate, 5000);
    EXPECT_EQ(gate.Action, 0);
    EXPECT_TRUE(gate.DoorOpen);
    EXPECT_FALSE(gate.BlocksCell);
    EXPECT_EQ(gate.DrawRowOffset, 2);

    // Closing blocks every cell at once.
    Tell(gate, kActSink, 0);
    ExpectNineCells(&GateCellCase::closed, "closing");
    EXPECT_FALSE(gate.DoorOpen);
    EXPECT_TRUE(gate.BlocksCell);

    // Struck changes nothing.
    Tell(gate, kActStruck, 0);
    ExpectNineCells(&GateCellCase::closed, "struck");
}

TEST_F(GateActorTest, AGateMarksItsCellsAgainAfterTheWindowIsLoadedAnew) {
    TCastleDoor& gate = Gate(0);
    gate.Run();

    // Into the next block: the window is read again and the marks are gone until the gate's step.
    Map->UpdateMapPos(kX + 35, kY, false);
    EXPECT_TRUE(Map->CanMove(kX, kY));
    gate.Run();
    ExpectNineCells(&GateCellCase::closed, "after a new block");

    // A forced reload of the same block (a map that has just arrived) drops them too.
    Map->UpdateMapPos(kX + 35, kY, true);
    EXPECT_TRUE(Map->CanMove(kX, kY));
    gate.Run();
    ExpectNineCells(&GateCellCase::closed, "after a forced reload");

    // While it opens the cells are open; a reload keeps them open, and they stay so once it is open.
    Tell(gate, kActRise, 0);
    Map->UpdateMapPos(kX, kY, false);
    gate.Run();
    ExpectNineCells(&GateCellCase::open, "reload while opening");
    RunFor(gate, 5000);
    ExpectNineCells(&GateCellCase::open, "opened");

    // Broken and reloaded: everything stays walkable.
    Tell(gate, kActDie, 0);
    Map->UpdateMapPos(kX + 35, kY, false);
    gate.Run();
    ExpectNineCells(&GateCellCase::broken, "broken after a reload");
}

TEST_F(GateActorTest, CellsOutsideTheWindowAreLeftAlone) {
    // A gate in the map's corner: the cells left of and above the window change nothing.
    TCastleDoor& corner = Gate(0, 0, 0);
    EXPECT_FALSE(Map->CanMove(0, 0));
    EXPECT_FALSE(Map->CanMove(-1, 1)) << "outside the window: not walkable, and not touched";
    Tell(corner, kActTurn, 5);
    EXPECT_TRUE(Map->CanMove(0, 0));

    // Without a map window nothing is marked and nothing breaks.
    Map.reset();
    TCastleDoor& gate = Gate(0, 30, 30);
    gate.Run();
    Tell(gate, kActDie, 0);
    EXPECT_TRUE(gate.Dead);
}

TEST_F(GateActorTest, AWallBlocksItsCellWhileItStands) {
    TActor& other = Add(next_++, 40, 40, 19);
    auto& wall = static_cast<TWallStructure&>(Add(next_++, kX, kY, kWall, 1));
    Tell(wall, kActTurn, 1);
    EXPECT_EQ(wall.UserName, " ");
    EXPECT_TRUE(Map->CanMove(kX, kY)) << "marked at its first step";
    wall.Run();
    EXPECT_FALSE(Map->CanMove(kX, kY));
    EXPECT_TRUE(wall.CellBlocked);
    EXPECT_EQ(scene_.ActorList.front().get(), &wall) << "walls are drawn before every other creature";
    EXPECT_EQ(scene_.ActorList.back().get(), &other);

    // A reloaded window has lost the mark: the standing wall blocks its cell again at its next step.
    Map->UpdateMapPos(kX + 35, kY, false);
    EXPECT_TRUE(Map->CanMove(kX, kY));
    wall.Run();
    EXPECT_FALSE(Map->CanMove(kX, kY));

    // Breaking keeps the still body of its damage level while the dying frames play over it.
    const TActorActionTable& t = MonsterActionTables[17];
    Tell(wall, kActDie, 1);
    EXPECT_EQ(wall.BodyFrameOverride, t[ActStand].Start + 1);
    EXPECT_TRUE(wall.EffectLayerOn);
    EXPECT_EQ(wall.StartFrame, t[ActDie].Start);
    wall.Run();
    EXPECT_TRUE(Map->CanMove(kX, kY)) << "a dead wall frees its cell";
    EXPECT_FALSE(wall.CellBlocked);
}
