#include "core/DebugLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace vq {

namespace {

// What the log remembers between calls: the file, the game folder its path was resolved in, its last
// text and how often it came again since. The path is resolved once for a file, not for every line: a
// storm of lines would otherwise ask the file system for it each time.
struct LogState {
    std::mutex lock;  // the loader and link threads log too
    std::string path;
    std::string folder;
    bool resolved = false;  // false: the next line resolves the path again
    std::string lastText;
    size_t repeats = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string StampedLine(std::string_view text) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    return std::string(stamp) + " " + std::string(text) + "\r\n";
}

// Appends the line; past the size bound the file first becomes the one old file kept beside it. False
// when the file is new (started past the bound) or could not be opened: its path is resolved again.
bool AppendLine(const std::string& path, const std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return false;
    bool same = true;
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= static_cast<long>(kDebugLogLimit)) {
        std::fclose(file);
        const std::string old = fs::ResolvePath(".\\" + std::string(kDebugLogOldName));
        std::rename(path.c_str(), old.c_str());
        file = std::fopen(path.c_str(), "ab");
        if (!file) return false;
        same = false;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
    return same;
}

// Resolves the log's path when no file is known yet, the last one was started anew or could not be
// opened, or the game folder changed. True when the path is another than before: its lines start
// afresh.
bool NewLogPath(LogState& state) {
    if (state.resolved && state.folder == fs::GameFolder()) return false;
    const std::string path = fs::ResolvePath(".\\" + std::string(kDebugLogName));
    state.folder = fs::GameFolder();
    state.resolved = true;
    if (path == state.path) return false;
    state.path = path;
    return true;
}

}  // namespace

void WriteDebugLog(std::string_view gbkText) noexcept {
    try {
        LogState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        if (NewLogPath(state)) {
            state.lastText.clear();
            state.repeats = 0;
        } else if (gbkText == state.lastText) {
            ++state.repeats;
            return;
        }
        std::string lines;
        if (state.repeats > 0) lines = StampedLine("(last line repeated " + std::to_string(state.repeats) + " times)");
        lines += StampedLine(gbkText);
        state.lastText = gbkText;
        state.repeats = 0;
        state.resolved = AppendLine(state.path, lines);
    } catch (...) {
        // Out of memory while formatting: the line is lost, the caller goes on.
    }
}

std::string LoggableText(std::string_view gbkText) {
    std::string shown = text::GbkSafeCut(gbkText, 200);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return shown;
}

}  // namespace vq
