// The engine's ini file, random generator and frame timer.
#include <charconv>
#include <string>

#include "engine/EngImpl.h"
#include "platform/fs/IniFile.h"
#include "platform/sys/Clock.h"

namespace vq::engine {

namespace {

// Values are read up to this many characters.
constexpr size_t kMaxIniValue = 255;

// One generator for the whole process.
uint32_t g_randomSeed = 0;

uint32_t NextRandom() {
    g_randomSeed = g_randomSeed * 214013u + 2531011u;
    return g_randomSeed;
}

}  // namespace

// --- ini: nothing is read or written while no ini file is set ------------------------------------

std::string TEngImpl::IniValue(const std::string& section, const std::string& key) {
    if (iniFile_.empty()) return "";
    std::string value = fs::IniFile(iniFile_).ReadString(section, key, "");
    if (value.size() > kMaxIniValue) value.resize(kMaxIniValue);
    return value;
}

void TEngImpl::Ini_WriteText(const std::string& section, const std::string& key, const std::string& value) {
    if (!iniFile_.empty()) fs::IniFile(iniFile_).WriteString(section, key, value);
}

std::string TEngImpl::Ini_ReadText(const std::string& section, const std::string& key, const std::string& def) {
    std::string value = IniValue(section, key);
    return value.empty() ? def : value;
}

void TEngImpl::Ini_WriteInt(const std::string& section, const std::string& key, int32_t value) {
    Ini_WriteText(section, key, std::to_string(value));
}

int32_t TEngImpl::Ini_ReadInt(const std::string& section, const std::string& key, int32_t def) {
    std::string value = IniValue(section, key);
    int32_t result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    return value.empty() || ec != std::errc() || end != value.data() + value.size() ? def : result;
}

// General format, at most 7 significant digits, "." as the separator whatever the locale.
void TEngImpl::Ini_WriteFloat(const std::string& section, const std::string& key, float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    if (ec == std::errc()) Ini_WriteText(section, key, std::string(text, end));
}

float TEngImpl::Ini_ReadFloat(const std::string& section, const std::string& key, float def) {
    std::string value = IniValue(section, key);
    float result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    return value.empty() || ec != std::errc() || end != value.data() + value.size() ? def : result;
}

// --- random ------------------------------------------------------------------------------------

void TEngImpl::Random_SetSeed(int32_t seed) { g_randomSeed = seed ? uint32_t(seed) : sys::TickMs(); }

int32_t TEngImpl::Random_Integer(int32_t min, int32_t max) {
    uint32_t seed = NextRandom();
    uint32_t span = uint32_t(max) - uint32_t(min) + 1u;
    // A span of the whole 32-bit range wraps to 0: every value is then in range.
    uint32_t mixed = seed ^ (seed >> 15);
    return int32_t(uint32_t(min) + (span ? mixed % span : mixed));
}

float TEngImpl::Random_Real(float min, float max) {
    uint32_t seed = NextRandom();
    return min + float(seed >> 16) / 65535.0f * (max - min);
}

// --- timer -------------------------------------------------------------------------------------

float TEngImpl::Timer_Seconds() { return time_; }
float TEngImpl::Timer_FrameDelta() { return deltaTime_; }
int32_t TEngImpl::Timer_FramesPerSecond() { return fpsCount_; }

}  // namespace vq::engine
