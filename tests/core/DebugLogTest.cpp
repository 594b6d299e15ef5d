#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"

using namespace vq;

TEST(DebugLog, AppendsTimeStampedLines) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    WriteDebugLog("TMap.LoadMapArr");
    WriteDebugLog("second");
    std::string log = folder.Read("!FAQQ9Log.ui");
    fs::SetGameFolder(".");
    EXPECT_TRUE(std::regex_match(log, std::regex("\\d\\d:\\d\\d:\\d\\d TMap\\.LoadMapArr\r\n\\d\\d:\\d\\d:\\d\\d second\r\n")))
        << log;
}

TEST(DebugLog, AnUnwritableLogIsSkipped) {
    fs::SetGameFolder("/nonexistent/folder");
    EXPECT_NO_THROW(WriteDebugLog("lost"));
    fs::SetGameFolder(".");
}
