#pragma once
// The path finder of the free move: a best-first search over a map's cells from a start to a target.
// A node's priority is its steps from the start plus the Manhattan distance to the target; among equal
// priorities the node queued last is taken first, and the eight neighbours are tried in direction
// order 0 (up) to 7, clockwise. The result is the waypoint list: the first cell of every straight run
// of the path, and the target last.
//
// The queue is a binary heap ordered by (priority, newest first), which takes nodes in exactly the
// order of a sorted list with that tie rule. A search makes at most a budget of nodes, so that a target
// the server chose behind walls on a large map ends the search in bounded time.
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
    // About 40 ms of searching on a 1000 × 1000 map (bench/PathFindBench): a target the server walled
    // in gives up within 50 ms, while a path across a whole 1000 × 1000 maze (about 166,000 nodes)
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
    };
    struct Entry {
        int32_t priority;
        uint32_t order;  // later entries are taken first among equal priorities
        uint32_t node;
    };
    void Push(uint32_t node, int32_t priority);
    uint32_t Pop();
    std::vector<Cell> Waypoints(uint32_t targetNode) const;
    std::vector<Cell> PathCells(uint32_t targetNode) const;

    std::vector<Node> nodes_;
    std::vector<Entry> heap_;
    uint32_t nextOrder_ = 0;
};

// |target x - x| + |target y - y|.
int32_t Judge(int32_t x, int32_t y, int32_t targetX, int32_t targetY);

}  // namespace vq
