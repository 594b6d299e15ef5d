// The demo folder's map: a small walled yard with a gate, a few objects and lamps, and one mark.
#include "lib/DemoFolder.h"
#include "platform/text/Gbk.h"

namespace vq::tools {

MapFixture DemoMap() {
    MapFixture map(kDemoMapSide, kDemoMapSide);
    for (int x = 0; x < kDemoMapSide; ++x) {
        for (int y = 0; y < kDemoMapSide; ++y) map.Tiles(x, y, static_cast<uint16_t>(1 + (x + y) % 4), 0);
    }
    // A wall around the yard from (20, 20) to (40, 40), with a closed two-cell gate in its south side.
    for (int i = 20; i <= 40; ++i) {
        for (auto [x, y] : {std::pair{i, 20}, {i, 40}, {20, i}, {40, i}}) map.BlockObject(x, y).Object(x, y, 10, 0);
    }
    for (int x : {30, 31}) {
        map.At(x, 40).front = 0;
        map.Door(x, 40, 1, false, 1).Object(x, 40, 12, 0);
    }
    // Lamps at the yard's corners and a tree in it.
    for (auto [x, y] : {std::pair{21, 21}, {39, 21}, {21, 39}, {39, 39}}) map.Object(x, y, 20, 0, 4, 2, true);
    map.BlockObject(30, 28).Object(30, 28, 30, 0);
    return map;
}

std::string DemoMapDescList() {
    return DemoMapName + "," + "30,30," + GbkText(u8"庭院") + ",65535,0\r\n";
}

}  // namespace vq::tools
