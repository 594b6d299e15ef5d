#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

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
