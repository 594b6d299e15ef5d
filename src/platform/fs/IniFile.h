#pragma once
// An INI file read and written key by key: every read takes its default from the caller, every write
// is saved to the file at once, and the lines the program does not touch are kept byte for byte (a
// damaged line, a NUL byte, hides nothing after it). Section and key names match without regard to ASCII letter case; texts are GBK bytes, stored
// unchanged. Each call reads the file afresh, so two objects on the same file never undo each
// other's writes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vq::fs {

class IniFile {
public:
    // A game path (".\Vq\Config.ini"), resolved below the game folder.
    explicit IniFile(std::string_view gbkPath);

    const std::string& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal, or hexadecimal after "0x" or "$"; the default when the key is missing or not a
    // 32-bit number.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // Any integer but 0 is true; the default when the key is missing or not a number.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each answers true when the file was saved. Names holding a line break, '=' or ']' (in a
    // section) and values holding a line break would change the file's structure and are refused.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int32_t value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);  // "1" or "0"
    // Several keys of one section in one save: all of them or none reach the file.
    bool WriteStrings(std::string_view section, std::span<const std::pair<std::string, std::string>> values);

private:
    std::string path_;  // resolved file-system path
};

}  // namespace vq::fs
