/*
 * Checks the grid arithmetic for eight directions, numbered clockwise from 0 for up with y growing
 * downward, along with a few small lookups. Each direction test runs a table of cells and literal
 * answers through the step, turn and aim functions. Two rules aim at a target: DirectionToward
 * works by cell offsets, while the angle functions go by the slope and answer in 8 or 16 steps.
 * The transforming ids live in the shared World state, so their test resets it before and after
 * use.
 */
#include "world/Directions.h"

#include <gtest/gtest.h>

#include "world/MSharePlay.h"

using namespace vq;

TEST(DirectionsTest, StepsOfTheEightDirections) {
    struct Case {
        int32_t dir, dx, dy, back, before, after;
    };
    // The opposite is four steps round and the neighbours wrap: direction 1 moves by (1, -1), its
    // opposite is 5, and 7 is followed by 0.
    const Case cases[] = {
        {0, 0, -1, 4, 7, 1}, {1, 1, -1, 5, 0, 2}, {2, 1, 0, 6, 1, 3},  {3, 1, 1, 7, 2, 4},
        {4, 0, 1, 0, 3, 5},  {5, -1, 1, 1, 4, 6}, {6, -1, 0, 2, 5, 7}, {7, -1, -1, 3, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        int32_t x = 10, y = 20;
        StepInDirection(c.dir, x, y);
        EXPECT_EQ((Cell{x, y}), (Cell{10 + c.dx, 20 + c.dy}));
        // The step functions change x and y in place, so the start cell is restored before each
        // one.
        x = 10, y = 20;
        StepTwoInDirection(c.dir, x, y);
        EXPECT_EQ((Cell{x, y}), (Cell{10 + 2 * c.dx, 20 + 2 * c.dy}));
        x = 10, y = 20;
        StepThreeInDirection(c.dir, x, y);
        EXPECT_EQ((Cell{x, y}), (Cell{10 + 3 * c.dx, 20 + 3 * c.dy}));
        EXPECT_EQ(CellInFront(10, 20, c.dir), (Cell{10 + c.dx, 20 + c.dy}));
        EXPECT_EQ(CellBehind(10, 20, c.dir), (Cell{10 - c.dx, 20 - c.dy}));
        EXPECT_EQ(BackDirection(c.dir), c.back);
        EXPECT_EQ(DirectionBefore(c.dir), c.before);
        EXPECT_EQ(DirectionAfter(c.dir), c.after);
        // One step toward the neighbour cell is the direction itself.
        EXPECT_EQ(DirectionToward(10, 20, 10 + c.dx, 20 + c.dy), c.dir);
        // A target five cells out along the same line keeps the exact slope. The 16-step answer is
        // then double the 8-step one, such as 6 for direction 3, and odd values lie between the
        // eight.
        EXPECT_EQ(AngleDirection8(10, 20, 10 + 5 * c.dx, 20 + 5 * c.dy), c.dir);
        EXPECT_EQ(AngleDirection16(10, 20, 10 + 5 * c.dx, 20 + 5 * c.dy), 2 * c.dir);
    }
}

TEST(DirectionsTest, DirectionsOutsideTheEightChangeNothing) {
    for (int32_t dir : {-1, 8, 255, 100000}) {
        SCOPED_TRACE(dir);
        int32_t x = 3, y = 4;
        StepInDirection(dir, x, y);
        StepThreeInDirection(dir, x, y);
        EXPECT_EQ((Cell{x, y}), (Cell{3, 4}));
        EXPECT_EQ(CellInFront(3, 4, dir), (Cell{3, 4}));
        EXPECT_EQ(CellBehind(3, 4, dir), (Cell{3, 4}));
        // 0 is also the true opposite of 4, so this answer alone does not tell a bad direction
        // from a good one; IsDirection does.
        EXPECT_EQ(BackDirection(dir), 0);
        EXPECT_FALSE(IsDirection(dir));
    }
}

TEST(DirectionsTest, DirectionTowardFollowsTheCellRule) {
    struct Case {
        int32_t x1, y1, x2, y2, dir;
    };
    // A small sideways offset is dropped for a far target: (10,10) to (11,15) gives 4, but (12,15)
    // gives 3. The rows are not treated alike, since a far target one row up gives 2 and one row
    // down gives 3.
    const Case cases[] = {
        {10, 10, 10, 10, 4},  // equal cells
        {10, 11, 15, 10, 2},  // one row below a far target: straight right
        {10, 9, 15, 10, 3},   // one row above keeps the downward part
        {10, 10, 11, 15, 4},  // far below, one column aside: straight down
        {10, 10, 12, 15, 3},
        {10, 10, 3, 10, 6},
        {10, 10, 9, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionToward(c.x1, c.y1, c.x2, c.y2), c.dir) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(DirectionsTest, AngleDirectionsAtTheirBounds) {
    struct Case {
        int32_t dx, dy, dir8, dir16;
    };
    // Here r is |dy| / |dx|. At (1,4) the 8-step answer is already straight down, 4, while the
    // 16-step one is still 7 and turns to 8 only for (1,5). A zero dx has no ratio and must still
    // answer: up for (0,-5), down for equal points.
    const Case cases[] = {
        {3, -1, 1, 3},  {3, 1, 3, 5},   {-3, 1, 6, 11},  {0, 0, 4, 8},    {0, -5, 0, 0},   {-4, 0, 6, 12},
        {2, -5, 1, 1},  // r = 2.5: diagonal
        {2, 5, 3, 7},   {-2, -5, 7, 15}, {-2, 5, 5, 9},
        {-3, -1, 7, 13},  // r = 1/3 is diagonal except down-left
        {4, 1, 2, 4},     // r = 1/4: still horizontal in 16 steps
        {1, 4, 4, 7},     // r = 4: not above 4
        {1, 5, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(AngleDirection8(0, 0, c.dx, c.dy), c.dir8);
        EXPECT_EQ(AngleDirection16(0, 0, c.dx, c.dy), c.dir16);
    }
    // The offsets are 3 and 2, and the expected distance is the larger one, not their sum.
    EXPECT_EQ(CellDistance(1, 1, 4, -1), 3);
    EXPECT_EQ(CellDistance(1, 1, 1, 1), 0);
}

TEST(DirectionsTest, EquipSlotsByKind) {
    // Several kinds may share a slot, as 10 and 11 do, and a kind that cannot be worn gives -1,
    // including 0 and negative values.
    const std::pair<int32_t, int32_t> cases[] = {{10, 0}, {11, 0}, {5, 1},   {30, 2},  {21, 3},  {15, 4},
                                                 {26, 6}, {22, 7}, {25, 9},  {64, 10}, {62, 11}, {7, 12},
                                                 {16, 13}, {29, 14}, {42, 20}, {0, -1},  {31, -1}, {-5, -1}};
    for (auto [kind, slot] : cases) EXPECT_EQ(EquipSlotForKind(kind), slot) << kind;
}

TEST(DirectionsTest, TransformingIdsAreBounded) {
    World.Reset();
    AddTransformingId(7);
    AddTransformingId(7);
    EXPECT_TRUE(IsTransformingId(7));
    RemoveTransformingId(7);
    EXPECT_TRUE(IsTransformingId(7)) << "one entry goes per removal";
    RemoveTransformingId(7);
    // The list holds duplicates, so two removals were needed for the two additions; this third one
    // finds nothing and must do no harm.
    RemoveTransformingId(7);
    EXPECT_FALSE(IsTransformingId(7));
    // A thousand different ids overfill the list. Only its size is checked, not which ids were
    // kept.
    for (int32_t id = 0; id < 1000; ++id) AddTransformingId(id);
    EXPECT_EQ(World.TransformingIds.size(), WorldState::kMaxTransformingIds);
    World.Reset();
}

TEST(DirectionsTest, NumberTexts) {
    EXPECT_EQ(GroupDigits(1234), "1234");
    EXPECT_EQ(GroupDigits(12345), "1,2345");
    // Digits are grouped in fours from the right, and a minus sign is not counted, so -1234 gets
    // no comma.
    EXPECT_EQ(GroupDigits(123456789), "1,2345,6789");
    EXPECT_EQ(GroupDigits(-1234), "-1234");
    EXPECT_EQ(GroupDigits(-12345), "-1,2345");
    EXPECT_EQ(GroupDigits(0), "0");
    // At least one space is added even when the text is already longer than the width, so whatever
    // is appended next stays apart from it.
    EXPECT_EQ(PadWithSpaces("abc", 2), "abc ");
    EXPECT_EQ(PadWithSpaces("abc", 6), "abc   ");
    EXPECT_EQ(PadWithSpaces("", 0), " ");
}
