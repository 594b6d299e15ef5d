/*
 * Checks TQuickSearchMap against map files that the tests write into a temporary game folder. The
 * first test loads a map whole into the grid and compares it cell by cell with what a TMap window
 * says of the same file, moving the window block by block. The second gives one grid a missing, an
 * oversized and a truncated file in turn, and checks what stays walkable.
 */
#include "world/QuickSearchMap.h"

#include <gtest/gtest.h>

#include <random>

#include "world/MapTestFolder.h"
#include "world/MapUnit.h"

namespace vq {
namespace {

using tools::MapFixture;
using Folder = test::MapTestFolder::Folder;

class QuickSearchMapTest : public test::MapTestFolder {};

// A map with blocked ground, blocked objects, open and closed doors spread at random.
MapFixture RandomMap(int width, int height, size_t cellSize, unsigned seed) {
    MapFixture map(width, height, cellSize);
    std::mt19937 random(seed);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Values 3 to 7 fall to the default, so about five cells in eight carry plain tiles.
            switch (random() % 8) {
                case 0: map.BlockGround(x, y); break;
                case 1: map.BlockObject(x, y); break;
                case 2: map.Door(x, y, static_cast<uint8_t>(random() % 100), random() % 2 == 0); break;
                default: map.Tiles(x, y, static_cast<uint16_t>(random() % 5000), 0);
            }
        }
    }
    return map;
}

TEST_F(QuickSearchMapTest, TheGridEqualsTheWindowsWalkabilityOverTheWholeMap) {
    struct Case {
        std::string name;
        size_t cellSize;
    } const cases[] = {{"grid", 12}, {"NEW0152", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = 170, height = 130;
        WriteMap(Folder::First, c.name, RandomMap(width, height, c.cellSize, 7));
        TQuickSearchMap grid;
        grid.MapName = c.name;
        grid.Reload(55, 66);
        EXPECT_EQ(grid.OriginX, 0);
        ASSERT_EQ(grid.Width, width);
        ASSERT_EQ(grid.Height, height);

        TMap window;
        window.MapName = c.name;
        int differences = 0;
        // The window is moved in steps of 40 cells, and only the block starting at its position is
        // asked about. For 170 × 130 the last blocks start at 160 and 120 and are cut to 10 cells.
        for (int blockX = 0; blockX * 40 < width; ++blockX) {
            for (int blockY = 0; blockY * 40 < height; ++blockY) {
                window.UpdateMapPos(blockX * 40, blockY * 40, false);
                for (int x = blockX * 40; x < std::min(width, blockX * 40 + 40); ++x) {
                    for (int y = blockY * 40; y < std::min(height, blockY * 40 + 40); ++y) {
                        // Mismatches are counted, so a broken grid gives one failure and not up to
                        // 22100.
                        differences += grid.IsWalkable(x, y) != window.CanMove(x, y);
                    }
                }
            }
        }
        EXPECT_EQ(differences, 0);
        for (auto [x, y] : {std::pair{width, 0}, {0, height}, {-1, 0}, {0, -1}, {INT32_MIN, INT32_MAX}}) {
            EXPECT_FALSE(grid.IsWalkable(x, y));
        }
    }
}

TEST_F(QuickSearchMapTest, MissingDamagedAndTruncatedFiles) {
    TQuickSearchMap grid;
    grid.MapName = "none";
    grid.Reload(0, 0);
    EXPECT_EQ(grid.Width, 0);
    EXPECT_FALSE(grid.IsWalkable(0, 0));

    // A header far larger than its file allocates nothing and leaves an empty grid.
    std::vector<uint8_t> huge = MapFixture(10, 10).Bytes();
    // These are the high bytes of the little-endian width and height: 0x000A becomes 0x070A, which
    // is 1802.
    huge[1] = huge[3] = 0x07;  // 1802 × 1802 cells in a file of 100
    WriteBytes(Folder::First, "huge", huge);
    grid.MapName = "huge";
    grid.Reload(0, 0);
    EXPECT_EQ(grid.Width, 0);
    EXPECT_FALSE(grid.IsWalkable(0, 0));
    EXPECT_NE(DebugLog().find("TQuickSearchMap.Reload: map header refused"), std::string::npos);

    // Cells the file lacks are blocked, as in the map window.
    WriteBytes(Folder::First, "short", MapFixture(10, 10).Bytes(25));
    grid.MapName = "short";
    grid.Reload(0, 0);
    EXPECT_EQ(grid.Width, 10);
    // Cells lie column by column, cell (x, y) being number x × 10 + y. So (2, 4) is number 24, the
    // last of the 25 kept, and (2, 5) is the first one lacking.
    EXPECT_TRUE(grid.IsWalkable(2, 4));
    EXPECT_FALSE(grid.IsWalkable(2, 5));
    EXPECT_FALSE(grid.IsWalkable(9, 9));
}

}  // namespace
}  // namespace vq
