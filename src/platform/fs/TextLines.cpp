/*
 * Loads a whole file, then cuts lines off the front of a view of it.
 */
#include "platform/fs/TextLines.h"

#include <algorithm>
#include <optional>

#include "platform/fs/FileReader.h"
#include "platform/fs/GamePath.h"

namespace vq::fs {
namespace {

constexpr uint64_t kMaxTextBytes = 64ull << 20;

}  // namespace

bool ReadTextLines(std::string_view gbkPath, std::vector<std::string>& lines) {
    lines.clear();
    std::optional<std::string> text = ReadWholeFile(ResolvePath(gbkPath), kMaxTextBytes);
    if (!text) return false;
    std::string_view rest(*text);
    while (!rest.empty()) {
        // Without a further line end the search gives npos, cut here to the rest's size.
        size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
        // One CR, then one LF: CR LF ends one line, LF CR two.
        if (rest.starts_with('\r')) rest.remove_prefix(1);
        if (rest.starts_with('\n')) rest.remove_prefix(1);
    }
    return true;
}

}  // namespace vq::fs
