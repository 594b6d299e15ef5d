/*
 * Searches a grid for a path in the A* manner, taking the node with the lowest sum of steps made
 * and estimated steps left. Nodes sit in one array and link to their parents by index; the queue
 * is an array of buckets, one per priority, chained through the same nodes. Find runs the search,
 * then follows the parent links back to build the waypoints and the cell list before it clears the
 * nodes. The caller's costs array holds the best step count per cell during the search and keeps
 * it afterwards.
 */
#include "world/PathFind.h"

#include <algorithm>
#include <cstdlib>

namespace vq {

namespace {

// A cell's best steps when it may never be entered: no step count is below it.
constexpr uint32_t kClosed = 0;
constexpr int32_t kNoNode = -1;

}  // namespace

// Columns plus rows: (2, 3) to (5, 1) gives 3 + 2 = 5. Where one step changes both, this exceeds
// the steps really left, so a path found need not be the shortest.
int32_t Judge(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
    return std::abs(targetX - x) + std::abs(targetY - y);
}

// Puts the node on top of its bucket's chain, so among equal priorities the newest is taken first.
// A priority below lowest_ moves it back down, or Pop would miss the node.
void TPathFinder::Push(uint32_t node, uint32_t priority) {
    if (priority >= buckets_.size()) buckets_.resize(size_t{priority} + 1, kNoNode);
    nodes_[node].below = buckets_[priority];
    buckets_[priority] = static_cast<int32_t>(node);
    lowest_ = std::min<size_t>(lowest_, priority);
}

int32_t TPathFinder::Pop() {
    while (lowest_ < buckets_.size() && buckets_[lowest_] == kNoNode) ++lowest_;
    if (lowest_ == buckets_.size()) return kNoNode;
    const int32_t node = buckets_[lowest_];
    buckets_[lowest_] = nodes_[static_cast<size_t>(node)].below;
    return node;
}

// Buckets below lowest_ are already empty, so filling starts there. The array keeps its size for
// the next search.
void TPathFinder::EmptyQueue() {
    std::fill(buckets_.begin() + static_cast<std::ptrdiff_t>(std::min(lowest_, buckets_.size())), buckets_.end(),
              kNoNode);
    lowest_ = buckets_.size();
}

PathResult TPathFinder::Find(int32_t width, int32_t height, Cell start, Cell target, const PathCellTest& passable,
                             std::vector<uint32_t>& costs, std::span<const Cell> occupied, uint32_t nodeBudget) {
    PathResult result;
    nodes_.clear();
    EmptyQueue();
    const auto inGrid = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < width && y < height; };
    // Returns the default result and leaves costs as the caller passed it.
    if (!inGrid(start.x, start.y) || !inGrid(target.x, target.y)) return result;
    costs.assign(static_cast<size_t>(width) * static_cast<size_t>(height), UINT32_MAX);
    const auto at = [&](int32_t x, int32_t y) -> uint32_t& {
        return costs[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
    };
    // An occupied target is closed as well and cannot be reached, unless it is also the start,
    // which is reopened below.
    for (const Cell cell : occupied) {
        if (inGrid(cell.x, cell.y)) at(cell.x, cell.y) = kClosed;
    }
    // Every node descends from the start, so no path steps back onto it.
    at(start.x, start.y) = 0;
    const auto priority = [&](int32_t x, int32_t y, uint32_t cost) {
        return static_cast<uint32_t>(Judge(x, y, target.x, target.y)) + cost;
    };
    // The start's direction of -1 differs from all real ones (0 to 7), which Waypoints relies on
    // to end the first run.
    nodes_.push_back({0, start.x, start.y, -1, kNoNode, kNoNode});
    Push(0, priority(start.x, start.y, 0));
    while (result.Outcome != PathOutcome::BudgetSpent) {
        const int32_t taken = Pop();
        if (taken == kNoNode) break;
        const uint32_t index = static_cast<uint32_t>(taken);
        ++result.NodesTaken;
        // A copy, because push_back below may move the array and would leave a reference dangling.
        const Node node = nodes_[index];
        if (node.x == target.x && node.y == target.y) {
            result.Outcome = PathOutcome::Found;
            result.Waypoints = Waypoints(index);
            result.Cells = PathCells(index);
            break;
        }
        for (int8_t dir = 0; dir < 8; ++dir) {
            const CellStep step = DirectionStep(dir);
            const int32_t x = node.x + step.dx;
            const int32_t y = node.y + step.dy;
            if (!inGrid(x, y)) continue;
            // A cell already reached in as few steps is not tried again; that includes every cell of
            // the parent's own chain, whose steps are fewer, and the closed cells.
            const uint32_t cost = node.cost + 1;
            uint32_t& best = at(x, y);
            if (cost >= best) continue;
            // Never reached before: the ground is asked once.
            if (best == UINT32_MAX && !passable(x, y)) {
                best = kClosed;
                continue;
            }
            // The budget counts nodes made, the start included. This break leaves only the
            // direction loop; the outcome ends the outer one.
            if (nodes_.size() >= nodeBudget) {
                result.Outcome = PathOutcome::BudgetSpent;
                break;
            }
            // A cell reached again in fewer steps gets a second node, while its earlier one stays
            // in the queue.
            best = cost;
            nodes_.push_back({cost, x, y, dir, static_cast<int32_t>(index), kNoNode});
            Push(static_cast<uint32_t>(nodes_.size() - 1), priority(x, y, cost));
        }
    }
    result.NodesMade = static_cast<uint32_t>(nodes_.size());
    nodes_.clear();
    EmptyQueue();
    return result;
}

// Gives the first cell of each straight run, then the target; the start is left out unless it is
// the target. Going (0, 0), (1, 0), (2, 0), (2, 1) yields (1, 0), (2, 1), (2, 1), the target twice
// because the last run is one cell long.
std::vector<Cell> TPathFinder::Waypoints(uint32_t targetNode) const {
    std::vector<Cell> reversed;
    const Node* previous = &nodes_[targetNode];
    reversed.push_back({previous->x, previous->y});
    int8_t dir = previous->dir;
    while (previous->parent >= 0) {
        const Node* ancestor = &nodes_[static_cast<size_t>(previous->parent)];
        if (ancestor->dir != dir) {
            reversed.push_back({previous->x, previous->y});
            dir = ancestor->dir;
        }
        previous = ancestor;
    }
    return {reversed.rbegin(), reversed.rend()};
}

// Includes both the start and the target; the start's parent of -1 ends the walk.
std::vector<Cell> TPathFinder::PathCells(uint32_t targetNode) const {
    std::vector<Cell> cells;
    for (int32_t at = static_cast<int32_t>(targetNode); at >= 0; at = nodes_[static_cast<size_t>(at)].parent) {
        cells.push_back({nodes_[static_cast<size_t>(at)].x, nodes_[static_cast<size_t>(at)].y});
    }
    return {cells.rbegin(), cells.rend()};
}

}  // namespace vq
