#include "core/DebugLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace vq {

namespace {

// What the log remembers between calls: the file, its last text and how often it came again since.
struct LogState {
    std::mutex lock;  // the loader and link threads log too
    std::string path;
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

// Appends the line; past the size bound the file first becomes the one old file kept beside it.
void AppendLine(const std::string& path, const std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return;
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= static_cast<long>(kDebugLogLimit)) {
        std::fclose(file);
        const std::string old = fs::ResolvePath(".\\" + std::string(kDebugLogOldName));
        std::rename(path.c_str(), old.c_str());
        file = std::fopen(path.c_str(), "ab");
        if (!file) return;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

}  // namespace

void WriteDebugLog(std::string_view gbkText) noexcept {
    try {
        LogState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        const std::string path = fs::ResolvePath(".\\" + std::string(kDebugLogName));
        if (path != state.path) {
            state.path = path;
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
        AppendLine(path, lines);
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
