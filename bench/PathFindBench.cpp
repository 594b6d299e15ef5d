// The free move's path finder on a 1000 × 1000 generated maze: a target across the maze, and a
// walled-in target the server could choose (the search then ends at its node budget or when the
// maze runs dry), next to a plain breadth-first search over the same grid (the floor for a grid this
// size). Counters: nodes made per second, and the time of one search.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

#include "world/PathFind.h"

namespace {

using namespace vq;

constexpr int kSide = 1000;

// A perfect maze: rooms on odd cells, corridors carved by a depth-first walk; (1, 1) to (997, 997).
struct Maze {
    Maze() : open(static_cast<size_t>(kSide) * kSide, 0) {
        std::mt19937 random(7);
        std::vector<Cell> stack{{1, 1}};
        Open(1, 1);
        while (!stack.empty()) {
            const Cell c = stack.back();
            Cell choices[4];
            int count = 0;
            for (const Cell d : {Cell{0, -2}, Cell{2, 0}, Cell{0, 2}, Cell{-2, 0}}) {
                const int x = c.x + d.x, y = c.y + d.y;
                if (x > 0 && y > 0 && x < kSide - 1 && y < kSide - 1 && !IsOpen(x, y)) choices[count++] = d;
            }
            if (count == 0) {
                stack.pop_back();
                continue;
            }
            const Cell d = choices[random() % count];
            Open(c.x + d.x / 2, c.y + d.y / 2);
            Open(c.x + d.x, c.y + d.y);
            stack.push_back({c.x + d.x, c.y + d.y});
        }
    }
    void Open(int x, int y) { open[static_cast<size_t>(x) * kSide + y] = 1; }
    void Close(int x, int y) { open[static_cast<size_t>(x) * kSide + y] = 0; }
    bool IsOpen(int x, int y) const { return open[static_cast<size_t>(x) * kSide + y] != 0; }
    std::vector<uint8_t> open;
};

const Maze& TheMaze() {
    static const Maze maze;
    return maze;
}

// The maze with its target corner walled in, and open ground with a walled-in centre.
const Maze& WalledMaze() {
    static const Maze maze = [] {
        Maze m = TheMaze();
        m.Close(996, 997);
        m.Close(997, 996);
        return m;
    }();
    return maze;
}
const Maze& WalledField() {
    static const Maze field = [] {
        Maze m = TheMaze();
        std::fill(m.open.begin(), m.open.end(), 1);
        for (int d = -1; d <= 1; ++d) {
            m.Close(499 + d, 499);
            m.Close(501 + d, 501);
            m.Close(499, 500 + d);
            m.Close(501, 500 + d);
        }
        return m;
    }();
    return field;
}

void Report(benchmark::State& state, double nodes) {
    state.counters["nodes/s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
    state.counters["nodes"] = benchmark::Counter(nodes, benchmark::Counter::kAvgIterations);
}

void Search(benchmark::State& state, const Maze& maze, Cell start, Cell target) {
    TPathFinder finder;
    std::vector<uint32_t> costs;
    const PathCellTest passable = [&maze](int32_t x, int32_t y) { return maze.IsOpen(x, y); };
    double nodes = 0;
    for (auto _ : state) {
        PathResult result = finder.Find(kSide, kSide, start, target, passable, costs);
        nodes += result.NodesMade;
        benchmark::DoNotOptimize(result);
    }
    Report(state, nodes);
}

// Breadth-first over the same cells and neighbours, stopping at the target.
void BreadthFirst(benchmark::State& state, const Maze& maze, Cell start, Cell target) {
    std::vector<int32_t> from;
    double nodes = 0;
    for (auto _ : state) {
        from.assign(static_cast<size_t>(kSide) * kSide, -1);
        std::deque<Cell> queue{start};
        from[static_cast<size_t>(start.x) * kSide + start.y] = 0;
        while (!queue.empty()) {
            const Cell c = queue.front();
            queue.pop_front();
            ++nodes;
            if (c == target) break;
            for (int8_t dir = 0; dir < 8; ++dir) {
                const CellStep s = DirectionStep(dir);
                const int x = c.x + s.dx, y = c.y + s.dy;
                if (x < 0 || y < 0 || x >= kSide || y >= kSide || !maze.IsOpen(x, y)) continue;
                int32_t& seen = from[static_cast<size_t>(x) * kSide + y];
                if (seen >= 0) continue;
                seen = dir;
                queue.push_back({x, y});
            }
        }
        benchmark::DoNotOptimize(from.data());
    }
    Report(state, nodes);
}

constexpr Cell kStart{1, 1};
constexpr Cell kFar{997, 997};
constexpr Cell kCentre{500, 500};

void FindPathAcrossMaze(benchmark::State& state) { Search(state, TheMaze(), kStart, kFar); }
void BfsAcrossMaze(benchmark::State& state) { BreadthFirst(state, TheMaze(), kStart, kFar); }
void FindPathWalledInMaze(benchmark::State& state) { Search(state, WalledMaze(), kStart, kFar); }
void BfsWalledInMaze(benchmark::State& state) { BreadthFirst(state, WalledMaze(), kStart, kFar); }
void FindPathWalledInField(benchmark::State& state) { Search(state, WalledField(), kStart, kCentre); }
void BfsWalledInField(benchmark::State& state) { BreadthFirst(state, WalledField(), kStart, kCentre); }

BENCHMARK(FindPathAcrossMaze)->Unit(benchmark::kMillisecond);
BENCHMARK(BfsAcrossMaze)->Unit(benchmark::kMillisecond);
BENCHMARK(FindPathWalledInMaze)->Unit(benchmark::kMillisecond);
BENCHMARK(BfsWalledInMaze)->Unit(benchmark::kMillisecond);
BENCHMARK(FindPathWalledInField)->Unit(benchmark::kMillisecond);
BENCHMARK(BfsWalledInField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
