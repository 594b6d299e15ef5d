#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"

using namespace vq;

namespace {

// "hh:mm:ss " followed by the text.
bool TimeStamped(const std::string& line, const std::string& text) {
    if (line.size() != 9 + text.size() || line.compare(9, std::string::npos, text) != 0) return false;
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    return line[2] == ':' && line[5] == ':' && line[8] == ' ';
}

// The texts of the log's lines, each after its time stamp ("hh:mm:ss ").
std::vector<std::string> LoggedTexts(const std::string& log) {
    std::vector<std::string> texts;
    for (size_t at = 0; at < log.size();) {
        const size_t end = log.find("\r\n", at);
        if (end == std::string::npos) break;
        texts.push_back(log.substr(at + 9, end - at - 9));
        at = end + 2;
    }
    return texts;
}

}  // namespace

TEST(DebugLog, AppendsTimeStampedLines) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    WriteDebugLog("TMap.LoadMapArr");
    WriteDebugLog("second");
    std::string log = folder.Read("!FAQQ9Log.ui");
    fs::SetGameFolder(".");
    const size_t end = log.find("\r\n");
    ASSERT_NE(end, std::string::npos) << log;
    EXPECT_TRUE(TimeStamped(log.substr(0, end), "TMap.LoadMapArr")) << log;
    EXPECT_TRUE(log.size() >= end + 4 && log.compare(log.size() - 2, 2, "\r\n") == 0) << log;
    EXPECT_TRUE(TimeStamped(log.substr(end + 2, log.size() - end - 4), "second")) << log;
}

TEST(DebugLog, AnUnwritableLogIsSkipped) {
    fs::SetGameFolder("/nonexistent/folder");
    EXPECT_NO_THROW(WriteDebugLog("lost"));
    fs::SetGameFolder(".");
}

// Past its bound the log becomes the one old file kept beside it and a new file starts; the line
// format stays.
TEST(DebugLog, RollsOverToOneOldFileAtItsBound) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    const std::string filler(1000, 'x');
    const size_t lines = kDebugLogLimit / 1000 + 2;
    for (size_t i = 0; i < 2 * lines; ++i) WriteDebugLog(std::to_string(i) + filler);
    WriteDebugLog("last");
    const std::string current = folder.Read("!FAQQ9Log.ui");
    const std::string old = folder.Read("!FAQQ9Log.old.ui");
    fs::SetGameFolder(".");
    EXPECT_LT(current.size(), kDebugLogLimit);
    EXPECT_GE(old.size(), kDebugLogLimit);
    EXPECT_LT(old.size(), kDebugLogLimit + 1100);
    EXPECT_TRUE(TimeStamped(current.substr(current.size() - 15, 13), "last")) << current.substr(current.size() - 15);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 2u);
}

// A line written again and again goes in once, followed by its count when another line comes.
TEST(DebugLog, RepeatedLinesAreFoldedIntoACount) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    for (int i = 0; i < 1000; ++i) WriteDebugLog("same");
    WriteDebugLog("other");
    const std::string log = folder.Read("!FAQQ9Log.ui");
    fs::SetGameFolder(".");
    EXPECT_EQ(LoggedTexts(log), (std::vector<std::string>{"same", "(last line repeated 999 times)", "other"}));
}

// Lines written together go in as each would alone: every one reaches the file, in order, and a
// repeat is counted within them and across the calls.
TEST(DebugLog, LinesWrittenTogetherGoInAsEachAlone) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    WriteDebugLogLines({"first", "same", "same"});
    WriteDebugLog("same");
    WriteDebugLogLines({"same", "last"});
    WriteDebugLogLines({"last", "last"});
    WriteDebugLog("after");
    const std::string log = folder.Read("!FAQQ9Log.ui");
    fs::SetGameFolder(".");
    EXPECT_EQ(LoggedTexts(log), (std::vector<std::string>{"first", "same", "(last line repeated 3 times)", "last",
                                                          "(last line repeated 2 times)", "after"}));
}

// A storm of different lines asks the file system for the log's path once; a new game folder gets a
// log of its own, resolved there.
TEST(DebugLog, ResolvesItsPathOncePerFile) {
    test::TempFolder first, second;
    fs::SetGameFolder(first.Path().string());
    const uint64_t before = fs::ResolvedPathCount();
    for (int i = 0; i < 1000; ++i) WriteDebugLog("line " + std::to_string(i));
    EXPECT_EQ(fs::ResolvedPathCount() - before, 1u);

    fs::SetGameFolder(second.Path().string());
    WriteDebugLog("in the second folder");
    WriteDebugLog("again in the second folder");
    EXPECT_EQ(fs::ResolvedPathCount() - before, 2u);
    EXPECT_NE(second.Read("!FAQQ9Log.ui").find("again in the second folder"), std::string::npos);
    EXPECT_EQ(first.Read("!FAQQ9Log.ui").find("second folder"), std::string::npos);

    fs::SetGameFolder(".");
}
