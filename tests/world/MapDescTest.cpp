#include "world/MapDesc.h"

#include <gtest/gtest.h>

#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"

namespace vq {
namespace {

class MapDescTest : public ::testing::Test {
protected:
    void SetUp() override { fs::SetGameFolder(folder_.Path().string()); }
    void TearDown() override { fs::SetGameFolder(previous_); }

    // Loads a list and answers the marks of a map's first or second list (empty when it has none).
    std::vector<TMapDescInfo> Marks(const std::string& map, bool first) {
        const std::vector<TMapDescInfo>* list = nullptr;
        if (!descs_.GetMarks(map, first, list)) {
            EXPECT_EQ(list, nullptr);
            return {};
        }
        return *list;
    }

    std::string previous_ = fs::GameFolder();
    test::TempFolder folder_;
    TMapDesc descs_;
};

TEST_F(MapDescTest, LinesBecomeMarksOfTheirMapsList) {
    folder_.Write("Data/MapDesc1.lst",
                  "; marks\r\n"
                  "3,100,200,Town,255,0\r\n"
                  "  3,1,2,Gate,65280,1  \r\n"
                  "3\t5\t6\tWell\t0\t00\n"
                  "\n"
                  "D2,x,7,Cave,red,0\r"
                  "d2,,,8,9,Lake,16,0\r\n"
                  "D2,1,2,,5,0\r\n"
                  "D2,1,2,NoKind\r\n");
    descs_.LoadFromFile("Data\\MapDesc1.lst");

    std::vector<TMapDescInfo> town = Marks("3", true);
    ASSERT_EQ(town.size(), 1u);
    EXPECT_EQ(town[0].Text, "Town");
    EXPECT_EQ(town[0].X, 100);
    EXPECT_EQ(town[0].Y, 200);
    EXPECT_EQ(town[0].Color, 255);
    EXPECT_TRUE(town[0].FirstList);

    std::vector<TMapDescInfo> second = Marks("3", false);  // kind 1 and kind "00", in file order
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].Text, "Gate");
    EXPECT_EQ(second[1].Text, "Well");
    EXPECT_EQ(second[1].X, 5);

    std::vector<TMapDescInfo> cave = Marks("d2", true);  // one map whatever the letter case
    ASSERT_EQ(cave.size(), 2u);
    EXPECT_EQ(cave[0].X, -1);      // not a number
    EXPECT_EQ(cave[0].Color, 0);
    EXPECT_EQ(cave[1].X, 8);       // empty fields collapse
    EXPECT_EQ(cave[1].Text, "Lake");
    EXPECT_EQ(cave[1].MapName, "d2");
    EXPECT_TRUE(Marks("D2", false).empty());

    const std::vector<TMapDescInfo>* list = nullptr;
    EXPECT_TRUE(descs_.GetMarks("D2", false, list));  // the map has marks, its second list is empty
    EXPECT_FALSE(descs_.GetMarks("none", true, list));

    // Loading again forgets what was there; a missing file leaves nothing.
    descs_.LoadFromFile("Data\\Missing.lst");
    EXPECT_FALSE(descs_.GetMarks("3", true, list));
}

}  // namespace
}  // namespace vq
