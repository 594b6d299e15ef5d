/*
 * Writes launcher blocks with LauncherBlockBytes and reads them back with TLauncherBlock::Parse,
 * so that writer and reader agree on the place and length of each field tested.
 */
#include "lib/LauncherBlockWriter.h"

#include <gtest/gtest.h>

#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

TEST(LauncherBlockWriterTest, TheClientReadsBackWhatWasWritten) {
    TLauncherBlock block;
    block.caption = GbkText(u8"演示");
    block.loginAddress = "127.0.0.1";
    block.loginPort = 50123;
    block.fullScreen = true;
    block.areaText = "12345678A-1234567890B";
    block.versionFilePath = "Vq\\Version.txt";
    block.resourceHost = "res.example";
    // A negative port must keep its sign through the bytes.
    block.resourcePort = -2;
    std::vector<uint8_t> bytes = LauncherBlockBytes(block);
    ASSERT_EQ(bytes.size(), kLauncherBlockSize);
    TLauncherBlock read = TLauncherBlock::Parse(bytes);
    EXPECT_EQ(read.caption, block.caption);
    EXPECT_EQ(read.loginAddress, block.loginAddress);
    EXPECT_EQ(read.loginPort, block.loginPort);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_EQ(read.areaText, block.areaText);
    EXPECT_EQ(read.versionFilePath, block.versionFilePath);
    EXPECT_EQ(read.resourceHost, block.resourceHost);
    EXPECT_EQ(read.resourcePort, -2);
}

TEST(LauncherBlockWriterTest, ALongTextIsCutToItsAreaAtACharacterBoundary) {
    TLauncherBlock block;
    block.caption = GbkText(u8"一二三四五六七八九十一二三四五六");  // 32 bytes for an area of 30
    block.loginAddress = "127.0.0.1";
    TLauncherBlock read = TLauncherBlock::Parse(LauncherBlockBytes(block));
    // Each of these characters takes two bytes in GBK, so 16 of them are 32 bytes and the 15 that
    // remain fill the 30 exactly.
    EXPECT_EQ(read.caption, GbkText(u8"一二三四五六七八九十一二三四五"));
    EXPECT_EQ(read.loginAddress, "127.0.0.1");  // the next area is untouched
}

}  // namespace
}  // namespace vq::tools
