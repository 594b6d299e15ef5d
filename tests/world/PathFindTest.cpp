// The free move's path finder on ASCII grids ('#' a wall, 'S' the start, 'T' the target), its tie
// order against the sorted-list queue it replaces, and its node budget.
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <string>
#include <vector>

#include "world/PathFind.h"

using namespace vq;

namespace {

// Rows are indexed y first and must all be as long as the first, which gives the width. 'S' and
// 'T' only set the two ends and count as open ground; without them both ends stay at (0, 0) until
// the test sets them.
struct Grid {
    // The parameter hides the member and is already moved from when the body runs, so the loops
    // read the grid through Height, Width and At.
    explicit Grid(std::vector<std::string> rows) : rows(std::move(rows)) {
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (At(x, y) == 'S') start = {x, y};
                if (At(x, y) == 'T') target = {x, y};
            }
        }
    }
    int Width() const { return static_cast<int>(rows[0].size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    char At(int x, int y) const { return rows[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
    // The returned test refers to this grid and must not outlive it. At checks no range, so the
    // finder has to test the bounds before it asks.
    PathCellTest Passable() const {
        return [this](int32_t x, int32_t y) { return At(x, y) != '#'; };
    }
    PathResult Find(uint32_t budget = TPathFinder::kDefaultNodeBudget) const {
        TPathFinder finder;
        return Find(finder, budget);
    }
    PathResult Find(TPathFinder& finder, uint32_t budget = TPathFinder::kDefaultNodeBudget) const {
        std::vector<uint32_t> costs;
        return finder.Find(Width(), Height(), start, target, Passable(), costs, {}, budget);
    }
    std::vector<std::string> rows;
    Cell start{0, 0};
    Cell target{0, 0};
};

using Cells = std::vector<Cell>;

}  // namespace

TEST(PathFindTest, WaypointsOfTheGrids) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        PathOutcome outcome;
        Cells waypoints;
    };
    // Waypoints hold the first cell after each change of heading, the first step included, and
    // then the target. "S...T" keeps one heading, which gives (1, 0) and (4, 0). In the third case
    // the last step turns to reach (3, 1), so that cell is listed once as a turn and once as the
    // target.
    const Case cases[] = {
        {"start is target", {"....", ".S..", "...."}, PathOutcome::Found, {{1, 1}}},
        {"straight", {"S...T"}, PathOutcome::Found, {{1, 0}, {4, 0}}},
        {"last step turns: the target twice", {"S..#", "###T"}, PathOutcome::Found, {{1, 0}, {3, 1}, {3, 1}}},
        {"around a wall",
         {"......",
          ".S#T..",
          "..#...",
          "......"},
         PathOutcome::Found,
         {{2, 0}, {3, 1}, {3, 1}}},
        {"walled in",
         {"S.....",
          "...###",
          "...#T#",
          "...###"},
         PathOutcome::NoPath,
         {}},
        {"start off the grid", {"S.T"}, PathOutcome::NoPath, {}},
        {"target off the grid", {"S.T"}, PathOutcome::NoPath, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(c.rows);
        // These ends can't be drawn: a cell holds one letter, and no letter lies off the grid. The
        // names pick the cases, so a name changed in the table must change here too.
        if (std::string(c.name) == "start is target") grid.target = grid.start;
        if (std::string(c.name) == "start off the grid") grid.start = {-1, 0};
        if (std::string(c.name) == "target off the grid") grid.target = {1, 1};
        const PathResult result = grid.Find();
        EXPECT_EQ(result.Outcome, c.outcome);
        EXPECT_EQ(result.Waypoints, c.waypoints);
        if (result.Outcome == PathOutcome::Found) {
            EXPECT_EQ(result.Cells.front(), grid.start);
            EXPECT_EQ(result.Cells.back(), grid.target);
            // The full path must be unbroken and free of walls; a diagonal step also counts as
            // distance 1.
            for (size_t i = 1; i < result.Cells.size(); ++i) {
                EXPECT_EQ(CellDistance(result.Cells[i - 1].x, result.Cells[i - 1].y, result.Cells[i].x,
                                       result.Cells[i].y),
                          1);
                EXPECT_NE(grid.At(result.Cells[i].x, result.Cells[i].y), '#');
            }
        }
    }
}

TEST(PathFindTest, AnOccupiedCellIsImpassableForThatSearch) {
    Grid grid({"S.T"});
    TPathFinder finder;
    std::vector<uint32_t> costs;
    const Cell occupied{1, 0};
    const PathCellTest free = [&](int32_t x, int32_t y) { return grid.Passable()(x, y) && Cell{x, y} != occupied; };
    EXPECT_EQ(finder.Find(3, 1, grid.start, grid.target, free, costs).Outcome, PathOutcome::NoPath);
    // Same finder and cost buffer as the refused search, so nothing of that refusal may carry
    // over.
    EXPECT_EQ(finder.Find(3, 1, grid.start, grid.target, grid.Passable(), costs).Outcome, PathOutcome::Found);
    // The same from the occupied cells marked before the search; cells off the grid are ignored, the
    // start holds its own creature, and an occupied target cannot be reached.
    const Cell marked[] = {{7, 9}, grid.start, occupied};
    EXPECT_EQ(finder.Find(3, 1, grid.start, grid.target, grid.Passable(), costs, marked).Outcome, PathOutcome::NoPath);
    Grid open({"S..", "...", "..T"});
    const PathResult around = finder.Find(3, 3, open.start, open.target, open.Passable(), costs, marked);
    EXPECT_EQ(around.Outcome, PathOutcome::Found);
    EXPECT_EQ(around.Cells, (Cells{{0, 0}, {1, 1}, {2, 2}}));
    const Cell onTarget[] = {open.target};
    EXPECT_EQ(finder.Find(3, 3, open.start, open.target, open.Passable(), costs, onTarget).Outcome,
              PathOutcome::NoPath);
}

TEST(PathFindTest, TheGroundIsAskedOncePerCell) {
    Grid grid({"S.#.", ".#..", "...T"});
    std::vector<int> asked(12, 0);
    const PathCellTest counting = [&](int32_t x, int32_t y) {
        ++asked[size_t(y * 4 + x)];
        return grid.At(x, y) != '#';
    };
    TPathFinder finder;
    std::vector<uint32_t> costs;
    EXPECT_EQ(finder.Find(4, 3, grid.start, grid.target, counting, costs).Outcome, PathOutcome::Found);
    // At most one, not exactly one: a search may end before it has tried each cell, but a cell
    // reached from several neighbours must not be asked about again.
    for (int count : asked) EXPECT_LE(count, 1);
}

namespace {

// The queue the buckets stand in for: a list sorted by priority, a new entry before the first whose
// priority is not lower (so the newest of equal priorities comes first), every tried cell checked
// against the parent's chain. Answers the waypoints.
Cells ListSearch(const Grid& grid) {
    struct Node {
        int cost, x, y, dir;
        const Node* parent;
    };
    // A list keeps its elements in place as it grows; the parent links and the queue point into
    // it, and a growing vector would leave them dangling.
    std::list<Node> nodes;
    std::list<std::pair<int, const Node*>> queue;
    std::vector<uint32_t> best(static_cast<size_t>(grid.Width() * grid.Height()), UINT32_MAX);
    // Steps go diagonally too, so this sum can exceed the steps left: from (0, 0) to (2, 2) it
    // says 4 where 2 steps do. The path found is therefore not sure to be the shortest, and the
    // order of the queue helps decide which one comes out.
    auto judge = [&](int x, int y) { return std::abs(grid.target.x - x) + std::abs(grid.target.y - y); };
    auto enter = [&](const Node* node, int priority) {
        auto it = queue.begin();
        while (it != queue.end() && it->first < priority) ++it;
        queue.insert(it, {priority, node});
    };
    nodes.push_back({0, grid.start.x, grid.start.y, -1, nullptr});
    enter(&nodes.back(), judge(grid.start.x, grid.start.y));
    while (!queue.empty()) {
        const Node* node = queue.front().second;
        queue.pop_front();
        if (node->x == grid.target.x && node->y == grid.target.y) {
            Cells reversed{{node->x, node->y}};
            // Walks back from the target and notes each cell entered in another direction than its
            // parent. The start's direction of -1 matches none, so the first step is noted as
            // well.
            int d = node->dir;
            for (const Node* prev = node; prev->parent; prev = prev->parent) {
                if (prev->parent->dir != d) {
                    reversed.push_back({prev->x, prev->y});
                    d = prev->parent->dir;
                }
            }
            return {reversed.rbegin(), reversed.rend()};
        }
        for (int dir = 0; dir < 8; ++dir) {
            const CellStep s = DirectionStep(dir);
            const int x = node->x + s.dx, y = node->y + s.dy;
            if (x < 0 || y < 0 || x >= grid.Width() || y >= grid.Height() || grid.At(x, y) == '#') continue;
            bool onChain = false;
            // The start's own best cost is not filled in at first, so this check is what keeps a
            // path from running back through it. Other cells of the chain already hold a lower
            // cost than the one tried.
            for (const Node* a = node; a; a = a->parent) onChain = onChain || (a->x == x && a->y == y);
            const uint32_t cost = static_cast<uint32_t>(node->cost + 1);
            uint32_t& b = best[static_cast<size_t>(x * grid.Height() + y)];
            if (onChain || cost >= b) continue;
            b = cost;
            nodes.push_back({node->cost + 1, x, y, dir, node});
            enter(&nodes.back(), judge(x, y) + node->cost + 1);
        }
    }
    return {};
}

}  // namespace

TEST(PathFindTest, TheQueueTakesNodesInTheSortedListsOrder) {
    // One finder for every round: a search that ends with nodes still queued leaves none to the next.
    TPathFinder finder;
    // A fixed seed gives the same 60 grids in every run, so the round named in a failure can be
    // made again.
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> rows(12, std::string(16, '.'));
        for (std::string& row : rows) {
            for (char& c : row) c = random() % 4 == 0 ? '#' : '.';
        }
        Grid grid(rows);
        grid.start = {static_cast<int32_t>(random() % 16), static_cast<int32_t>(random() % 12)};
        grid.target = {static_cast<int32_t>(random() % 16), static_cast<int32_t>(random() % 12)};
        // Goes into the grid's own copy of the rows. Both ends become open ground, but walls may
        // still part them, and then both searches must answer an empty list.
        grid.rows[static_cast<size_t>(grid.start.y)][static_cast<size_t>(grid.start.x)] = '.';
        grid.rows[static_cast<size_t>(grid.target.y)][static_cast<size_t>(grid.target.x)] = '.';
        SCOPED_TRACE(round);
        EXPECT_EQ(grid.Find(finder).Waypoints, ListSearch(grid));
    }
}

TEST(PathFindTest, EqualPrioritiesTakeTheLaterDirectionFirst) {
    // From the start, up-right (1) and right (2) both lead toward the target at equal priority: the
    // later direction is expanded first, so the path starts to the right.
    Grid grid({"......",
               "S....T",
               "......"});
    // In ListSearch's sums the step right to (1, 1) scores 1 + 4 = 5 and the one up-right to (1,
    // 0) scores 1 + 5 = 6.
    EXPECT_EQ(grid.Find().Waypoints, (Cells{{1, 1}, {5, 1}}));
    // Ties on the way down-right: direction 3 is tried after 2, and wins.
    Grid diagonal({"S...",
                   "....",
                   "...T"});
    EXPECT_EQ(diagonal.Find().Waypoints, ListSearch(diagonal));
}

TEST(PathFindTest, AWalledInTargetOnALargeMapStopsAtTheNodeBudget) {
    constexpr int kSide = 1000;
    std::vector<std::string> rows(kSide, std::string(kSide, '.'));
    // Closes all eight cells around (500, 500), corners included, because a diagonal step could
    // enter through an open one.
    for (int d = -1; d <= 1; ++d) {
        rows[499][static_cast<size_t>(500 + d)] = rows[501][static_cast<size_t>(500 + d)] = '#';
        rows[static_cast<size_t>(500 + d)][499] = rows[static_cast<size_t>(500 + d)][501] = '#';
    }
    Grid grid(rows);
    grid.start = {0, 0};
    grid.target = {500, 500};
    const PathResult result = grid.Find();
    // Outside the ring 999,991 cells are open, and going through them all would end in NoPath.
    // BudgetSpent shows that the budget stopped the search first.
    EXPECT_EQ(result.Outcome, PathOutcome::BudgetSpent);
    EXPECT_LE(result.NodesMade, TPathFinder::kDefaultNodeBudget);
    EXPECT_TRUE(result.Waypoints.empty());

    // A small budget ends even a search that would have found its way.
    Grid open({"S.........T"});
    // The target lies ten steps away, more than three nodes can cover.
    EXPECT_EQ(open.Find(3).Outcome, PathOutcome::BudgetSpent);
}
