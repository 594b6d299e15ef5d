// Map files from hostile bytes: the map window at a few places and the whole-map grid read the same
// file, and the grid answers as the window does wherever the window holds the map.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fs/GamePath.h"
#include "world/MapUnit.h"
#include "world/QuickSearchMap.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("vq-mapfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Map");
        vq::fs::SetGameFolder(path.string());
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vq;
    // The first byte picks the cell size (a listed name has 14-byte cells).
    const std::string name = size > 0 && data[0] & 1 ? "NEW0150" : "fuzz";
    {
        std::ofstream out(Folder() / "Map" / (name + ".map"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TQuickSearchMap grid;
    grid.MapName = name;
    grid.Reload(0, 0);

    TMap map;
    for (int32_t at : {0, 45, 130, 2100}) {
        map.SwitchMap(name, at, at);
        // Where a damaged file ends is read cell by cell by the window and in chunks by the grid; the two
        // are compared on whole files.
        const size_t cellSize = map.WideCells ? 14 : 12;
        const bool whole = size >= 52 + size_t(map.Width) * map.Height * cellSize;
        for (int32_t x = map.OriginX; x < map.OriginX + 120; x += 7) {
            for (int32_t y = map.OriginY; y < map.OriginY + 120; y += 5) {
                if (whole && x < grid.Width && y < grid.Height && grid.IsWalkable(x, y) != map.CanMove(x, y))
                    __builtin_trap();
            }
        }
        map.OpenDoor(at, at);
        map.CloseDoor(at, at);
        map.MarkCanWalk(at, at, false);
        (void)map.CellAt(at, at);
    }
    return 0;
}
