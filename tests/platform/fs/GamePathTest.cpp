#include "platform/fs/GamePath.h"

#include <gtest/gtest.h>

#include "platform/text/Gbk.h"
#include "support/TempFolder.h"

using namespace vq::fs;

namespace {

// A game folder for one test; the previous one comes back afterwards.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = GameFolder();
        SetGameFolder(folder_.Path().string());
        folder_.Write("Vq/Data/ItemDesc.lst", "x");
        folder_.Write(reinterpret_cast<const char*>(u8"中文/文件.txt"), "x");
    }
    void TearDown() override { SetGameFolder(previous_); }
    std::string Under(const std::string& relative) const { return folder_.Path().string() + "/" + relative; }

    vq::test::TempFolder folder_;
    std::string previous_;
};

}  // namespace

TEST_F(GameFolderTest, ResolvesWindowsPathsAgainstWhatExists) {
    struct Case { std::string gamePath; std::string expected; };
    const Case cases[] = {
        {".\\Vq\\Data\\ItemDesc.lst", "Vq/Data/ItemDesc.lst"},
        {".\\vq\\DATA\\itemdesc.LST", "Vq/Data/ItemDesc.lst"},           // letter case of every component
        {"Vq/Data\\\\ItemDesc.lst", "Vq/Data/ItemDesc.lst"},             // mixed and doubled separators
        {".\\VQ\\Map\\0.map", "Vq/Map/0.map"},                           // missing parts kept as written
        {"vq\\NEW\\data\\x.ini", "Vq/NEW/data/x.ini"},                   // even below a missing folder
        {GbkText(u8"中文\\文件.txt"), reinterpret_cast<const char*>(u8"中文/文件.txt")},  // GBK names
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.gamePath), Under(c.expected)) << c.gamePath;
}

TEST_F(GameFolderTest, FileExistsOnlyForFiles) {
    EXPECT_TRUE(FileExists(".\\VQ\\data\\ITEMDESC.lst"));
    EXPECT_TRUE(FileExists(GbkText(u8"中文\\文件.txt")));
    EXPECT_FALSE(FileExists(".\\Vq\\Data"));
    EXPECT_FALSE(FileExists(".\\Vq\\Data\\Missing.lst"));
}
