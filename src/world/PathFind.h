#pragma once
// The path finder of the free move: a best-first search over a map's cells from a start to a target.
// A node's priority is its steps from the start plus the Manhattan distance to the target; among equal
// priorities the node queued last is taken first, and the eight neighbours are tried in direction
// order 0 (up) to 7, clockwise. The result is the waypoint list: the first cell of every straight run
// of the path, and the target last.
//
// The queue is a bucket per priority, each a stack (newest first), and a cursor on the lowest bucket
// that may hold a node: it takes nodes in exactly the order of a sorted list with that tie rule, at a
// constant cost per node (priorities are small whole numbers, and a step lowers one by at most 1). A
// search makes at most a budget of nodes, so that a target the server chose behind walls on a large
// map ends the search in bounded time. A start or target off the grid has no path.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "world/Directions.h"

namespace vq {

// Whether the ground lets the search step onto a cell (cells outside the grid are never tried). The
// answer must not change during a search: each cell is asked at most once.
using PathCellTest = std::function<bool(int32_t x, int32_t y)>;

enum class PathOutcome : uint8_t { Found, NoPath, BudgetSpent };

struct PathResult {
    PathOutcome Outcome = PathOutcome::NoPath;
    // In walking order; empty unless found. Cells holds every cell of the path from the start to the
    // target, both included.
    std::vector<Cell> Waypoints;
    std::vector<Cell> Cells;
    // Nodes made (the start included) and taken from the queue.
    uint32_t NodesMade = 0;
    uint32_t NodesTaken = 0;
};

class TPathFinder {
public:
    // About 20 ms of searching on a 1000 × 1000 map (bench/PathFindBench): a target the server walled
    // in gives up within 25 ms, while a path across a whole 1000 × 1000 maze (about 166,000 nodes)
    // still fits.
    static constexpr uint32_t kDefaultNodeBudget = 200'000;

    // Searches a width × height grid. costs is the best-step grid (x × height + y), sized and filled
    // here; it is the caller's so that its memory can live with the map. It also keeps the cells found
    // closed: those the ground test refused and the occupied ones (cells creatures hold, marked once
    // before the search), which are never stepped on. The target's own walkability is the caller's to
    // test first.
    PathResult Find(int32_t width, int32_t height, Cell start, Cell target, const PathCellTest& passable,
                    std::vector<uint32_t>& costs, std::span<const Cell> occupied = {},
                    uint32_t nodeBudget = kDefaultNodeBudget);

private:
    struct Node {
        uint32_t cost;
        int32_t x;
        int32_t y;
        int8_t dir;  // the step into this cell; -1 for the start
        int32_t parent;
        int32_t below;  // the node queued before it in its bucket; -1 at the bottom
    };
    void Push(uint32_t node, uint32_t priority);
    // The queued node taken next; -1 when the queue is empty.
    int32_t Pop();
    void EmptyQueue();
    std::vector<Cell> Waypoints(uint32_t targetNode) const;
    std::vector<Cell> PathCells(uint32_t targetNode) const;

    std::vector<Node> nodes_;
    // The newest node of each priority (-1: none), and the lowest priority that may hold one.
    std::vector<int32_t> buckets_;
    size_t lowest_ = 0;
};

// |target x - x| + |target y - y|.
int32_t Judge(int32_t x, int32_t y, int32_t targetX, int32_t targetY);

}  // namespace vq
