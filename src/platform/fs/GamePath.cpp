/*
 * Turns a GBK path into a real one by converting it to UTF-8, splitting it and matching each
 * component against the folder resolved so far. Each match therefore depends on the ones before
 * it. The base folder is shared by all calls, and so is the count of resolved paths.
 */
#include "platform/fs/GamePath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "platform/text/Gbk.h"

namespace vq::fs {
namespace {

std::atomic<uint64_t> resolvedPaths{0};

// The working folder is read once, at the first use; a later change of it by the process is not
// noticed.
std::string& Folder() {
    static std::string folder = [] {
        char buffer[4096];
        return std::string(getcwd(buffer, sizeof buffer) ? buffer : ".");
    }();
    return folder;
}

std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            // Empty components are dropped, so doubled or trailing separators do not matter.
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// The entry of `dir` named like `name` without regard to ASCII letter case; `name` when none is.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    std::string exact = dir + "/" + name;
    struct stat st;
    // An exact match wins and spares the folder scan; it also decides between names that differ
    // only in case.
    if (::stat(exact.c_str(), &st) == 0) return name;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return name;
    std::string found = name;
    while (dirent* entry = ::readdir(d)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

void SetGameFolder(const std::string& utf8Folder) { Folder() = utf8Folder; }
const std::string& GameFolder() { return Folder(); }

std::string ResolvePath(std::string_view gbkPath) {
    resolvedPaths.fetch_add(1, std::memory_order_relaxed);
    // Converted before splitting, because the second byte of a GBK character can be 0x5C, the same
    // as a backslash.
    std::string utf8 = text::GbkToUtf8(gbkPath);
    bool absolute = !utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\');
    std::vector<std::string> parts = SplitComponents(utf8);
    if (!parts.empty() && parts[0].size() == 2 && parts[0][1] == ':') {  // drive letter
        absolute = true;
        parts.erase(parts.begin());
    }
    // An absolute path starts empty, since each component brings its own leading slash: "C:\x"
    // becomes "/x" when nothing there matches in another case.
    std::string result = absolute ? "" : Folder();
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            // Kept for the system to resolve, so after a symbolic link it means the parent of the
            // link's target.
            result += "/..";
            continue;
        }
        result += "/" + MatchEntry(result.empty() ? "/" : result, part);
    }
    return result.empty() ? "/" : result;
}

uint64_t ResolvedPathCount() { return resolvedPaths.load(std::memory_order_relaxed); }

bool FileExists(std::string_view gbkPath) {
    struct stat st;
    return ::stat(ResolvePath(gbkPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vq::fs
