/*
 * Builds launcher blocks byte by byte and checks how they parse into caption, addresses, ports and
 * paths, then how the area text becomes a name and a window title, and what version text a missing
 * file gives. Text areas start with a length byte, which parsing must limit to the area's own
 * size.
 */
#include "core/LauncherBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/text/Gbk.h"

using namespace vq;

namespace {

// A launcher block with each area filled as given (length byte first).
class BlockBuilder {
public:
    BlockBuilder() { bytes_.fill(0); }
    // A negative lengthByte stores the text's real size; any other value is written as given, so a
    // block can claim more characters than it holds. The text must fit inside the block, as
    // nothing here checks the offset.
    BlockBuilder& Text(size_t offset, const std::string& text, int lengthByte = -1) {
        bytes_[offset] = static_cast<uint8_t>(lengthByte < 0 ? text.size() : lengthByte);
        for (size_t i = 0; i < text.size(); ++i) bytes_[offset + 1 + i] = static_cast<uint8_t>(text[i]);
        return *this;
    }
    BlockBuilder& Byte(size_t offset, uint8_t value) {
        bytes_[offset] = value;
        return *this;
    }
    const std::array<uint8_t, kLauncherBlockSize>& Bytes() const { return bytes_; }

private:
    std::array<uint8_t, kLauncherBlockSize> bytes_{};
};

}  // namespace

TEST(LauncherBlock, ReadsEveryField) {
    BlockBuilder builder;
    // Ports are stored low byte first: 0x1F, 0x1C reads as 0x1C1F = 7199, and 0x10, 0x27 as 0x2710
    // = 10000.
    builder.Text(0, GbkText(u8"传奇")).Text(31, "127.0.0.1").Byte(48, 0x1F).Byte(49, 0x1C).Byte(50, 1)
        .Text(52, "12345678North-0123456789South").Text(103, "Vq\\ver.dat").Text(165, "res.example")
        .Byte(184, 0x10).Byte(185, 0x27).Byte(186, 0).Byte(187, 0);
    TLauncherBlock block = TLauncherBlock::Parse(builder.Bytes());
    EXPECT_EQ(block.caption, GbkText(u8"传奇"));
    EXPECT_EQ(block.loginAddress, "127.0.0.1");
    EXPECT_EQ(block.loginPort, 7199);
    EXPECT_TRUE(block.fullScreen);
    EXPECT_EQ(block.areaText, "12345678North-0123456789South");
    EXPECT_EQ(block.versionFilePath, "Vq\\ver.dat");
    EXPECT_EQ(block.resourceHost, "res.example");
    EXPECT_EQ(block.resourcePort, 10000);
}

TEST(LauncherBlock, LengthBytesAreHeldToTheirAreas) {
    BlockBuilder builder;
    // Caption claims 200 characters; its area holds 30, the rest belongs to the login address.
    builder.Text(0, std::string(30, 'c'), 200).Text(31, "10.0.0.1", 255).Text(165, "host", 255);
    TLauncherBlock block = TLauncherBlock::Parse(builder.Bytes());
    EXPECT_EQ(block.caption, std::string(30, 'c'));
    // The address text runs from offset 32 to 47, just before the port at 48, hence 16 characters;
    // the resource host runs from 166 to 183, hence 18.
    EXPECT_EQ(block.loginAddress.size(), 16u);
    EXPECT_EQ(block.resourceHost.size(), 18u);
    // A short block reads as zeros past its end.
    TLauncherBlock empty = TLauncherBlock::Parse(std::span<const uint8_t>(builder.Bytes().data(), 10));
    EXPECT_EQ(empty.loginPort, 0);
    EXPECT_EQ(empty.resourcePort, 0);
}

TEST(LauncherBlock, AreaNameAndTitle) {
    struct Case {
        std::string areaText;
        std::string areaName;
    };
    // Eight bytes are dropped before the "-" and ten after it; a part shorter than that becomes
    // empty, so "short-x" leaves only the "-".
    const Case cases[] = {
        {"12345678North-0123456789South", "North-South"},
        {"12345678" + GbkText(u8"一区") + "-0123456789" + GbkText(u8"电信"), GbkText(u8"一区") + "-" + GbkText(u8"电信")},
        {"12345678North", "North-"},  // no "-": Q is empty
        {"", "-"},                     // no launcher: an empty block
        {"short-x", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreaNameFromText(c.areaText), c.areaName) << c.areaText;
    }
    // The prefix brings its own "-", so an empty area name gives two in a row.
    EXPECT_EQ(ApplicationTitleFor("-"), "ZelunVorn--");
    EXPECT_EQ(ApplicationTitleFor("North-South"), "ZelunVorn-North-South");
}

TEST(LauncherBlock, VersionTextOfAMissingFileIsTheDigestOfNothing) {
    // The digest is the MD5 of empty input, so an empty path and an absent file give the same
    // text.
    EXPECT_EQ(VersionTextFor(""), "d41d8cd98f00b204e9800998ecf8427e/2.31");
    EXPECT_EQ(VersionTextFor("no\\such\\file.dat"), "d41d8cd98f00b204e9800998ecf8427e/2.31");
}
