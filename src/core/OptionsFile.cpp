/*
 * Reads and writes the client's settings through one table whose rows tie a key to a byte of
 * TActor::Options. Reader and writer both loop over it, so a new option needs only a row. Each
 * function opens the file anew and keeps nothing between calls, while ReadSoundOption puts its
 * result into the engine's shared sound state.
 */
#include "core/OptionsFile.h"

#include <string>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "engine/SoundUtil.h"
#include "platform/fs/FileWrite.h"
#include "platform/fs/IniFile.h"

namespace vq {

namespace {

constexpr char kOptionsFolder[] = "Vq";
constexpr char kOptionsFile[] = "Vq\\Config.ini";
constexpr char kSection[] = "Setup";
constexpr char kVolumeKey[] = "Volumn";  // the file's own spelling
// What an empty answer to the security-password prompt sends in place of a password.
constexpr char kPasswordDefaultKey[] = "SecurityPasswordDefault";
constexpr char kPasswordDefault[] = "qhtob2083";

// The display options in the file's order, with their defaults.
struct OptionKey {
    const char* key;
    // A pointer to member, so one row serves whichever Options object the caller passes.
    uint8_t TActor::Options::*field;
    bool defaultValue;
};
// The defaults matter only for reading; the writer stores all ten values, including those equal to
// their default.
constexpr OptionKey kOptionKeys[] = {
    {"AutoPickup", &TActor::Options::AutoPickup, false},     {"NoShift", &TActor::Options::NoShift, false},
    {"ShowSixItem", &TActor::Options::ShowSixItem, true},    {"ZnShowSixItem", &TActor::Options::ZnShowSixItem, false},
    {"ShowNpcName", &TActor::Options::ShowNpcName, false},   {"ShowBlood", &TActor::Options::ShowBlood, false},
    {"ShowMonName", &TActor::Options::ShowMonName, false},   {"ShowItemName", &TActor::Options::ShowItemName, false},
    {"ShowSimName", &TActor::Options::ShowSimName, false},   {"ShowTotName", &TActor::Options::ShowTotName, false},
};

}  // namespace

void ReadSoundOption() {
    const fs::IniFile ini(kOptionsFile);
    engine::Sound.SoundVolume = ini.ReadInteger(kSection, kVolumeKey, 0);
    // One key drives both volumes, so music follows the sound setting.
    engine::Sound.MusicVolume = engine::Sound.SoundVolume;
    engine::Sound.SoundOff = engine::Sound.SoundVolume == kSoundOffVolume;
}

void ReadDisplayOptions(TActor::Options& options) {
    const fs::IniFile ini(kOptionsFile);
    for (const OptionKey& option : kOptionKeys) {
        // Stores exactly 0 or 1, whatever number the file held.
        options.*option.field = ini.ReadBool(kSection, option.key, option.defaultValue) ? 1 : 0;
    }
}

bool WriteOptionsFile(const TActor::Options& options, int32_t soundVolume) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const OptionKey& option : kOptionKeys) values.emplace_back(option.key, options.*option.field ? "1" : "0");
    // A volume of -5000 is written as "-5000", which ReadSoundOption turns back into SoundOff.
    values.emplace_back(kVolumeKey, std::to_string(soundVolume));
    // A game folder without its options folder gets one.
    fs::CreateGameFolder(kOptionsFolder);
    fs::IniFile ini(kOptionsFile);
    // All eleven values go in one call, so the display options and the volume are saved together.
    if (ini.WriteStrings(kSection, values)) return true;
    WriteDebugLog(std::string(kOptionsFile) + ": not written, the old file stays");
    return false;
}

std::string ReadSecurityPasswordDefault() {
    return fs::IniFile(kOptionsFile).ReadString(kSection, kPasswordDefaultKey, kPasswordDefault);
}

}  // namespace vq
