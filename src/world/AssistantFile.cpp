/*
 * Writes the assistant's settings, the shortcut keys and the sound switch to an INI file. A table
 * pairs each key with a member pointer into AssistantSettings, and one loop writes the global
 * Assistant through it. The path follows from the server name in LoginStage and the character name
 * given by the caller. Folders are made before the file is touched, and a failed key does not stop
 * the later ones but turns the final answer false.
 */
#include "world/AssistantFile.h"

#include <iterator>
#include <tuple>

#include "engine/SoundUtil.h"
#include "platform/fs/FileWrite.h"
#include "platform/fs/IniFile.h"
#include "platform/fs/SafeName.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"

namespace vq {

namespace {

constexpr char kConfigFolder[] = ".\\Config";

// One setting: its key and where it lives (a switch, a number or a byte).
struct SettingKey {
    const char* key;
    // Exactly one of the three pointers is set in each row. WriteSetting tests flag, then number,
    // and takes byte without a test, so a row with none set would go through a null member
    // pointer.
    bool AssistantSettings::*flag = nullptr;
    int32_t AssistantSettings::*number = nullptr;
    uint8_t AssistantSettings::*byte = nullptr;
};

using A = AssistantSettings;
constexpr SettingKey kSettingKeys[] = {
    {"ShowAllItem", &A::ShowAllItem},
    {"AutoPuckUpItem", &A::AutoPuckUpItem},
    {"FilterAutoItemShow", &A::FilterAutoItemShow},
    {"FilterAutoItemUp", &A::FilterAutoItemUp},
    {"NoShift", &A::NoShift},
    {"ExpFiltrate", &A::ExpFiltrate},
    {"ShowName", &A::ShowName},
    {"DuraWarning", &A::DuraWarning},
    {"CommonHp", &A::CommonHp},
    {"EditCommonHp", nullptr, &A::EditCommonHp},
    {"EditCommonHpTimer", nullptr, &A::EditCommonHpTimer},
    {"CommonMp", &A::CommonMp},
    {"EditCommonMp", nullptr, &A::EditCommonMp},
    {"EditCommonMpTimer", nullptr, &A::EditCommonMpTimer},
    {"SpecialHp", &A::SpecialHp},
    {"EditSpecialHp", nullptr, &A::EditSpecialHp},
    {"EditSpecialHpTimer", nullptr, &A::EditSpecialHpTimer},
    {"RandomHp", &A::RandomHp},
    {"EditRandomHp", nullptr, &A::EditRandomHp},
    {"EditRandomHpTimer", nullptr, &A::EditRandomHpTimer},
    {"RandomType", nullptr, nullptr, &A::RandomType},
    {"AutoSearchItem", &A::AutoSearchItem},
    {"AutoUseHuoLong", &A::AutoUseHuoLong},
    {"AutoUseJinyuan", &A::AutoUseJinyuan},
    {"LongHit", &A::LongHit},
    {"AutoWideHit", &A::AutoWideHit},
    {"AutoFireHit", &A::AutoFireHit},
    {"AutoZhuriHit", &A::AutoZhuriHit},
    {"AutoShield", &A::AutoShield},
    {"AutoHide", &A::AutoHide},
    {"AutoMagic", &A::AutoMagic},
    {"HeroAutoShield", &A::HeroAutoShield},
    {"AutoMagicTime", nullptr, &A::AutoMagicTime},
    {"HumanWineIsAuto", &A::HumanWineIsAuto},
    {"HeroWineIsAuto", &A::HeroWineIsAuto},
    {"HumanMedicateWineIsAuto", &A::HumanMedicateWineIsAuto},
    {"HeroMedicateWineIsAuto", &A::HeroMedicateWineIsAuto},
    {"HumanWinePercent", nullptr, nullptr, &A::HumanWinePercent},
    {"HeroWinePercent", nullptr, nullptr, &A::HeroWinePercent},
    {"HumanMedicateWineTime", nullptr, nullptr, &A::HumanMedicateWineTime},
    {"HeroMedicateWineTime", nullptr, nullptr, &A::HeroMedicateWineTime},
};

// The "Hotkey" keys in the order of AssistantHotkeys.
constexpr const char* kHotkeyKeys[] = {"HeroCallHero",  "HeroSetTarget",      "HeroUnionHit",  "HeroSetAttackState",
                                       "HeroSetGuard",  "SwitchAttackMode",   "SwitchMiniMap", "UseBatter"};
// This compares only the counts; the order has to be kept by hand, since hotkeys[i] is written
// under kHotkeyKeys[i].
static_assert(std::size(kHotkeyKeys) == std::tuple_size_v<AssistantHotkeys>);

bool WriteSetting(fs::IniFile& ini, const SettingKey& entry) {
    constexpr char kSection[] = "Assistant";
    if (entry.flag) return ini.WriteBool(kSection, entry.key, Assistant.*entry.flag);
    if (entry.number) return ini.WriteInteger(kSection, entry.key, Assistant.*entry.number);
    return ini.WriteInteger(kSection, entry.key, Assistant.*entry.byte);
}

std::string CharacterFolder(std::string_view serverName, std::string_view charName) {
    return std::string(kConfigFolder) + "\\Ko" + fs::SafeBaseName(serverName) + "_" + fs::SafeBaseName(charName);
}

}  // namespace

std::string AssistantSettingsPath(std::string_view serverName, std::string_view charName) {
    if (charName.empty()) return std::string(kConfigFolder) + "\\Assistant.ini";
    // A name that is not empty but reduces to nothing gets no path, which stops the save before
    // any folder is made; otherwise such characters would share one folder ending in "_".
    if (fs::SafeBaseName(charName).empty()) return {};
    return CharacterFolder(serverName, charName) + "\\KivAssistant.ini";
}

bool SaveAssistantSettings(std::string_view charName, const AssistantHotkeys& hotkeys) {
    const std::string& server = LoginStage.ServerName;
    const std::string path = AssistantSettingsPath(server, charName);
    // Config is created first because the character's folder lies inside it.
    if (path.empty() || !fs::CreateGameFolder(kConfigFolder)) return false;
    // The character's folder is made even when the file goes to the Config folder itself.
    if (!fs::CreateGameFolder(CharacterFolder(server, charName))) return false;
    fs::IniFile ini(path);
    bool written = true;
    // The write stands left of && so that it runs even after an earlier failure; with the operands
    // exchanged, the first failed key would skip the rest.
    for (const SettingKey& entry : kSettingKeys) written = WriteSetting(ini, entry) && written;
    for (size_t i = 0; i < hotkeys.size(); ++i) written = ini.WriteInteger("Hotkey", kHotkeyKeys[i], hotkeys[i]) && written;
    // The file holds the opposite of the flag: SoundOff false is written as PlaySound true.
    return ini.WriteBool("Misc", "PlaySound", !engine::Sound.SoundOff) && written;
}

}  // namespace vq
