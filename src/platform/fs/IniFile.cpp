#include "platform/fs/IniFile.h"

#include <optional>
#include <vector>

#include "platform/fs/FileReader.h"
#include "platform/fs/FileWrite.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace vq::fs {
namespace {

// Far above any configuration file; a larger one is taken for damage and not read.
constexpr uint64_t kMaxIniBytes = 16 << 20;

// Blanks, tabs and NUL bytes (a damaged file's) around a name or value do not count.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// An INI text kept byte for byte: a write changes the one line of its key, or adds lines, and leaves
// every other byte as it was. Lines end at "\n" (a "\r" before it belongs to the break); any other
// byte is text, a NUL byte too, so it hides no line after it. A line is a section header ("[name]"),
// a key ("name=value"; names and values trimmed), or anything else (blank lines, comments after ";"
// or "#"), which
// is kept and never read. A section's keys are those of every block under its name; the first line
// of a key holds its value.
class Document {
public:
    // A missing file loads as an empty one. Only a regular file is read: a folder or device standing
    // at the path, or an unreadable or oversized file, does not load.
    bool Load(const std::string& path) {
        std::optional<std::string> text = ReadWholeFile(path, kMaxIniBytes);
        if (!text) return !PathExists(path);
        text_ = std::move(*text);
        Parse();
        return true;
    }

    const std::string& Text() const { return text_; }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const {
        const Line* line = KeyLine(section, key);
        if (!line) return std::nullopt;
        return std::string(line->value);
    }

    void Set(std::string_view section, std::string_view key, std::string_view value) {
        const std::string entry = std::string(key) + "=" + std::string(value);
        if (const Line* line = KeyLine(section, key)) {
            text_.replace(line->begin, line->end - line->begin, std::string(line->name) + "=" + std::string(value));
        } else if (const std::optional<size_t> at = SectionEnd(section)) {
            Insert(*at, entry);
        } else {
            Insert(text_.size(), "[" + std::string(section) + "]");
            Insert(text_.size(), entry);
        }
        Parse();
    }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        size_t begin, end, next;  // the text's bytes, and where the next line starts
        Kind kind;
        std::string_view name, value;
    };

    void Parse() {
        lines_.clear();
        const std::string_view all(text_);
        for (size_t begin = 0; begin < all.size();) {
            const size_t newline = all.find('\n', begin);
            const size_t next = newline == std::string_view::npos ? all.size() : newline + 1;
            size_t end = newline == std::string_view::npos ? all.size() : newline;
            if (end > begin && all[end - 1] == '\r') --end;
            lines_.push_back(Classify(begin, end, next));
            begin = next;
        }
    }

    Line Classify(size_t begin, size_t end, size_t next) const {
        Line line{begin, end, next, Kind::Other, {}, {}};
        const std::string_view text = Trim(std::string_view(text_).substr(begin, end - begin));
        if (text.empty() || text.front() == ';' || text.front() == '#') return line;
        if (text.front() == '[') {
            line.kind = Kind::Section;
            line.name = Trim(text.substr(1, text.find(']') - 1));
            return line;
        }
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos || Trim(text.substr(0, equals)).empty()) return line;
        line.kind = Kind::Key;
        line.name = Trim(text.substr(0, equals));
        line.value = Trim(text.substr(equals + 1));
        return line;
    }

    const Line* KeyLine(std::string_view section, std::string_view key) const {
        bool inSection = false;
        for (const Line& line : lines_) {
            if (line.kind == Kind::Section) inSection = text::SameTextNoCase(line.name, section);
            if (inSection && line.kind == Kind::Key && text::SameTextNoCase(line.name, key)) return &line;
        }
        return nullptr;
    }

    // Where a new key of the section goes: after the last key of its first block (after the header
    // when it has none); nullopt when the file has no such section.
    std::optional<size_t> SectionEnd(std::string_view section) const {
        std::optional<size_t> at;
        for (const Line& line : lines_) {
            if (line.kind == Kind::Section) {
                if (at) break;
                if (text::SameTextNoCase(line.name, section)) at = line.next;
            } else if (at && line.kind == Kind::Key) {
                at = line.next;
            }
        }
        return at;
    }

    // Inserts a line at a line start (or the end), ending the line before it first when it has no break.
    void Insert(size_t at, const std::string& line) {
        const bool unbroken = at > 0 && text_[at - 1] != '\n';
        const std::string lineBreak = LineBreak();
        text_.insert(at, (unbroken ? lineBreak : "") + line + lineBreak);
    }

    // The file's own line break ("\r\n" for a file without one).
    std::string LineBreak() const {
        const size_t newline = text_.find('\n');
        return newline != std::string::npos && (newline == 0 || text_[newline - 1] != '\r') ? "\n" : "\r\n";
    }

    std::string text_;
    std::vector<Line> lines_;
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
    return doc.Value(section, key).value_or(std::string(defaultValue));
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
    for (const auto& [key, value] : values) doc.Set(section, key, value);
    // Written beside the file and renamed over it, so a failed write never leaves half a file.
    return WriteWholeFile(path_, doc.Text());
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

}  // namespace vq::fs
