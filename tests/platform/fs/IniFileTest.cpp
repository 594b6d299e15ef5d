/*
 * Drives IniFile through real files in a temporary game folder: what a read returns for good,
 * malformed and missing values, and which bytes a write leaves in the file. Paths are given in the
 * game's Windows form and resolved against the game folder, so the fixture has to set that folder
 * before an IniFile is made. Writes are checked twice, by reading back through IniFile and by
 * comparing the raw text on disk.
 */
#include "platform/fs/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "support/TempFolder.h"

using vq::fs::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // The game folder is shared by the whole process, so the old value is kept here and put back
    // in TearDown; otherwise later tests would resolve their paths in a deleted folder.
    void SetUp() override {
        previous_ = vq::fs::GameFolder();
        vq::fs::SetGameFolder(folder_.Path().string());
    }
    void TearDown() override { vq::fs::SetGameFolder(previous_); }

    vq::test::TempFolder folder_;
    std::string previous_;
};

}  // namespace

TEST_F(IniFileTest, ReadsValuesOrTheCallersDefaults) {
    const std::string name = GbkText(u8"比奇");
    folder_.Write("Vq/Config.ini",
                  "; options\r\n[Setup]\r\nVolumn=80\r\nHex=0x1F\r\nDollar=$FFFFFFFF\r\nNeg = -5 \r\n"
                  "Bad=12a\r\nEmpty=\r\nHuge=4294967296\r\nZero=0\r\nServer=" + name + "\r\n");
    IniFile ini(".\\vq\\CONFIG.ini");  // found through the game path's letter-case matching
    EXPECT_EQ(ini.FileName(), (folder_.Path() / "Vq/Config.ini").string());

    struct Case { const char* key; int32_t expected; };
    // $FFFFFFFF is read as 32 bits and gives -1, while decimal 4294967296 is 2^32, does not fit
    // and gives the default 7. 12a is not cut down to 12, and Zero shows that a stored 0 is not
    // mistaken for a missing key.
    for (Case c : {Case{"Volumn", 80}, Case{"volumn", 80}, Case{"Hex", 31}, Case{"Dollar", -1}, Case{"Neg", -5},
                   Case{"Bad", 7}, Case{"Empty", 7}, Case{"Huge", 7}, Case{"Missing", 7}, Case{"Zero", 0}}) {
        EXPECT_EQ(ini.ReadInteger("SETUP", c.key, 7), c.expected) << c.key;
    }
    EXPECT_EQ(ini.ReadString("Setup", "Server", "x"), name);
    EXPECT_EQ(ini.ReadString("Setup", "Empty", "x"), "");  // present but empty is not missing
    EXPECT_EQ(ini.ReadString("Other", "Volumn", "x"), "x");
    EXPECT_TRUE(ini.ReadBool("Setup", "Volumn", false));
    EXPECT_FALSE(ini.ReadBool("Setup", "Zero", true));
    // 12a is no number, so the default decides, as it does for ReadInteger; any number but 0, such
    // as 80 above, is true.
    EXPECT_TRUE(ini.ReadBool("Setup", "Bad", true));

    IniFile missing(".\\Vq\\Nothing.ini");
    EXPECT_EQ(missing.ReadString("Setup", "Volumn", "d"), "d");
    EXPECT_EQ(missing.ReadInteger("Setup", "Volumn", 3), 3);
}

TEST_F(IniFileTest, EveryWriteIsSavedAtOnceAndKeepsTheRest) {
    const std::string gbk = GbkText(u8"宋体");
    folder_.Write("Vq/Config.ini", "; kept\n[Setup]\nShowBlood=0\nFont=" + gbk + "\n[Misc]\nA=1\n");
    IniFile first(".\\Vq\\Config.ini");
    // Both objects are made before either writes, so contents remembered from construction would
    // be out of date by the second write.
    IniFile second(".\\Vq\\Config.ini");

    ASSERT_TRUE(first.WriteBool("Setup", "ShowBlood", true));
    ASSERT_TRUE(second.WriteInteger("setup", "Volumn", -12));  // a second object sees and keeps the first's write
    ASSERT_TRUE(first.WriteString("New", "Name", GbkText(u8"道士")));

    IniFile reader(".\\Vq\\Config.ini");
    EXPECT_TRUE(reader.ReadBool("Setup", "ShowBlood", false));
    EXPECT_EQ(reader.ReadInteger("Setup", "Volumn", 0), -12);
    EXPECT_EQ(reader.ReadString("Setup", "Font", ""), gbk);
    EXPECT_EQ(reader.ReadInteger("Misc", "A", 0), 1);
    EXPECT_EQ(reader.ReadString("New", "Name", ""), GbkText(u8"道士"));
    const std::string text = folder_.Read("Vq/Config.ini");
    EXPECT_NE(text.find("; kept"), std::string::npos);
    EXPECT_NE(text.find("ShowBlood=1"), std::string::npos);
}

TEST_F(IniFileTest, WritesCreateTheFileButNeverBreakItsStructure) {
    IniFile fresh(".\\Config.ini");
    ASSERT_TRUE(fresh.WriteString("Setup", "Key", "v"));
    EXPECT_EQ(IniFile(".\\Config.ini").ReadString("Setup", "Key", ""), "v");

    // Written as it stands, this value would add a section and a second Key line. The write must
    // be refused whole, which the two reads below confirm.
    EXPECT_FALSE(fresh.WriteString("Setup", "Key", "v\r\n[Evil]\r\nKey=1"));
    // A "]" would end the section name early, and a "=" in a key would make K the key and move
    // "ey" into the value.
    EXPECT_FALSE(fresh.WriteString("Setup]", "Key", "v"));
    EXPECT_FALSE(fresh.WriteString("Setup", "K=ey", "v"));
    EXPECT_EQ(fresh.ReadString("Setup", "Key", ""), "v");
    EXPECT_EQ(fresh.ReadString("Evil", "Key", "none"), "none");

    // A write may create the file but not the folder above it.
    IniFile noFolder(".\\Missing\\Config.ini");
    EXPECT_FALSE(noFolder.WriteString("Setup", "Key", "v"));
}

TEST_F(IniFileTest, OnlyARegularFileIsRead) {
    // A folder where the file belongs reads as unreadable: defaults, and nothing written over it.
    std::filesystem::create_directories(folder_.Path() / "Vq/Config.ini");
    IniFile folder(".\\Vq\\Config.ini");
    EXPECT_EQ(folder.ReadInteger("Setup", "Volumn", 7), 7);
    EXPECT_EQ(folder.ReadString("Setup", "Font", "d"), "d");
    EXPECT_FALSE(folder.WriteInteger("Setup", "Volumn", 1));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "Vq/Config.ini"));
}

// A write changes its key's line or adds lines; every other byte of the file stays as it was, in the
// file's own line breaks. A NUL byte is text: it hides no line after it.
TEST_F(IniFileTest, WritesChangeOnlyTheLinesOfTheirKeys) {
    // Built by count, because a string made from a plain literal would end at the NUL.
    const std::string nul(1, '\0');
    // A changed line is rewritten without its spaces but keeps the file's spelling of the key: " x
    // = 1 " written as X becomes "x=5". A new key goes after the section's last key, or right
    // below the header if it has none. A new section goes to the end, after completing an
    // unfinished last line. An empty file gets \r\n breaks. With two [A] blocks the first one's x
    // changes, and an x above every header belongs to no section.
    const struct {
        std::string file;
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"[A]\r\n x = 1 \r\n[B]\r\nx = 1\r\n", "a", "X", "[A]\r\nx=5\r\n[B]\r\nx = 1\r\n"},
        {"[A]\nx=1\n\n; b\n[B]\ny=2\n", "A", "z", "[A]\nx=1\nz=5\n\n; b\n[B]\ny=2\n"},
        {"[A]\n; only a note\n[B]\n", "A", "z", "[A]\nz=5\n; only a note\n[B]\n"},
        {"[A]\r\nx=1", "B", "y", "[A]\r\nx=1\r\n[B]\r\ny=5\r\n"},
        {"", "A", "x", "[A]\r\nx=5\r\n"},
        {"[A]\nx=1\n[B]\n[a]\nx=2\n", "A", "x", "[A]\nx=5\n[B]\n[a]\nx=2\n"},
        {"[B]\nq=1" + nul + "\n" + nul + nul + "\n[A]\nx=1\n", "A", "x", "[B]\nq=1" + nul + "\n" + nul + nul + "\n[A]\nx=5\n"},
        {"x=1\nnothing\n[A]\n", "A", "x", "x=1\nnothing\n[A]\nx=5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        folder_.Write("Vq/Config.ini", c.file);
        IniFile ini(".\\Vq\\Config.ini");
        ASSERT_TRUE(ini.WriteString(c.section, c.key, "5"));
        EXPECT_EQ(folder_.Read("Vq/Config.ini"), c.expected);
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, 0), 5);
    }
    // The NUL stands directly before [B] on the same line, and the header must still count.
    // Section A comes in two blocks: x is in both and the earlier 1 wins over 3, while z is found
    // only in the later one.
    folder_.Write("Vq/Config.ini", "[A]\nx=1\n" + nul + "[B]\ny=2\n[A]\nx=3\nz=4\n");
    IniFile ini(".\\Vq\\Config.ini");
    EXPECT_EQ(ini.ReadInteger("B", "y", 0), 2) << "keys after a NUL are read";
    EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1) << "the first line of a key holds its value";
    EXPECT_EQ(ini.ReadInteger("A", "z", 0), 4) << "a section's later block adds its keys";
}
