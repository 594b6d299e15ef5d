// The demo folder's map: grass crossed by two paths, a pond, a house with a door, a garden wall,
// trees that stand in front of and behind creatures, flowers and lamps; and one mark.
#include "lib/DemoFolder.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

void ForEachCell(DemoArea area, const auto& visit) {
    for (int x = area.left; x <= area.right; ++x) {
        for (int y = area.top; y <= area.bottom; ++y) visit(x, y);
    }
}

bool OnOutline(DemoArea area, int x, int y) {
    return x == area.left || x == area.right || y == area.top || y == area.bottom;
}

void Ground(MapFixture& map) {
    // Large tiles show on even cells and cover four; the odd cells carry the same number for the
    // footstep sounds.
    ForEachCell({0, 0, kDemoMapSide - 1, kDemoMapSide - 1}, [&](int x, int y) {
        map.Tiles(x, y, static_cast<uint16_t>(kDemoGrassTile + (x / 2 + y / 2) % 2), 0);
    });
    for (DemoArea path : {kDemoPathRow, kDemoPathColumn})
        ForEachCell(path, [&](int x, int y) { map.Tiles(x, y, kDemoPathTile, 0); });
    ForEachCell(kDemoPond, [&](int x, int y) { map.Tiles(x, y, kDemoWaterTile, 0).BlockGround(x, y); });
}

void House(MapFixture& map) {
    ForEachCell(kDemoHouse, [&](int x, int y) {
        map.At(x, y).middle = kDemoFloorSmallTile;
        if (OnOutline(kDemoHouse, x, y) && !(DemoCell{x, y} == kDemoDoor)) map.BlockObject(x, y).Object(x, y, kDemoWallObject, 0);
    });
    // A closed door blocks until it opens.
    map.Door(kDemoDoor.x, kDemoDoor.y, 1, false, 1).Object(kDemoDoor.x, kDemoDoor.y, kDemoDoorObject, 0);
}

}  // namespace

MapFixture DemoMap() {
    MapFixture map(kDemoMapSide, kDemoMapSide);
    Ground(map);
    House(map);
    ForEachCell(kDemoGardenWall, [&](int x, int y) { map.BlockObject(x, y).Object(x, y, kDemoWallObject, 0); });
    for (DemoCell tree : kDemoTrees) map.BlockObject(tree.x, tree.y).Object(tree.x, tree.y, kDemoTreeObject, 0);
    for (DemoCell flower : kDemoFlowers) map.Object(flower.x, flower.y, kDemoFlowerObject, 0);
    for (DemoCell lamp : kDemoLamps) map.Object(lamp.x, lamp.y, kDemoLampObject, 0, kDemoLampFrames, 2, true);
    return map;
}

std::string DemoMapDescList() {
    return DemoMapName + "," + std::to_string(kDemoStart.x) + "," + std::to_string(kDemoStart.y) + "," +
           GbkText(u8"十字路口") + ",65535,0\r\n";
}

}  // namespace vq::tools
