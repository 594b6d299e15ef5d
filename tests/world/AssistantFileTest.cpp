// The assistant settings file: where it goes (also from hostile names), what it holds, and the keys
// of others it keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SoundUtil.h"
#include "platform/fs/GamePath.h"
#include "platform/fs/IniFile.h"
#include "support/TempFolder.h"
#include "world/AssistantFile.h"
#include "world/GameState.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"

namespace vq::test {
namespace {

// Gives each test an empty temporary game folder and the server name S1, and resets the shared
// game state before and after it. The folder object lives until after TearDown, so the game folder
// has changed back by the time it is destroyed.
class AssistantFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        previous_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        // Set after the reset, so that the reset cannot clear it again.
        LoginStage.ServerName = "S1";
    }
    void TearDown() override {
        fs::SetGameFolder(previous_);
        ResetGameState();
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(folder_.Path() / relative); }

    TempFolder folder_;
    std::string previous_;
};

TEST_F(AssistantFileTest, PathsFromNames) {
    // The cases fix these rules: the part after the last slash or backslash counts, characters
    // such as ':' and control codes are dropped from it, and an empty character name selects the
    // shared file. So "a/b" gives b and "c:d" gives cd.
    const struct {
        const char* server;
        const char* character;
        const char* path;
    } cases[] = {
        {"S1", "Hero", ".\\Config\\KoS1_Hero\\KivAssistant.ini"},
        {"S1", "", ".\\Config\\Assistant.ini"},
        {"S1", "..\\..\\evil", ".\\Config\\KoS1_evil\\KivAssistant.ini"},
        {"../../up", "a/b", ".\\Config\\Koup_b\\KivAssistant.ini"},
        {"S1", "x:*?", ".\\Config\\KoS1_x\\KivAssistant.ini"},
        {"S1", "..", ""},  // nothing safe is left of the name: no file
        {"S1", "..\\x", ".\\Config\\KoS1_x\\KivAssistant.ini"},
        {"S1", "c:d", ".\\Config\\KoS1_cd\\KivAssistant.ini"},
        {"S1", "e\x01" "f\t", ".\\Config\\KoS1_ef\\KivAssistant.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(AssistantSettingsPath(c.server, c.character), c.path) << c.character;
}

TEST_F(AssistantFileTest, SettingsHotkeysAndSoundAreWrittenAndForeignKeysKept) {
    // ExpFiltrate starts as 0 to show that a save replaces an existing value, while Mine and the
    // section Other belong to somebody else and must survive.
    folder_.Write("Config/KoS1_Hero/KivAssistant.ini", "[Assistant]\r\nMine=7\r\nExpFiltrate=0\r\n[Other]\r\nX=1\r\n");
    Assistant.ExpFiltrate = true;
    Assistant.RandomType = 3;
    Assistant.AutoMagicTime = 25;
    Assistant.HumanWinePercent = 80;
    engine::Sound.SoundOff = true;
    // The low byte holds the key and the high bits hold its modifiers. The entries go by position:
    // the first is written as HeroCallHero, the seventh as SwitchMiniMap and the eighth as
    // UseBatter.
    const AssistantHotkeys hotkeys{0x4000 | 'E', 0, 0, 0, 0, 0, 'M', 0x8000 | 0x2000 | 'B'};
    ASSERT_TRUE(SaveAssistantSettings("Hero", hotkeys));

    const fs::IniFile ini(".\\Config\\KoS1_Hero\\KivAssistant.ini");
    EXPECT_EQ(ini.ReadString("Assistant", "ExpFiltrate", "?"), "1");
    EXPECT_EQ(ini.ReadString("Assistant", "ShowAllItem", "?"), "0");
    EXPECT_EQ(ini.ReadInteger("Assistant", "RandomType", -1), 3);
    EXPECT_EQ(ini.ReadInteger("Assistant", "AutoMagicTime", -1), 25);
    EXPECT_EQ(ini.ReadInteger("Assistant", "HumanWinePercent", -1), 80);
    EXPECT_EQ(ini.ReadInteger("Assistant", "HeroMedicateWineTime", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Hotkey", "HeroCallHero", -1), 0x4000 | 'E');
    EXPECT_EQ(ini.ReadInteger("Hotkey", "SwitchMiniMap", -1), 'M');
    // The two modifier bits 0x8000 and 0x2000 together make 0xA000.
    EXPECT_EQ(ini.ReadInteger("Hotkey", "UseBatter", -1), 0xA000 | 'B');
    EXPECT_EQ(ini.ReadInteger("Hotkey", "HeroSetGuard", -1), 0);
    // The file stores the opposite of the flag in memory: SoundOff is true, so PlaySound is 0.
    EXPECT_EQ(ini.ReadString("Misc", "PlaySound", "?"), "0");
    EXPECT_EQ(ini.ReadInteger("Assistant", "Mine", -1), 7);
    EXPECT_EQ(ini.ReadInteger("Other", "X", -1), 1);

    // Saving again rewrites the same keys in place.
    Assistant.RandomType = 6;
    ASSERT_TRUE(SaveAssistantSettings("Hero", hotkeys));
    // The ini object from before the second save is asked again, so its reads must reach the file
    // as it is now.
    EXPECT_EQ(ini.ReadInteger("Assistant", "RandomType", -1), 6);
    EXPECT_EQ(ini.ReadInteger("Assistant", "Mine", -1), 7);
}

TEST_F(AssistantFileTest, WithoutACharacterTheFileGoesToConfigAndTheServerFolderIsStillMade) {
    ASSERT_TRUE(SaveAssistantSettings("", {}));
    EXPECT_TRUE(Exists("Config/Assistant.ini"));
    // The folder name is still built from server and character; with an empty character it ends at
    // the underscore.
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "Config/KoS1_"));
}

TEST_F(AssistantFileTest, SavedFilesOfHostileNamesLieInsideConfig) {
    // Both sides of the comparison are made canonical, so links or dots in a path cannot hide a
    // difference. Config is appended afterwards because it does not exist until the first save.
    const std::filesystem::path config = std::filesystem::canonical(folder_.Path()) / "Config";
    // The literal is split after \x01 because the f would otherwise be read as a further hex
    // digit.
    for (const char* name : {"..\\x", "a/b", "c:d", "e\x01" "f", "../../../g"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SaveAssistantSettings(name, {}));
        const std::filesystem::path file = std::filesystem::canonical(fs::ResolvePath(AssistantSettingsPath("S1", name)));
        // The first parent is the character's folder and the second is Config.
        EXPECT_EQ(file.parent_path().parent_path(), config);
    }
    ASSERT_TRUE(SaveAssistantSettings("", {}));
    EXPECT_EQ(std::filesystem::canonical(fs::ResolvePath(AssistantSettingsPath("S1", ""))), config / "Assistant.ini");
}

TEST_F(AssistantFileTest, HostileNamesStayInsideConfig) {
    LoginStage.ServerName = "..";
    ASSERT_TRUE(SaveAssistantSettings("../../../escape", {}));
    // A server name with nothing left of it is accepted and leaves its part of the folder name
    // empty. A character name with nothing left makes the save return false, as the call below
    // shows.
    EXPECT_TRUE(Exists("Config/Ko_escape/KivAssistant.ini"));
    EXPECT_FALSE(Exists("escape"));
    EXPECT_FALSE(SaveAssistantSettings("..", {}));
    EXPECT_FALSE(Exists("Config/KivAssistant.ini"));
}

}  // namespace
}  // namespace vq::test
