#include "core/DebugLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/fs/FileWrite.h"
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

// "hh:mm:ss " of the time now.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &local);
    return stamp;
}

// Appends the lines in one opening of the file; past the size bound the file first becomes the one old
// file kept beside it. False when the file is new (started past the bound) or could not be written: its
// path is resolved again.
bool AppendLines(const std::string& path, const std::string& lines) {
    const fs::Appended appended = fs::AppendBelowLimit(path, lines, kDebugLogLimit);
    if (appended != fs::Appended::FileFull) return appended == fs::Appended::Written;
    const std::string old = fs::ResolvePath(".\\" + std::string(kDebugLogOldName));
    std::rename(path.c_str(), old.c_str());
    fs::AppendBelowLimit(path, lines, kDebugLogLimit);
    return false;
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

void WriteDebugLog(std::string_view gbkText) noexcept { WriteDebugLogLines({gbkText}); }

void WriteDebugLogLines(std::initializer_list<std::string_view> gbkTexts) noexcept {
    try {
        LogState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        bool fresh = NewLogPath(state);
        if (fresh) {
            state.lastText.clear();
            state.repeats = 0;
        }
        // A repeated text only counts: the time is read for the first line written.
        std::string stamp, lines;
        auto add = [&](std::string_view text) {
            if (stamp.empty()) stamp = Stamp();
            lines.append(stamp).append(text).append("\r\n");
        };
        for (std::string_view text : gbkTexts) {
            if (!fresh && text == state.lastText) {
                ++state.repeats;
                continue;
            }
            fresh = false;
            if (state.repeats > 0) add("(last line repeated " + std::to_string(state.repeats) + " times)");
            add(text);
            state.lastText = text;
            state.repeats = 0;
        }
        if (!lines.empty()) state.resolved = AppendLines(state.path, lines);
    } catch (...) {
        // Out of memory while formatting: the lines are lost, the caller goes on.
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
