#include "platform/fs/IniFile.h"

// Plain bytes only: GBK text is never converted.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the one unit that uses it holds its definitions
#include <SimpleIni.h>
#undef SI_IMPLEMENTATION
#undef SI_NO_CONVERSION

#include <optional>

#include "platform/fs/FileReader.h"
#include "platform/fs/FileWrite.h"
#include "platform/fs/GamePath.h"

namespace vq::fs {
namespace {

// Far above any configuration file; a larger one is taken for damage and not read.
constexpr uint64_t kMaxIniBytes = 16 << 20;

// Plain bytes, no conversion; keys and values as in the file; one value per key.
struct Document {
    CSimpleIniA ini{false, false, false};
    // A missing file loads as an empty one. Only a regular file is read: a folder or device standing
    // at the path, or an unreadable or oversized file, does not load.
    bool Load(const std::string& path) {
        ini.SetSpaces(false);
        std::optional<std::string> text = ReadWholeFile(path, kMaxIniBytes);
        if (!text) return !PathExists(path);
        return ini.LoadData(text->data(), text->size()) >= 0;
    }
};

std::optional<int64_t> ParseDigits(std::string_view text, int base) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFll) return std::nullopt;
    }
    return value;
}

// Text to a 32-bit integer as the program's configuration files write them: an optional sign, then
// decimal digits, or hexadecimal ones after "0x" or "$" (hexadecimal may fill all 32 bits).
std::optional<int32_t> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    std::optional<int64_t> value = ParseDigits(text, base);
    if (!value) return std::nullopt;
    if (base == 16) *value = static_cast<int32_t>(static_cast<uint32_t>(*value));
    if (negative) *value = -*value;
    if (*value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*value);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

IniFile::IniFile(std::string_view gbkPath) : path_(ResolvePath(gbkPath)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    Document doc;
    if (!doc.Load(path_)) return std::string(defaultValue);
    const char* value = doc.ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return value ? std::string(value) : std::string(defaultValue);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
    return ParseInteger(ReadString(section, key, "")).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::pair<std::string, std::string> one{std::string(key), std::string(value)};
    return WriteStrings(section, std::span(&one, 1));
}

bool IniFile::WriteStrings(std::string_view section, std::span<const std::pair<std::string, std::string>> values) {
    if (section.empty() || HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    for (const auto& [key, value] : values) {
        if (key.empty() || HasLineBreak(key) || HasLineBreak(value) || key.find('=') != std::string::npos) return false;
    }
    Document doc;
    if (!doc.Load(path_)) return false;  // an unreadable file is not overwritten
    const std::string sectionName(section);
    for (const auto& [key, value] : values) {
        if (doc.ini.SetValue(sectionName.c_str(), key.c_str(), value.c_str()) < 0) return false;
    }
    std::string text;
    if (doc.ini.Save(text, false) < 0) return false;
    // Written beside the file and renamed over it, so a failed write never leaves half a file.
    return WriteWholeFile(path_, text);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

}  // namespace vq::fs
