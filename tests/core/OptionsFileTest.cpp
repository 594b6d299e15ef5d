// The options file: defaults, the sound volume and its switch, the display options, a write that
// keeps what it does not own, and a write that fails.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "actors/Actor.h"
#include "core/OptionsFile.h"
#include "engine/SoundUtil.h"
#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"
#include "world/GameState.h"

namespace vq::test {
namespace {

// These tests run the options code against a temporary game folder, so its reads and writes of
// Vq/Config.ini land there. A test puts the file in place byte by byte, then calls
// ReadSoundOption, ReadDisplayOptions or WriteOptionsFile and compares the results with the file's
// text. The sound results arrive in the global engine::Sound, the display options in the
// TActor::Options the caller passes. The game folder is global too, so it is set before each test
// and put back to "." after it.
class OptionsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        fs::SetGameFolder(folder_.Path().string());
        std::filesystem::create_directories(folder_.Path() / "Vq");
    }
    void TearDown() override {
        fs::SetGameFolder(".");
        ResetGameState();
    }
    // The log is opened afresh at each call, so it shows what has been written up to then. A
    // missing log gives an empty string.
    std::string Log() const {
        std::ifstream file(folder_.Path() / "!FAQQ9Log.ui", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    TempFolder folder_;
};

TEST_F(OptionsFileTest, ReadingGivesTheDefaultsTheVolumeAndTheOptions) {
    // A row without a file gives the plain defaults. The volume -5000 also switches the sound off,
    // while 0 does not. Numbers may be hexadecimal (0x10 is 16), and a nonzero switch, even -3,
    // becomes 1. Text that is no number, or an empty value, counts as a missing key, so
    // ShowSixItem=no stays at its default 1. Keys outside [Setup] are not taken.
    const struct {
        std::optional<std::string> file;
        int32_t volume;
        bool soundOff;
        uint8_t showSixItem, showBlood, autoPickup;
    } cases[] = {
        {std::nullopt, 0, false, 1, 0, 0},
        {"[Setup]\r\nVolumn=100\r\n", 100, false, 1, 0, 0},
        {"[Setup]\r\nVolumn=-5000\r\nShowSixItem=0\r\n", -5000, true, 0, 0, 0},
        {"[Setup]\r\nVolumn=0x10\r\nShowBlood=0x10\r\nAutoPickup=-3\r\n", 16, false, 1, 1, 1},
        {"[Setup]\r\nVolumn=loud\r\nShowSixItem=no\r\nShowBlood=\r\n", 0, false, 1, 0, 0},
        {"[Other]\r\nVolumn=-5000\r\nShowBlood=1\r\n", 0, false, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.value_or("no file"));
        // The rows share one folder, so the file of the row before must go first. Removing a file
        // that is not there is no error.
        std::filesystem::remove(folder_.Path() / "Vq/Config.ini");
        if (c.file) folder_.Write("Vq/Config.ini", *c.file);
        // engine::Sound still holds the row before, so the reading must set each value anew: after
        // the -5000 row, SoundOff has to turn false again.
        ReadSoundOption();
        EXPECT_EQ(engine::Sound.SoundVolume, c.volume);
        EXPECT_EQ(engine::Sound.MusicVolume, c.volume) << "the music takes the volume as it stands";
        EXPECT_EQ(engine::Sound.SoundOff, c.soundOff);
        TActor::Options options;
        ReadDisplayOptions(options);
        EXPECT_EQ(options.ShowSixItem, c.showSixItem);
        EXPECT_EQ(options.ShowBlood, c.showBlood);
        EXPECT_EQ(options.AutoPickup, c.autoPickup);
        EXPECT_EQ(options.ShowTotName, 0);
    }
}

TEST_F(OptionsFileTest, WritingKeepsForeignKeysAndSectionsAndReadsBack) {
    // The old file has a foreign section, a foreign key inside [Setup], and ShowBlood=1, which
    // differs from the 0 about to be written.
    folder_.Write("Vq/Config.ini", "[Window]\r\nLeft=12\r\n[Setup]\r\nMine=abc\r\nShowBlood=1\r\n");
    TActor::Options options;
    options.AutoPickup = 1;
    options.ShowTotName = 1;
    options.AllowTrade = 1;  // a permission: not the file's
    ASSERT_TRUE(WriteOptionsFile(options, kSoundOffVolume));

    const std::string text = folder_.Read("Vq/Config.ini");
    EXPECT_NE(text.find("Left=12"), std::string::npos);
    EXPECT_NE(text.find("Mine=abc"), std::string::npos);
    EXPECT_NE(text.find("Volumn=-5000"), std::string::npos);
    EXPECT_NE(text.find("AutoPickup=1"), std::string::npos);
    EXPECT_NE(text.find("ShowBlood=0"), std::string::npos) << "rewritten in place";
    EXPECT_EQ(text.find("AllowTrade"), std::string::npos);
    // The text goes through this temporary name, and a successful write leaves nothing under it.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Vq/Config.ini.part"));
    // The new keys follow each other in the file's order.
    EXPECT_LT(text.find("AutoPickup="), text.find("NoShift="));
    // This also proves that ShowTotName is there: a missing key gives npos, the largest position,
    // and the comparison fails.
    EXPECT_LT(text.find("ShowTotName="), text.find("Volumn="));

    TActor::Options back;
    ReadDisplayOptions(back);
    EXPECT_EQ(back.AutoPickup, 1);
    EXPECT_EQ(back.ShowTotName, 1);
    EXPECT_EQ(back.ShowSixItem, 0) << "written as it was, not the reading's default";
    ReadSoundOption();
    EXPECT_TRUE(engine::Sound.SoundOff);
}

// A file damaged by a NUL byte: every key after it is read, and a save changes the lines of the
// options and nothing else, byte for byte.
TEST_F(OptionsFileTest, ANulByteHidesNoKeyAndASaveKeepsTheOtherSections) {
    // Built by count, because a string made from the literal "\0" would end at the NUL and be
    // empty.
    const std::string nul(1, '\0');
    // Each line here is one that a parse and rewrite could alter: spaces around the equals sign, a
    // key given twice, a lone NUL, a line without an equals sign and an empty line.
    const std::string before = "; by hand\r\n[Window]\r\nLeft = 12\r\nLeft=13\r\n" + nul + "\r\nno equals\r\n\r\n";
    const std::string setup = "[Setup]\r\nShowBlood=1\r\nAutoPickup=1\r\nVolumn=-5000\r\n";
    // The tail adds a NUL inside a value, a bare line feed and a last line without an ending.
    const std::string after = "[Server]\r\nName=a" + nul + "b\r\nPort =7000\n#end";
    folder_.Write("Vq/Config.ini", before + setup + after);

    TActor::Options options;
    ReadDisplayOptions(options);
    EXPECT_EQ(options.ShowBlood, 1);
    EXPECT_EQ(options.AutoPickup, 1);
    ReadSoundOption();
    EXPECT_TRUE(engine::Sound.SoundOff);

    options.ShowBlood = 0;
    ASSERT_TRUE(WriteOptionsFile(options, 40));
    const std::string text = folder_.Read("Vq/Config.ini");
    // Must hold before the cuts below: with a shorter text the unsigned subtractions would wrap
    // and substr could throw.
    ASSERT_GE(text.size(), before.size() + after.size());
    EXPECT_EQ(text.substr(0, before.size()), before);
    EXPECT_EQ(text.substr(text.size() - after.size()), after);
    const std::string written = text.substr(before.size(), text.size() - before.size() - after.size());
    // rfind from position 0 can match only at the start, so this is a prefix test. Keys already
    // present keep their places with new values, and the missing ones follow from NoShift on,
    // still ahead of [Server].
    EXPECT_EQ(written.rfind("[Setup]\r\nShowBlood=0\r\nAutoPickup=1\r\nVolumn=40\r\nNoShift=0\r\n", 0), 0u) << written;
    ReadSoundOption();
    EXPECT_EQ(engine::Sound.SoundVolume, 40);
}

TEST_F(OptionsFileTest, AGameFolderWithoutItsOptionsFolderGetsOne) {
    std::filesystem::remove_all(folder_.Path() / "Vq");
    TActor::Options options;
    options.ShowBlood = 1;
    ASSERT_TRUE(WriteOptionsFile(options, 30));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Path() / "Vq/Config.ini"));
    TActor::Options back;
    ReadDisplayOptions(back);
    EXPECT_EQ(back.ShowBlood, 1);
    ReadSoundOption();
    EXPECT_EQ(engine::Sound.SoundVolume, 30);
}

// A write that cannot be made is logged and leaves the old file whole: a folder that cannot be
// written to (where the user's rights forbid it), and a folder standing where the temporary file goes.
TEST_F(OptionsFileTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    const std::string old = "[Setup]\r\nShowBlood=1\r\nVolumn=-5000\r\n";
    const std::filesystem::path vq = folder_.Path() / "Vq";
    TActor::Options options;
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only folder" : "temporary file blocked");
        folder_.Write("Vq/Config.ini", old);
        if (readOnly) {
            ASSERT_EQ(::chmod(vq.c_str(), 0555), 0);
            // The mode bits do not bind the superuser, so the write would succeed and this case
            // cannot be tested. The mode is put back before going on, as the next pass writes into
            // the same folder.
            if (::access(vq.c_str(), W_OK) == 0) {  // the superuser writes anyway
                ::chmod(vq.c_str(), 0755);
                continue;
            }
        } else {
            // A folder of that name cannot be opened as a file whatever the user's rights, so this
            // case runs for the superuser too.
            std::filesystem::create_directories(vq / "Config.ini.part");
        }
        // The default options and volume 0 differ from the old file in both ShowBlood and Volumn,
        // so even a partial write would show in the comparison below.
        EXPECT_FALSE(WriteOptionsFile(options, 0));
        ::chmod(vq.c_str(), 0755);
        std::filesystem::remove(vq / "Config.ini.part");
        EXPECT_EQ(folder_.Read("Vq/Config.ini"), old);
        EXPECT_NE(Log().find("Config.ini: not written"), std::string::npos);
    }
}

}  // namespace
}  // namespace vq::test
