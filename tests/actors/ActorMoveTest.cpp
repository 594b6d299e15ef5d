// Moves: a creature slides from its origin cell to its destination by pixel steps, one frame per move
// tick; hurried creatures skip frames, rushes never do; a step back plays two frames per tick.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Actor.h"
#include "support/PlayFixture.h"
#include "world/Directions.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace actor_move_test {

constexpr int32_t kMonster = 11 | (21 << 16);  // a plain creature of the standard monster layout: walks in 6 frames

class ActorMoveTest : public test::PlayFixture {
protected:
    // A creature on (20, 20) told to move to the cell in `dir` (or behind it for a step back).
    TActor& Move(int32_t action, uint8_t dir, int32_t id = 1) {
        TActor& a = Add(id, 20, 20, kMonster, dir);
        Cell to = action == kActStepBack ? CellBehind(20, 20, dir) : CellInFront(20, 20, dir);
        a.QueueMsg(static_cast<uint16_t>(action), to.x, to.y, dir, kMonster, 0, {}, 0);
        a.HandleQueuedMsgs();
        return a;
    }
    // Where the creature is drawn, in pixels from the map's origin.
    static int32_t DrawnX(const TActor& a) { return a.DisplayX * 48 + a.ShiftX; }
    static int32_t DrawnY(const TActor& a) { return a.DisplayY * 32 + a.ShiftY; }
};

TEST_F(ActorMoveTest, WalkingOneCellInEachDirectionSlidesByPixelSteps) {
    for (uint8_t dir = 0; dir < 8; ++dir) {
        TActor& a = Move(kActWalk, dir, dir + 1);
        const CellStep step = DirectionStep(dir);
        const int32_t x0 = 20 * 48, y0 = 20 * 32;
        EXPECT_EQ(DrawnX(a), x0) << "before the first tick, direction " << int(dir);
        EXPECT_EQ(DrawnY(a), y0);
        for (int32_t cur = 1; cur <= 6; ++cur) {
            ASSERT_TRUE(a.MoveStep(0));
            const int32_t px = static_cast<int32_t>(std::nearbyint(8.0 * cur));
            const int32_t py = static_cast<int32_t>(std::nearbyint(32.0 / 6 * cur));
            EXPECT_EQ(DrawnX(a), x0 + step.dx * px) << "direction " << int(dir) << " frame " << cur;
            EXPECT_EQ(DrawnY(a), y0 + step.dy * py) << "direction " << int(dir) << " frame " << cur;
        }
        EXPECT_EQ(a.Action, 0) << "the walk ends on its last frame";
        EXPECT_TRUE(a.ActionEnded);
        EXPECT_EQ(a.DisplayX, 20 + step.dx);
        EXPECT_EQ(a.DisplayY, 20 + step.dy);
        EXPECT_EQ(a.ShiftX, 0);
        EXPECT_EQ(a.ShiftY, 0);
    }
}

TEST_F(ActorMoveTest, TheDrawnCellChangesAtTheRoundingOfTheFramesLeft) {
    struct Case {
        uint8_t dir;
        int32_t cur;
        int32_t displayX;  // relative to the origin 20
        int32_t shiftX;
    };
    // Right: from the destination once half the frames are played (3 / 6 rounds to even 0). Up-right
    // (frames left + 2): from the destination only from frame 5 on.
    const Case cases[] = {
        {2, 0, 0, 0}, {2, 2, 0, 16}, {2, 3, 1, -24}, {2, 6, 1, 0},
        {1, 4, 0, 32}, {1, 5, 1, -8},
    };
    for (const Case& c : cases) {
        TActor& a = Add(1, 21, 19, kMonster);
        if (c.dir == 2) a.CellY = 20;
        a.ComputeStepOffset(c.dir, 1, c.cur, 6);
        EXPECT_EQ(a.DisplayX - 20, c.displayX) << int(c.dir) << " " << c.cur;
        EXPECT_EQ(a.ShiftX, c.shiftX) << int(c.dir) << " " << c.cur;
    }
    TActor& a = Add(1, 21, 19, kMonster);
    a.ShiftX = 7;
    a.ComputeStepOffset(9, 1, 2, 6);
    EXPECT_EQ(a.ShiftX, 7) << "a direction above 7 keeps the shift";
    a.ComputeStepOffset(2, 1, 2, 0);
    EXPECT_EQ(a.DisplayX, 21) << "no frames count as one";
}

TEST_F(ActorMoveTest, HurriedWalkersSkipFramesButRushesDoNot) {
    TActor& walker = Move(kActWalk, 2);
    for (int i = 0; i < 3; ++i) walker.QueueMsg(kActTurn, 21, 20, 2, 0, 0, {}, 0);
    walker.MoveStep(0);
    EXPECT_EQ(walker.CurrentFrame - walker.StartFrame, 1) << "two frames per tick";
    walker.MoveStep(0);
    walker.MoveStep(0);
    EXPECT_EQ(walker.Action, 0) << "six frames in three ticks";

    TActor& rusher = Move(kActRush, 2, 2);
    for (int i = 0; i < 3; ++i) rusher.QueueMsg(kActTurn, 21, 20, 2, 0, 0, {}, 0);
    int ticks = 0;
    while (rusher.Action != 0 && ticks < 10) {
        rusher.MoveStep(0);
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
}

TEST_F(ActorMoveTest, StepBackPlaysBackwardsInHalfTheTicksAndPausesThePlayer) {
    TActor& a = Move(kActStepBack, 2);
    Actors.PlayerActor = &a;
    EXPECT_EQ(a.Dir, 2) << "the facing is kept";
    EXPECT_EQ(a.CellX, 19);
    const int32_t x0 = 20 * 48;
    for (int32_t tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(a.MoveStep(0));
        EXPECT_EQ(a.CurrentFrame, a.EndFrame - 2 * tick + 1) << "two frames per tick, backwards";
        EXPECT_EQ(DrawnX(a), x0 - 16 * tick);
    }
    EXPECT_EQ(a.Action, 0);
    EXPECT_EQ(Guards.ActionPauseTime, 1000u);
    EXPECT_EQ(Guards.ActionPauseStart, clock_.NowMs());
}

TEST_F(ActorMoveTest, RushBackReturnsToItsCellAndOtherActionsAreNoMoves) {
    // The rush keeps its cell: it lunges from the cell behind into it and is put back.
    TActor& a = Move(kActRushBack, 4);
    EXPECT_EQ(a.CellY, 20);
    a.MoveStep(0);
    a.MoveStep(0);
    EXPECT_EQ(a.Action, kActRushBack);
    EXPECT_EQ(DrawnY(a), 19 * 32 + 11);
    a.MoveStep(0);
    EXPECT_EQ(a.Action, 0) << "ends three frames before the last";
    EXPECT_EQ(a.CellY, 20);
    EXPECT_EQ(a.DisplayY, 20);
    EXPECT_EQ(a.ShiftY, 0);

    TActor& hitter = Add(2, 30, 30, kMonster);
    hitter.QueueMsg(kActHit, 30, 30, 0, 0, 0, {}, 0);
    hitter.HandleQueuedMsgs();
    EXPECT_FALSE(hitter.MoveStep(0));
}

TEST_F(ActorMoveTest, MultiCellMoveTakesItsCellsAndTheOverloadIsChecked) {
    TActor& a = Add(1, 20, 20, kMonster, 2);
    Actors.PlayerActor = &a;
    a.MultiMoveSteps = 3;
    a.MultiMoveX = 23;
    a.MultiMoveY = 20;
    a.Abil.HandWeight = 11;
    a.Abil.MaxHandWeight = 10;
    a.QueueMsg(kActMultiMove, 20, 20, 2, 0, 0, {}, 0);
    a.HandleQueuedMsgs();
    EXPECT_EQ(a.CellX, 23);
    EXPECT_EQ(a.MoveSteps, 3);
    EXPECT_EQ(DrawnX(a), 20 * 48);
    a.MoveStep(0);
    EXPECT_TRUE(Guards.Overloaded);
    EXPECT_EQ(DrawnX(a), 20 * 48 + 24) << "three cells in six frames";
    for (int i = 0; i < 5; ++i) a.MoveStep(0);
    EXPECT_EQ(a.Action, 0);
    EXPECT_EQ(DrawnX(a), 23 * 48);
}

}  // namespace actor_move_test
