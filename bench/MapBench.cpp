// Map files of a 1000 × 1000 map: the map window moved across the map, and the whole-map grid
// loaded, each next to reading the same file with one read into memory (the physical floor). The
// ratios printed at the end are time / floor (target <= 3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "BenchTimes.h"
#include "lib/MapFileWriter.h"
#include "platform/fs/FileReader.h"
#include "platform/fs/GamePath.h"
#include "world/MapUnit.h"
#include "world/QuickSearchMap.h"

namespace {

using namespace vq;

constexpr int kSide = 1000;
constexpr const char* kMapName = "bench";

// A game folder holding one 1000 × 1000 map of 12-byte cells, removed at the end.
struct BenchFolder {
    BenchFolder() {
        folder = std::filesystem::temp_directory_path() / ("vq-mapbench-" + std::to_string(::getpid()));
        tools::MapFixture map(kSide, kSide);
        std::mt19937 random(3);
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                if (random() % 5 == 0) map.BlockGround(x, y);
                map.Tiles(x, y, static_cast<uint16_t>(random() % 4000), 0);
            }
        }
        tools::WriteMapFile((folder / "Map" / (std::string(kMapName) + ".map")).string(), map);
        fs::SetGameFolder(folder.string());
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

const std::string kPath = ".\\Map\\" + std::string(kMapName) + ".map";

// The floor: the whole file with one read into a buffer made beforehand.
void OneRead(benchmark::State& state) {
    Folder();
    std::unique_ptr<fs::FileReader> file = fs::FileReader::Open(fs::ResolvePath(kPath));
    if (!file) return state.SkipWithError("no map file");
    std::vector<uint8_t> buffer(file->Size());
    for (auto _ : state) {
        if (!file->ReadAt(0, buffer.data(), buffer.size())) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

// The player walks along one row from the left edge to the right: a load at every block.
void WindowWalk(benchmark::State& state) {
    Folder();
    TMap map;
    for (auto _ : state) {
        map.SwitchMap(kMapName, 0, kSide / 2);
        for (int x = 1; x < kSide; ++x) map.UpdateMapPos(x, kSide / 2, false);
        benchmark::DoNotOptimize(map.CanMove(kSide - 1, kSide / 2));
    }
}

// Every block of the map in turn, row after row (each load reads the 3 × 3 blocks around its block).
void WindowSweep(benchmark::State& state) {
    Folder();
    TMap map;
    map.MapName = kMapName;
    for (auto _ : state) {
        for (int blockY = 0; blockY * TMap::kBlockSide < kSide; ++blockY) {
            for (int blockX = 0; blockX * TMap::kBlockSide < kSide; ++blockX) {
                map.UpdateMapPos(blockX * TMap::kBlockSide, blockY * TMap::kBlockSide, false);
            }
        }
        benchmark::DoNotOptimize(map.CanMove(kSide - 1, kSide - 1));
    }
}

void GridLoad(benchmark::State& state) {
    Folder();
    TQuickSearchMap grid;
    grid.MapName = kMapName;
    for (auto _ : state) {
        grid.Reload(0, 0);
        if (grid.Width != kSide) state.SkipWithError("grid did not load");
        benchmark::DoNotOptimize(grid.IsWalkable(kSide - 1, kSide - 1));
    }
}

BENCHMARK(OneRead)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSweep)->Unit(benchmark::kMillisecond);
BENCHMARK(GridLoad)->Unit(benchmark::kMillisecond);

void PrintRatios(const bench::TimesReporter& times) {
    double floor = times.Time("OneRead");
    if (floor == 0) return;
    for (const char* name : {"WindowWalk", "GridLoad"}) {
        if (double time = times.Time(name)) std::printf("%s / one read = %.2f (target <= 3)\n", name, time / floor);
    }
    const double loads = (kSide / TMap::kBlockSide) * (kSide / TMap::kBlockSide);
    if (double sweep = times.Time("WindowSweep")) {  // in ms
        std::printf("WindowSweep: %.1f us a load (%.0f loads of 120 x 120 cells)\n", sweep * 1000 / loads, loads);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
