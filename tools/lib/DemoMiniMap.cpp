// The demo map's minimap: an overview picture in "Data/mmap" (1.5 pixels across and 1 down per map
// cell, coloured as the map is laid out) and the gate's answer to the minimap request.
#include "lib/DemoMiniMap.h"

#include "core/ProtocolIds.h"
#include "lib/DemoFolder.h"
#include "lib/DemoPlay.h"
#include "lib/DemoWorldLayout.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr uint32_t kGrass = 0xFF336633u;
constexpr uint32_t kPath = 0xFFCC9966u;
constexpr uint32_t kWater = 0xFF3366CCu;
constexpr uint32_t kHouse = 0xFF996633u;
constexpr uint32_t kWall = 0xFF999999u;
constexpr uint32_t kEdge = 0xFFCC9933u;
constexpr int kEdgeWidth = 2;

uint32_t CellColour(DemoCell cell) {
    if (kDemoHouse.Holds(cell)) return kHouse;
    if (kDemoGardenWall.Holds(cell)) return kWall;
    if (kDemoPond.Holds(cell)) return kWater;
    if (kDemoPathRow.Holds(cell) || kDemoPathColumn.Holds(cell)) return kPath;
    return kGrass;
}

}  // namespace

DemoLibrary DemoMiniMapLibrary() {
    // A width of whole 4-pixel groups: the library reader takes width × height bytes into rows padded
    // to 4, so a narrower row would leave the end of the top rows (the edge's top) empty.
    const int width = (kDemoMapSide * 48 / 32 + 3) / 4 * 4, height = kDemoMapSide;
    FixturePicture overview{width, height, 0, 0, std::vector<uint32_t>(size_t(width) * height)};
    // The map's cells, inside a gold edge that sets the overview off from the world it lies on.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < kEdgeWidth || y < kEdgeWidth || x >= width - kEdgeWidth || y >= height - kEdgeWidth;
            overview.argb[size_t(y) * width + x] = edge ? kEdge : CellColour({x * 32 / 48, y});
        }
    }
    DemoLibrary library{"Data/mmap.qil", {}, 0, {}};
    PlacePicture(library.pictures, kDemoMiniMapNumber, overview);
    return library;
}

std::string DemoMiniMapMarks() {
    // A mark of the small view (any kind but "0") on the house, clear of the player's dot at the start.
    const DemoCell house{(kDemoHouse.left + kDemoHouse.right) / 2, (kDemoHouse.top + kDemoHouse.bottom) / 2};
    return DemoMapName + "," + std::to_string(house.x) + "," + std::to_string(house.y) + "," + GbkText(u8"民居") +
           ",16776960,1\r\n";
}

std::string DemoPlay::MiniMap() {
    Say("the minimap is shown");
    return DemoTextFrame(DemoHeader(msgid::kMiniMap, 0, kDemoMiniMapNumber + 1), "");
}

}  // namespace vq::tools
