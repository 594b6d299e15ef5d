#include "world/MapUnit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/MapTestFolder.h"

namespace vq {
namespace {

using tools::MapFixture;
using Folder = test::MapTestFolder::Folder;

class MapUnitTest : public test::MapTestFolder {
protected:
    // Records what the map window asks of the download link.
    struct LinkLog {
        bool connected = false;
        std::vector<std::string> requests;
        int reconnects = 0;
    };
    void UseLink(TMap& map) {
        MapDownloadHooks hooks;
        hooks.linkConnected = [this] { return link_.connected; };
        hooks.requestDownload = [this](const std::string& path) { link_.requests.push_back(path); };
        hooks.requestReconnect = [this] { ++link_.reconnects; };
        map.SetDownloadHooks(std::move(hooks));
    }

    LinkLog link_;
};

// A 60 × 50 map with something of every kind at chosen cells.
MapFixture SampleMap(size_t cellSize) {
    MapFixture map(60, 50, cellSize);
    map.Tiles(2, 4, 11, 12).BlockGround(3, 3).BlockObject(4, 4);
    map.Object(5, 6, 300, 7, 4, 2, true);   // an animated light
    map.Object(5, 7, 301, 3);                // a plain object
    map.Door(10, 10, 5, false, 2).Door(10, 11, 5, true);
    map.At(20, 20).secondTiles = 1;
    map.At(20, 20).secondSmall = 1;
    map.At(59, 49).middle = 77;              // the last cell of the file
    return map;
}

TEST_F(MapUnitTest, CellsOfBothSizesAnswerWalkabilityDoorsObjectsAndLights) {
    // Cell size follows the folder and name: NEW0150 of the first folder has 14-byte cells.
    struct Case {
        std::string name;
        size_t cellSize;
    } const cases[] = {{"plain", 12}, {"NEW0150", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMap(Folder::First, c.name, SampleMap(c.cellSize));
        TMap map;
        map.SwitchMap(c.name, 30, 30);
        EXPECT_EQ(map.WideCells, c.cellSize == 14);
        EXPECT_EQ(map.Width, 60);
        EXPECT_EQ(map.Height, 50u);

        EXPECT_TRUE(map.CanMove(2, 4));
        EXPECT_FALSE(map.CanMove(3, 3));  // ground blocked
        EXPECT_FALSE(map.CanMove(4, 4));  // object blocked
        EXPECT_EQ(map.CellAt(2, 4).BackgroundImage(), 11);
        EXPECT_EQ(map.CellAt(2, 4).Middle, 12);

        TMapCell light = map.CellAt(5, 6);
        EXPECT_EQ(light.FrontImage(), 300);
        EXPECT_EQ(light.Area, 7);
        EXPECT_TRUE(light.Blended());
        EXPECT_EQ(light.FrameCount(), 4);
        EXPECT_EQ(light.AnimationPace, 2);
        EXPECT_FALSE(map.CellAt(5, 7).Blended());
        EXPECT_TRUE(map.CanMove(5, 6));  // objects block only through bit 15

        EXPECT_EQ(map.GetDoor(10, 10), 5);
        EXPECT_FALSE(map.IsDoorOpen(10, 10));
        EXPECT_FALSE(map.CanMove(10, 10));  // a closed door
        EXPECT_TRUE(map.IsDoorOpen(10, 11));
        EXPECT_TRUE(map.CanMove(10, 11));
        EXPECT_EQ(map.CellAt(10, 10).DoorState & 0x7F, 2);
        EXPECT_EQ(map.GetDoor(11, 11), 0);

        // The second-library bytes exist only in 14-byte cells.
        EXPECT_EQ(map.CellAt(20, 20).SecondTileLibrary, c.cellSize == 14 ? 1 : 0);
        EXPECT_EQ(map.CellAt(59, 49).Middle, 77);
    }
}

TEST_F(MapUnitTest, FolderAndCellSizeFollowTheMapsPlace) {
    MapFixture narrow(10, 10, 12);
    narrow.BlockGround(1, 1);
    MapFixture wide(10, 10, 14);
    wide.BlockGround(1, 1).Marker(0xA9);
    MapFixture wideOtherMarker(10, 10, 14);
    wideOtherMarker.BlockGround(1, 1).Marker(0xA1);

    // Map "3" is read from the second folder even when the first holds one.
    WriteMap(Folder::First, "3", narrow);
    WriteMap(Folder::Second, "3", wide);
    // The ten listed names have 14-byte cells only in the first folder.
    WriteMap(Folder::Second, "NEW0151", narrow);
    WriteMap(Folder::Second, "TX1", narrow);
    WriteMap(Folder::First, "TX0", narrow);
    WriteMap(Folder::Second, "fox02", narrow);

    struct Case {
        std::string name;
        bool wide;
        bool extended;
    } const cases[] = {
        {"3", true, false}, {"NEW0151", false, false}, {"TX1", false, true}, {"TX0", false, false},
        {"FOX02", false, false},  // a second-folder file whatever the letter case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMap map;
        map.SwitchMap(c.name, 5, 5);
        EXPECT_EQ(map.WideCells, c.wide);
        EXPECT_EQ(map.ExtendedTiles, c.extended);
        EXPECT_FALSE(map.CanMove(1, 1));  // read with the right cell size
        EXPECT_TRUE(map.CanMove(1, 2));
    }

    WriteMap(Folder::Second, "3", wideOtherMarker);
    TMap other;
    other.SwitchMap("3", 5, 5);
    EXPECT_TRUE(other.WideCells);
    WriteMap(Folder::Second, "3", narrow);  // no marker: 12-byte cells
    other.SwitchMap("3", 5, 5);
    EXPECT_FALSE(other.WideCells);
    EXPECT_FALSE(other.CanMove(1, 1));
}

TEST_F(MapUnitTest, TheBlockWindowStopsAtTheMapsEdges) {
    // Every cell of a 130 × 130 map is blocked, so a loaded cell answers false and an unloaded one true.
    MapFixture map(130, 130);
    for (int x = 0; x < 130; ++x) {
        for (int y = 0; y < 130; ++y) map.BlockGround(x, y);
    }
    WriteMap(Folder::First, "edge", map);

    struct Case {
        int x, y;
        int originX, originY;
        int firstLoaded, lastLoaded;  // along both axes
    } const cases[] = {
        {5, 5, 0, 0, 0, 79},          // block 0: 80 cells from 0
        {45, 45, 0, 0, 0, 119},       // block 1: 120 cells from 0
        {125, 125, 80, 80, 80, 129},  // block 3: from 80 up to the map's last cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TMap window;
        window.SwitchMap("edge", c.x, c.y);
        EXPECT_EQ(window.OriginX, c.originX);
        EXPECT_EQ(window.OriginY, c.originY);
        EXPECT_FALSE(window.CanMove(c.firstLoaded, c.firstLoaded));
        EXPECT_FALSE(window.CanMove(c.lastLoaded, c.lastLoaded));
        EXPECT_TRUE(window.CanMove(c.lastLoaded + 1, c.firstLoaded));  // right of the filled area: empty
        EXPECT_TRUE(window.CanMove(c.firstLoaded, c.lastLoaded + 1));
        if (c.originX > 0) {
            EXPECT_FALSE(window.CanMove(c.originX - 1, c.originY));  // left of the window
            EXPECT_FALSE(window.CanMove(c.originX, c.originY - 1));
            EXPECT_EQ(window.GetDoor(c.originX - 1, c.originY), 0);
        }
        // Beyond the store and at hostile coordinates nothing breaks.
        EXPECT_TRUE(window.CanMove(c.originX + 400, c.originY));
        EXPECT_FALSE(window.CanMove(INT32_MIN, INT32_MIN));
        EXPECT_TRUE(window.CanMove(INT32_MAX, INT32_MAX));
        window.OpenDoor(INT32_MAX, INT32_MAX);
        window.MarkCanWalk(INT32_MIN, 0, false);
        window.UpdateMapPos(INT32_MIN, INT32_MAX, false);
        window.UpdateMapPos(INT32_MAX, INT32_MIN, false);
    }
}

TEST_F(MapUnitTest, MovingWithinABlockKeepsTheWindowAndMarks) {
    MapFixture map(200, 200);
    WriteMap(Folder::First, "walk", map);
    TMap window;
    window.SwitchMap("walk", 85, 85);
    window.MarkCanWalk(90, 90, false);
    EXPECT_FALSE(window.CanMove(90, 90));
    window.MarkCanWalk(90, 90, true);
    EXPECT_TRUE(window.CanMove(90, 90));
    window.MarkCanWalk(91, 90, false);

    window.UpdateMapPos(119, 80, false);  // same block: no reload
    EXPECT_FALSE(window.CanMove(91, 90));
    window.UpdateMapPos(120, 80, false);  // next block: read again, the mark is gone
    EXPECT_EQ(window.BlockX, 3);
    EXPECT_EQ(window.OriginX, 80);
    EXPECT_TRUE(window.CanMove(91, 90));

    // A forced update reads the file again (a map that has just arrived).
    map.BlockGround(130, 90);
    WriteMap(Folder::First, "walk", map);
    window.UpdateMapPos(120, 80, true);
    EXPECT_FALSE(window.CanMove(130, 90));
}

TEST_F(MapUnitTest, DoorsOpenOver21CellsAndCloseOver19) {
    MapFixture map(100, 100);
    for (int x = 40; x <= 60; ++x) {
        for (int y = 40; y <= 60; ++y) map.Door(x, y, 3, false);
    }
    map.Door(61, 50, 3, false);                // outside the opening square
    map.Door(50, 51, 4, false);                // another door inside the square
    map.At(45, 45).door = 3;                   // number 3 without the door bit
    WriteMap(Folder::First, "doors", map);
    TMap window;
    window.SwitchMap("doors", 50, 50);

    window.OpenDoor(45, 45);  // a cell whose door byte lacks bit 7: nothing
    EXPECT_FALSE(window.IsDoorOpen(50, 50));

    window.OpenDoor(50, 50);
    struct Cell {
        int x, y;
        bool open;
    };
    for (Cell c : {Cell{40, 40, true}, Cell{60, 60, true}, Cell{61, 50, false}, Cell{50, 51, false}}) {
        EXPECT_EQ(window.IsDoorOpen(c.x, c.y), c.open) << c.x << "," << c.y;
        EXPECT_EQ(window.CanMove(c.x, c.y), c.open) << c.x << "," << c.y;
    }
    EXPECT_TRUE(window.CellAt(45, 45).DoorOpen());  // same number, even without the door bit

    window.CloseDoor(50, 50);  // 19 × 19 from (42, 42) to (60, 60)
    for (Cell c : {Cell{42, 42, false}, Cell{60, 60, false}, Cell{41, 50, true}, Cell{50, 40, true}}) {
        EXPECT_EQ(window.IsDoorOpen(c.x, c.y), c.open) << c.x << "," << c.y;
    }
}

// Cells of map "3" that its file blocks and the window frees, by cell size.
TEST_F(MapUnitTest, MapThreeFixesFreeTheirCellsInTheirOwnBlock) {
    struct Case {
        uint8_t marker;
        size_t cellSize;
        int fixedX, fixedY;  // a fixed cell of this cell size
    } const cases[] = {{0, 12, 624, 278}, {0xA9, 14, 609, 271}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellSize);
        MapFixture map(700, 320, c.cellSize);
        map.Marker(c.marker);
        for (auto [x, y] : {std::pair{c.fixedX, c.fixedY}, {564, 287}, {661, 277}, {c.fixedX + 1, c.fixedY}}) {
            map.BlockGround(x, y).BlockObject(x, y);
        }
        WriteMap(Folder::Second, "3", map);
        MapFixture other(700, 320);
        other.BlockGround(c.fixedX, c.fixedY);
        WriteMap(Folder::Second, "other", other);

        TMap window;
        window.SwitchMap("3", c.fixedX, c.fixedY);
        EXPECT_TRUE(window.CanMove(c.fixedX, c.fixedY));
        EXPECT_FALSE(window.CanMove(c.fixedX + 1, c.fixedY));  // not a listed cell
        EXPECT_FALSE(window.CanMove(564, 287));                 // listed, but in another block
        EXPECT_FALSE(window.CanMove(661, 277));

        // A forced reload of the same block keeps the fixes.
        window.UpdateMapPos(c.fixedX, c.fixedY, true);
        EXPECT_TRUE(window.CanMove(c.fixedX, c.fixedY));
        window.UpdateMapPos(564, 287, false);
        EXPECT_TRUE(window.CanMove(564, 287));

        // Other maps are read as they are.
        window.SwitchMap("other", c.fixedX, c.fixedY);
        EXPECT_FALSE(window.CanMove(c.fixedX, c.fixedY));
    }
}

TEST_F(MapUnitTest, AMissingMapIsAskedForAtMostEvery5000Ms) {
    TMap map;
    UseLink(map);
    link_.connected = true;
    map.SwitchMap("far", 10, 10);
    ASSERT_EQ(link_.requests, std::vector<std::string>{".\\Vq\\Map\\far.map"});
    EXPECT_TRUE(map.CanMove(10, 10));  // an empty window meanwhile

    // The play screen forces a reload every frame while the map is pending.
    for (int frame = 0; frame < 10; ++frame) {
        clock_.Advance(500);
        map.UpdateMapPos(10, 10, true);
    }
    EXPECT_EQ(link_.requests.size(), 1u);
    clock_.Advance(1);
    map.UpdateMapPos(10, 10, true);
    EXPECT_EQ(link_.requests.size(), 2u);
    EXPECT_EQ(PendingCount(), 1u);

    // Two long names that share their first 20 characters are two requests.
    map.SwitchMap("LongMapName_A", 10, 10);
    map.SwitchMap("LongMapName_B", 10, 10);
    EXPECT_EQ(link_.requests.size(), 4u);
    EXPECT_EQ(link_.requests.back(), ".\\Vq\\Map\\LongMapName_B.map");

    // The file arrives: the next load takes it and forgets the request.
    WriteMap(Folder::First, "far", MapFixture(20, 20));
    map.SwitchMap("far", 10, 10);
    EXPECT_EQ(map.Width, 20);
    EXPECT_EQ(PendingCount(), 2u);
}

TEST_F(MapUnitTest, AMissingMapWhileTheLinkIsDownAsksForTheLinkFirst) {
    TMap map;
    UseLink(map);
    map.SwitchMap("far", 10, 10);
    EXPECT_TRUE(link_.requests.empty());
    EXPECT_EQ(link_.reconnects, 1);
    map.UpdateMapPos(10, 10, true);
    EXPECT_EQ(link_.reconnects, 2);

    // The first entry was stamped 5000 ms back: the first retry after the link is up goes at once.
    link_.connected = true;
    clock_.Advance(1);
    map.UpdateMapPos(10, 10, true);
    EXPECT_EQ(link_.requests, std::vector<std::string>{".\\Vq\\Map\\far.map"});

    // A name that leaves the folder is cut to its base name.
    map.SwitchMap("..\\..\\etc\\passwd", 10, 10);
    EXPECT_EQ(link_.requests.back(), ".\\Vq\\Map\\passwd.map");
    // A name with nothing usable asks for nothing.
    map.SwitchMap("..", 10, 10);
    EXPECT_EQ(link_.requests.size(), 2u);
}

TEST_F(MapUnitTest, DamagedHeadersAreRefusedAndTruncatedFilesReadWhatIsThere) {
    MapFixture small(10, 10);
    std::vector<uint8_t> huge = small.Bytes();
    huge[0] = huge[1] = huge[2] = huge[3] = 0xFF;  // 65535 × 65535
    std::vector<uint8_t> wide = small.Bytes();
    wide[0] = 0x01;
    wide[1] = 0x10;  // 4097 columns
    std::vector<uint8_t> tall = small.Bytes();
    tall[2] = 0xE8;
    tall[3] = 0x03;  // 1000 rows: not even one column fits the file
    std::vector<uint8_t> cut = small.Bytes();
    cut.resize(30);
    std::vector<uint8_t> empty = small.Bytes();
    empty[0] = 0;  // no columns

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    } const cases[] = {{"huge", huge}, {"wide", wide}, {"tall", tall}, {"cut", cut}, {"empty", empty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Folder::First, c.name, c.bytes);
        TMap map;
        map.SwitchMap(c.name, 5, 5);
        EXPECT_EQ(map.Width, 0);
        EXPECT_TRUE(map.CanMove(5, 5));
        EXPECT_NE(DebugLog().find("TMap.LoadMapArr: map header refused: .\\Map\\" + c.name + ".map"),
                  std::string::npos);
    }

    // Cut inside column 3, row 4 (and inside a cell): what is there is read, the rest of the map is
    // blocked, and cells beyond the map stay empty.
    MapFixture open(10, 10);
    WriteBytes(Folder::First, "short", open.Bytes(3 * 10 + 4));
    std::vector<uint8_t> bytes = open.Bytes(3 * 10 + 5);
    bytes.resize(bytes.size() - 5);
    WriteBytes(Folder::First, "shorter", bytes);
    for (const std::string name : {"short", "shorter"}) {
        TMap map;
        map.SwitchMap(name, 5, 5);
        EXPECT_EQ(map.Width, 10);
        EXPECT_TRUE(map.CanMove(3, 3));
        EXPECT_FALSE(map.CanMove(3, 4));
        EXPECT_FALSE(map.CanMove(9, 9));
        EXPECT_TRUE(map.CanMove(10, 9));
    }
}

}  // namespace
}  // namespace vq
