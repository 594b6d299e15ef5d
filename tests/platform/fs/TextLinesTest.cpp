/*
 * Checks how a text file in the game folder is cut into lines, and what a failed read leaves in
 * the caller's list.
 */
#include "platform/fs/TextLines.h"

#include <gtest/gtest.h>

#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"

namespace vq {
namespace {

TEST(TextLines, LinesEndAtAnyLineBreak) {
    test::TempFolder folder;
    const std::string previous = fs::GameFolder();
    fs::SetGameFolder(folder.Path().string());
    // "\r\n" is one break, so only the doubled pair after "four" gives an empty line.
    folder.Write("Data/a.txt", "one\r\ntwo\nthree\rfour\r\n\r\nsix");
    std::vector<std::string> lines;
    EXPECT_TRUE(fs::ReadTextLines(".\\DATA\\A.txt", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
    EXPECT_FALSE(fs::ReadTextLines("none.txt", lines));
    // The six lines of the earlier read must not survive a failed one.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(fs::ReadTextLines("Data", lines));  // a folder
    fs::SetGameFolder(previous);
}

}  // namespace
}  // namespace vq
